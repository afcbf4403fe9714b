// SPDX-License-Identifier: MIT
// The cty.dat import: pruning and ordering the prefix rows, the width
// and capacity refusals, and the files the command writes.
#include "cty/cty_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "datafolder/reference_files.h"
#include "tests/support/scratch_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Debian's hamradio-files package, which the bootstrap installs.
constexpr const char* kDebianCtyDat = "/usr/share/hamradio-files/cty.dat";

// A small country file in cty.dat's own layout: CRLF line ends, aliases over several lines,
// exact callsigns, overrides and an entity outside the DXCC list ('*').
constexpr std::string_view kSmallCty =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\r\n"
    "    AA,K,K1(5)[8],KH6A,N,=KH6ABC,=W1AW(4),\r\n"
    "    W;\r\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\r\n"
    "    KH6,KH60,KH7;\r\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\r\n"
    "    IT9<37.5/-14.0>;\r\n";

std::string Header(std::string_view name, std::string_view zone, std::string_view lat,
                   std::string_view lon, std::string_view prefix) {
  return std::string(name) + ": " + std::string(zone) + ": 08: NA: " + std::string(lat) + ": " +
         std::string(lon) + ": 5.0: " + std::string(prefix) + ":\n";
}

Result<ReferenceRows> Build(std::string_view cty) {
  const Result<CtyFile> parsed = ParseCtyFile(cty);
  if (!parsed) return parsed.error();
  return BuildReferenceRows(*parsed);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The last row whose prefix begins the upper-cased call, as the program's prefix table answers.
std::string LastMatchingKey(const std::vector<std::string>& prefixLines, std::string call) {
  for (char& c : call) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (auto row = prefixLines.rbegin(); row != prefixLines.rend(); ++row) {
    const std::size_t comma = row->find(',');
    if (call.starts_with(row->substr(0, comma))) return row->substr(comma + 1);
  }
  return {};
}

TEST(CtyImport, CountryRowsKeepCtyTextsInFileOrder) {
  const Result<ReferenceRows> rows = Build(kSmallCty);
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  EXPECT_THAT(rows->countryLines,
              ElementsAre("K,05,United States,37.53,91.67", "KH6,31,Hawaii,21.12,157.48",
                          "IT9,15,Sicily,37.50,-14.00"));
}

// K1, K12 and KH60 change no answer (their longest shorter prefix has the same entity); KH6A
// does (its longest shorter prefix, KH6, is Hawaii's), so it stays although K is its own.
TEST(CtyImport, PrunesPrefixesThatChangeNoAnswerAndOrdersByLength) {
  const std::string cty = Header("United States", "05", "37.53", "91.67", "K") +
                          "    KH6A,K12,K1,K,=KH6ABC;\n" +
                          Header("Hawaii", "31", "21.12", "157.48", "KH6") + "    KH60,KH6,AH6;\n";
  const Result<ReferenceRows> rows = Build(cty);
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  EXPECT_THAT(rows->prefixLines, ElementsAre("K,K", "AH6,KH6", "KH6,KH6", "KH6A,K"));
  EXPECT_EQ(rows->summary.redundantPruned, 3u);
  EXPECT_EQ(rows->summary.exactCallsDropped, 1u);
  EXPECT_EQ(rows->summary.prefixLines, 4u);
  EXPECT_EQ(rows->summary.entities, 2u);

  // Each call gets the entity of its longest cty.dat prefix from the last matching row.
  const struct {
    std::string_view call;
    std::string_view key;
  } calls[] = {{"K1ABC", "K"}, {"K12XY", "K"},   {"kh6xyz", "KH6"}, {"KH60AA", "KH6"},
               {"KH6AB", "K"}, {"AH6QQ", "KH6"}, {"KH", "K"},       {"DL1ABC", ""}};
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(LastMatchingKey(rows->prefixLines, std::string(c.call)), c.key);
  }
}

TEST(CtyImport, CountsExactCallsOverridesAndRepeatsAndFindsTheVersion) {
  const std::string cty = Header("Canada", "05", "44.35", "78.75", "VE") +
                          "    VE,VE(4),VA[9],VE3,=VE3ABC,=VER20250930;\n";
  const Result<ReferenceRows> rows = Build(cty);
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  EXPECT_EQ(rows->summary.exactCallsDropped, 2u);
  EXPECT_EQ(rows->summary.overridesDropped, 2u);
  EXPECT_EQ(rows->summary.duplicatesMerged, 1u);
  EXPECT_EQ(rows->summary.redundantPruned, 1u);  // VE3 under VE
  EXPECT_EQ(rows->summary.version, "VER20250930");
  EXPECT_THAT(rows->prefixLines, ElementsAre("VA,VE", "VE,VE"));
}

