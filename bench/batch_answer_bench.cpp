// SPDX-License-Identifier: MIT
// Whole lines through bazvik-cli's two batch paths, lookup and call, as the commands run them:
// the reference tables or cty.dat loaded, every line of standard input read, answered and written
// (to the null device). The input is MASTER.SCP's calls where Debian's hamradio-files is
// installed, else a few home calls repeated to as many lines. The micro-benchmarks beside this
// one time a single lookup or resolution; these time the commands' lines end to end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/call_command.h"
#include "tools/command.h"
#include "tools/lookup_command.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr const char* kMasterScp = "/usr/share/hamradio-files/MASTER.SCP";
constexpr std::size_t kFallbackLines = 85000;  // about MASTER.SCP's count
constexpr const char* kSomeCalls[] = {"DL1ABC", "G4ABC",  "W1AW",   "JA1XYZ", "VK2ABC", "PY1AA",
                                      "KH6XYZ", "RA9UJ",  "IT9ABC", "EA8AA",  "ZS6ABC", "VE3ABC",
                                      "KG4ABC", "AD1C/P", "4X1AB",  "OH2BH",  "K1ABC/4"};
constexpr const char* kHome = "--home=51.5,0.1";

// MASTER.SCP's calls, one a line and its comments left out, in a file of the temporary folder;
// the number of lines goes to `lines`.
std::filesystem::path CallsFile(std::size_t& lines) {
  std::string calls;
  lines = 0;
  std::ifstream master(kMasterScp, std::ios::binary);
  for (std::string line; std::getline(master, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    calls += line + '\n';
    ++lines;
  }
  for (std::size_t i = 0; lines < kFallbackLines && calls.size() < kFallbackLines * 8; ++i) {
    calls += std::string(kSomeCalls[i % std::size(kSomeCalls)]) + '\n';
    ++lines;
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("bazvik-batch-" + std::to_string(getpid()));
  std::ofstream(file, std::ios::binary) << calls;
  return file;
}

// Runs `command` with `args` as many times as the benchmark asks, its standard input the calls
// and its standard output the null device; the program's own streams are put back after.
void RunOverCalls(benchmark::State& state, const Command& command,
                  const std::vector<std::string>& args) {
  std::size_t lines = 0;
  const std::filesystem::path calls = CallsFile(lines);
  std::vector<std::string_view> views(args.begin(), args.end());
  const Result<ParsedCommandLine> line = ParseCommandLine(views, command.grammar);
  if (!line) {
    state.SkipWithError(line.error().message.c_str());
    return;
  }
  const int input = open(calls.c_str(), O_RDONLY);
  const int null = open("/dev/null", O_WRONLY);
  std::fflush(stdout);
  const int savedInput = dup(STDIN_FILENO);
  const int savedOutput = dup(STDOUT_FILENO);
  dup2(null, STDOUT_FILENO);
  int status = 0;
  for (auto _ : state) {
    lseek(input, 0, SEEK_SET);
    dup2(input, STDIN_FILENO);
    status |= command.run(*line);
  }
  std::fflush(stdout);
  dup2(savedInput, STDIN_FILENO);
  dup2(savedOutput, STDOUT_FILENO);
  for (const int fd : {input, null, savedInput, savedOutput}) close(fd);
  std::filesystem::remove(calls);
  if (status != 0) state.SkipWithError("the command failed");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_LookupCommandLines(benchmark::State& state) {
  RunOverCalls(state, kLookupCommand, {"--data", BAZVIK_DATA_DIR, kHome});
}
BENCHMARK(BM_LookupCommandLines)->Unit(benchmark::kMillisecond);

void BM_LookupCommandLinesJson(benchmark::State& state) {
  RunOverCalls(state, kLookupCommand, {"--data", BAZVIK_DATA_DIR, kHome, "--json"});
}
BENCHMARK(BM_LookupCommandLinesJson)->Unit(benchmark::kMillisecond);

void BM_CallCommandLines(benchmark::State& state) {
  RunOverCalls(state, kCallCommand, {"--cty", BAZVIK_DATA_DIR "/cty.dat", kHome});
}
BENCHMARK(BM_CallCommandLines)->Unit(benchmark::kMillisecond);

void BM_CallCommandLinesJson(benchmark::State& state) {
  RunOverCalls(state, kCallCommand, {"--cty", BAZVIK_DATA_DIR "/cty.dat", kHome, "--json"});
}
BENCHMARK(BM_CallCommandLinesJson)->Unit(benchmark::kMillisecond);

}  // namespace
