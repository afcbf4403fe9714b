// SPDX-License-Identifier: MIT
// The window's DX-cluster client against clusters on loopback: the login sent once, when asked
// or after the prompt's wait; every line handed on; nothing sent but the login and the commands
// typed; a new connection after a drop, each wait twice the one before up to five minutes; the
// cluster's last words shown as the reason when it closes at once.
#include "ui/spots_window/cluster_client.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tests/live/cluster_test_server.h"
#include "tests/support/scoped_override.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 20000;  // bound on what the event loop delivers (the login's wait: 3 s)

ClusterAddress Loopback(std::uint16_t port) {
  return {"127.0.0.1", port};
}

std::vector<std::string> Lines(const QSignalSpy& spy) {
  std::vector<std::string> lines;
  for (const QList<QVariant>& call : spy) lines.push_back(call.at(0).toByteArray().toStdString());
  return lines;
}

TEST(ReconnectDelay, DoublesFromTheFirstUpToFiveMinutes) {
  const struct {
    std::chrono::milliseconds first;
    int failures;
    std::chrono::milliseconds expected;
  } cases[] = {
      {5s, 1, 5s},       {5s, 2, 10s},  {5s, 3, 20s},     {5s, 6, 160s},
      {5s, 7, 300s},     {5s, 8, 300s}, {5s, 1000, 300s}, {100ms, 1, 100ms},
      {100ms, 4, 800ms}, {0ms, 1, 1ms}, {10min, 1, 300s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first.count()) + " ms, failure " + std::to_string(c.failures));
    EXPECT_EQ(ReconnectDelay(c.first, c.failures), c.expected);
  }
}

TEST(ClusterClient, LogsInOnceWhenAskedAndHandsOnEveryLine) {
  ClusterTestServer server("Welcome\r\nPlease enter your call: ",
                           "DX de W3LPL:     14025.0  VP8LP        CW 12 dB          1234Z FN20\r\n"
                           "login: \r\n"  // a prompt after the login is no reason to send again
                           "last line without its end");
  ClusterClient client;
  QSignalSpy lines(&client, &ClusterClient::lineReceived);
  ASSERT_TRUE(client.Start(Loopback(server.port()), "G4ABC"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return client.CurrentPhase() == ClusterClient::Phase::kReconnecting; }, kWaitMs));
  client.Stop();
  EXPECT_EQ(server.received(), "G4ABC\r\n");
  EXPECT_EQ(Lines(lines), (std::vector<std::string>{
                              "Welcome", "Please enter your call: ",
                              "DX de W3LPL:     14025.0  VP8LP        CW 12 dB          1234Z FN20",
                              "login: ", "last line without its end"}));
}

TEST(ClusterClient, LogsInAfterThePromptsWaitWhenNoPromptComes) {
  ClusterTestServer server("Welcome to the cluster\r\n", "DX de W3LPL: 14025.0 VP8LP CW 1234Z\r\n");
  ClusterClient client;
  QSignalSpy lines(&client, &ClusterClient::lineReceived);
  ASSERT_TRUE(client.Start(Loopback(server.port()), "G4ABC"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 2; }, kWaitMs));
  client.Stop();
  EXPECT_EQ(server.received(), "G4ABC\r\n");
}

TEST(ClusterClient, RefusesALoginThatIsNoCall) {
  ClusterClient client;
  for (const char* login : {"", "G4ABC\r\nsh/dx", "G4 ABC", "G4ABC;bye"}) {
    SCOPED_TRACE(login);
    EXPECT_FALSE(client.Start(Loopback(7300), login));
    EXPECT_EQ(client.CurrentPhase(), ClusterClient::Phase::kOff);
  }
}

// A cluster of the test's own on Qt's event loop, kept open until the test closes it.
class HeldCluster {
 public:
  HeldCluster() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      connection_.reset(server_.nextPendingConnection());
      connection_->write("login: ");
      QObject::connect(connection_.get(), &QTcpSocket::readyRead, &server_,
                       [this] { received_ += connection_->readAll().toStdString(); });
    });
  }
  std::uint16_t port() const { return server_.serverPort(); }
  const std::string& received() const { return received_; }
  void Send(const QByteArray& bytes) { connection_->write(bytes); }

 private:
  QTcpServer server_;
  std::unique_ptr<QTcpSocket> connection_;
  std::string received_;
};

