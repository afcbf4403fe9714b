// SPDX-License-Identifier: MIT
// bazvik-cli lookup, run as a program on the fixture folders. The countries of the "world"
// fixture stand at the targets of the great-circle worked examples, so from the default home
// (34.517 / 118.017) England is 34 degrees, 5404 miles, Hawaii 260 degrees, 2573 miles, and so on;
// Reunion stands in for the example target on the equator (0 N, 78.5 W).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using LookupCommand = CliTest;

constexpr const char* kEngland = "G\tEngland\t14\t34 degrees\t5404 miles\n";
constexpr const char* kHawaii = "KH6\tHawaii\t31\t260 degrees\t2573 miles\n";
constexpr const char* kNoMatch = "\t\t\t\t\n";

TEST_F(LookupCommand, PrintsTheFiveTextsOfEachTextSeparatedByTabs) {
  CliRun run = Run(
      {"lookup", "--data", Fixture("world").string(), "g4abc", "kh6xyz", "xx9", "q", "VK2", "PY1"},
      root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(kEngland) + kHawaii +
                         // A key without a country row: heading and distance to 0 N 0 W.
                         "NOCTRY\t\t\t73 degrees\t7786 miles\n" + kNoMatch +
                         "VK\tAustralia\t30\t241 degrees\t7525 miles\n"
                         "PY\tBrazil\t11\t117 degrees\t6300 miles\n");
  // Looking up reads the settings but never writes them.
  EXPECT_FALSE(std::filesystem::exists(configHome_ / kUserFolderName));
}

TEST_F(LookupCommand, ReadsTheDataFromTheCurrentFolderWithoutDataOption) {
  CliRun run = Run({"lookup", "g"}, Fixture("world"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kEngland);
}

// Run from a folder without the two tables, lookup takes the set that call takes its cty.dat
// from: the newer of the per-user data folder's and the installed one (the bundled data, beside
// the program on Windows).
TEST_F(LookupCommand, FromAnotherFolderTheNewestInstalledSetIsRead) {
  namespace fs = std::filesystem;
  const fs::path here = root_ / "here";  // a set of its own, told apart by its country's name
  WriteFile(here / "WINCTY.TXT", "DL,14,Hereland,51.0,-10.0\r\n");
  WriteFile(here / "TOLMAR.TXT", "DL,DL\r\n");
  const std::vector<std::string> texts = {"lookup", "dl1abc", "kh6xyz"};
  const auto answersOf = [&](const fs::path& folder) {
    std::vector<std::string> arguments = texts;
    arguments.insert(arguments.begin() + 1, {"--data", folder.string()});
    const CliRun run = Run(arguments, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };
  const std::string fromHere = answersOf(here);
  const std::string fromWorld = answersOf(Fixture("world"));
  const std::string fromBundled = answersOf(fs::path(BAZVIK_SOURCE_DIR) / "data");
  ASSERT_NE(fromWorld, fromBundled);
  ASSERT_NE(fromHere, fromWorld);
  ASSERT_NE(fromHere, fromBundled);

  enum class Here { kNothing, kOneTable, kBothTables };
  struct Case {
    const char* what;
    Here here;
    const char* userEdition;  // of the per-user set, made of the world fixture; nullptr: none
    const std::string& answers;
  };
  const Case cases[] = {
      {"no per-user set: the installed one", Here::kNothing, nullptr, fromBundled},
      {"a newer per-user set", Here::kNothing, "VER29991231", fromWorld},
      {"an older per-user set: the installed one", Here::kNothing, "VER19990101", fromBundled},
      {"one table alone here is no set", Here::kOneTable, "VER29991231", fromWorld},
      {"both tables here win over any set", Here::kBothTables, "VER29991231", fromHere},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path runIn = root_ / ("run" + std::to_string(++index));
    fs::create_directories(runIn);
    if (c.here != Here::kNothing) fs::copy_file(here / "WINCTY.TXT", runIn / "WINCTY.TXT");
    if (c.here == Here::kBothTables) fs::copy_file(here / "TOLMAR.TXT", runIn / "TOLMAR.TXT");
    const fs::path xdg = root_ / ("xdg" + std::to_string(index));
    const fs::path user = xdg / kUserFolderName;
    fs::create_directories(user);
    if (c.userEdition != nullptr) {
      for (const char* name : {"WINCTY.TXT", "TOLMAR.TXT"}) {
        fs::copy_file(Fixture("world") / name, user / name);
      }
      WriteFile(user / "EDITION.TXT", std::string(c.userEdition) + "\r\n");
    }
    extraEnvironment_ = {std::string(kDataHomeVariable) + "=" + xdg.string()};
    const CliRun run = Run(texts, runIn);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.answers);
  }
}

TEST_F(LookupCommand, EachLineOfStandardInputLosesOnlyItsLineEnd) {
  // An empty line is the empty text; a blank or a lone CR inside a line stays part of it, and the
  // last line needs no line end.
  CliRun run =
      Run({"lookup", "--data", Fixture("world").string()}, root_, "g4abc\r\nkh6\n\n g\nk\rh6\nkh6");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kEngland) + kHawaii + kNoMatch + kNoMatch +
                         "K\t\t\t73 degrees\t7786 miles\n" + kHawaii);
}

