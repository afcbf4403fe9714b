// SPDX-License-Identifier: MIT
#include "cty/zone_tab.h"

#include <algorithm>

#include "core/ascii_text.h"

namespace bazvik {
namespace {

// One ISO 6709 coordinate: a sign and 2 or 3 digits of degrees, 2 of minutes, and perhaps 2 of
// seconds. `degreeDigits` is 2 for latitude, 3 for longitude.
bool ReadCoordinate(std::string_view text, std::size_t degreeDigits, double& value) {
  // With the sign, a latitude is 5 or 7 characters and a longitude 6 or 8; "+5955" passes for
  // latitude, "+59551" for neither.
  if (text.size() != degreeDigits + 3 && text.size() != degreeDigits + 5) return false;
  if (text[0] != '+' && text[0] != '-') return false;
  // After this every character but the sign is a digit, so the number lambda reads only digits.
  if (!std::all_of(text.begin() + 1, text.end(), IsDigit)) return false;
  auto number = [&](std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (text[i] - '0');
    return static_cast<double>(n);
  };
  // For "+01045" with 3 degree digits: 10 + 45/60 = 10.75; with seconds, "+0104530" adds 30/3600
  // for 10.7583.
  value = number(1, degreeDigits) + number(1 + degreeDigits, 2) / 60.0;
  if (text.size() == degreeDigits + 5) value += number(3 + degreeDigits, 2) / 3600.0;
  // The sign is applied to the whole sum, so minutes and seconds always add to the degrees' size.
  if (text[0] == '-') value = -value;
  return true;
}

// Always gives at least one field; two tabs in a row give an empty field between them, and a
// trailing tab an empty last field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

Result<std::vector<ZoneTabRow>> ParseZoneTab(std::string_view text) {
  std::vector<ZoneTabRow> rows;
  int lineNumber = 0;
  std::size_t start = 0;
  // Skipped lines are counted too, so an error names the line as it stands in the file; a last
  // line without '\n' ends at the text's end.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Lines ending in CRLF read the same as lines ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    const std::vector<std::string_view> fields = SplitTabs(line);
    // The first bad line refuses the whole text; rows read before it are not returned.
    const auto refuse = [&](std::string_view why) {
      return Error{"zone.tab line " + std::to_string(lineNumber) + ": " + std::string(why)};
    };
    // A fourth field, the comment, and any after it are not read.
    if (fields.size() < 3) return refuse("fewer than three fields");
    const std::string_view country = fields[0];
    if (country.size() != 2 || !std::all_of(country.begin(), country.end(), IsCapitalLetter)) {
      return refuse("not a two-letter country code");
    }
    // The place: latitude then longitude, the second sign starting the longitude.
    const std::string_view place = fields[1];
    // Searching from position 1 skips the latitude's own sign: in "+5955+01045" the split is at 5.
    const std::size_t split = place.find_first_of("+-", 1);
    double latitude = 0;
    double longitudeEast = 0;
    if (split == std::string_view::npos || !ReadCoordinate(place.substr(0, split), 2, latitude) ||
        !ReadCoordinate(place.substr(split), 3, longitudeEast)) {
      return refuse("not a place of the form +DDMM+DDDMM");
    }
    if (fields[2].empty()) return refuse("no zone");
    // zone.tab writes longitude east positive and ZoneTabRow wants west positive, so +01045 is
    // stored as -10.75.
    rows.push_back({std::string(country), std::string(fields[2]), {latitude, -longitudeEast}});
  }
  return rows;
}

}  // namespace bazvik
