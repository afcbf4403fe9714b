// SPDX-License-Identifier: MIT
// The WSJT-X transport on the loopback interface: datagrams sent by the test from a socket of its
// own arrive read (a decode, an unknown type) or refused (garbage), in order, until the test
// stops the listener; an address that is none is refused.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(WsjtxListener, RunsOnPosixOnly) {
  GTEST_SKIP() << "the datagrams are sent from POSIX sockets";
}
#else
#include "live/wsjtx_listener.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Longest the test waits for the listener to bind and for every datagram to arrive.
constexpr std::chrono::seconds kWaitBound{20};

// Builds a datagram as four 32-bit words, each written most significant byte first, then the six
// bytes of "WSJT-X", whose count the fourth word gives, then the tail unchanged. With an empty
// tail the datagram is 4 × 4 + 6 = 22 bytes.
std::vector<std::uint8_t> Datagram(std::uint32_t type, const std::string& tail) {
  std::vector<std::uint8_t> d;
  const auto u32 = [&d](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) d.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  u32(0xadbccbda);
  u32(2);
  u32(type);
  u32(6);
  for (const char c : std::string("WSJT-X")) d.push_back(static_cast<std::uint8_t>(c));
  d.insert(d.end(), tail.begin(), tail.end());
  return d;
}

// The callbacks run on the listener's thread and the checks run on this one. Each side therefore
// takes the mutex before touching port or seen, and the callbacks wake the waiter through changed.
TEST(WsjtxListener, DatagramsArriveReadOrRefusedInOrder) {
  std::mutex mutex;
  std::condition_variable changed;
  std::uint16_t port = 0;
  std::vector<std::string> seen;
  std::stop_source stop;
  Result<void> result = Done();
  WsjtxListenerCalls calls;
  calls.bound = [&](std::uint16_t bound) {
    const std::lock_guard lock(mutex);
    port = bound;
    changed.notify_all();
  };
  calls.message = [&](const WsjtxMessage& message) {
    const std::lock_guard lock(mutex);
    seen.push_back("type " + std::to_string(message.type));
    changed.notify_all();
  };
  calls.refused = [&](const Error&) {
    const std::lock_guard lock(mutex);
    seen.push_back("refused");
    changed.notify_all();
  };
  std::thread listener([&] {
    // Port 0 lets the listener's socket take whatever port is free. The test learns that port only
    // through the bound call, which is why it waits below before sending anything.
    result = RunWsjtxListener({"127.0.0.1", 0}, calls, stop.get_token());
  });
  {
    std::unique_lock lock(mutex);
    // A port of 0 means the listener has not bound yet. The wait ends once bound reports a real
    // port, or when kWaitBound runs out.
    ASSERT_TRUE(changed.wait_for(lock, kWaitBound, [&] { return port != 0; }));
  }

  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(port);
  // The decode's tail ends in a 32-bit count of 13 (0x0d), followed by the 13 characters of "CQ
  // VP8LP GD18".
  const std::string decode = std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00", 9) +
                             std::string(8, '\0') + std::string(4, '\0') + std::string(4, '\0') +
                             std::string("\x00\x00\x00\x0d", 4) + "CQ VP8LP GD18";
  // The order is fixed: a read datagram, garbage, then two more read ones. The expected list below
  // keeps the same order, so the later datagrams must still be read after the refusal.
  const std::vector<std::vector<std::uint8_t> > datagrams = {
      Datagram(2, decode),
      {'n', 'o', 't', ' ', 'W', 'S', 'J', 'T', '-', 'X', '!', '!'},
      Datagram(42, "later"),
      Datagram(6, "")};
  for (const auto& d : datagrams) {
    ASSERT_EQ(::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(d.size()));
  }
  ::close(fd);
  {
    std::unique_lock lock(mutex);
    // The wait's outcome is not checked here. If a datagram never arrives, the comparison of seen
    // with expected reports it.
    changed.wait_for(lock, kWaitBound, [&] { return seen.size() == datagrams.size(); });
  }
  // result is written on the listener's thread, so it is read only after join.
  stop.request_stop();
  listener.join();
  EXPECT_TRUE(result.ok());
  const std::vector<std::string> expected{"type 2", "refused", "type 42", "type 6"};
  EXPECT_EQ(seen, expected);
}

TEST(WsjtxListener, AnAddressThatIsNoneIsRefused) {
  // A host name instead of a numeric address. The refusal must come back as the result's error,
  // with the reason in its message.
  const Result<void> result = RunWsjtxListener({"wsjtx.example", 0}, {}, {});
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("not an IP address"), std::string::npos);
}

}  // namespace
#endif