// Standard input is read in large blocks; lines of every length fall across the blocks' ends,
// some with the CR of their CRLF in one block and the LF in the next, and each is answered as if
// it stood alone.
TEST_F(LookupCommand, LinesAcrossTheEndsOfReadBlocksAreAnsweredWhole) {
  const std::pair<std::string, std::string> texts[] = {
      {"g4abc", kEngland}, {"kh6xyz", kHawaii}, {"", kNoMatch}, {"q", kNoMatch}};
  std::string input;
  std::string expected;
  constexpr std::size_t kLines = 120000;  // about a megabyte: several blocks
  for (std::size_t n = 0; n < kLines; ++n) {
    const auto& [text, answer] = texts[n % std::size(texts)];
    // 0 to 6 blanks after a text, which change no answer, shift the line ends against the
    // blocks' ends.
    input += text + std::string(text.empty() ? 0 : n % 7, ' ') + (n % 3 == 0 ? "\r\n" : "\n");
    expected += answer;
  }
  const CliRun run = Run({"lookup", "--data", Fixture("world").string()}, root_, input);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.size(), expected.size());
  EXPECT_TRUE(run.out == expected);  // not EXPECT_EQ: a megabyte in a failure message
}

// Only the start of a line counts, so a line that never seems to end (binary data) is read
// through without being held: the memory it takes stays far below the line's length.
TEST_F(LookupCommand, LongLinesOfStandardInputAreNotHeld) {
  constexpr std::size_t kLongLine = 128 << 20;  // bytes
  constexpr long kMemoryBoundKiB = 64 << 10;    // half the line
  {
    std::ofstream input(root_ / "long", std::ios::binary);
    input << "g4";
    const std::string block(1 << 20, '\xFF');
    for (std::size_t written = 0; written < kLongLine; written += block.size()) input << block;
    input << "\r\n" << std::string(300, 'q') << "\r\nkh6\r\n";
  }
  CliRun run = RunReading({"lookup", "--data", Fixture("world").string()}, root_, root_ / "long");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kEngland) + kNoMatch + kHawaii);
  EXPECT_LT(run.peakMemoryKiB, kMemoryBoundKiB);
}

