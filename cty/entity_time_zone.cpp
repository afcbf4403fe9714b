// SPDX-License-Identifier: MIT
#include "cty/entity_time_zone.h"

#include <date/tz.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"
#include "cty/entity_zone_table.h"

namespace bazvik {
namespace {

using std::chrono::days;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;
using std::chrono::year;

// The last year tzdata's compiled zone files hold transitions for (the files end there, and
// the date library does not read the rule for later years that follows them).
constexpr int kLastCompiledYear = 2037;
// Years whose calendars stand in for later ones: every pair of weekday of 1 January and leap
// year occurs within any 28 years.
constexpr int kFirstStandInYear = kLastCompiledYear - 27;

// The accepted instants form a half-open range: from the first moment of kFirstLocalTimeYear up
// to, but not including, the first moment of the year after kLastLocalTimeYear.
const sys_seconds kFirstInstant{sys_days{year{kFirstLocalTimeYear} / 1 / 1}};
const sys_seconds kEndInstant{sys_days{year{kLastLocalTimeYear + 1} / 1 / 1}};

constexpr double kDegree = std::numbers::pi / 180.0;  // radians per degree

// A place on the unit sphere. The dot product of two such vectors is the cosine of the arc between
// them, which is how Nearest compares distances without trigonometry per zone.
struct UnitVector {
  double x, y, z;
};

// Both points of a comparison go through this function, so any longitude sign convention works as
// long as the zone places and the asked place share it. For example, latitude 0 and longitude 90
// give (0, 1, 0).
UnitVector ToUnitVector(const GeoPoint& place) {
  const double phi = place.latitude * kDegree;
  const double lambda = place.longitude * kDegree;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// Trims surrounding spaces and drops one leading '+', which from_chars would refuse. The whole
// text must be consumed, so "5.0 " reads 5.0 but "5x" fails; empty text fails; "inf" and "nan"
// parse but are refused as not finite.
bool ReadNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value);
}

// Only the latitude is range-checked; any finite longitude passes. On failure `place` may already
// hold a read latitude.
bool ReadPosition(std::string_view latitude, std::string_view longitude, GeoPoint& place) {
  return ReadNumber(latitude, place.latitude) && ReadNumber(longitude, place.longitude) &&
         std::fabs(place.latitude) <= 90.0;
}

// The index is built once, on the first call, and maps each row's primary prefix to its row. A
// prefix listed twice keeps its first row, because emplace does not overwrite.
const EntityZoneRow* FindEntityRow(std::string_view primaryPrefix) {
  static const std::unordered_map<std::string_view, const EntityZoneRow*> index = [] {
    std::unordered_map<std::string_view, const EntityZoneRow*> rows;
    for (const EntityZoneRow& row : EntityZoneRows()) rows.emplace(row.primaryPrefix, &row);
    return rows;
  }();
  const auto found = index.find(primaryPrefix);
  return found == index.end() ? nullptr : found->second;
}

// The call the station signs with, as far as its call area goes: the location part of a
// portable call, the base call with its area digit replaced for W1AW/6, else the longest part.
std::string AreaCall(const CallAnswer& answer) {
  // Keeps the first longest slash-separated part; a later part of equal length does not replace
  // it. For "W1AW/6" with rule kCallArea and subject "6", longest is "W1AW" and its first digit
  // becomes '6', giving "W6AW".
  std::string_view longest;
  std::string_view rest = answer.call;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.size() > longest.size()) longest = part;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (answer.rule == CallRule::kPortableLocation) return answer.subject;
  std::string call(longest);
  if (answer.rule == CallRule::kCallArea && answer.subject.size() == 1) {
    const std::size_t digit = call.find_first_of("0123456789");
    if (digit != std::string::npos) call[digit] = answer.subject[0];
  }
  return call;
}

// The row of our call-area table for the call's leading letters and the digit after them.
const CallAreaZoneRow* FindCallArea(std::string_view entityPrefix, std::string_view call) {
  // Counts leading capitals and requires a digit right after them. "W6AW" gives letters "W" and
  // digit '6'; a call starting with a digit gives no row. The first table row that matches wins,
  // so a row with empty letters shadows any later row for the same entity and digit.
  std::size_t letters = 0;
  while (letters < call.size() && IsCapitalLetter(call[letters])) ++letters;
  if (letters == 0 || letters >= call.size() || !IsDigit(call[letters])) return nullptr;
  for (const CallAreaZoneRow& row : CallAreaZoneRows()) {
    if (row.primaryPrefix == entityPrefix && row.digit == call[letters] &&
        (row.letters.empty() || row.letters == call.substr(0, letters))) {
      return &row;
    }
  }
  return nullptr;
}

