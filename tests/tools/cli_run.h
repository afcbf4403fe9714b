// SPDX-License-Identifier: MIT
// Runs the built bazvik-cli as a user would: its own process, a chosen current folder, a
// settings folder of the test's own (XDG_CONFIG_HOME; APPDATA on Windows), given standard input,
// and its exit status, standard output and standard error collected.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <psapi.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/user_folders.h"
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
    WriteFile(configHome_ / kUserFolderName / "BAZVIK.INI", bytes);
  }

  // bazvik-cli ARGS... in `folder`, with `input` on standard input.
  CliRun Run(const std::vector<std::string>& args, const std::filesystem::path& folder,
             const std::string& input = "") const {
    WriteFile(root_ / "stdin", input);
    return RunReading(args, folder, root_ / "stdin");
  }

#ifdef _WIN32
  // UTF-8 as the wide text of Windows' calls.
  static std::wstring Wide(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
  }

  // One argument of a command line, quoted as the C runtime splits command lines.
  static std::wstring Quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
  }

  // bazvik-cli ARGS... in `folder`, with standard input opened from `in`.
  CliRun RunReading(const std::vector<std::string>& args, const std::filesystem::path& folder,
                    const std::filesystem::path& in) const {
    const std::filesystem::path out = root_ / "stdout", err = root_ / "stderr";
    std::wstring commandLine = Quoted(Wide(BAZVIK_CLI_PATH));
    for (const std::string& arg : args) commandLine += L" " + Quoted(Wide(arg));
    // The environment of the test, with the settings folder of this test and its own settings:
    // NAME=VALUE entries, each ended by a NUL, the whole ended by another.
    std::vector<std::wstring> ours{Wide(std::string(kConfigHomeVariable) + "=") +
                                   configHome_.wstring()};
    for (const std::string& entry : extraEnvironment_) ours.push_back(Wide(entry));
    const auto isOurs = [&ours](std::wstring_view entry) {
      const std::wstring_view name = entry.substr(0, entry.find(L'=', 1) + 1);
      return std::any_of(ours.begin(), ours.end(), [name](const std::wstring& set) {
        return CompareStringOrdinal(set.data(), static_cast<int>(name.size()), name.data(),
                                    static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
      });
    };
    std::wstring environment;
    for (const std::wstring& entry : ours) environment += entry + L'\0';
    wchar_t* inherited = GetEnvironmentStringsW();
    for (const wchar_t* entry = inherited; *entry != L'\0'; entry += wcslen(entry) + 1) {
      if (!isOurs(entry)) environment += std::wstring(entry) + L'\0';
    }
    FreeEnvironmentStringsW(inherited);
    environment += L'\0';

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto open = [&inheritable](const std::filesystem::path& path, bool write) {
      return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                         write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE inHandle = open(in, false), outHandle = open(out, true), errHandle = open(err, true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inHandle;
    startup.hStdOutput = outHandle;
    startup.hStdError = errHandle;
    PROCESS_INFORMATION process{};
    CliRun run;
    // Wine, busy with other processes, now and then fails a start with an internal error that
    // the next attempt does not meet; a real failure fails every attempt.
    constexpr int kStartAttempts = 5;
    constexpr DWORD kStartPauseMs = 200;
    bool started = false;
    for (int attempt = 0; !started && attempt < kStartAttempts; ++attempt) {
      if (attempt > 0) Sleep(kStartPauseMs);
      started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                               folder.c_str(), &startup, &process) != 0;
      if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    for (HANDLE handle : {inHandle, outHandle, errHandle}) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    if (!started) {
      ADD_FAILURE() << "cannot start " << BAZVIK_CLI_PATH << ": error " << GetLastError();
      return run;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status)) run.status = static_cast<int>(status);
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
      run.peakMemoryKiB = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
  }
#else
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
    std::vector<std::string> environment{std::string(kConfigHomeVariable) + "=" +
                                         configHome_.string()};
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
#endif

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