// Answers are written in large blocks, yet a program that asks through a pipe and waits for each
// answer before its next question gets every answer at once: the output goes out whenever
// standard input has nothing more ready.
TEST_F(LookupCommand, EachAnswerReachesAPipeBeforeTheNextLineIsSent) {
#ifdef _WIN32
  GTEST_SKIP() << "driven through POSIX pipes and poll; on Windows the call command's test "
                  "answers line by line through Windows pipes, over the same answering loop";
#else
  constexpr int kAnswerWaitMs = 10000;  // bound on the wait for one answer
  int question[2];
  int answer[2];
  ASSERT_EQ(pipe(question), 0);
  ASSERT_EQ(pipe(answer), 0);
  std::string program = BAZVIK_CLI_PATH, lookup = "lookup", data = "--data",
              world = Fixture("world").string(), home = "--home=34.517,118.017";
  char* const argv[] = {program.data(), lookup.data(), data.data(),
                        world.data(),   home.data(),   nullptr};
  const pid_t child = fork();
  if (child == 0) {
    if (dup2(question[0], 0) < 0 || dup2(answer[1], 1) < 0) _exit(125);
    close(question[1]);
    close(answer[0]);
    execv(argv[0], argv);
    _exit(126);
  }
  ASSERT_GT(child, 0);
  close(question[0]);
  close(answer[1]);
  // The program ends when its input does; should an expectation fail first, it is stopped.
  struct Child {
    pid_t pid;
    int questions;
    int answers;
    ~Child() {
      if (questions >= 0) close(questions);
      close(answers);
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } running{child, question[1], answer[0]};
  // A program that ended too early fails the expectations below instead of killing the test.
  const auto previousPipeAction = signal(SIGPIPE, SIG_IGN);

  // Sends one line and reads until the answer's line end arrives, or the bound passes.
  const auto ask = [&running](std::string_view line) {
    EXPECT_EQ(write(running.questions, line.data(), line.size()),
              static_cast<ssize_t>(line.size()));
    std::string got;
    while (got.empty() || got.back() != '\n') {
      pollfd ready{running.answers, POLLIN, 0};
      if (poll(&ready, 1, kAnswerWaitMs) <= 0) break;
      char bytes[256];
      const ssize_t n = read(running.answers, bytes, sizeof bytes);
      if (n <= 0) break;
      got.append(bytes, static_cast<std::size_t>(n));
    }
    return got;
  };
  EXPECT_EQ(ask("g4abc\n"), kEngland);
  EXPECT_EQ(ask("kh6\n"), kHawaii);
  EXPECT_EQ(ask("xx9\r\n"), "NOCTRY\t\t\t73 degrees\t7786 miles\n");

  close(running.questions);
  running.questions = -1;
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  running.pid = 0;
  signal(SIGPIPE, previousPipeAction);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
#endif
}

TEST_F(LookupCommand, UnreadableStandardInputIsAnError) {
  CliRun run = RunReading({"lookup", "--data", Fixture("world").string()}, root_, root_);
  EXPECT_EQ(run.status, 74);
  EXPECT_NE(run.err.find("cannot read standard input"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(LookupCommand, EveryTextIsComputedAfresh) {
  // The window would show nothing new for the repeated text; the command answers each one.
  CliRun run = Run({"lookup", "--data", Fixture("world").string(), "g", "g"}, root_);
  EXPECT_EQ(run.out, std::string(kEngland) + kEngland);
}

TEST_F(LookupCommand, HomeComesFromTheSettingsFileUnlessGiven) {
  const std::string world = Fixture("world").string();
  // From the equator: the worked example's 35 degrees and 7384 miles.
  const char* fromEquator = "G\tEngland\t14\t35 degrees\t7384 miles\n";
  WriteSettings("[Other]\r\nOwnLatitude=10\r\n[Bazvik]\r\nOwnLatitude=0\r\n");
  EXPECT_EQ(Run({"lookup", "--data", world, "g"}, root_).out, fromEquator);
  EXPECT_EQ(Run({"lookup", "--data", world, "--home", "34.517,118.017", "g"}, root_).out, kEngland);
  WriteSettings("");
  EXPECT_EQ(Run({"lookup", "--data", world, "--home=0,118.017", "g"}, root_).out, fromEquator);
  EXPECT_EQ(Run({"lookup", "--data", world, "--home", " 0.0004,118.0166", "g"}, root_).out,
            fromEquator);
}

TEST_F(LookupCommand, HomeMayBeALocatorStandingForTheCentreOfItsSquare) {
  const std::string world = Fixture("world").string();
  // Centres worked out by hand: DM04xm 34.520833 N 118.041667 W, QF56od 33.854167 S
  // 151.208333 E, JO62qm 52.520833 N 13.375 E. The query uses the home's 3-decimal texts.
  const std::pair<const char*, const char*> cases[] = {
      {"DM04xm", "34.521,118.042"},
      {"dm04XM", "34.521,118.042"},
      {"QF56od", "-33.854,-151.208"},
      {"JO62qm", "52.521,-13.375"},
  };
  for (const auto& [locator, numbers] : cases) {
    SCOPED_TRACE(locator);
    CliRun withLocator =
        Run({"lookup", "--data", world, "--home", locator, "g", "kh6", "vk"}, root_);
    CliRun withNumbers =
        Run({"lookup", "--data", world, "--home=" + std::string(numbers), "g", "kh6", "vk"}, root_);
    EXPECT_EQ(withLocator.status, 0) << withLocator.err;
    EXPECT_EQ(withLocator.out, withNumbers.out);
  }
  CliRun bad = Run({"lookup", "--data", world, "--home", "DM04xz", "g"}, root_);
  EXPECT_EQ(bad.status, 64);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err,
            "bazvik-cli lookup: --home: 'DM04xz' is not a locator: a locator has 2, 4, 6, 8 or 10 "
            "characters in pairs: two letters A-R, two digits, two letters A-X, two digits, two "
            "letters A-X, such as FN31, JO62qm or IO91wm44 (try --help)\n");
}

TEST_F(LookupCommand, JsonGivesOneObjectPerLineWithLatin1TextsInUtf8) {
  CliRun run =
      Run({"lookup", "--json", "--data", Fixture("world").string(), "fr", "q", "g"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"countryKey\":\"FR/R\",\"countryName\":\"R\xC3\xA9union\",\"cqZone\":\"39\","
            "\"headingText\":\"124 degrees\",\"distanceText\":\"3489 miles\"}\n"
            "{\"countryKey\":\"\",\"countryName\":\"\",\"cqZone\":\"\",\"headingText\":\"\","
            "\"distanceText\":\"\"}\n"
            "{\"countryKey\":\"G\",\"countryName\":\"England\",\"cqZone\":\"14\","
            "\"headingText\":\"34 degrees\",\"distanceText\":\"5404 miles\"}\n");
  // Without --json the byte goes out as the window shows it.
  EXPECT_EQ(Run({"lookup", "--data", Fixture("world").string(), "fr"}, root_).out,
            "FR/R\tR\xE9union\t39\t124 degrees\t3489 miles\n");
}

TEST_F(LookupCommand, JsonEscapesQuotesBackslashesAndControlCharacters) {
  const std::filesystem::path data = root_ / "data";
  WriteFile(data / "WINCTY.TXT", "Q\"\\,1\t2,A\x01Z,0,78.5\r\n");
  WriteFile(data / "TOLMAR.TXT", "Q,Q\"\\\r\n");
  CliRun run = Run({"lookup", "--json", "q"}, data);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"countryKey\":\"Q\\\"\\\\\",\"countryName\":\"A\\u0001Z\",\"cqZone\":\"1\\t2\","
            "\"headingText\":\"124 degrees\",\"distanceText\":\"3489 miles\"}\n");
}

struct LoadFailure {
  const char* what;
  const char* folder;  // a fixture, or "" for an empty folder of the test
  const char* messages;
};

TEST_F(LookupCommand, LoadFailureReportsLikeTheWindowAndPrintsNoResults) {
  const LoadFailure cases[] = {
      {"no prefix file", "no_prefix_file", "Cannot load TOLMAR.TXT\n"},
      {"neither file, in load order", "", "Cannot load WINCTY.TXT\nCannot load TOLMAR.TXT\n"},
  };
  for (const LoadFailure& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::path folder = *c.folder ? Fixture(c.folder) : root_ / "empty";
    std::filesystem::create_directories(folder);
    CliRun run = Run({"lookup", "--data", folder.string(), "g"}, root_, "g\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.messages);
    EXPECT_EQ(run.out, "");
  }
  // A data folder that cannot be entered is an input that cannot be read, as in check-cty.
  CliRun missing = Run({"lookup", "--data", (root_ / "nowhere").string(), "g"}, root_);
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.err, "bazvik-cli lookup: cannot enter the data folder '" +
                             (root_ / "nowhere").string() + "': No such file or directory\n");
  EXPECT_EQ(missing.out, "");
}

TEST_F(LookupCommand, OverCapacityWarnsAndStillAnswers) {
  const std::filesystem::path data = root_ / "data";
  std::string prefixes;
  for (int line = 1; line <= 1700; ++line) prefixes += "Z,Z\r\n";
  prefixes += "G,G\r\n";  // line 1701: beyond the table, never found
  WriteFile(data / "TOLMAR.TXT", prefixes);
  WriteFile(data / "WINCTY.TXT", "Z,1,Zland,0,0\r\nG,14,England,51.5,0.1\r\n");
  CliRun run = Run({"lookup", "g"}, data);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "TOLMAR.TXT holds more than 1700 lines; lines after line 1700 are ignored.\n");
  EXPECT_EQ(run.out, "\t\t\t\t\n");
}

TEST_F(LookupCommand, BadCommandLineIsAUsageErrorOfOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"lookup", "--home", "51.5"},
      {"lookup", "--home", "51.5,x"},
      {"lookup", "--home", "51,5,0.1"},
      {"lookup", "--home", "51.5 ,0.1"},
      {"lookup", "--home", ",0.1"},
      {"lookup", "--home", "FN3"},
      {"lookup", "--home"},
      {"lookup", "--data"},
      {"lookup", "-x"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    CliRun run = Run(args, Fixture("world"));
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

TEST_F(LookupCommand, HelpStatesTheSignConventionAndDashesEndTheOptions) {
  CliRun help = Run({"lookup", "--help"}, root_);
  EXPECT_NE(help.out.find("positive WEST"), std::string::npos) << help.out;
  // After "--" everything is a text, even what looks like an option.
  CliRun dashes = Run({"lookup", "--", "--help"}, Fixture("world"));
  EXPECT_EQ(dashes.status, 0);
  EXPECT_EQ(dashes.out, kNoMatch);
}

}  // namespace