TEST(CtyImport, CommaInANameBecomesASemicolon) {
  const Result<ReferenceRows> rows =
      Build(Header("Juan de Nova, Europa", "39", "-17.05", "-42.72", "FT/j") + "    FT/J;\n");
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  EXPECT_THAT(rows->countryLines, ElementsAre("FT/j,39,Juan de Nova; Europa,-17.05,-42.72"));
  EXPECT_EQ(rows->summary.namesWithComma, 1u);
}

TEST(CtyImport, FieldsBeyondTheTableWidthsAreRefused) {
  struct Case {
    std::string_view what;
    std::string cty;
    std::string_view expected;  // empty: accepted
  };
  const std::string name30(30, 'N');
  const Case cases[] = {
      {"widths at their limits",
       Header(name30, "123", "-12.1234", "-123.123", "*ABCDEFGH") + "    A,ABCDEFGHIJ;\n", ""},
      {"key of 9", Header("Alpha", "14", "50.00", "-10.00", "*ABCDEFGHI") + "  A;\n", "key"},
      {"zone of 4", Header("Alpha", "1234", "50.00", "-10.00", "A1") + "  A;\n", "CQ zone"},
      {"name of 31", Header(name30 + "N", "14", "50.00", "-10.00", "A1") + "  A;\n", "name"},
      {"latitude of 9", Header("Alpha", "14", "-12.12345", "-10.00", "A1") + "  A;\n", "latitude"},
      {"longitude of 9", Header("Alpha", "14", "50.00", "-123.1234", "A1") + "  A;\n", "longitude"},
      {"prefix of 11", Header("Alpha", "14", "50.00", "-10.00", "A1") + "  A,ABCDEFGHIJK;\n",
       "prefix"},
      {"prefix in small letters", Header("Alpha", "14", "50.00", "-10.00", "A1") + "  A,ab;\n",
       "small letters"},
      {"key of two entities",
       Header("Sicily", "15", "37.50", "-14.00", "*IT9") + "  IT9;\n" +
           Header("Other", "15", "37.50", "-14.00", "IT9") + "  IU9;\n",
       "line 3: key 'IT9' is already the key of the entity on line 1"},
      {"prefix of two entities",
       Header("Alpha", "14", "50.00", "-10.00", "A1") + "  A1,X;\n" +
           Header("Beta", "14", "50.00", "-10.00", "B1") + "  B1,\n  X;\n",
       "line 5: prefix 'X'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<CtyFile> parsed = ParseCtyFile(c.cty);
    ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
    const Result<ReferenceRows> rows = BuildReferenceRows(*parsed);
    if (c.expected.empty()) {
      ASSERT_TRUE(rows.ok()) << rows.error().message;
      EXPECT_EQ(rows->countryLines.size(), 1u);
    } else {
      ASSERT_FALSE(rows.ok());
      EXPECT_THAT(rows.error().message, HasSubstr(c.expected));
      EXPECT_THAT(rows.error().message, HasSubstr("line "));
    }
  }
}

// `entities` entities, the first of which carries `prefixes` prefixes none of which begins
// another, so that none is pruned.
std::string CtyOfSize(int entities, int prefixes) {
  std::string cty;
  for (int e = 0; e < entities; ++e) {
    cty += Header("Entity", "14", "50.00", "-10.00", "E" + std::to_string(e));
    if (e == 0) {
      for (int p = 0; p < prefixes; ++p) cty += "    P" + std::to_string(10000 + p) + ",\n";
    }
    cty += "    E" + std::to_string(e) + "X;\n";
  }
  return cty;
}

TEST(CtyImport, RefusesDataBeyondTheTableCapacities) {
  // Every entity brings one prefix line of its own besides the first one's extra prefixes.
  const struct {
    int entities;
    int extraPrefixes;
    std::string_view expected;  // empty: accepted
  } cases[] = {
      {350, 1700 - 350, ""},
      {351, 0, "351 entities (at most 350) and 351 prefix lines (at most 1700)"},
      {2, 1699, "2 entities (at most 350) and 1701 prefix lines (at most 1700)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entities << " entities");
    const Result<ReferenceRows> rows = Build(CtyOfSize(c.entities, c.extraPrefixes));
    if (c.expected.empty()) {
      ASSERT_TRUE(rows.ok()) << rows.error().message;
      EXPECT_EQ(rows->countryLines.size(), 350u);
      EXPECT_EQ(rows->prefixLines.size(), 1700u);
    } else {
      ASSERT_FALSE(rows.ok());
      EXPECT_THAT(rows.error().message, HasSubstr(c.expected));
    }
  }
}

TEST(CtyImport, DebiansCtyDatImportsCleanly) {
  const std::string text = ReadFile(kDebianCtyDat);
  if (text.empty()) GTEST_SKIP() << kDebianCtyDat << " is not installed (Debian's hamradio-files)";
  const Result<CtyFile> parsed = ParseCtyFile(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
  const Result<ReferenceRows> rows = BuildReferenceRows(*parsed);
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  EXPECT_GT(rows->summary.entities, 300u);
  EXPECT_GT(rows->summary.prefixLines, 1000u);
  EXPECT_THAT(rows->summary.version, testing::StartsWith("VER"));
}

// The import's output is pinned, byte for byte, for the two editions at hand: the bundled one
// (data/ holds the files made from data/cty.dat) and Debian's (the files it gave when the import
// was first written, kept as fixtures).
TEST(CtyImport, OutputOfKnownEditionsStaysByteIdentical) {
  const fs::path data = fs::path(BAZVIK_SOURCE_DIR) / "data";
  const fs::path debianFixture = fs::path(BAZVIK_FIXTURES) / "debian_VER20230502";
  const struct {
    std::string cty;
    std::string edition;
    fs::path expected;   // folder of the WINCTY.TXT and TOLMAR.TXT it must give
    bool installedByOs;  // a file of the system's, which may be missing or of another edition
  } cases[] = {
      {(data / "cty.dat").string(), "VER20250930", data, false},
      {kDebianCtyDat, "VER20230502", debianFixture, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cty);
    const std::string text = ReadFile(c.cty);
    if (c.installedByOs && text.find("=" + c.edition) == std::string::npos) {
      std::cout << "[  SKIPPED ] " << c.cty << " is missing or not edition " << c.edition << "\n";
      continue;
    }
    const Result<CtyFile> parsed = ParseCtyFile(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().Text();
    ASSERT_EQ(parsed->edition, c.edition);
    const Result<ReferenceRows> rows = BuildReferenceRows(*parsed);
    ASSERT_TRUE(rows.ok()) << rows.error().message;
    EXPECT_EQ(rows->summary.version, c.edition);
    const ScratchFolder folder;
    const Result<void> written = WriteReferenceFiles(folder.path(), *rows);
    ASSERT_TRUE(written.ok()) << written.error().message;
    for (const char* name : {"WINCTY.TXT", "TOLMAR.TXT"}) {
      EXPECT_TRUE(ReadFile(folder / name) == ReadFile(c.expected / name)) << name << " differs";
    }
  }
}

// Runs the built bazvik-cli with `arguments`; standard output and error go to files in `folder`.
int RunCli(const std::string& arguments, const fs::path& folder) {
#ifdef _WIN32
  // cmd.exe: the program's path with the system's separators and in quotes, and the whole line in
  // one more pair of quotes, which cmd takes off.
  const std::string command = "\"\"" + fs::path(BAZVIK_CLI_PATH).make_preferred().string() + "\" " +
                              arguments + " >" + (folder / "stdout.txt").string() + " 2>" +
                              (folder / "stderr.txt").string() + "\"";
  return std::system(command.c_str());
#else
  const std::string command = std::string(BAZVIK_CLI_PATH) + " " + arguments + " >" +
                              (folder / "stdout.txt").string() + " 2>" +
                              (folder / "stderr.txt").string();
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

class ImportCtyCommand : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(out_);
    WriteFile(root_ / "cty.dat", DatedSmallCty());
  }

  // kSmallCty with its edition, as every cty.dat that import-cty takes names one.
  static std::string DatedSmallCty() {
    std::string cty(kSmallCty);
    cty.insert(cty.find("KH7;"), "=VER20250101,");
    return cty;
  }

  std::string Import() {
    return "import-cty " + (root_ / "cty.dat").string() + " --out " + out_.string();
  }
  std::vector<std::string> OutFolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder scratch_;
  const fs::path& root_ = scratch_.path();
  fs::path out_ = root_ / "out";
};

TEST_F(ImportCtyCommand, WritesBothFilesWithCrLfAndTheSameBytesEachTime) {
  ASSERT_EQ(RunCli(Import(), root_), 0) << ReadFile(root_ / "stderr.txt");
  EXPECT_EQ(ReadFile(out_ / "WINCTY.TXT"),
            "K,05,United States,37.53,91.67\r\nKH6,31,Hawaii,21.12,157.48\r\n"
            "IT9,15,Sicily,37.50,-14.00\r\n");
  EXPECT_EQ(ReadFile(out_ / "TOLMAR.TXT"),
            "K,K\r\nN,K\r\nW,K\r\nAA,K\r\nIT9,IT9\r\nKH6,KH6\r\nKH7,KH6\r\nKH6A,K\r\n");
  const std::string summary = ReadFile(root_ / "stdout.txt");
  EXPECT_THAT(summary, HasSubstr("3 entities"));
  EXPECT_THAT(summary, HasSubstr("8 prefix lines"));
  EXPECT_THAT(summary, HasSubstr("(VER20250101)"));
  EXPECT_THAT(summary, HasSubstr("3 exact callsigns dropped"));  // with the edition entry
  EXPECT_THAT(summary, HasSubstr("2 prefixes with overrides"));
  EXPECT_THAT(summary, HasSubstr("2 redundant prefixes pruned"));

  const std::string firstCountry = ReadFile(out_ / "WINCTY.TXT");
  const std::string firstPrefix = ReadFile(out_ / "TOLMAR.TXT");
  ASSERT_EQ(RunCli(Import(), root_), 0);
  EXPECT_EQ(ReadFile(out_ / "WINCTY.TXT"), firstCountry);
  EXPECT_EQ(ReadFile(out_ / "TOLMAR.TXT"), firstPrefix);
  EXPECT_EQ(ReadFile(out_ / "EDITION.TXT"), "VER20250101\r\n");
  EXPECT_THAT(OutFolderNames(), ElementsAre("EDITION.TXT", "TOLMAR.TXT", "WINCTY.TXT"));
}

TEST_F(ImportCtyCommand, MalformedOrOversizedInputWritesNothing) {
  WriteFile(out_ / "WINCTY.TXT", "old country\r\n");
  WriteFile(out_ / "TOLMAR.TXT", "old prefix\r\n");
  const struct {
    std::string_view what;
    std::string cty;
    std::string_view expected;
  } cases[] = {
      {"list without ';'", std::string(kSmallCty.substr(0, kSmallCty.find(';'))) + ",\r\n",
       "line 4, column 1: the list of 'United States' (line 1) has no ';'"},
      {"too many entities", CtyOfSize(351, 0), "351 entities (at most 350)"},
      {"no edition", std::string(kSmallCty), "names no edition (no =VERyyyymmdd entry)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(root_ / "cty.dat", c.cty);
    EXPECT_EQ(RunCli(Import(), root_), 65);
    const std::string message = ReadFile(root_ / "stderr.txt");
    EXPECT_THAT(message, HasSubstr(c.expected));
    EXPECT_THAT(message, HasSubstr("nothing written"));
    EXPECT_EQ(ReadFile(out_ / "WINCTY.TXT"), "old country\r\n");
    EXPECT_EQ(ReadFile(out_ / "TOLMAR.TXT"), "old prefix\r\n");
    EXPECT_THAT(OutFolderNames(), ElementsAre("TOLMAR.TXT", "WINCTY.TXT"));
  }
}

// When the second file cannot be replaced, the first is put back as it was.
TEST_F(ImportCtyCommand, FailedReplacementLeavesTheOldFiles) {
  fs::create_directories(out_ / "TOLMAR.TXT" / "in-the-way");
  WriteFile(out_ / "WINCTY.TXT", "old country\r\n");
  EXPECT_EQ(RunCli(Import(), root_), 73);
  EXPECT_THAT(ReadFile(root_ / "stderr.txt"), HasSubstr("TOLMAR.TXT"));
  EXPECT_EQ(ReadFile(out_ / "WINCTY.TXT"), "old country\r\n");
  EXPECT_THAT(OutFolderNames(), ElementsAre("TOLMAR.TXT", "WINCTY.TXT"));
}

// The newest edition wins in any folder: an older one is refused unless forced, an equal one
// written again.
TEST_F(ImportCtyCommand, AnOlderEditionIsRefusedUnlessForced) {
  ASSERT_EQ(RunCli(Import(), root_), 0);
  std::string older = DatedSmallCty();
  older.replace(older.find("VER20250101"), 11, "VER20240101");
  WriteFile(root_ / "cty.dat", older);
  EXPECT_EQ(RunCli(Import(), root_), 65);
  EXPECT_THAT(ReadFile(root_ / "stderr.txt"),
              HasSubstr("is the edition VER20240101, older than the VER20250101 in " +
                        out_.string() + "; nothing written"));
  EXPECT_EQ(ReadFile(out_ / "EDITION.TXT"), "VER20250101\r\n");
  EXPECT_EQ(RunCli(Import() + " --force", root_), 0);
  EXPECT_EQ(ReadFile(out_ / "EDITION.TXT"), "VER20240101\r\n");
  EXPECT_EQ(RunCli(Import(), root_), 0) << "the same edition again";
}

TEST_F(ImportCtyCommand, UsageErrors) {
  EXPECT_EQ(RunCli("import-cty", root_), 64);
  EXPECT_EQ(RunCli("import-cty " + (root_ / "no-such.dat").string(), root_), 66);
  // A folder opens like a file but cannot be read.
  EXPECT_EQ(RunCli("import-cty " + root_.string(), root_), 66);
  EXPECT_THAT(ReadFile(root_ / "stderr.txt"), HasSubstr("cannot read"));
  out_ = root_ / "a-file";
  WriteFile(out_, "in the way");
  EXPECT_EQ(RunCli(Import(), root_), 73);
  EXPECT_THAT(ReadFile(root_ / "stderr.txt"), HasSubstr("is not a folder"));
  // A folder that cannot be made says why, in the system's words.
  out_ = root_ / "a-file" / "below";
  EXPECT_EQ(RunCli(Import(), root_), 73);
  EXPECT_THAT(ReadFile(root_ / "stderr.txt"),
              HasSubstr("cannot make the folder '" + out_.string() + "': Not a directory"));
}

// A data folder that does not exist yet is made, as for a user who has not started the window
// program before.
TEST_F(ImportCtyCommand, MissingOutputFolderIsMade) {
  out_ = root_ / "new" / "bazvik";
  EXPECT_EQ(RunCli(Import(), root_), 0);
  EXPECT_THAT(OutFolderNames(), ElementsAre("EDITION.TXT", "TOLMAR.TXT", "WINCTY.TXT"));
}

}  // namespace

using CheckCtyCommand = ImportCtyCommand;

// The measurement the bundled data are held to, on Debian's cty.dat and MASTER.SCP: every
// callsign that cty.dat places by prefix gets the same key from the program's own loaders.
TEST_F(CheckCtyCommand, ImportOfDebiansCtyDatAgreesOnEveryMasterScpCall) {
  const std::string debian = "/usr/share/hamradio-files/";
  if (!fs::exists(debian + "cty.dat") || !fs::exists(debian + "MASTER.SCP")) {
    GTEST_SKIP() << debian << " has no cty.dat and MASTER.SCP (Debian's hamradio-files)";
  }
  ASSERT_EQ(RunCli("import-cty " + debian + "cty.dat --out " + out_.string(), root_), 0)
      << ReadFile(root_ / "stderr.txt");
  ASSERT_EQ(
      RunCli("check-cty " + debian + "cty.dat " + debian + "MASTER.SCP --data " + out_.string(),
             root_),
      0)
      << ReadFile(root_ / "stdout.txt") << ReadFile(root_ / "stderr.txt");
  const std::string report = ReadFile(root_ / "stdout.txt");
  EXPECT_THAT(report, HasSubstr(": 0 differ, 0 with a key missing"));
  std::cout << report;
}

TEST_F(CheckCtyCommand, ReportsCallsThatGetAnotherCountry) {
  // KH6 above KH6A: the last match for KH6AB is KH6, where cty.dat says K. IT9 is missing from
  // the country file.
  WriteFile(out_ / "TOLMAR.TXT", "K,K\r\nIT9,IT9\r\nKH6A,K\r\nKH6,KH6\r\n");
  WriteFile(out_ / "WINCTY.TXT",
            "K,05,United States,37.53,91.67\r\nKH6,31,Hawaii,21.12,157.48\r\n");
  WriteFile(root_ / "calls.txt", "# comment\nK1ABC\nKH6AB\nKH6ABC\nIT9XYZ\nKH7XX\r\n");
  EXPECT_EQ(RunCli("check-cty " + (root_ / "cty.dat").string() + " " +
                       (root_ / "calls.txt").string() + " --data " + out_.string(),
                   root_),
            1);
  const std::string report = ReadFile(root_ / "stdout.txt");
  EXPECT_THAT(report, HasSubstr("KH6AB: the files give 'KH6', cty.dat gives 'K'"));
  EXPECT_THAT(report, HasSubstr("KH7XX: the files give 'K', cty.dat gives 'KH6'"));
  EXPECT_THAT(report, HasSubstr("IT9XYZ: key 'IT9' is not in WINCTY.TXT"));
  EXPECT_THAT(report, HasSubstr("5 callsigns: 1 placed by an exact cty.dat entry (skipped), 4 "
                                "checked by prefix: 2 differ, 1 with a key missing"));
}
