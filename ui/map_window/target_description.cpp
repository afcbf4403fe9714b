// SPDX-License-Identifier: MIT
#include "ui/map_window/target_description.h"

#include <cstdio>

#include "core/great_circle.h"
#include "core/maidenhead_locator.h"
#include "core/sun_times.h"

namespace bazvik {

namespace {

using std::chrono::minutes;
using std::chrono::sys_seconds;

constexpr const char* kDegreeSign = "\u00b0";

std::string& At(PanelTexts& texts, PanelField field) {
  return texts[static_cast<std::size_t>(field)];
}

std::string PathText(int heading, int miles, int kilometres) {
  return std::to_string(heading) + kDegreeSign + "  " + std::to_string(miles) + " mi  " +
         std::to_string(kilometres) + " km";
}

// "21:42": a UTC instant to the nearest minute.
std::string ClockText(sys_seconds instant) {
  const auto minute = std::chrono::round<minutes>(instant);
  const std::chrono::hh_mm_ss clock{minute - std::chrono::floor<std::chrono::days>(minute)};
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()));
  return text;
}

std::string SunText(const SunTimes& sun) {
  if (sun.sunrise.state == SunEventState::kMidnightSun) return "midnight sun";
  if (sun.sunrise.state == SunEventState::kPolarNight) return "polar night";
  return "rise " + ClockText(sun.sunrise.time) + ", set " + ClockText(sun.sunset.time) + " UTC";
}

std::string StateText(SunState state) {
  switch (state) {
    case SunState::kDay:
      return "day";
    case SunState::kDawn:
      return "grey line (dawn)";
    case SunState::kDusk:
      return "grey line (dusk)";
    case SunState::kNight:
      return "night";
  }
  return {};
}

// The sun's times of the local day at `instant` on the clock of `zone` (none: mean solar time).
std::string SunOfDay(const GeoPoint& place, const std::optional<DxZone>& zone,
                     sys_seconds instant) {
  Result<SunTimes> sun = Error{};
  if (zone) {
    if (Result<DxLocalTime> time = DxTimeZones::LocalTime(*zone, instant)) {
      const std::chrono::year_month_day date{
          std::chrono::floor<std::chrono::days>(time->localTime)};
      sun = SunTimesOn(place, date, std::chrono::duration_cast<minutes>(time->utcOffset));
    }
  }
  if (!sun) {
    const minutes offset = MeanSolarOffset(place);
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(instant + offset)};
    sun = SunTimesOn(place, date, offset);
  }
  return sun ? SunText(*sun) : std::string();
}

std::string StateAt(const GeoPoint& place, sys_seconds instant) {
  const Result<SunState> state = SunStateAt(place, instant);
  return state ? StateText(*state) : std::string();
}

std::string LocalTimeText(const DxZone& zone, sys_seconds instant) {
  const Result<DxLocalTime> time = DxTimeZones::LocalTime(zone, instant);
  if (!time) return {};
  const auto minute = std::chrono::floor<minutes>(time->localTime);
  const auto day = std::chrono::floor<std::chrono::days>(minute);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{minute - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()));
  return std::string(text) + " " + time->abbreviation;
}

}  // namespace

PanelTexts DescribeTarget(const std::optional<DxTarget>& target, const GeoPoint& home,
                          const std::optional<DxZone>& homeZone, sys_seconds instant) {
  PanelTexts texts;
  At(texts, PanelField::kHomeSun) = SunOfDay(home, homeZone, instant);
  At(texts, PanelField::kHomeState) = StateAt(home, instant);
  if (!target) return texts;

  At(texts, PanelField::kEntity) = target->entity;
  At(texts, PanelField::kPrefix) = target->primaryPrefix;
  if (target->cqZone > 0) At(texts, PanelField::kCqZone) = std::to_string(target->cqZone);
  if (target->ituZone > 0) At(texts, PanelField::kItuZone) = std::to_string(target->ituZone);
  At(texts, PanelField::kContinent) = target->continent;
  At(texts, PanelField::kLocator) =
      target->locator.empty() ? PositionToLocator(target->position.latitude,
                                                  target->position.longitude, kStationLocatorLength)
                              : target->locator;

  const GreatCirclePaths miles = ShortAndLongPath(home, target->position, DistanceUnit::kMiles);
  const GreatCirclePaths km = ShortAndLongPath(home, target->position, DistanceUnit::kKilometres);
  At(texts, PanelField::kShortPath) =
      PathText(miles.shortPath.heading, miles.shortPath.distance, km.shortPath.distance);
  At(texts, PanelField::kLongPath) =
      PathText(miles.longPath.heading, miles.longPath.distance, km.longPath.distance);

  if (target->zone) {
    At(texts, PanelField::kDxTime) = LocalTimeText(*target->zone, instant);
    At(texts, PanelField::kDxZone) = target->zone->name;
  }
  At(texts, PanelField::kDxSun) = SunOfDay(target->position, target->zone, instant);
  At(texts, PanelField::kDxState) = StateAt(target->position, instant);
  return texts;
}

std::string PointText(const GeoPoint& home, const GeoPoint& place) {
  const GreatCirclePaths miles = ShortAndLongPath(home, place, DistanceUnit::kMiles);
  const GreatCirclePaths km = ShortAndLongPath(home, place, DistanceUnit::kKilometres);
  return PathText(miles.shortPath.heading, miles.shortPath.distance, km.shortPath.distance) + "  " +
         PositionToLocator(place.latitude, place.longitude, kStationLocatorLength);
}

}  // namespace bazvik
