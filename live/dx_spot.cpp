// SPDX-License-Identifier: MIT
// The line is cleaned into a buffer on the stack (it is never longer than kSpotLineMaxBytes),
// cut into words, and each form's words checked in turn: frequency, call, time; the comment is
// whatever lies between them.
#include "live/dx_spot.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"
#include "live/amateur_band.h"

namespace bazvik {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kDelete = '\x7f';
// Longest frequency text read; anything longer is no spot.
constexpr std::size_t kLongestFrequency = 12;
// Frequencies a spot may carry, in kHz: from the longest wave band to far above any band.
constexpr double kLowestKHz = 100;
constexpr double kHighestKHz = 300e6;
// The suffix of a Reverse Beacon Network skimmer's call.
constexpr std::string_view kSkimmerSuffix = "-#";
constexpr std::string_view kDxDePrefix = "DX de ";

// The line without control bytes and ANSI escape sequences (ESC [ parameters, then a final byte
// from @ to ~; ESC and one other byte otherwise); a tab becomes a blank. Each byte kept goes to
// `keep`.
template <typename Keep>
void Clean(std::string_view line, Keep&& keep) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == kEscape) {
      if (i + 1 < line.size() && line[i + 1] == '[') {
        i += 2;
        while (i < line.size() && !(line[i] >= '@' && line[i] <= '~')) ++i;
      } else {
        ++i;
      }
      continue;
    }
    if (c == '\t') {
      keep(' ');
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != kDelete) {
      keep(c);
    }
  }
}

using CleanBuffer = std::array<char, kSpotLineMaxBytes>;

// Clean into `buffer`; `line` holds at most kSpotLineMaxBytes.
std::string_view Cleaned(std::string_view line, CleanBuffer& buffer) {
  std::size_t length = 0;
  Clean(line, [&](char c) { buffer[length++] = c; });
  return {buffer.data(), length};
}

// Splits off the first word of `rest` (blanks before it skipped); empty at the end.
std::string_view NextWord(std::string_view& rest) {
  std::size_t begin = rest.find_first_not_of(' ');
  if (begin == std::string_view::npos) begin = rest.size();
  std::size_t end = rest.find(' ', begin);
  if (end == std::string_view::npos) end = rest.size();
  const std::string_view word = rest.substr(begin, end - begin);
  rest = rest.substr(end);
  return word;
}

// Splits off the last word of `rest` (blanks after it skipped); empty when there is none.
std::string_view LastWord(std::string_view& rest) {
  const std::size_t end = rest.find_last_not_of(' ');
  if (end == std::string_view::npos) {
    rest = {};
    return {};
  }
  const std::size_t blank = rest.rfind(' ', end);
  const std::size_t begin = blank == std::string_view::npos ? 0 : blank + 1;
  const std::string_view word = rest.substr(begin, end + 1 - begin);
  rest = rest.substr(0, begin);
  return word;
}

// Digits with at most one point among them: "14025.0", "7010", "50313.5".
std::optional<double> Frequency(std::string_view word) {
  if (word.empty() || word.size() > kLongestFrequency) return std::nullopt;
  int points = 0;
  for (const char c : word) {
    if (c == '.') {
      ++points;
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
  }
  if (points > 1 || word == ".") return std::nullopt;
  double kHz = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), kHz);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (!(kHz >= kLowestKHz && kHz <= kHighestKHz)) return std::nullopt;
  return kHz;
}

// A spotter: a call, or a call with "-#" (a skimmer) or another SSID-like "-2".
bool IsSpotter(std::string_view word) {
  if (word.empty() || word.size() > kCallMaxLength) return false;
  const std::size_t dash = word.find('-');
  if (dash == std::string_view::npos) return IsPlausibleCall(word);
  const std::string_view suffix = word.substr(dash + 1);
  if (suffix.empty() || suffix.size() > 2) return false;
  for (const char c : suffix) {
    if (c != '#' && !IsDigit(c)) return false;
  }
  return IsPlausibleCall(word.substr(0, dash));
}

