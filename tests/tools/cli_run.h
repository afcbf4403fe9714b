// SPDX-License-Identifier: MIT
// Runs the built bazvik-cli as a user would: its own process, a chosen current folder, a
// settings folder of the test's own (XDG_CONFIG_HOME), given standard input, and its exit
// status, standard output and standard error collected.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace bazvik {

struct CliRun {
  int status = -1;  // exit status, -1 when the process did not exit normally
  std::string out;
  std::string err;
  long peakMemoryKiB = 0;  // largest resident set of the process
};

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(configHome_); }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  void WriteSettings(const std::string& bytes) const {
    WriteFile(configHome_ / "bazvik" / "BAZVIK.INI", bytes);
  }

  // bazvik-cli ARGS... in `folder`, with `input` on standard input.
  CliRun Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
             const std::string& input = "") const {
    WriteFile(root_ / "stdin", input);
    return RunReading(args, folder, root_ / "stdin");
  }

  // bazvik-cli ARGS... in `folder`, with standard input opened from `in`.
  CliRun RunReading(const std::vector<std::string>& args, const std::filesystem::path& folder,
                    const std::filesystem::path& in) const {
    const std::filesystem::path out = root_ / "stdout", err = root_ / "stderr";
    std::vector<std::string> argv{BAZVIK_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    // The environment of the test, with the settings folder of this test and its own settings.
    std::vector<std::string> environment{"XDG_CONFIG_HOME=" + configHome_.string()};
    environment.insert(environment.end(), extraEnvironment_.begin(), extraEnvironment_.end());
    const std::size_t ours = environment.size();
    const auto isOurs = [&environment, ours](std::string_view entry) {
      const std::string_view name = entry.substr(0, entry.find('=') + 1);
      return std::any_of(environment.begin(), environment.begin() + static_cast<long>(ours),
                         [name](const std::string& set) { return set.starts_with(name); });
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (!isOurs(*entry)) environment.emplace_back(*entry);
    }
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    CliRun run;
    pid_t child = fork();
    if (child == 0) {
      // Only async-signal-safe calls from here on, then the program itself.
      int inFd = open(in.c_str(), O_RDONLY);
      int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (inFd < 0 || outFd < 0 || errFd < 0 || dup2(inFd, 0) < 0 || dup2(outFd, 1) < 0 ||
          dup2(errFd, 2) < 0 || chdir(folder.c_str()) != 0) {
        _exit(125);
      }
      execve(pointers[0], pointers.data(), environmentPointers.data());
      _exit(126);
    }
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      return run;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMemoryKiB = usage.ru_maxrss;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
  }

  ScratchFolder scratch_;
  const std::filesystem::path& root_ = scratch_.path();
  const std::filesystem::path configHome_ = root_ / "config";
  std::vector<std::string> extraEnvironment_;  // NAME=VALUE entries for the runs of this test
};

// The fixture folders next to the tests.
inline std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(BAZVIK_FIXTURES) / name;
}

}  // namespace bazvik
