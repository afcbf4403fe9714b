// SPDX-License-Identifier: MIT
// The sender of a decoded message and its locator, for every standard shape and for texts that
// only look like one; which messages call CQ; a decode's time as shown.
#include "live/decoded_message.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

TEST(DecodedMessage, SenderAndLocatorOfStandardMessages) {
  const struct {
    const char* message;
    const char* call;
    const char* locator;
  } cases[] = {
      {"CQ VP8LP GD18", "VP8LP", "GD18"},
      {"CQ DX JA1XYZ PM95", "JA1XYZ", "PM95"},
      {"CQ POTA W1AW FN31", "W1AW", "FN31"},
      {"CQ 290 K1ABC FN42", "K1ABC", "FN42"},
      {"CQ VP8LP", "VP8LP", ""},
      {"CQ DX JA1XYZ", "JA1XYZ", ""},
      {"QRZ G4ABC IO91", "G4ABC", "IO91"},
      {"W1AW VP8LP GD18", "VP8LP", "GD18"},
      {"W1AW VP8LP -12", "VP8LP", ""},
      {"W1AW VP8LP R-12", "VP8LP", ""},
      {"W1AW VP8LP RR73", "VP8LP", ""},  // RR73 has a locator's shape but is a sign-off
      {"W1AW VP8LP RRR", "VP8LP", ""},
      {"W1AW VP8LP 73", "VP8LP", ""},
      {"W1AW <PJ4/K1ABC> FK52", "PJ4/K1ABC", "FK52"},
      {"cq vp8lp gd18", "VP8LP", "GD18"},
      {"  CQ   VP8LP   GD18  ", "VP8LP", "GD18"},
      {"CQ VP8LP GD1", "VP8LP", ""},
      {"CQ VP8LP ZZ18", "VP8LP", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::optional<DecodedSender> sender = SenderOfDecodedMessage(c.message);
    ASSERT_TRUE(sender.has_value());
    EXPECT_EQ(sender->call, c.call);
    EXPECT_EQ(sender->locator, c.locator);
  }
}

TEST(DecodedMessage, TextsThatNameNoSender) {
  for (const char* message : {"", "CQ", "CQ DX", "TNX 73 GL", "W1AW", "W1AW <...> RR73", "CQ CQ CQ",
                              "HELLO WORLD FROM ME", "W1AW VP8-LP GD18"}) {
    EXPECT_FALSE(SenderOfDecodedMessage(message).has_value()) << message;
  }
}

TEST(DecodedMessage, OnlyACqAsTheFirstWordCallsCq) {
  const struct {
    const char* message;
    bool cq;
  } cases[] = {
      {"CQ VP8LP GD18", true},
      {"CQ DX JA1XYZ PM95", true},
      {"  CQ   VP8LP", true},
      {"CQ", true},
      {"", false},
      {"   ", false},
      {"QRZ G4ABC IO91", false},
      {"W1AW VP8LP GD18", false},
      {"W1AW CQ GD18", false},
      {"CQDX JA1XYZ", false},
      {"CQ/ JA1XYZ", false},
      {"cq vp8lp gd18", false},  // WSJT-X writes its messages in capitals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(CallsCq(c.message), c.cq);
  }
}

TEST(DecodedMessage, DecodeTimesAsShown) {
  const struct {
    std::uint32_t ms;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},        {999, "00:00:00"},        {1000, "00:00:01"},
      {45255000, "12:34:15"}, {45255999, "12:34:15"},   {86399999, "23:59:59"},
      {86400000, "00:00:00"},  // past the day's end: the next day
      {90061000, "01:01:01"}, {UINT32_MAX, "17:02:47"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(DecodeTimeText(c.ms), c.text);
  }
}

}  // namespace