// date::locate_zone throws for an unknown name; callers get nullptr instead and fall through to
// their next rule.
const date::time_zone* LocateZone(std::string_view name) {
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// "UTC-5", "UTC+5:30", "UTC".
std::string OffsetText(minutes offset) {
  // Hours and minutes come from the absolute value, with the minutes padded to two digits: -300
  // gives "UTC-5", -330 gives "UTC-5:30", and 65 gives "UTC+1:05".
  if (offset == minutes{0}) return "UTC";
  const long long total = offset.count();
  const long long whole = std::llabs(total);
  std::string text = total < 0 ? "UTC-" : "UTC+";
  text += std::to_string(whole / 60);
  if (whole % 60 != 0) {
    text += ':';
    if (whole % 60 < 10) text += '0';
    text += std::to_string(whole % 60);
  }
  return text;
}

Result<void> CheckInstant(sys_seconds instant) {
  if (instant < kFirstInstant || instant >= kEndInstant) {
    return Error{"local times are given for the years " + std::to_string(kFirstLocalTimeYear) +
                 " to " + std::to_string(kLastLocalTimeYear) + " only"};
  }
  return Done();
}

// For an instant after the compiled transitions, the same moment of the equal calendar year
// before them.
sys_seconds StandInInstant(sys_seconds instant) {
  // Years up to kLastCompiledYear pass unchanged. Later years map to the first year from
  // kFirstStandInYear with the same weekday on 1 January and the same leap status. The shift is a
  // whole number of days, so the month, day and time of day are kept. For example, 2040 (leap,
  // starting on a Sunday) maps to 2012.
  const std::chrono::year_month_day date{std::chrono::floor<days>(instant)};
  if (int{date.year()} <= kLastCompiledYear) return instant;
  const sys_days first{date.year() / 1 / 1};
  const std::chrono::weekday weekday{first};
  for (int y = kFirstStandInYear; y <= kLastCompiledYear; ++y) {
    const sys_days candidate{year{y} / 1 / 1};
    if (std::chrono::weekday{candidate} == weekday && year{y}.is_leap() == date.year().is_leap()) {
      return instant - (first - candidate);
    }
  }
  return instant;  // not reached: every combination occurs in 28 years
}

}  // namespace

// The kCtyOffset text ignores the subject; every other rule appends it.
std::string DxZone::RuleText() const {
  switch (rule) {
    case ZoneRule::kOnlyZone:
      return "one zone for " + subject;
    case ZoneRule::kLocator:
      return "locator " + subject;
    case ZoneRule::kCallArea:
      return "call area " + subject;
    case ZoneRule::kEntryPosition:
      return "position of the entry " + subject;
    case ZoneRule::kEntityPosition:
      return "position of the entity " + subject;
    case ZoneRule::kNearestZone:
      return "nearest zone to " + subject;
    case ZoneRule::kCtyOffset:
      return "standard time from cty.dat";
  }
  return {};
}

// Reads and parses zone.tab before the database is touched. get_tzdb is forced here so that a
// broken database is reported as such, instead of every LocateZone below swallowing the throw and
// leaving nothing.
Result<DxTimeZones> DxTimeZones::Load(std::string_view zoneInfoFolder) {
  const std::string path = std::string(zoneInfoFolder) + "/zone.tab";
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"cannot read " + path};
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  auto rows = ParseZoneTab(text);
  if (!rows) return Error{path + ": " + rows.error().message};

  try {
    (void)date::get_tzdb();
  } catch (const std::exception& e) {
    return Error{std::string("cannot open the tz database: ") + e.what()};
  }
  DxTimeZones zones;
  for (const ZoneTabRow& row : *rows) {
    // A zone the database does not know (a zone.tab newer than the database) is left out.
    const date::time_zone* zone = LocateZone(row.zone);
    if (zone == nullptr) continue;
    // The index is recorded before the push_back, so it is the position the new zone takes in
    // zones_.
    zones.byCountry_[row.country].push_back(zones.zones_.size());
    const UnitVector v = ToUnitVector(row.place);
    zones.zones_.push_back({zone, row.zone, row.country, row.place, v.x, v.y, v.z});
  }
  // Refusing an empty list guarantees that Nearest with no country always finds a zone, which
  // ZoneAt relies on.
  if (zones.zones_.empty()) return Error{path + " lists no zone the tz database knows"};
  return zones;
}

