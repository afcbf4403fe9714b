// SPDX-License-Identifier: MIT
// The rotctld client against Hamlib's real rotctld (dummy rotator) and against loopback servers
// that fail in each way a rotator daemon can: nothing listening, no answer, an error report, a
// connection closed half-way, an answer that is not rotctld's.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(RotctldClient, RunsOnPosixOnly) {
  GTEST_SKIP() << "the rotator is the real rotctld and scripted servers on POSIX sockets, started "
                  "as Linux processes";
}
#else
#include "station/rotctld_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stop_token>
#include <thread>

#include "tests/station/rotator_test_servers.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// The words of a failed request; empty for one that went through.
template <typename T>
std::string FailureOf(const Result<T>& reply) {
  return reply ? std::string() : reply.error().message;
}

using rotator_test::NothingListening;
using rotator_test::Rotctld;
using rotator_test::ScriptedServer;
using namespace std::chrono_literals;

// Asks the rotator where it points until it is within a tenth of a degree of `azimuth`, or the
// bound has passed; returns the last azimuth read. Each reading must be nearer the target or as
// near as the one before: the rotator heads for it, it does not wander.
double WaitForArrival(const RotctldClient& client, double azimuth) {
  const auto deadline = std::chrono::steady_clock::now() + rotator_test::kArrivalBound;
  double last = NAN;
  while (std::chrono::steady_clock::now() < deadline) {
    const Result<RotatorPosition> position = client.ReadPosition();
    EXPECT_TRUE(position.ok()) << FailureOf(position);
    if (!position.ok()) break;
    if (!std::isnan(last)) {
      EXPECT_LE(std::abs(position->azimuth - azimuth), std::abs(last - azimuth) + 0.01)
          << "moved away from " << azimuth << ": " << last << " then " << position->azimuth;
    }
    last = position->azimuth;
    if (std::abs(last - azimuth) < 0.1) break;
    std::this_thread::sleep_for(100ms);
  }
  return last;
}

TEST(RotctldClient, TurnsTheRealDaemonsRotatorAndStopsIt) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running()) << "rotctld (Debian package libhamlib-utils) did not start";
  const RotctldClient client(rotctld.address());

  const Result<RotatorPosition> start = client.ReadPosition();
  ASSERT_TRUE(start.ok()) << FailureOf(start);
  EXPECT_DOUBLE_EQ(start->azimuth, 0);

  const Result<void> turn = client.Turn(12.5);
  ASSERT_TRUE(turn.ok()) << FailureOf(turn);
  EXPECT_NEAR(WaitForArrival(client, 12.5), 12.5, 0.1);

  // Back towards 0; stopped on the way, it stays where it stopped.
  ASSERT_TRUE(client.Turn(0).ok());
  const Result<void> stop = client.Stop();
  ASSERT_TRUE(stop.ok()) << FailureOf(stop);
  const Result<RotatorPosition> stopped = client.ReadPosition();
  ASSERT_TRUE(stopped.ok()) << FailureOf(stopped);
  std::this_thread::sleep_for(300ms);
  const Result<RotatorPosition> later = client.ReadPosition();
  ASSERT_TRUE(later.ok()) << FailureOf(later);
  EXPECT_DOUBLE_EQ(later->azimuth, stopped->azimuth);
}

TEST(RotctldClient, TheRealDaemonsRefusalComesWithHamlibsErrorName) {
  Rotctld rotctld;
  ASSERT_TRUE(rotctld.running());
  // The dummy rotator turns from -180 to 450 degrees.
  const Result<void> reply = RotctldClient(rotctld.address()).Turn(500);
  EXPECT_EQ(FailureOf(reply), "rotctld answered RPRT -1 (RIG_EINVAL: Invalid parameter)");
}

TEST(RotctldClient, EachWayOfFailingIsNamed) {
  NothingListening nothing;
  ScriptedServer silent(ScriptedServer::Then::kNeverAnswer);
  ScriptedServer refusing(ScriptedServer::Then::kAnswerAndClose, "RPRT -1\n");
  ScriptedServer halfWay(ScriptedServer::Then::kAnswerAndClose, "RPR");
  ScriptedServer closing(ScriptedServer::Then::kAnswerAndClose);
  ScriptedServer foreign(ScriptedServer::Then::kAnswerAndClose, "HTTP/1.1 400 Bad Request\r\n\r\n");
  struct Row {
    std::string address;
    const char* failure;
  } rows[] = {
      {nothing.address(), "Connection refused"},
      {silent.address(), "no answer within 0.3 seconds"},
      {refusing.address(), "rotctld answered RPRT -1 (RIG_EINVAL: Invalid parameter)"},
      {halfWay.address(), "the connection closed before rotctld answered"},
      {closing.address(), "the connection closed before rotctld answered"},
      {foreign.address(), "not a rotctld answer: 'HTTP/1.1 400 Bad Request'"},
      {"127.0.0.1:0",
       "'127.0.0.1:0' is not an address: the port 0 is not a number from 1 to 65535"},
      {"shack:",
       "'shack:' is not an address: an address is HOST:PORT, such as "
       "localhost:4533, 192.168.1.20:4533 or [::1]:4533"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    const RotctldClient client(row.address, 300ms);
    EXPECT_EQ(FailureOf(client.Turn(34)), row.failure);
    EXPECT_EQ(FailureOf(client.Stop()), row.failure);
  }
  EXPECT_EQ(refusing.request(), "P 34.00 0.00");
}

TEST(RotctldClient, ThePositionRequestFailsTheSameWays) {
  ScriptedServer refusing(ScriptedServer::Then::kAnswerAndClose, "RPRT -6\n");
  ScriptedServer halfWay(ScriptedServer::Then::kAnswerAndClose, "15.60\n");
  ScriptedServer noPosition(ScriptedServer::Then::kAnswerAndClose, "RPRT 0\n");
  EXPECT_EQ(FailureOf(RotctldClient(refusing.address(), 300ms).ReadPosition()),
            "rotctld answered RPRT -6 (RIG_EIO: IO error)");
  EXPECT_EQ(FailureOf(RotctldClient(halfWay.address(), 300ms).ReadPosition()),
            "the connection closed before rotctld answered");
  EXPECT_EQ(FailureOf(RotctldClient(noPosition.address(), 300ms).ReadPosition()),
            "rotctld gave no position");
  EXPECT_EQ(refusing.request(), "p");
}

// A request waiting for a silent daemon ends when another thread asks it to stop, and one asked
// to stop before it began ends at once.
TEST(RotctldClient, ARequestStopsWhenAskedFromAnotherThread) {
  ScriptedServer silent(ScriptedServer::Then::kNeverAnswer);
  const RotctldClient client(silent.address());
  std::stop_source cancel;
  Result<void> reply;
  std::thread request([&] { reply = client.Turn(34, cancel.get_token()); });
  EXPECT_EQ(silent.request(), "P 34.00 0.00");  // waits until the request is there
  cancel.request_stop();
  request.join();
  EXPECT_EQ(FailureOf(reply), kRotatorRequestCancelled);

  NothingListening nothing;
  EXPECT_EQ(FailureOf(RotctldClient(nothing.address()).Stop(cancel.get_token())),
            kRotatorRequestCancelled);
}

TEST(RotctldClient, WaitsFiveSecondsByDefault) {
  ScriptedServer silent(ScriptedServer::Then::kNeverAnswer);
  EXPECT_EQ(FailureOf(RotctldClient(silent.address()).Stop()), "no answer within 5 seconds");
}

}  // namespace
#endif
