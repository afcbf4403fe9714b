// SPDX-License-Identifier: MIT
// DX-cluster spot lines read as a pure function of their text: the "DX de" line every cluster
// sends as spots arrive and the line of a sh/dx listing. bazvik-cli spots, the Spots window's
// live hub and the fuzz target read them through ReadSpotLine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bazvik {

// Longest spot line read, in bytes; a longer line is no spot. Cluster lines are 80 columns or so.
inline constexpr std::size_t kSpotLineMaxBytes = 1024;

// The two forms of a spot line.
enum class SpotForm {
  kDxDe,     // DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ      1234Z FN20
  kListing,  // 14025.0  VP8LP       13-Dec-2026 1234Z  CW 12 dB 25 WPM CQ     <W3LPL>
};

struct DxSpot {
  SpotForm form = SpotForm::kDxDe;
  std::string spotter;   // as written: "W3LPL", "W3LPL-#" (a Reverse Beacon Network skimmer)
  bool skimmer = false;  // the spotter's call ends in "-#"
  double frequencyKHz = 0;
  std::string frequency;  // as written: "14025.0"
  std::string_view band;  // "20m"; empty outside the amateur bands (amateur_band.h)
  std::string dxCall;     // upper-cased
  std::string comment;    // blanks around it trimmed; may be empty
  std::string time;       // "1234": hours and minutes UTC
  std::string date;       // "13-Dec-2026" in a listing; empty in a DX de line
  // The locator after the time of a DX de line: the SPOTTER's, never the DX station's position.
  std::string spotterLocator;
};

// The spot `line` holds, or nothing when it is no spot (a prompt, an announcement, talk, a line
// longer than kSpotLineMaxBytes). BEL and other control bytes, and ANSI escape sequences, are
// dropped from the line before it is read; a CR or LF at its end too.
std::optional<DxSpot> ReadSpotLine(std::string_view line);

// `line` as it may be shown: without the control bytes and ANSI escape sequences that
// ReadSpotLine drops, a tab as a blank. The spots window shows the cluster's other lines so.
std::string ShownText(std::string_view line);

}  // namespace bazvik
