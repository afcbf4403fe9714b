// SPDX-License-Identifier: MIT
// Files that bazvik-cli reads whole are held to a size: a cty.dat beyond 16 MiB is refused, by
// every command that reads one, before it takes the memory of many real ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

class InputSizeTest : public CliTest {
 protected:
  // Copies of the real file of about 1 MB: a well-formed cty.dat beyond any real one.
  static std::string OversizedCty() {
    const std::string real = ReadFile(BAZVIK_CTY_DAT);
    std::string big;
    while (big.size() <= 16u * 1024 * 1024) big += real;
    return big;
  }
};

TEST_F(InputSizeTest, ACtyDatBeyond16MiBIsRefusedWithStatus65) {
  const std::filesystem::path big = root_ / "big" / "cty.dat";
  WriteFile(big, OversizedCty());
  WriteFile(root_ / "calls.txt", "DL1ABC\n");
  struct Case {
    std::vector<std::string> args;
  } cases[] = {
      {{"call", "--cty", big.string(), "DL1ABC"}},
      {{"import-cty", big.string(), "--out", (root_ / "out").string()}},
      {{"check-cty", big.string(), (root_ / "calls.txt").string(), "--data", BAZVIK_DATA_DIR}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliRun run = Run(c.args, root_);
    EXPECT_EQ(run.status, 65);
    EXPECT_NE(run.err.find("is larger than 16 MiB"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // Refused whole: the memory of one copy of the file, not of what it would have become.
    EXPECT_LT(run.peakMemoryKiB, 64 * 1024);
  }
  EXPECT_FALSE(std::filesystem::exists(root_ / "out" / "TOLMAR.TXT"));
}

// A file at the real size is read as ever.
TEST_F(InputSizeTest, TheRealCtyDatIsRead) {
  const CliRun run = Run({"call", "--cty", BAZVIK_CTY_DAT, "DL1ABC"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Fed. Rep. of Germany"), std::string::npos) << run.out;
}

}  // namespace