TEST(ClusterClient, SendsTheLoginAndTypedCommandsAndNothingThatCameIn) {
  HeldCluster cluster;
  ClusterClient client;
  ASSERT_TRUE(client.Start(Loopback(cluster.port()), "G4ABC"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return cluster.received() == "G4ABC\r\n"; }, kWaitMs));
  // Lines that ask for something: the client answers none of them.
  cluster.Send(
      "login: \r\nPlease enter your call:\r\nsh/dx 20\r\nDX de W3LPL: 14025.0 VP8LP CW 1234Z\r\n"
      "G4ABC de GB7DXC > ");
  const struct {
    const char* command;
    bool sent;
  } commands[] = {
      {"sh/dx 20", true}, {"", false},        {"set/name\r\nbye", false}, {"sh/dx\n", false},
      {"x\x01", false},   {"\x1b[0m", false}, {"set/qth London", true},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(client.SendCommand(c.command), c.sent);
  }
  QTest::qWait(200);  // whatever the client would send has come by then
  EXPECT_EQ(cluster.received(), "G4ABC\r\nsh/dx 20\r\nset/qth London\r\n");
}

TEST(ClusterClient, SendsNoCommandBeforeTheLogin) {
  HeldCluster cluster;
  ClusterClient client;
  EXPECT_FALSE(client.SendCommand("sh/dx")) << "not connected";
  ASSERT_TRUE(client.Start(Loopback(cluster.port()), "G4ABC"));
  EXPECT_FALSE(client.SendCommand("sh/dx")) << "still connecting";
  ASSERT_TRUE(QTest::qWaitFor([&] { return cluster.received() == "G4ABC\r\n"; }, kWaitMs));
  EXPECT_TRUE(client.SendCommand("sh/dx"));
}

// The cluster refuses the call and closes: its words are the reason shown, the next attempt
// comes after the first wait, and after the next refusal the wait has doubled.
TEST(ClusterClient, ReconnectsAfterADropWaitingLongerEachTime) {
  const ScopedOverride<ClusterClientSlots> reconnect(TheClusterClientSlots(),
                                                     {.firstReconnectDelay = 1500ms});
  ClusterTestServer server("login: ", "Sorry, <b>G4ABC</b> is not allowed here\r\n", true, 2);
  ClusterClient client;
  std::vector<std::string> reconnecting;  // the state at the start of each wait
  ClusterClient::Phase last = ClusterClient::Phase::kOff;
  QObject::connect(&client, &ClusterClient::stateChanged, &client, [&] {
    const ClusterClient::Phase now = client.CurrentPhase();
    if (now == ClusterClient::Phase::kReconnecting && last != now) {
      reconnecting.push_back(client.StateText().toStdString());
    }
    last = now;
  });
  ASSERT_TRUE(client.Start(Loopback(server.port()), "G4ABC"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.served() == 2; }, kWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reconnecting.size() >= 2; }, kWaitMs));
  client.Stop();
  EXPECT_EQ(server.received(), "G4ABC\r\nG4ABC\r\n") << "logged in again on the new connection";
  const std::string why = "127.0.0.1:" + std::to_string(server.port()) +
                          " closed the connection (\"Sorry, <b>G4ABC</b> is not allowed here\")";
  EXPECT_EQ(reconnecting[0], "Reconnecting in 2 s: " + why) << "1.5 s, in whole seconds";
  EXPECT_EQ(reconnecting[1], "Reconnecting in 3 s: " + why) << "doubled";
}

TEST(ClusterClient, SaysWhyAConnectionCannotBeMadeAndTriesAgain) {
  const ScopedOverride<ClusterClientSlots> reconnect(TheClusterClientSlots(),
                                                     {.firstReconnectDelay = 100ms});
  const ClosedPort closed;
  ClusterClient client;
  QSignalSpy changes(&client, &ClusterClient::stateChanged);
  ASSERT_TRUE(client.Start(Loopback(closed.port()), "G4ABC"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return client.CurrentPhase() == ClusterClient::Phase::kReconnecting; }, kWaitMs));
  EXPECT_EQ(
      client.LastProblem().toStdString(),
      "cannot connect to 127.0.0.1:" + std::to_string(closed.port()) + ": Connection refused");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return client.CurrentPhase() == ClusterClient::Phase::kConnecting; }, kWaitMs))
      << "a new attempt after the wait";
  client.Stop();
  EXPECT_EQ(client.CurrentPhase(), ClusterClient::Phase::kOff);
  EXPECT_EQ(client.StateText().toStdString(),
            "Not connected: " + client.LastProblem().toStdString());
}

}  // namespace