// With an empty country every zone is searched; an unknown country returns nullptr. Starting at
// minus infinity makes the first zone always taken, and the strict '>' keeps the earliest zone on
// a tie.
const DxTimeZones::Zone* DxTimeZones::Nearest(const GeoPoint& place,
                                              std::string_view country) const {
  const Zone* best = nullptr;
  // The largest cosine of the arc is the shortest arc.
  double bestCosine = -std::numeric_limits<double>::infinity();
  const UnitVector v = ToUnitVector(place);
  const auto consider = [&](const Zone& zone) {
    const double cosine = v.x * zone.x + v.y * zone.y + v.z * zone.z;
    if (cosine > bestCosine) {
      bestCosine = cosine;
      best = &zone;
    }
  };
  if (country.empty()) {
    for (const Zone& zone : zones_) consider(zone);
  } else if (const auto found = byCountry_.find(std::string(country)); found != byCountry_.end()) {
    for (const std::size_t index : found->second) consider(zones_[index]);
  }
  return best;
}

// A linear search that returns the first zone.tab zone of that name.
const DxTimeZones::Zone* DxTimeZones::Named(std::string_view name) const {
  for (const Zone& zone : zones_) {
    if (zone.name == name) return &zone;
  }
  return nullptr;
}

// Used for zone names that come from our own tables rather than zone.tab rows. The place is filled
// only when zone.tab also lists the name, and is nullopt otherwise.
DxZone DxTimeZones::Decided(const date::time_zone* zone, std::string_view name, ZoneRule rule,
                            std::string subject) const {
  DxZone decided{zone, std::string(name), rule, std::move(subject), minutes{0}, std::nullopt};
  if (const Zone* listed = Named(name)) decided.place = listed->place;
  return decided;
}

// Rules are tried in order: the country's only zone; for a country with several zones, the
// locator, then the call area, then the entry's position override; then the entity row's own zone;
// then the entity's position; and last cty.dat's offset. A non-empty locator is validated even
// when a single zone makes it unused.
Result<DxZone> DxTimeZones::ZoneOfCall(const CallAnswer& call, std::string_view locator) const {
  if (call.entity == nullptr) {
    return Error{"no entity for '" + call.call + "' (" + call.RuleText() + ")"};
  }
  if (!locator.empty() && !IsLocator(locator)) return Error{LocatorProblem(locator)};
  // A field alone places nothing, as for the station's place (StationLocatorCentre).
  const std::optional<GeoPoint> locatorCentre = StationLocatorCentre(locator);

  const CtyEntity& entity = *call.entity;
  const EntityZoneRow* row = FindEntityRow(entity.primaryPrefix);
  const auto named = [](const Zone& zone, ZoneRule rule, std::string subject) {
    return DxZone{zone.zone, zone.name, rule, std::move(subject), minutes{0}, zone.place};
  };

  if (row != nullptr) {
    const auto countryZones = byCountry_.find(std::string(row->country));
    const std::size_t zoneCount =
        countryZones == byCountry_.end() ? 0 : countryZones->second.size();
    if (zoneCount == 1) {
      return named(zones_[countryZones->second.front()], ZoneRule::kOnlyZone,
                   std::string(row->country));
    }
    // Nearest cannot return null here, because the country has at least two zones.
    if (zoneCount > 1) {
      if (locatorCentre) {
        std::string subject(locator);
        return named(*Nearest(*locatorCentre, row->country), ZoneRule::kLocator, subject);
      }
      const std::string areaCall = AreaCall(call);
      if (const CallAreaZoneRow* area = FindCallArea(entity.primaryPrefix, areaCall)) {
        if (const date::time_zone* zone = LocateZone(area->zone)) {
          // The subject is the call up to the area digit, with the digit appended: "W6AW" with
          // digit '6' gives "W6".
          std::string subject =
              std::string(areaCall.substr(0, areaCall.find(area->digit))) + area->digit;
          return Decided(zone, area->zone, ZoneRule::kCallArea, subject);
        }
      }
      GeoPoint place;
      // An entry position needs a non-empty override latitude, and both numbers must read.
      if (call.entry != nullptr && !call.entry->overrides.latitude.empty() &&
          ReadPosition(call.entry->overrides.latitude, call.entry->overrides.longitude, place)) {
        return named(*Nearest(place, row->country), ZoneRule::kEntryPosition,
                     (call.entry->exact ? "=" : "") + call.entry->call);
      }
    }
    // The rule names kEntityPosition when the country had several zones, and kOnlyZone when it had
    // one or none in zone.tab.
    if (!row->zone.empty()) {
      if (const date::time_zone* zone = LocateZone(row->zone)) {
        return Decided(zone, row->zone,
                       zoneCount > 1 ? ZoneRule::kEntityPosition : ZoneRule::kOnlyZone,
                       entity.primaryPrefix);
      }
    }
    GeoPoint place;
    // The zoneCount guard keeps Nearest from being asked about a country with no zones, which
    // would give null.
    if (zoneCount > 1 && ReadPosition(entity.latitude, entity.longitude, place)) {
      return named(*Nearest(place, row->country), ZoneRule::kEntityPosition, entity.primaryPrefix);
    }
  }

  // No zone of ours: cty.dat's offset counts hours WEST of Greenwich, as its longitudes do.
  double hoursWest = 0;
  // Anything beyond 18 hours, or text that does not read, is refused.
  if (!ReadNumber(call.utcOffset(), hoursWest) || std::fabs(hoursWest) > 18.0) {
    return Error{"no time zone for " + entity.name + " and no usable UTC offset in cty.dat"};
  }
  DxZone zone;
  zone.rule = ZoneRule::kCtyOffset;
  zone.subject = entity.primaryPrefix;
  // The value is rounded to whole minutes after the sign flip: a cty.dat offset of 5.0 gives -300
  // minutes (UTC-5), and 5.5 gives -330.
  zone.standardOffset = minutes{static_cast<int>(std::lround(-hoursWest * 60.0))};
  return zone;
}