// "1234Z": hours 00-23 and minutes 00-59 UTC.
bool IsTime(std::string_view word) {
  if (word.size() != 5 || AsciiUpper(word[4]) != 'Z') return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!IsDigit(word[i])) return false;
  }
  const int hours = (word[0] - '0') * 10 + (word[1] - '0');
  const int minutes = (word[2] - '0') * 10 + (word[3] - '0');
  return hours < 24 && minutes < 60;
}

// "13-Dec-2026", "3-Jan-2027".
bool IsDate(std::string_view word) {
  const std::size_t dash = word.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 2) return false;
  if (word.size() != dash + 9 || word[dash + 4] != '-') return false;
  for (std::size_t i = 0; i < dash; ++i) {
    if (!IsDigit(word[i])) return false;
  }
  for (std::size_t i = dash + 1; i < dash + 4; ++i) {
    if (!IsLetter(word[i])) return false;
  }
  for (std::size_t i = dash + 5; i < word.size(); ++i) {
    if (!IsDigit(word[i])) return false;
  }
  return true;
}

// The locator a DX de line may carry after its time: four or six characters.
bool IsSpotterLocator(std::string_view word) {
  return (word.size() == 4 || word.size() == 6) && IsLocator(word);
}

// Fills the fields both forms share; false when one of them will not do.
bool Common(DxSpot& spot, std::string_view spotter, std::string_view frequency,
            std::string_view call, std::string_view time) {
  if (!IsSpotter(spotter) || !IsPlausibleCall(call) || !IsTime(time)) return false;
  const std::optional<double> kHz = Frequency(frequency);
  if (!kHz) return false;
  spot.spotter = UpperCased(spotter);
  spot.skimmer = spotter.ends_with(kSkimmerSuffix);
  spot.frequencyKHz = *kHz;
  spot.frequency = std::string(frequency);
  spot.band = BandOfFrequency(*kHz);
  spot.dxCall = UpperCased(call);
  spot.time = std::string(time.substr(0, 4));
  return true;
}

// DX de SPOTTER: FREQ DXCALL comment HHMMZ [LOCATOR]
std::optional<DxSpot> ReadDxDe(std::string_view text) {
  std::string_view rest = text.substr(kDxDePrefix.size());
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view spotter = TrimBlanks(rest.substr(0, colon));
  rest = rest.substr(colon + 1);
  const std::string_view frequency = NextWord(rest);
  const std::string_view call = NextWord(rest);
  std::string_view time = LastWord(rest);
  std::string_view locator;
  if (!IsTime(time) && IsSpotterLocator(time)) {
    locator = time;
    time = LastWord(rest);
  }
  DxSpot spot;
  spot.form = SpotForm::kDxDe;
  if (!Common(spot, spotter, frequency, call, time)) return std::nullopt;
  spot.comment = std::string(TrimBlanks(rest));
  spot.spotterLocator = std::string(locator);
  return spot;
}

// FREQ DXCALL DD-Mon-YYYY HHMMZ comment <SPOTTER>
std::optional<DxSpot> ReadListing(std::string_view text) {
  std::string_view rest = text;
  const std::string_view frequency = NextWord(rest);
  const std::string_view call = NextWord(rest);
  const std::string_view date = NextWord(rest);
  const std::string_view time = NextWord(rest);
  const std::string_view last = LastWord(rest);
  if (last.size() < 3 || last.front() != '<' || last.back() != '>' || !IsDate(date)) {
    return std::nullopt;
  }
  DxSpot spot;
  spot.form = SpotForm::kListing;
  if (!Common(spot, last.substr(1, last.size() - 2), frequency, call, time)) return std::nullopt;
  spot.date = std::string(date);
  spot.comment = std::string(TrimBlanks(rest));
  return spot;
}

}  // namespace

std::string ShownText(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  Clean(line, [&](char c) { text += c; });
  return text;
}

std::optional<DxSpot> ReadSpotLine(std::string_view line) {
  if (line.size() > kSpotLineMaxBytes) return std::nullopt;
  CleanBuffer buffer;
  const std::string_view text = TrimBlanks(Cleaned(line, buffer));
  if (StartsWithNoCase(text, kDxDePrefix)) return ReadDxDe(text);
  if (!text.empty() && IsDigit(text.front())) return ReadListing(text);
  return std::nullopt;
}

}  // namespace bazvik
