// SPDX-License-Identifier: MIT
// bazvik-map run as a user runs it: the three formats written, the usage, unknown-target and
// cannot-write statuses, and nothing half written left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace bazvik {
namespace {

namespace fs = std::filesystem;

class MapToolTest : public ::testing::Test {
 protected:
  // bazvik-map ARGS..., with a settings folder of its own; the exit status.
  int Run(const std::vector<std::string>& args) {
    std::string command =
        "env XDG_CONFIG_HOME='" + (folder_.path() / "config").string() + "' '" BAZVIK_MAP_PATH "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + (folder_.path() / "stdout").string() + "' 2>'" +
               (folder_.path() / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Read(folder_.path() / "stderr"); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path Out(const std::string& name) const { return folder_.path() / "out" / name; }
  void SetUp() override { fs::create_directories(folder_.path() / "out"); }
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path() / "out")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  ScratchFolder folder_;
};

TEST_F(MapToolTest, WritesThePictureInEachFormat) {
  const std::string common[] = {"--home",       "IN80", "--target",          "ZL",     "--cty",
                                BAZVIK_CTY_DAT, "--at", "2026-03-20T12:00Z", "--size", "300"};
  std::vector<std::string> args(std::begin(common), std::end(common));
  args.insert(args.end(), {"--out", Out("m.png").string()});
  ASSERT_EQ(Run(args), 0) << Err();
  QImage png;
  ASSERT_TRUE(png.load(QString::fromStdString(Out("m.png").string())));
  EXPECT_EQ(png.size(), QSize(300, 300));

  args.back() = Out("m.svg").string();
  ASSERT_EQ(Run(args), 0) << Err();
  const std::string svg = Read(Out("m.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 300 300\""), std::string::npos);

  args.back() = Out("m.pdf").string();
  ASSERT_EQ(Run(args), 0) << Err();
  EXPECT_EQ(Read(Out("m.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(Written().size(), 3u);
}

TEST_F(MapToolTest, ABadCommandLineIs64) {
  const std::vector<std::vector<std::string>> cases = {
      {"--home", "IN80"},                                // no --out
      {"--out", Out("m.gif").string()},                  // no such format
      {"--out", Out("m.png").string(), "--size", "12"},  // too small
      {"--out", Out("m.png").string(), "--size", "big"},
      {"--out", Out("m.png").string(), "--home", "ZZ99"},  // not a locator
      {"--out", Out("m.png").string(), "--at", "2026-02-30T12:00Z"},
      {"--out", Out("m.png").string(), "--frobnicate"},
      {"--out", Out("m.png").string(), "--km", "--km"},
  };
  for (const std::vector<std::string>& args : cases) {
    EXPECT_EQ(Run(args), 64) << args.back() << ": " << Err();
  }
  EXPECT_TRUE(Written().empty());
}

TEST_F(MapToolTest, AnUnknownTargetIs65) {
  // A maritime mobile, a place off the Earth, a call of no entity, and a text meant as a locator
  // that is none (read as sun and turn read it, not as the call "SN31" of Poland).
  const struct {
    const char* target;
    const char* message;
  } rows[] = {
      {"G4ABC/MM", "no known call"},
      {"95,10", "no place on the Earth"},
      {"Q0Q", "no known call"},
      {"SN31", "'SN31' is not a locator"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Run({"--home", "IN80", "--cty", BAZVIK_CTY_DAT, "--target", row.target, "--out",
                   Out("m.png").string()}),
              65)
        << row.target << ": " << Err();
    EXPECT_NE(Err().find(row.message), std::string::npos) << row.target << ": " << Err();
  }
  EXPECT_TRUE(Written().empty());
}

TEST_F(MapToolTest, AFileThatCannotBeWrittenIs73AndLeavesNothing) {
  EXPECT_EQ(Run({"--home", "IN80", "--out", Out("no/such/folder/m.png").string()}), 73) << Err();
  // A folder where the file should go: the old folder stays, and no temporary file is left.
  fs::create_directories(Out("taken.png"));
  EXPECT_EQ(Run({"--home", "IN80", "--out", Out("taken.png").string()}), 73) << Err();
  EXPECT_EQ(Written(), std::vector<std::string>{"taken.png"});
  EXPECT_TRUE(fs::is_directory(Out("taken.png")));
}

TEST_F(MapToolTest, ANewPictureReplacesTheOldWhole) {
  std::ofstream(Out("m.svg")) << "old";
  ASSERT_EQ(Run({"--home", "FN31", "--no-night", "--km", "--out", Out("m.svg").string()}), 0)
      << Err();
  EXPECT_NE(Read(Out("m.svg")).find("<svg"), std::string::npos);
  EXPECT_EQ(Written(), std::vector<std::string>{"m.svg"});
}

}  // namespace
}  // namespace bazvik
