// SPDX-License-Identifier: MIT
// The line reader shared by both reference files: line ends, Ctrl-Z, the 255-character cut and
// the I/O status of open, read and close.
#include "core/reference_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/table_test_support.h"
#include "tests/support/scoped_override.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr char kFileName[] = "LINES.TXT";

struct ReadResult {
  std::vector<std::string> lines;
  std::optional<std::string> closeError;  // Close's Error; none when it closed cleanly
};

ReadResult ReadAll() {
  ReadResult result;
  ReferenceFile file(kFileName);
  while (!file.DataEnded()) {
    const std::optional<std::string_view> line = file.ReadLine();
    if (!line) break;
    result.lines.emplace_back(*line);
  }
  if (const Result<void> closed = file.Close(); !closed) result.closeError = closed.error().message;
  return result;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

std::string Repeat(char c, std::size_t count) {
  return std::string(count, c);
}

std::vector<LineCase> LineCases() {
  using namespace std::string_literals;
  std::vector<LineCase> cases = {
      {"empty file", "", {}},
      {"last line without a line end", "A", {"A"}},
      {"one final line end gives no extra row", "A\r\n", {"A"}},
      {"two final line ends give one empty row", "A\r\n\r\n", {"A", ""}},
      {"empty first line", "\r\nA", {"", "A"}},
      {"carriage return alone ends a line", "A\rB\r", {"A", "B"}},
      {"line feeds alone give one line", "A\nB\nC\n", {"A\nB\nC\n"}},
      {"only one line feed after the carriage return is skipped", "A\r\n\nB", {"A", "\nB"}},
      {"carriage return twice gives an empty line", "A\r\r\nB", {"A", "", "B"}},
      {"line feed before a carriage return belongs to the line", "A\n\r\nB", {"A\n", "B"}},
      {"Ctrl-Z inside a line ends the line and the data",
       "AB\x1A"
       "CD\r\nEF",
       {"AB"}},
      {"Ctrl-Z at the start of a line ends the data",
       "A\r\n\x1A"
       "B\r\n",
       {"A"}},
      {"Ctrl-Z alone", "\x1A", {}},
      {"NUL and high bytes are ordinary", "A\0B\xC4\xFF\r\n"s, {"A\0B\xC4\xFF"s}},
      {"line of 255 characters is whole", Repeat('x', 255) + "\r\nB", {Repeat('x', 255), "B"}},
      {"line of 300 characters keeps 255", Repeat('x', 300) + "\r\nB", {Repeat('x', 255), "B"}},
      {"line of 256 characters without a line end", Repeat('x', 256), {Repeat('x', 255)}},
      {"Ctrl-Z in the skipped rest of a long line ends the data",
       Repeat('x', 280) + "\x1A" + "\r\nB",
       {Repeat('x', 255)}},
      {"carriage return in the skipped rest of a long line",
       Repeat('x', 260) + "\rB",
       {Repeat('x', 255), "B"}},
  };

  // The reader fills a 4096-byte block at a time: put a carriage return at the last byte of the
  // first block and its line feed at the first byte of the next.
  LineCase straddling{"line end split between read blocks", "BB", {"BBA"}};
  for (int n = 0; n < 2000; ++n) straddling.bytes += "A\r\n";
  straddling.lines.insert(straddling.lines.end(), 1999, "A");
  EXPECT_EQ(straddling.bytes[4095], '\r');
  cases.push_back(straddling);
  return cases;
}

TEST(ReferenceFileTest, SplitsLinesByTheSharedRules) {
  CurrentScratchFolder folder;
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    folder.Write(kFileName, c.bytes);
    const ReadResult result = ReadAll();
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.closeError, std::nullopt);
  }
}

TEST(ReferenceFileTest, MissingFileReadsAsEndedAndFailsOnClose) {
  CurrentScratchFolder folder;
  const ReadResult result = ReadAll();
  EXPECT_TRUE(result.lines.empty());
  ASSERT_TRUE(result.closeError.has_value());
  // The system's own words follow: "No such file or directory" here.
  EXPECT_EQ(result.closeError->rfind("cannot open 'LINES.TXT': ", 0), 0u) << *result.closeError;
}

TEST(ReferenceFileTest, FolderOfThatNameOpensButFailsToRead) {
  CurrentScratchFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory(kFileName));
  const ReadResult result = ReadAll();
  EXPECT_TRUE(result.lines.empty());
  ASSERT_TRUE(result.closeError.has_value());
  // Read on POSIX ("Is a directory"); on Windows already the open fails.
  EXPECT_EQ(result.closeError->rfind("cannot ", 0), 0u) << *result.closeError;
  EXPECT_NE(result.closeError->find(" 'LINES.TXT'"), std::string::npos) << *result.closeError;
}

// A read that fails part way keeps the lines that were complete before it; a fragment cut short
// by the failure is no line.
TEST(ReferenceFileTest, ReadFailingPartWayKeepsCompleteLines) {
  struct Case {
    std::size_t readableBytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, {}},           {1, {}},  // "A" of line 1, then the failure
      {3, {"AA"}},        // line 1 and its carriage return; the line feed cannot be looked at
      {4, {"AA"}},        // line 1 with its line end
      {6, {"AA"}},        // "BB" without its line end
      {7, {"AA", "BB"}},  // "BB" and its carriage return
  };
  CurrentScratchFolder folder;
  folder.Write(kFileName, "AA\r\nBB\r\nCC\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readableBytes);
    const ReadResult result = [&] {
      const ScopedOverride limit(TheReferenceFileSlots(), {c.readableBytes, false});
      return ReadAll();
    }();
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.closeError, "cannot read 'LINES.TXT'");
  }
}

TEST(ReferenceFileTest, FailingCloseKeepsTheLinesButFails) {
  CurrentScratchFolder folder;
  folder.Write(kFileName, "AA\r\nBB\r\n");
  const ReadResult result = [] {
    const ScopedOverride closeFails(TheReferenceFileSlots(), {std::nullopt, true});
    return ReadAll();
  }();
  EXPECT_EQ(result.lines, (std::vector<std::string>{"AA", "BB"}));
  EXPECT_EQ(result.closeError, "cannot close 'LINES.TXT'");
}

}  // namespace
