// SPDX-License-Identifier: MIT
// Addresses as users write them, read by the one host:port parser with a port required and with
// a port optional, and port numbers alone, as tables.
#include "core/host_port.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// An empty port, expected wherever a text gives no port; in rejected rows of the address table it
// is never compared.
constexpr std::optional<std::uint16_t> kNoPort;

// Only plain decimal digits in 1 to 65535 read as a port: leading zeros are allowed ("07300" gives
// 7300), while zero, overflow, signs, blanks, hex and a point all give nothing.
TEST(HostPort, PortNumbers) {
  const struct {
    std::string text;
    std::optional<std::uint16_t> port;
  } cases[] = {
      {"1", 1},         {"4533", 4533},     {"65535", 65535},         {"07300", 7300},
      {"0", kNoPort},   {"65536", kNoPort}, {"99999999999", kNoPort}, {"", kNoPort},
      {"+23", kNoPort}, {"-1", kNoPort},    {" 23", kNoPort},         {"23 ", kNoPort},
      {"23a", kNoPort}, {"0x17", kNoPort},  {"2.3", kNoPort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePortNumber(c.text), c.port);
  }
}

// Every text is read under both rules; in each row a text that reads with the port required also
// reads with it optional.
TEST(HostPort, AddressesSplitUnderEitherRule) {
  const struct {
    std::string text;
    bool required;  // read with the port required (and so with it optional too)
    bool optional;  // read with the port optional
    // Host and port are compared only in rows that read; bracketed addresses give the host without
    // brackets, so "[::1]:7300" gives "::1".
    std::string host;
    std::optional<std::uint16_t> port;
  } cases[] = {
      {"localhost:4533", true, true, "localhost", 4533},
      {"dxc.example.org:7300", true, true, "dxc.example.org", 7300},
      {"192.0.2.7:23", true, true, "192.0.2.7", 23},
      {"[::1]:7300", true, true, "::1", 7300},
      {"[fe80::1%eth0]:4533", true, true, "fe80::1%eth0", 4533},
      {"r\xc3\xb6tor.example:4533", true, true, "r\xc3\xb6tor.example", 4533},
      // A host alone: its caller's default port.
      {"localhost", false, true, "localhost", kNoPort},
      {"[::1]", false, true, "::1", kNoPort},
      // Neither rule reads these.
      {"", false, false, "", kNoPort},
      {":4533", false, false, "", kNoPort},
      {"localhost:", false, false, "", kNoPort},
      {"localhost:0", false, false, "", kNoPort},
      {"localhost:65536", false, false, "", kNoPort},
      {"localhost:45 33", false, false, "", kNoPort},
      {" localhost:4533", false, false, "", kNoPort},
      {"local host:4533", false, false, "", kNoPort},
      {"local\thost", false, false, "", kNoPort},
      {"local\x7fhost", false, false, "", kNoPort},
      {"host\n:23", false, false, "", kNoPort},
      {"http://host:23", false, false, "", kNoPort},
      {"host/path:23", false, false, "", kNoPort},
      {"::1:7300", false, false, "", kNoPort},
      {"::1", false, false, "", kNoPort},
      {"[::1", false, false, "", kNoPort},
      {"[]:23", false, false, "", kNoPort},
      {"[localhost]:23", false, false, "", kNoPort},
      {"[::1]7300", false, false, "", kNoPort},
      {"[::1]:7300x", false, false, "", kNoPort},
      {"[::1]]:7300", false, false, "", kNoPort},
      {"[[::1]]:7300", false, false, "", kNoPort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<HostPort> required = SplitHostPort(c.text, PortRule::kRequired);
    const std::optional<HostPort> optional = SplitHostPort(c.text, PortRule::kOptional);
    // ASSERT ends the whole test at the first row that reads wrongly, so the dereferences below
    // never touch an empty result.
    ASSERT_EQ(required.has_value(), c.required);
    ASSERT_EQ(optional.has_value(), c.optional);
    // The optional reading is checked first because it covers every accepted row; the required one
    // is checked only where it also read.
    if (!c.optional) continue;
    EXPECT_EQ(optional->host, c.host);
    EXPECT_EQ(optional->port, c.port);
    if (!c.required) continue;
    EXPECT_EQ(required->host, c.host);
    EXPECT_EQ(required->port, c.port);
  }
}

}  // namespace
