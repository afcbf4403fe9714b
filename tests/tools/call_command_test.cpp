// SPDX-License-Identifier: MIT
// bazvik-cli call, run as a program. The entities of the cty fixture stand at targets of the
// great-circle worked examples, so from the default home (34.517 / 118.017) England is
// 34 degrees, 5404 miles, Hawaii 260 degrees, 2573 miles, and G4XYZ's own position (an override)
// 117 degrees, 6300 miles; the long paths are the rest of the 24857.28-mile circumference.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#endif

#include <string>
#include <utility>
#include <vector>

#include "tests/tools/cli_run.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class CallCommand : public CliTest {
 protected:
  // With '/' between the names, as answers name it on every system.
  std::string Cty() const { return (Fixture("cty") / "cty.dat").generic_string(); }
};

constexpr const char* kEngland =
    "G4ABC\tEngland\tG\t14\t27\tEU\t51.50\t0.10\t0.0\t34\t5404\t214\t19452\tprefix G\n";

TEST_F(CallCommand, PrintsTheFourteenColumnsOfEachCall) {
  const CliRun run =
      Run({"call", "--cty", Cty(), "G4ABC", "g4xyz", "KH6/G4ABC", "W6ABC", "G4ABC/MM", "Q"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            std::string(kEngland) +
                // Every override of the exact entry: zones, position, continent, UTC offset.
                "G4XYZ\tEngland\tG\t40\t1\tSA\t-22.9\t43.2\t3.0\t117\t6300\t297\t18557\t"
                "exact entry\n"
                "KH6/G4ABC\tHawaii\tKH6\t31\t61\tOC\t21.30\t157.80\t10.0\t260\t2573\t80\t22283\t"
                "portable location KH6\n"
                "W6ABC\tUnited States\tK\t3\t6\tNA\t37.60\t91.87\t5.0\t74\t1470\t254\t23387\t"
                "prefix W6\n"
                "G4ABC/MM\t\t\t\t\t\t\t\t\t\t\t\t\tmaritime mobile\n"
                "Q\t\t\t\t\t\t\t\t\t\t\t\t\tnone\n");
}

// A run writes what an entry gives once and copies it for later calls of that entry: calls of one
// entity through an entry with overrides and through its prefix, in turns, answer as alone.
TEST_F(CallCommand, AnswersThroughEntriesOfOneEntityDoNotMix) {
  const std::vector<std::string> calls = {"g4xyz", "G4ABC",     "G4XYZ",
                                          "g4abc", "KH6/G4XYZ", "G4XYZ/P"};
  for (const std::vector<std::string>& format :
       {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
    SCOPED_TRACE(format.empty() ? "TSV" : "JSON");
    std::vector<std::string> all = {"call", "--cty", Cty()};
    all.insert(all.end(), format.begin(), format.end());
    std::string alone;
    for (const std::string& call : calls) {
      std::vector<std::string> one = all;
      one.push_back(call);
      alone += Run(one, root_).out;
    }
    all.insert(all.end(), calls.begin(), calls.end());
    const CliRun together = Run(all, root_);
    EXPECT_EQ(together.status, 0) << together.err;
    EXPECT_EQ(together.out, alone);
    // G4XYZ's own position is there.
    EXPECT_THAT(together.out, HasSubstr(format.empty() ? "\t-22.9\t43.2\t"
                                                       : "\"latitude\":-22.9,\"longitude\":43.2,"));
  }
}

// The short path is the window's answer for the same position: lookup agrees.
TEST_F(CallCommand, ShortPathIsTheWindowsAnswer) {
  const CliRun lookup = Run({"lookup", "--data", Fixture("world").string(), "g", "kh6"}, root_);
  ASSERT_EQ(lookup.status, 0) << lookup.err;
  EXPECT_EQ(lookup.out,
            "G\tEngland\t14\t34 degrees\t5404 miles\nKH6\tHawaii\t31\t260 degrees\t2573 miles\n");
  const CliRun call = Run({"call", "--cty", Cty(), "G4ABC", "KH6ABC"}, root_);
  EXPECT_THAT(call.out, HasSubstr("\t34\t5404\t"));
  EXPECT_THAT(call.out, HasSubstr("\t260\t2573\t"));
}

// --home takes a Maidenhead locator for the centre of its square, as lookup's does: IO91's centre
// is 51.5 N 1 W, JJ's 5 N 10 E.
TEST_F(CallCommand, HomeMayBeALocator) {
  for (const auto& [locator, numbers] : {std::pair{"IO91", "51.5,1"}, std::pair{"jj", "5,-10"}}) {
    SCOPED_TRACE(locator);
    const CliRun withLocator =
        Run({"call", "--cty", Cty(), "--home", locator, "G4ABC", "KH6"}, root_);
    const CliRun withNumbers =
        Run({"call", "--cty", Cty(), "--home", numbers, "G4ABC", "KH6"}, root_);
    EXPECT_EQ(withLocator.status, 0) << withLocator.err;
    EXPECT_EQ(withLocator.out, withNumbers.out);
  }
}

TEST_F(CallCommand, HomeKilometresJsonAndExplain) {
  const struct {
    std::vector<std::string> options;
    std::string out;
  } rows[] = {
      // 5404.x miles are 8697 km, the rest of the circle 31306 km.
      {{"--km"},
       "G4ABC\tEngland\tG\t14\t27\tEU\t51.50\t0.10\t0.0\t34\t8697\t214\t31306\tprefix G\n"},
      // At home itself: heading as the window gives it, the long path the whole circle.
      {{"--home", "51.5,0.1"},
       "G4ABC\tEngland\tG\t14\t27\tEU\t51.50\t0.10\t0.0\t179\t0\t359\t24857\tprefix G\n"},
      {{"--home=51.5,0.1", "--km"},
       "G4ABC\tEngland\tG\t14\t27\tEU\t51.50\t0.10\t0.0\t179\t0\t359\t40003\tprefix G\n"},
      {{"--explain"},
       std::string(kEngland).substr(0, std::string(kEngland).size() - 1) + "\tread " + Cty() +
           " (no edition); no exact entry for G4ABC; prefix G of England (line 2) begins "
           "G4ABC\n"},
      {{"--json"},
       "{\"call\":\"G4ABC\",\"entity\":\"England\",\"primaryPrefix\":\"G\",\"cqZone\":14,"
       "\"ituZone\":27,\"continent\":\"EU\",\"latitude\":51.50,\"longitude\":0.10,"
       "\"utcOffset\":0.0,\"shortPathHeading\":34,\"shortPathDistance\":5404,"
       "\"longPathHeading\":214,\"longPathDistance\":19452,\"rule\":\"prefix G\"}\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.options.front());
    std::vector<std::string> args{"call", "--cty", Cty()};
    args.insert(args.end(), row.options.begin(), row.options.end());
    args.emplace_back("G4ABC");
    const CliRun run = Run(args, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, row.out);
  }
}

TEST_F(CallCommand, JsonOfAnswersWithoutAnEntity) {
  const CliRun run =
      Run({"call", "--cty", Cty(), "--json", "--explain", "G4ABC/AM", "G4\"ABC"}, root_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"call\":\"G4ABC/AM\",\"entity\":null,\"primaryPrefix\":null,\"cqZone\":null,"
            "\"ituZone\":null,\"continent\":null,\"latitude\":null,\"longitude\":null,"
            "\"utcOffset\":null,\"shortPathHeading\":null,\"shortPathDistance\":null,"
            "\"longPathHeading\":null,\"longPathDistance\":null,\"rule\":\"aeronautical mobile\","
            "\"steps\":[\"read " +
                Cty() +
                " (no edition)\",\"no exact entry for G4ABC/AM\",\"/AM (aeronautical mobile) "
                "is in no entity\"]}\n"
                "{\"call\":\"G4\\\"ABC\",\"entity\":null,\"primaryPrefix\":null,\"cqZone\":"
                "null,\"ituZone\":null,\"continent\":null,\"latitude\":null,\"longitude\":null,"
                "\"utcOffset\":null,\"shortPathHeading\":null,\"shortPathDistance\":null,"
                "\"longPathHeading\":null,\"longPathDistance\":null,\"rule\":\"invalid: "
                "character '\\\"' at position 3 is not A-Z, 0-9 or /\",\"steps\":[\"read " +
                Cty() + " (no edition)\"]}\n");
}

// Each line of standard input is a call: CRLF or LF, blanks around it trimmed, an empty line an
// invalid call, a line too long to be a call invalid without being held whole, and a tab inside
// a call shown as '?' so that the columns stay in place.
TEST_F(CallCommand, ReadsCallsFromStandardInput) {
  const std::string longLine(100000, 'G');
  const CliRun run =
      Run({"call", "--cty", Cty()}, root_, " g4abc \r\n\nG4\tABC\n" + longLine + "\nkh6xyz");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string empty(13, '\t');                        // between the call and the rule
  EXPECT_EQ(run.out, std::string(kEngland) +                //
                         empty + "invalid: empty call\n" +  //
                         "G4?ABC" + empty + "invalid: byte 9 at position 3 is not A-Z, 0-9 or /\n" +
                         std::string(255, 'G') + empty + "invalid: longer than 255 characters\n" +
                         "KH6XYZ\tHawaii\tKH6\t31\t61\tOC\t21.30\t157.80\t10.0\t260\t2573\t80\t"
                         "22283\tprefix KH6\n");
}

// A program that asks one call at a time gets each answer before it sends the next call: the
// answers are not held back until the input ends.
#ifdef _WIN32
// On Windows through anonymous pipes, where the program cannot poll: it must still answer before
// its next read waits.
TEST_F(CallCommand, AnswersEachTypedCallBeforeWaitingForTheNext) {
  constexpr DWORD kWaitMs = 20000;  // bound on the wait for one answer; a pass takes milliseconds
  constexpr DWORD kPauseMs = 10;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childIn = nullptr, toChild = nullptr, fromChild = nullptr, childOut = nullptr;
  ASSERT_TRUE(CreatePipe(&childIn, &toChild, &inheritable, 0));
  ASSERT_TRUE(CreatePipe(&fromChild, &childOut, &inheritable, 0));
  SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
  std::wstring commandLine = Quoted(Wide(BAZVIK_CLI_PATH)) + L" call --cty " + Quoted(Wide(Cty()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &process));
  CloseHandle(childIn);
  CloseHandle(childOut);
  for (const std::string call : {"G4ABC", "KH6XYZ"}) {
    SCOPED_TRACE(call);
    // A line ended as Windows programs end them.
    const std::string line = call + "\r\n";
    DWORD written = 0;
    ASSERT_TRUE(
        ::WriteFile(toChild, line.data(), static_cast<DWORD>(line.size()), &written, nullptr));
    std::string answer;
    for (DWORD waited = 0; (answer.empty() || answer.back() != '\n') && waited < kWaitMs;) {
      DWORD ready = 0;
      if (!PeekNamedPipe(fromChild, nullptr, 0, nullptr, &ready, nullptr)) break;
      if (ready == 0) {
        Sleep(kPauseMs);
        waited += kPauseMs;
        continue;
      }
      char bytes[512];
      DWORD got = 0;
      if (!::ReadFile(fromChild, bytes, std::min<DWORD>(ready, sizeof bytes), &got, nullptr)) break;
      answer.append(bytes, got);
    }
    EXPECT_THAT(answer, StartsWith(call + "\t"));
  }
  CloseHandle(toChild);
  WaitForSingleObject(process.hProcess, kWaitMs);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(fromChild);
  EXPECT_EQ(status, 0u);
}
#else
TEST_F(CallCommand, AnswersEachTypedCallBeforeWaitingForTheNext) {
  constexpr int kWaitMs = 20000;  // bound on the wait for one answer; a pass takes milliseconds
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  std::string cty = Cty();
  std::vector<char*> argv{const_cast<char*>(BAZVIK_CLI_PATH), const_cast<char*>("call"),
                          const_cast<char*>("--cty"), cty.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[1]);
    close(fromChild[0]);
    execv(argv[0], argv.data());
    _exit(126);
  }
  ASSERT_GT(child, 0);
  close(toChild[0]);
  close(fromChild[1]);
  for (const std::string call : {"G4ABC", "KH6XYZ"}) {
    SCOPED_TRACE(call);
    const std::string line = call + "\n";
    ASSERT_EQ(write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    std::string answer;
    while (answer.empty() || answer.back() != '\n') {
      pollfd ready{fromChild[0], POLLIN, 0};
      if (poll(&ready, 1, kWaitMs) != 1) break;
      char bytes[512];
      const ssize_t got = read(fromChild[0], bytes, sizeof bytes);
      if (got <= 0) break;
      answer.append(bytes, static_cast<std::size_t>(got));
    }
    EXPECT_THAT(answer, StartsWith(call + "\t"));
  }
  close(toChild[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(fromChild[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

// Without --cty the newest edition of the per-user data folder's cty.dat, the installed share
// folder's (the build tree's copy of data/) and Debian's is read; no edition is older than any.
TEST_F(CallCommand, TakesTheNewestEditionOfTheDefaultCtyFiles) {
#ifdef _WIN32
  const std::string kShippedCty = "\\tools\\cty.dat (VER";  // beside the program, as in the zip
#else
  const std::string kShippedCty = "/share/bazvik/cty.dat (VER";
#endif
  const ScopedEnvironmentVariable dataHome(kDataHomeVariable, (root_ / "data").string());
  const struct {
    const char* edition;
    const char* entity;
  } cases[] = {
      {"=VER29991231", "Somewhere"},  // newer than any installed: the user's
      {"=VER19990101", "England"},    // older: the installed one's
      {"", "England"},                // none: the installed one's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    scratch_.Write("data/bazvik/cty.dat",
                   std::string("Somewhere:  1: 2: EU: 51.50: 0.10: 0.0: G:"
                               "\n    G") +
                       (*c.edition != 0 ? std::string(",") + c.edition : "") + ";\n");
    const CliRun run = Run({"call", "--explain", "G4ABC"}, root_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith(std::string("G4ABC\t") + c.entity + "\tG\t"));
    const bool users = std::string(c.entity) == "Somewhere";
    EXPECT_THAT(
        run.out,
        HasSubstr(users ? "\tread " + (root_ / "data" / kUserFolderName / "cty.dat").string() +
                              " (VER29991231)"
                        : kShippedCty));
  }
}

TEST_F(CallCommand, ExitStatusesOfBadFilesAndCommandLines) {
  scratch_.Write("bad.dat", "England: 14: 27: EU: 51.5: 0.1: 0.0: G:\n    G,=G4(x);\n");
  scratch_.Write("cut.dat", "England: 14: 27: EU: 51.5: 0.1: 0.0: G:\n    G,\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } rows[] = {
      {{"call", "--cty", (root_ / "missing.dat").string(), "G"}, 2, "cannot read"},
      {{"call", "--cty", root_.string(), "G"}, 2, "cannot read"},
      {{"call", "--cty", (root_ / "bad.dat").string(), "G"},
       65,
       "bad.dat, line 2, column 10: zone 'x' is not a whole number"},
      {{"call", "--cty", (root_ / "cut.dat").string(), "G"}, 65, "truncated"},
      {{"call", "--home", "north", "G"}, 64, "--home: 'north' is not a locator: a locator has"},
      {{"call", "--home", "51.5", "G"}, 64, "--home: '51.5' is not a position: give LAT,LON"},
      {{"call", "--cty"}, 64, "--cty needs a value"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    const CliRun run = Run(row.args, root_);
    EXPECT_EQ(run.status, row.status);
    EXPECT_THAT(run.err, HasSubstr(row.message));
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
