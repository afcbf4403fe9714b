// SPDX-License-Identifier: MIT
// The cluster session's pure parts (address, login call, prompt, lines, when the login is due) and
// its transport against loopback clusters of the test's own: the login sent once on the prompt or
// after the wait, every line handed on, nothing received ever sent back, a drop and an unreachable
// cluster reported.
#include "live/cluster_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "live/cluster_connection.h"
#ifndef _WIN32
#include "tests/live/cluster_test_server.h"
#endif

using namespace bazvik;                // NOLINT(google-build-using-namespace)
using namespace std::chrono_literals;  // NOLINT(google-build-using-namespace)

namespace {

TEST(ClusterSession, Addresses) {
  const struct {
    const char* text;
    bool ok;
    const char* host;
    std::uint16_t port;
  } cases[] = {
      {"dxc.example.org:7300", true, "dxc.example.org", 7300},
      {"127.0.0.1:23", true, "127.0.0.1", 23},
      {"[::1]:7300", true, "::1", 7300},
      {"dxc.example.org", false, "", 0},
      {"dxc.example.org:", false, "", 0},
      {":7300", false, "", 0},
      {"dxc.example.org:0", false, "", 0},
      {"dxc.example.org:65536", false, "", 0},
      {"dxc.example.org:73x", false, "", 0},
      {"::1:7300", false, "", 0},
      {"[127.0.0.1]:7300", false, "", 0},
      {"[::1]7300", false, "", 0},
      {"dxc example:7300", false, "", 0},
      {"dxc\r\nexample:7300", false, "", 0},
  };
  for (const auto& c : cases) {
    const std::optional<ClusterAddress> address = ParseClusterAddress(c.text);
    ASSERT_EQ(address.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
}

TEST(ClusterSession, LoginCallsCannotCarryASecondLine) {
  for (const char* call : {"N0CALL", "n0call", "N0CALL-2", "VP8/G4ABC"}) {
    EXPECT_TRUE(IsLoginCall(call)) << call;
  }
  for (const char* call : {"", "N0", "N0CALL\r\nsh/dx", "N0CALL sh/dx", "N0CALL\n", "N0CALL;",
                           "ABCDEFGHIJKLMNOPQRSTU", "N0CÄLL"}) {
    EXPECT_FALSE(IsLoginCall(call)) << call;
  }
}

TEST(ClusterSession, Prompts) {
  for (const char* text : {"login: ", "login:", "Please enter your call: ", "Your CALL:", "call>",
                           "LOGIN :\r", "Enter your callsign:"}) {
    EXPECT_TRUE(AsksForLogin(text)) << text;
  }
  for (const char* text : {"", "Welcome to the cluster", "login", "Password: ",
                           "DX de W3LPL: 14025.0 VP8LP 1234Z", "N0CALL de W3LPL-2 >"}) {
    EXPECT_FALSE(AsksForLogin(text)) << text;
  }
}

// However the bytes are cut into reads, the lines come out whole; a line beyond the longest is
// dropped whole and the line after it is not harmed.
TEST(ClusterSession, LinesOutOfReadsOfAnySize) {
  const std::string overlong(kSpotLineMaxBytes + 1, 'x');
  const std::string longest(kSpotLineMaxBytes, 'y');
  const std::string stream = "login: N0CALL\r\nfirst\r\n\n" + overlong + "\nsecond\n" + longest +
                             "\r\n" + std::string(10 * 1024, 'z') + "\nthird\npartial";
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{3}, std::size_t{1000}, stream.size()}) {
    LineSplitter splitter;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      splitter.Add(std::string_view(stream).substr(at, chunk),
                   [&](std::string_view line) { lines.emplace_back(line); });
    }
    const std::vector<std::string> expected{"login: N0CALL", "first", "",
                                            "second",        longest, "third"};
    EXPECT_EQ(lines, expected) << chunk;
    EXPECT_EQ(splitter.pending(), "partial");
    splitter.EndLine([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines.back(), "partial");
    EXPECT_EQ(splitter.pending(), "");
  }
}

// What a transport meets, step by step: reads of the cluster's bytes, the end of the wait for a
// prompt, the end of the connection. The transcript holds each line handed on ("< line") and each
// login line written ("> line"), in order.
TEST(ClusterSession, TheLoginIsDueOnceOnThePromptOrAfterTheWait) {
  constexpr std::string_view kWaitEnds = "(the wait ends)";
  constexpr std::string_view kConnectionEnds = "(the connection ends)";
  const struct {
    const char* what;
    std::vector<std::string_view> steps;
    std::vector<std::string> transcript;
  } cases[] = {
      {"a prompt without its line end",
       {"Welcome\r\n", "login: ", kWaitEnds, "Hello N0CALL\r\nlogin: "},
       {"< Welcome", "< login: ", "> N0CALL\r\n", "< Hello N0CALL"}},
      {"a prompt as a whole line, with talk after it",
       {"Please enter your call:\r\nDX de W3LPL: 14025.0 VP8LP 1234Z\r\n"},
       {"< Please enter your call:", "< DX de W3LPL: 14025.0 VP8LP 1234Z", "> N0CALL\r\n"}},
      {"a prompt cut across reads", {"lo", "gin", ": "}, {"< login: ", "> N0CALL\r\n"}},
      {"no prompt: the wait ends",
       {"Welcome\r\n", kWaitEnds, "call: ", kWaitEnds},
       {"< Welcome", "> N0CALL\r\n"}},
      {"a call that only looks like a prompt's word", {"N0CALL de W3LPL-2 >"}, {}},
      {"the end hands on the last line", {"bye\r\nlast", kConnectionEnds}, {"< bye", "< last"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClusterLogin login("N0CALL");
    std::vector<std::string> transcript;
    const auto line = [&](std::string_view text) {
      transcript.push_back("< " + std::string(text));
    };
    const auto write = [&](std::string_view due) {
      if (!due.empty()) transcript.push_back("> " + std::string(due));
    };
    for (const std::string_view step : c.steps) {
      if (step == kWaitEnds) {
        write(login.PromptWaitEnded());
      } else if (step == kConnectionEnds) {
        login.End({}, line);
      } else {
        write(login.Receive(step, line));
      }
    }
    EXPECT_EQ(transcript, c.transcript);
    const bool written = std::any_of(transcript.begin(), transcript.end(),
                                     [](const std::string& entry) { return entry[0] == '>'; });
    EXPECT_EQ(login.Sent(), written);
  }
}

#ifndef _WIN32
struct Session {
  Result<void> result = Done();
  std::vector<std::string> lines;
};

Session RunSession(const std::string& address, const std::string& login,
                   ClusterTimeouts timeouts = {}) {
  Session session;
  const std::optional<ClusterAddress> parsed = ParseClusterAddress(address);
  EXPECT_TRUE(parsed.has_value());
  session.result = RunClusterSession(
      *parsed, login, [&](std::string_view line) { session.lines.emplace_back(line); }, {},
      timeouts);
  return session;
}
#endif

#ifndef _WIN32
TEST(ClusterConnection, LogsInOnThePromptAndHandsOnEveryLineUntilTheDrop) {
  ClusterTestServer cluster("Welcome\r\nlogin: ",
                            "Hello N0CALL\r\nDX de W3LPL: 14025.0 VP8LP 1234Z\r\nsh/dx");
  // A wait for the prompt longer than any test: the login must go out on the prompt.
  const Session session = RunSession(cluster.address(), "N0CALL", {kClusterConnectTimeout, 1h});
  ASSERT_FALSE(session.result.ok());
  EXPECT_EQ(session.result.error().status, kClusterUnavailable);
  EXPECT_NE(session.result.error().message.find("closed the connection"), std::string::npos);
  // The prompt the login answered is a line of its own.
  const std::vector<std::string> expected{"Welcome", "login: ", "Hello N0CALL",
                                          "DX de W3LPL: 14025.0 VP8LP 1234Z", "sh/dx"};
  EXPECT_EQ(session.lines, expected);
  // The login, once; not the "sh/dx" (the last line, handed on without its line end) or anything
  // else that was received.
  EXPECT_EQ(cluster.received(), "N0CALL\r\n");
}
#endif

#ifndef _WIN32
TEST(ClusterConnection, WithoutAPromptTheLoginGoesOutAfterTheWait) {
  ClusterTestServer cluster("Welcome, no questions asked\r\n",
                            "DX de W3LPL: 7003.5 JA1ABC 0001Z\n");
  const Session session = RunSession(cluster.address(), "N0CALL-2",
                                     {kClusterConnectTimeout, std::chrono::milliseconds{50}});
  EXPECT_EQ(session.result.error().status, kClusterUnavailable);
  EXPECT_EQ(cluster.received(), "N0CALL-2\r\n");
  ASSERT_EQ(session.lines.size(), 2u);
  EXPECT_EQ(session.lines[1], "DX de W3LPL: 7003.5 JA1ABC 0001Z");
}
#endif

#ifndef _WIN32
TEST(ClusterConnection, AClusterThatCannotBeReachedIsUnavailable) {
  const ClosedPort closed;
  const Session session = RunSession("127.0.0.1:" + std::to_string(closed.port()), "N0CALL");
  ASSERT_FALSE(session.result.ok());
  EXPECT_EQ(session.result.error().status, kClusterUnavailable);
  EXPECT_NE(session.result.error().message.find("cannot connect"), std::string::npos);
  EXPECT_TRUE(session.lines.empty());
}
#endif

#ifndef _WIN32
TEST(ClusterConnection, ALoginThatCouldCarryMoreIsNeverSent) {
  ClusterTestServer cluster("login: ", "", false);
  const Session session = RunSession(cluster.address(), "N0CALL\r\nsh/dx");
  ASSERT_FALSE(session.result.ok());
  EXPECT_NE(session.result.error().message.find("not a login call"), std::string::npos);
  // The server saw no connection at all: it gives up after its bound, so connect to release it.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(cluster.port());
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  EXPECT_EQ(cluster.received(), "");
}
#endif

#ifdef _WIN32
TEST(ClusterConnection, LoopbackServersRunOnPosixOnly) {
  GTEST_SKIP() << "the loopback clusters are written on POSIX sockets";
}
#endif

}  // namespace
