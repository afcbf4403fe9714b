// SPDX-License-Identifier: MIT
// Spot lines of every form a cluster sends, as they arrive (blanks, BEL, colour escapes, CR), and
// lines that are no spot: one table each, plus the bands and the longest lines.
#include "live/dx_spot.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "live/amateur_band.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Holds one expected value per DxSpot field checked below; an empty string means the field is
// expected empty, as the date is for every DX de line and the band for a frequency above all
// bands.
struct Expected {
  SpotForm form;
  std::string spotter;
  bool skimmer;
  // Compared with EXPECT_EQ, so the parsed value must equal the literal exactly, not within a
  // tolerance.
  double kHz;
  std::string band;
  std::string dxCall;
  std::string comment;
  std::string time;
  std::string date;
  std::string spotterLocator;
};

// The DX de cases cover wide padding, no padding, tabs, trailing BEL and CR, and colour escapes
// around fields; the listing cases put the frequency first, then call, date, time, comment and the
// spotter in angle brackets. A spotter ending in "-#" is a skimmer, a lower-case call comes out in
// capitals ("ja1xyz" to "JA1XYZ"), the locator keeps its case ("JO62qm"), and blanks inside a
// comment are kept.
TEST(DxSpot, EveryFormReads) {
  const struct {
    std::string line;
    Expected spot;
  } cases[] = {
      {"DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ             1234Z",
       {SpotForm::kDxDe, "W3LPL", false, 14025.0, "20m", "VP8LP", "CW 12 dB 25 WPM CQ", "1234", "",
        ""}},
      {"DX de W3LPL:     14025.0  VP8LP        tnx QSO                        1234Z FM19",
       {SpotForm::kDxDe, "W3LPL", false, 14025.0, "20m", "VP8LP", "tnx QSO", "1234", "", "FM19"}},
      {"DX de DL1ABC:    7003.5  ja1xyz       up 2                           0001Z JO62qm",
       {SpotForm::kDxDe, "DL1ABC", false, 7003.5, "40m", "JA1XYZ", "up 2", "0001", "", "JO62qm"}},
      {"DX de W3LPL-#:   14025.0  VP8LP        CW    12 dB  25 WPM  CQ      1234Z",
       {SpotForm::kDxDe, "W3LPL-#", true, 14025.0, "20m", "VP8LP", "CW    12 dB  25 WPM  CQ",
        "1234", "", ""}},
      {"DX de K1TTT-2:   1822.0  W1AW                                       2359Z",
       {SpotForm::kDxDe, "K1TTT-2", false, 1822.0, "160m", "W1AW", "", "2359", "", ""}},
      {"DX de W3LPL:14025.0 VP8LP 1234Z",
       {SpotForm::kDxDe, "W3LPL", false, 14025.0, "20m", "VP8LP", "", "1234", "", ""}},
      {"DX de W3LPL:     50313.0  VP8LP        FT8 -12 dB                     1234Z\a\a\r",
       {SpotForm::kDxDe, "W3LPL", false, 50313.0, "6m", "VP8LP", "FT8 -12 dB", "1234", "", ""}},
      {"\x1b[1;33mDX de W3LPL:\x1b[0m     28074.0  VP8LP   \x1b[32mFT8\x1b[0m   1234Z\x1b[0m\a",
       {SpotForm::kDxDe, "W3LPL", false, 28074.0, "10m", "VP8LP", "FT8", "1234", "", ""}},
      {"DX de W3LPL:\t3525.0\tVP8LP\tcq\t1234Z",
       {SpotForm::kDxDe, "W3LPL", false, 3525.0, "80m", "VP8LP", "cq", "1234", "", ""}},
      // Above every band: read, with no band.
      {"DX de W3LPL:     10489540.0  VP8LP     QO-100                      1234Z",
       {SpotForm::kDxDe, "W3LPL", false, 10489540.0, "", "VP8LP", "QO-100", "1234", "", ""}},
      {"14025.0  JA1ABC      13-Dec-2026 1234Z  CW 599                      <W3LPL>",
       {SpotForm::kListing, "W3LPL", false, 14025.0, "20m", "JA1ABC", "CW 599", "1234",
        "13-Dec-2026", ""}},
      {"  7074.0  VP8LP        3-Jan-2027 0005Z                            <DL1ABC-#>\r",
       {SpotForm::kListing, "DL1ABC-#", true, 7074.0, "40m", "VP8LP", "", "0005", "3-Jan-2027",
        ""}},
      {"144300.0 G4ABC/P     13-Dec-2026 1234Z  IO91 > JO01 tropo         <G3XYZ>",
       {SpotForm::kListing, "G3XYZ", false, 144300.0, "2m", "G4ABC/P", "IO91 > JO01 tropo", "1234",
        "13-Dec-2026", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // ASSERT stops this case at the first line that fails to read, so the field checks never touch
    // an empty optional.
    const std::optional<DxSpot> spot = ReadSpotLine(c.line);
    ASSERT_TRUE(spot.has_value());
    const Expected& e = c.spot;
    EXPECT_EQ(spot->form, e.form);
    EXPECT_EQ(spot->spotter, e.spotter);
    EXPECT_EQ(spot->skimmer, e.skimmer);
    EXPECT_EQ(spot->frequencyKHz, e.kHz);
    EXPECT_EQ(spot->band, e.band);
    EXPECT_EQ(spot->dxCall, e.dxCall);
    EXPECT_EQ(spot->comment, e.comment);
    EXPECT_EQ(spot->time, e.time);
    EXPECT_EQ(spot->date, e.date);
    EXPECT_EQ(spot->spotterLocator, e.spotterLocator);
  }
}

// Each line breaks one rule: a time ending in "Z" with hours below 24 and minutes below 60, a
// colon after a non-empty spotter, a frequency of digits with one point lying in some band, a call
// with a digit and no hyphen, nothing after the locator, and for listings a dd-Mon-yyyy date, a
// "Z" time and a named spotter.
TEST(DxSpot, LinesThatAreNoSpot) {
  const std::string cases[] = {
      "",
      "login: ",
      "Please enter your call: ",
      "Hello N0CALL, this is W3LPL-2 in Glenwood, MD",
      "N0CALL de W3LPL-2  13-Dec-2026 1234Z dxspider >",
      "WWV de W0MU <18>:   SFI=150, A=5, K=1, No Storms -> No Storms",
      "WCY de DK0WCY-1 <12> : K=2 expK=2 A=8 R=91 SFI=150 SA=qui GMF=qui Au=no",
      "To ALL de G4ABC: anyone on 6m?",
      "DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ",    // no time
      "DX de W3LPL:     14025.0  VP8LP        comment 1234Z QO-100",  // no locator last
      "DX de W3LPL:     14025.0  VP8LP        comment 2460Z",         // no such time
      "DX de W3LPL:     14025.0  VP8LP        comment 1299Z",         // no such minute
      "DX de W3LPL      14025.0  VP8LP        comment 1234Z",         // no colon
      "DX de :          14025.0  VP8LP        comment 1234Z",         // no spotter
      "DX de W3LPL:     14O25.0  VP8LP        comment 1234Z",         // letter O
      "DX de W3LPL:     14.025.0 VP8LP        comment 1234Z",         // two points
      "DX de W3LPL:     .        VP8LP        comment 1234Z",
      "DX de W3LPL:     50       VP8LP        comment 1234Z",  // below every band
      "DX de W3LPL:     14025.0  VP8-LP       comment 1234Z",  // no call
      "DX de W3LPL:     14025.0  CQ           comment 1234Z",  // no digit
      "DX de W3LPL:     14025.0  1234Z",
      "DX de W3LPL:     14025.0",
      "DX de W3LPL:",
      "DX de ",
      "DX de W3 LPL:    14025.0  VP8LP        comment 1234Z",
      "DX de W3LPL:     14025.0  VP8LP        comment 1234Z FN20 extra",
      "14025.0  JA1ABC      13-Dec-2026 1234Z  CW 599",                        // no spotter
      "14025.0  JA1ABC      1234Z  CW 599                           <W3LPL>",  // no date
      "14025.0  JA1ABC      13-12-2026 1234Z  CW 599                <W3LPL>",
      "14025.0  JA1ABC      13-Dec-2026 1234  CW 599                <W3LPL>",
      "14025.0  JA1ABC      13-Dec-2026 1234Z  CW 599               <>",
      "12345",
      "\a\a\a",
      "\x1b[0m",
  };
  // The line is streamed on failure, so the report names which non-spot was read as a spot.
  for (const std::string& line : cases) {
    EXPECT_FALSE(ReadSpotLine(line).has_value()) << line;
  }
}

// A spot padded to the longest line reads; one byte more and it is no spot. Garbage far longer
// (10 KiB) is none either.
TEST(DxSpot, LinesBeyondOneKibibyteAreDropped) {
  const std::string spot = "DX de W3LPL: 14025.0 VP8LP";
  const std::string end = " 1234Z";
  // Spaces fill the gap between the 26-byte start and the 6-byte time so the whole is exactly
  // kSpotLineMaxBytes; the ASSERT guards that arithmetic.
  std::string longest = spot + std::string(kSpotLineMaxBytes - spot.size() - end.size(), ' ') + end;
  ASSERT_EQ(longest.size(), kSpotLineMaxBytes);
  EXPECT_TRUE(ReadSpotLine(longest).has_value());
  // A single leading blank makes the line one byte too long, so the limit counts the raw line
  // before blanks are trimmed.
  EXPECT_FALSE(ReadSpotLine(" " + longest).has_value());
  // Apart from its length this line has a spot's shape, so only the limit rejects it.
  EXPECT_FALSE(ReadSpotLine(spot + std::string(10 * 1024, 'x') + end).has_value());
  // Ten KiB of escape bytes alone must also fail to read.
  EXPECT_FALSE(ReadSpotLine(std::string(10 * 1024, '\x1b')).has_value());
}

// Escape bytes at the very end, cut short, are dropped without a read past the line.
TEST(DxSpot, EscapesCutShortAtTheEnd) {
  // The tails are a bare escape, an opening bracket and a half-written parameter list; in each
  // case the time must still read as "1234".
  for (const std::string tail : {"\x1b", "\x1b[", "\x1b[1;3"}) {
    const std::optional<DxSpot> spot = ReadSpotLine("DX de W3LPL: 14025.0 VP8LP 1234Z" + tail);
    ASSERT_TRUE(spot.has_value()) << tail;
    EXPECT_EQ(spot->time, "1234");
  }
}

// The cluster's other lines as the spots window shows them: what ReadSpotLine drops is dropped,
// and nothing else.
TEST(DxSpot, ShownTextDropsControlBytesAndEscapes) {
  // Tab becomes a space; other control bytes (0x01, 0x02, DEL, CR, BEL) vanish; an escape with one
  // following byte or a bracketed sequence is removed, even cut short; markup-like text and UTF-8
  // stay.
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {"Hello de GB7DXC", "Hello de GB7DXC"},
      {"\x1b[1;31mAlert\x1b[0m\x07", "Alert"},
      {"tab\there", "tab here"},
      {"a\x01\x02\x7f\rb", "ab"},
      {"<b>not markup</b> & more", "<b>not markup</b> & more"},
      {"cut short\x1b[1;3", "cut short"},
      {"\x1bXsingle", "single"},
      {"Gr\xc3\xbc\xc3\x9f"
       "e",
       "Gr\xc3\xbc\xc3\x9f"
       "e"},                                             // UTF-8 bytes stay
      {std::string(3000, 'x'), std::string(3000, 'x')},  // no length limit of its own
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.line), c.shown) << c.line;
}

// Band edges are inclusive: 1800 and 14350 kHz are in band, while 1799.9 and 14350.1 are in none;
// 100000 kHz lies between bands, and negative values belong to none.
TEST(AmateurBand, EdgesBelongToTheirBand) {
  const struct {
    double kHz;
    const char* band;
  } cases[] = {
      {136, "2200m"},    {475, "630m"},  {1799.9, ""},   {1800, "160m"},    {2000, "160m"},
      {3573, "80m"},     {5357, "60m"},  {7074, "40m"},  {10136, "30m"},    {14350, "20m"},
      {14350.1, ""},     {18100, "17m"}, {21074, "15m"}, {24915, "12m"},    {29700, "10m"},
      {50313, "6m"},     {70200, "4m"},  {144174, "2m"}, {222100, "1.25m"}, {432174, "70cm"},
      {1296200, "23cm"}, {100000, ""},   {-14025, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BandOfFrequency(c.kHz), c.band) << c.kHz;
  // A NaN frequency must also give no band.
  EXPECT_EQ(BandOfFrequency(std::numeric_limits<double>::quiet_NaN()), "");
}

}  // namespace
