// SPDX-License-Identifier: MIT
// The rotator address: the forms it is written in, and its keeping in the settings file beside
// the home location.
#include "station/rotator_address.h"

#include <gtest/gtest.h>

#include "core/home_location.h"
#include "tests/core/settings_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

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
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::optional<RotatorAddress> address = ParseRotatorAddress(row.text);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->host, row.host);
    EXPECT_EQ(address->port, row.port);
  }
}

TEST(RotatorAddress, RefusesWhatIsNoAddress) {
  for (const char* text :
       {"", "   ", ":4533", "localhost:", "localhost:0", "localhost:65536", "localhost:45x",
        "localhost:-1", "localhost:+1", "local host:4533", "::1:4533", "[::1]4533", "[::1",
        "[localhost]:4533", "[]:4533", "a/b:4533", "host:4533:1", "ho\x01st:1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseRotatorAddress(text).has_value());
  }
  EXPECT_FALSE(ParseRotatorAddress(std::string(300, 'a')).has_value());
}

using RotatorAddressSettings = SettingsFolderTest;

TEST_F(RotatorAddressSettings, DefaultsToRotctldsOwnAndKeepsTheHomeLocation) {
  EXPECT_EQ(LoadRotatorAddress(), "localhost:4533");
  WriteSettings("[Rotator]\nAddress=\n");
  EXPECT_EQ(LoadRotatorAddress(), "localhost:4533");

  WriteSettings("[Bazvik]\nOwnLatitude=51.5\nOwnLongitude=0.1\n");
  ASSERT_TRUE(SaveRotatorAddress(" shack:4533 "));
  EXPECT_EQ(ReadSettings(),
            "[Bazvik]\nOwnLatitude=51.5\nOwnLongitude=0.1\n\n[Rotator]\nAddress=shack:4533\n");
  EXPECT_EQ(LoadRotatorAddress(), "shack:4533");
  HomeLocation home;
  LoadHomeLocation(home);
  EXPECT_DOUBLE_EQ(home.latitude, 51.5);

  WriteSettings("[rotator]\naddress = [::1]:9 \n");
  EXPECT_EQ(LoadRotatorAddress(), "[::1]:9");
}

}  // namespace
