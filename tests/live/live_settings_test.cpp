// SPDX-License-Identifier: MIT
// The live targets' settings in BAZVIK.INI: WSJT-X's defaults without a file, what a save keeps
// and a load gives back, each unreadable value replaced by its default alone, and the sections
// saved beside the home location without touching it.
#include "live/live_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/settings_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using LiveSettingsTest = SettingsFolderTest;

// No file is written before the loads, so every value comes from its default; the last check shows
// that loading only reads and never creates BAZVIK.INI.
TEST_F(LiveSettingsTest, WithoutAFileWsjtxIsListenedToWhereItSendsByDefault) {
  const WsjtxSettings wsjtx = LoadWsjtxSettings();
  EXPECT_EQ(wsjtx.address, "127.0.0.1");
  EXPECT_EQ(wsjtx.port, 2237);
  EXPECT_EQ(wsjtx.multicastGroup, "");
  EXPECT_TRUE(wsjtx.follow);
  EXPECT_FALSE(wsjtx.turnWithIt);
  const ClusterSettings cluster = LoadClusterSettings();
  EXPECT_EQ(cluster.address, "");
  EXPECT_EQ(cluster.login, "");
  EXPECT_FALSE(ReadSettings().has_value()) << "a load creates no file";
}

TEST_F(LiveSettingsTest, WhatIsSavedLoadsBackBesideTheHomeLocation) {
  // The home location is already in the file, so the two saves must add their sections after it,
  // each after a blank line, and leave the [Bazvik] lines as they were.
  WriteSettings("[Bazvik]\r\nOwnLatitude=51.500\r\nOwnLongitude=0.100\r\n");
  // As the expected text shows, the order is address, port, multicast group, follow, turn-with-it;
  // both switches are the opposite of their defaults, so the file must show Follow=0 and
  // TurnWithIt=1.
  ASSERT_TRUE(SaveWsjtxSettings({"0.0.0.0", 2238, "224.0.0.73", false, true}));
  ASSERT_TRUE(SaveClusterSettings({"[::1]:7300", "G4ABC-2"}));
  // The whole file is compared exactly, so this checks the CRLF line ends, the blank line between
  // sections and the switches written as 1 and 0.
  EXPECT_EQ(ReadSettings(),
            "[Bazvik]\r\nOwnLatitude=51.500\r\nOwnLongitude=0.100\r\n\r\n"
            "[WSJT-X]\r\nAddress=0.0.0.0\r\nPort=2238\r\nMulticastGroup=224.0.0.73\r\n"
            "Follow=0\r\nTurnWithIt=1\r\n\r\n"
            "[Cluster]\r\nAddress=[::1]:7300\r\nLogin=G4ABC-2\r\n");
  const WsjtxSettings wsjtx = LoadWsjtxSettings();
  EXPECT_EQ(wsjtx.address, "0.0.0.0");
  EXPECT_EQ(wsjtx.port, 2238);
  EXPECT_EQ(wsjtx.multicastGroup, "224.0.0.73");
  EXPECT_FALSE(wsjtx.follow);
  EXPECT_TRUE(wsjtx.turnWithIt);
  const ClusterSettings cluster = LoadClusterSettings();
  EXPECT_EQ(cluster.address, "[::1]:7300");
  EXPECT_EQ(cluster.login, "G4ABC-2");
}

// Each unreadable value falls back on its own while the others still read: "Port=22x7" gives 2237,
// and "Follow=yes" gives true, the default, not false.
TEST_F(LiveSettingsTest, AnUnreadableValueTakesItsDefaultAlone) {
  const struct {
    const char* section;  // the [WSJT-X] section's lines
    std::uint16_t port;
    bool follow;
    bool turnWithIt;
  } cases[] = {
      {"Port=2238\nFollow=0\nTurnWithIt=1\n", 2238, false, true},
      {"Port= 2238 \nFollow= 0\n", 2238, false, false},  // blanks around values do not count
      {"Port=0\n", 2237, true, false},                   // 1 to 65535
      {"Port=65535\n", 65535, true, false},
      {"Port=65536\n", 2237, true, false},
      {"Port=-1\n", 2237, true, false},
      {"Port=22x7\nFollow=yes\n", 2237, true, false},  // a switch is 1 or 0
      {"Port=\nTurnWithIt=2\n", 2237, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    // Each case overwrites the file with LF line ends, so nothing from an earlier case carries
    // over.
    WriteSettings(std::string("[WSJT-X]\n") + c.section);
    const WsjtxSettings wsjtx = LoadWsjtxSettings();
    EXPECT_EQ(wsjtx.port, c.port);
    EXPECT_EQ(wsjtx.follow, c.follow);
    EXPECT_EQ(wsjtx.turnWithIt, c.turnWithIt);
    // No case gives an address, so it must stay at its default however the other keys read.
    EXPECT_EQ(wsjtx.address, "127.0.0.1");
  }
}

TEST_F(LiveSettingsTest, ATextWithALineBreakIsNotSaved) {
  // A first good save gives a file to compare against; the two refused saves below must leave it
  // exactly as it was.
  ASSERT_TRUE(SaveClusterSettings({"dxc.example.org:7300", "G4ABC"}));
  const std::optional<std::string> before = ReadSettings();
  // A line break inside a value would end that key's line and start a new key or section in the
  // file, so each save with one returns false and writes nothing.
  EXPECT_FALSE(SaveClusterSettings({"dxc.example.org:7300", "G4ABC\r\nsh/dx"}));
  EXPECT_FALSE(SaveWsjtxSettings({"127.0.0.1\n[Cluster]", 2237, "", true, false}));
  EXPECT_EQ(ReadSettings(), before);
}

}  // namespace