Result<DxZone> DxTimeZones::ZoneAt(const GeoPoint& place) const {
  if (!std::isfinite(place.latitude) || !std::isfinite(place.longitude) ||
      std::fabs(place.latitude) > 90.0) {
    return Error{"a position needs a latitude from -90 to 90 degrees and a finite longitude"};
  }
  // Never null: Load refuses an empty zone list.
  const Zone* zone = Nearest(place, {});
  char subject[64];
  // The subject has two decimals, such as "51.50,-0.12".
  std::snprintf(subject, sizeof subject, "%.2f,%.2f", place.latitude, place.longitude);
  return DxZone{zone->zone, zone->name, ZoneRule::kNearestZone, subject, minutes{0}, zone->place};
}

// A locator keeps its own text as the subject. A position is split at the first comma, so "1,2,3"
// fails because "2,3" does not read as one number.
Result<DxZone> DxTimeZones::ZoneAt(std::string_view locatorOrPosition) const {
  if (LooksLikeLocator(locatorOrPosition)) {
    const std::optional<GeoPoint> centre = LocatorCentre(locatorOrPosition);
    if (!centre) return Error{LocatorProblem(locatorOrPosition)};
    auto zone = ZoneAt(*centre);
    if (!zone) return zone;
    DxZone named = *zone;
    named.subject = std::string(locatorOrPosition);
    return named;
  }
  const std::size_t comma = locatorOrPosition.find(',');
  GeoPoint place;
  if (comma == std::string_view::npos ||
      !ReadNumber(locatorOrPosition.substr(0, comma), place.latitude) ||
      !ReadNumber(locatorOrPosition.substr(comma + 1), place.longitude)) {
    return Error{"'" + std::string(locatorOrPosition) +
                 "' is neither a locator nor LAT,LON in degrees (longitude positive west)"};
  }
  return ZoneAt(place);
}

Result<DxLocalTime> DxTimeZones::LocalTime(const DxZone& zone, sys_seconds instant) {
  if (Result<void> checked = CheckInstant(instant); !checked) return checked.error();
  DxLocalTime time;
  time.zone = zone.name;
  time.rule = zone.rule;
  time.ruleText = zone.RuleText();
  if (zone.zone == nullptr) {
    time.utcOffset = zone.standardOffset;
    time.abbreviation = OffsetText(zone.standardOffset);
  } else {
    try {
      const date::sys_info info = zone.zone->get_info(StandInInstant(instant));
      time.utcOffset = info.offset;
      time.daylightSaving = info.save != minutes{0};
      time.abbreviation = info.abbrev;
    } catch (const std::exception& e) {
      return Error{"cannot read the zone " + zone.name + ": " + e.what()};
    }
  }
  time.localTime = std::chrono::local_seconds{instant.time_since_epoch() + time.utcOffset};
  return time;
}

Result<DxLocalTime> DxTimeZones::LocalTimeOfCall(const CallAnswer& call, std::string_view locator,
                                                 sys_seconds instant) const {
  auto zone = ZoneOfCall(call, locator);
  if (!zone) return zone.error();
  return LocalTime(*zone, instant);
}

// Names come in zone.tab order; the list is empty for an unknown country.
std::vector<std::string> DxTimeZones::ZonesOfCountry(std::string_view country) const {
  std::vector<std::string> names;
  if (const auto found = byCountry_.find(std::string(country)); found != byCountry_.end()) {
    for (const std::size_t index : found->second) names.push_back(zones_[index].name);
  }
  return names;
}

}  // namespace bazvik
