// SPDX-License-Identifier: MIT
// The rotator address: the forms it is written in, and its keeping in the settings file beside
// the home location.
#include "station/rotator_address.h"

#include <gtest/gtest.h>

#include "core/home_location.h"
#include "tests/core/settings_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Each row gives a text and the host and port it must yield: brackets are stripped from IPv6
// hosts, an interface zone after % is kept, white space around the text is dropped, host case is
// kept, and a text with no port gets 4533.
TEST(RotatorAddress, ReadsHostAndPort) {
  struct Row {
    const char* text;
    const char* host;
    std::uint16_t port;
  } rows[] = {
      {"localhost:4533", "localhost", 4533},
      {"127.0.0.1:4533", "127.0.0.1", 4533},
      {"shack-pi.local:1", "shack-pi.local", 1},
      {"host:65535", "host", 65535},
      {"[::1]:4533", "::1", 4533},
      {"[fe80::1%eth0]:12", "fe80::1%eth0", 12},
      {"  localhost:4533\t", "localhost", 4533},
      {"localhost", "localhost", 4533},  // rotctld's port when none is given
      {"[::1]", "::1", 4533},
      {"Shack-PI.example.org", "Shack-PI.example.org", 4533},
      {"xn--bcher-kva.example:4533", "xn--bcher-kva.example", 4533},
      {"3com.example:7", "3com.example", 7},
      {"255.255.255.255:80", "255.255.255.255", 80},
      {"0.0.0.0", "0.0.0.0", 4533},
      {"[2001:db8::8a2e:370:7334]:4533", "2001:db8::8a2e:370:7334", 4533},
      {"[1:2:3:4:5:6:7:8]:1", "1:2:3:4:5:6:7:8", 1},
      {"[::]:1", "::", 1},
      {"[1::]:1", "1::", 1},
      {"[::ffff:192.0.2.1]:4533", "::ffff:192.0.2.1", 4533},
      {"[FE80::ABCD]:2", "FE80::ABCD", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Result<RotatorAddress> address = ParseRotatorAddress(row.text);
    // ASSERT rather than EXPECT, because the host and port lines below may only read the address
    // once parsing has succeeded.
    ASSERT_TRUE(address.ok()) << address.error().message;
    EXPECT_EQ(address->host, row.host);
    EXPECT_EQ(address->port, row.port);
  }
}

// Each row checks only that the refusal message contains a fragment, so the wording around the
// reason may change without breaking these rows.
TEST(RotatorAddress, RefusesWhatIsNoAddressAndSaysWhy) {
  const std::string longest(kHostLabelMaxLength, 'a');
  // Four longest labels joined by three dots give a name of the greatest length the length rule
  // lets through, so cutting it shows where the name rule's own cap lies.
  const std::string longName = longest + "." + longest + "." + longest + "." + longest;  // 255
  struct Row {
    std::string text;
    const char* says;  // a part of the reason
  } rows[] = {
      {"junk!!", "neither a name"},
      {"junk!!:4533", "neither a name"},
      {"b\xc3\xbc"
       "cher.example:4533",
       "beyond ASCII"},  // UTF-8
      {"b\xfc"
       "cher.example:4533",
       "beyond ASCII"},  // Latin-1
      {std::string(300, 'a'), "longer than 255 characters"},
      {std::string(255, 'a'), "neither a name"},
      {longName.substr(0, 254), "neither a name"},  // over 253 characters
      {std::string(kHostLabelMaxLength + 1, 'a') + ".example", "neither a name"},
      {"", "empty"},
      {"   ", "empty"},
      {"localhost:0", "the port 0 is not a number from 1 to 65535"},
      {"localhost:70000", "the port 70000 is not a number from 1 to 65535"},
      {"[::1]:65536", "the port 65536"},
      {":4533", "an address is HOST:PORT"},
      {"localhost:", "an address is HOST:PORT"},
      {"localhost:45x", "an address is HOST:PORT"},
      {"localhost:-1", "an address is HOST:PORT"},
      {"localhost:+1", "an address is HOST:PORT"},
      {"local host:4533", "an address is HOST:PORT"},
      {"::1:4533", "an address is HOST:PORT"},
      {"[::1]4533", "an address is HOST:PORT"},
      {"[::1", "an address is HOST:PORT"},
      {"[localhost]:4533", "an address is HOST:PORT"},
      {"[]:4533", "an address is HOST:PORT"},
      {"a/b:4533", "an address is HOST:PORT"},
      {"host:4533:1", "an address is HOST:PORT"},
      {"ho\x01st:1", "an address is HOST:PORT"},
      {"-shack:4533", "neither a name"},
      {"shack-:4533", "neither a name"},
      {"shack..example", "neither a name"},
      {"shack.example.", "neither a name"},
      {"shack_pi:4533", "neither a name"},
      {"256.1.1.1:4533", "256.1.1.1 is not an IPv4 address"},
      {"1.2.3:4533", "not an IPv4 address"},
      {"1.2.3.4.5", "not an IPv4 address"},
      {"01.2.3.4", "not an IPv4 address"},
      {"4533", "not an IPv4 address"},
      {"[1:2:3:4:5:6:7:8:9]:1", "not an IPv6 address"},
      {"[1:2:3:4:5:6:7]:1", "not an IPv6 address"},
      {"[1::2::3]:1", "not an IPv6 address"},
      {"[12345::1]:1", "not an IPv6 address"},
      {"[::g]:1", "not an IPv6 address"},
      {"[1:2:3:4:5:6:7::8]:1", "not an IPv6 address"},
      {"[::1%]:1", "not an IPv6 address"},
      {"[::1%e!]:1", "not an IPv6 address"},
      {"[::ffff:192.0.2.256]:1", "not an IPv6 address"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Result<RotatorAddress> address = ParseRotatorAddress(row.text);
    // The streamed host is only built when the assertion fails, which is when parsing wrongly
    // succeeded, so reading the address there is valid.
    ASSERT_FALSE(address.ok()) << address->host;
    EXPECT_NE(address.error().message.find(row.says), std::string::npos) << address.error().message;
  }
  // The longest host name there may be, and the longest label.
  EXPECT_TRUE(ParseRotatorAddress(longName.substr(0, kHostNameMaxLength)).ok());
  // A label of exactly kHostLabelMaxLength is accepted, while the row above with one more
  // character is refused, which pins the label limit from both sides.
  EXPECT_TRUE(ParseRotatorAddress(longest + ".example:1").ok());
}

using RotatorAddressSettings = SettingsFolderTest;

// With no Rotator section, or with an empty Address, the load falls back to rotctld's own address.
TEST_F(RotatorAddressSettings, DefaultsToRotctldsOwnAndKeepsTheHomeLocation) {
  EXPECT_EQ(LoadRotatorAddress(), "localhost:4533");
  WriteSettings("[Rotator]\nAddress=\n");
  EXPECT_EQ(LoadRotatorAddress(), "localhost:4533");

  WriteSettings("[Bazvik]\nOwnLatitude=51.5\nOwnLongitude=0.1\n");
  // The saved text is trimmed, and the new section is appended after the existing one with a blank
  // line between, leaving the Bazvik keys untouched.
  ASSERT_TRUE(SaveRotatorAddress(" shack:4533 "));
  EXPECT_EQ(ReadSettings(),
            "[Bazvik]\nOwnLatitude=51.5\nOwnLongitude=0.1\n\n[Rotator]\nAddress=shack:4533\n");
  EXPECT_EQ(LoadRotatorAddress(), "shack:4533");
  // The home location is still read from the same file after the rotator section was added.
  HomeLocation home;
  LoadHomeLocation(home);
  EXPECT_DOUBLE_EQ(home.latitude, 51.5);

  // A lower-case section and key, spaces around the equals sign and a trailing space are all
  // accepted, and the value comes back trimmed.
  WriteSettings("[rotator]\naddress = [::1]:9 \n");
  EXPECT_EQ(LoadRotatorAddress(), "[::1]:9");
}

}  // namespace
