// SPDX-License-Identifier: MIT
// The sender of a decoded message and its locator, for every standard shape and for texts that
// only look like one.
#include "live/decoded_message.h"

#include <gtest/gtest.h>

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

}  // namespace
