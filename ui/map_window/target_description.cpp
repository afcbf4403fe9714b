// SPDX-License-Identifier: MIT
#include "ui/map_window/target_description.h"

#include "core/great_circle.h"
#include "core/maidenhead_locator.h"
#include "core/sun_text.h"
#include "core/sun_times.h"
#include "core/utc_instant.h"

namespace bazvik {

namespace {

using std::chrono::minutes;
using std::chrono::sys_seconds;

constexpr const char* kDegreeSign = "\u00b0";

// Indexes the array by the enum's underlying value, so each PanelField must stay below
// kPanelFieldCount.
std::string& At(PanelTexts& texts, PanelField field) {
  return texts[static_cast<std::size_t>(field)];
}

// Heading with a degree sign, then miles and kilometres, each gap two spaces: 297, 4313 and 6941
// give "297°  4313 mi  6941 km".
std::string PathText(int heading, int miles, int kilometres) {
  return std::to_string(heading) + kDegreeSign + "  " + std::to_string(miles) + " mi  " +
         std::to_string(kilometres) + " km";
}

// The sun's times of the local day at `instant` on the clock of `zone` (none: mean solar time).
std::string SunOfDay(const GeoPoint& place, const std::optional<DxZone>& zone,
                     sys_seconds instant) {
  // Starts as an error so that a missing zone falls through to the mean-solar branch below.
  Result<SunTimes> sun = Error{};
  if (zone) {
    if (Result<DxLocalTime> time = DxTimeZones::LocalTime(*zone, instant)) {
      sun = SunTimesOfLocalDay(place, time->localTime, time->utcOffset);
    }
  }
  // Also reached when the zone is known but its local time or its sun times fail, so a known zone
  // never leaves the text empty by itself.
  if (!sun) {
    const minutes offset = MeanSolarOffset(place);
    // The local day is the instant shifted by the longitude's offset and reread as local time,
    // with that same offset passed on.
    sun = SunTimesOfLocalDay(
        place, std::chrono::local_seconds{(instant + offset).time_since_epoch()}, offset);
  }
  // Empty when even the mean solar day gives no sun times.
  return sun ? SunriseSunsetText(*sun) : std::string();
}

std::string StateAt(const GeoPoint& place, sys_seconds instant) {
  const Result<SunState> state = SunStateAt(place, instant);
  return state ? std::string(SunStateWayText(*state)) : std::string();
}

std::string LocalTimeText(const DxZone& zone, sys_seconds instant) {
  const Result<DxLocalTime> time = DxTimeZones::LocalTime(zone, instant);
  // An unknown local time yields an empty text rather than a partial one.
  if (!time) return {};
  return MinuteText(time->localTime, ' ') + " " + time->abbreviation;
}

}  // namespace

PanelTexts DescribeTarget(const std::optional<DxTarget>& target, const GeoPoint& home,
                          const std::optional<DxZone>& homeZone, sys_seconds instant) {
  PanelTexts texts;
  At(texts, PanelField::kHomeSun) = SunOfDay(home, homeZone, instant);
  At(texts, PanelField::kHomeState) = StateAt(home, instant);
  // Without a target only the two home fields are filled; every other field, kNeed and
  // kNeededSunset included, stays empty.
  if (!target) return texts;

  At(texts, PanelField::kEntity) = target->entity;
  At(texts, PanelField::kPrefix) = target->primaryPrefix;
  // Zero or negative zone numbers count as unknown and leave the field empty.
  if (target->cqZone > 0) At(texts, PanelField::kCqZone) = std::to_string(target->cqZone);
  if (target->ituZone > 0) At(texts, PanelField::kItuZone) = std::to_string(target->ituZone);
  At(texts, PanelField::kContinent) = target->continent;
  // A locator is worked out from the position only when the target carries none.
  At(texts, PanelField::kLocator) =
      target->locator.empty() ? PositionToLocator(target->position.latitude,
                                                  target->position.longitude, kStationLocatorLength)
                              : target->locator;

  // The paths are computed once per unit; headings come from the miles result, and only distances
  // from the kilometre one.
  const GreatCirclePaths miles = ShortAndLongPath(home, target->position, DistanceUnit::kMiles);
  const GreatCirclePaths km = ShortAndLongPath(home, target->position, DistanceUnit::kKilometres);
  At(texts, PanelField::kShortPath) =
      PathText(miles.shortPath.heading, miles.shortPath.distance, km.shortPath.distance);
  At(texts, PanelField::kLongPath) =
      PathText(miles.longPath.heading, miles.longPath.distance, km.longPath.distance);

  // Without a zone the DX time and zone fields stay empty, but the DX sun is still worked out on
  // mean solar time.
  if (target->zone) {
    At(texts, PanelField::kDxTime) = LocalTimeText(*target->zone, instant);
    At(texts, PanelField::kDxZone) = target->zone->name;
  }
  // The sun at the most specific place known, which may be finer than the map's position.
  const GeoPoint& sunPlace = target->sunPlace.placed() ? target->sunPlace.point : target->position;
  At(texts, PanelField::kDxSun) = SunOfDay(sunPlace, target->zone, instant);
  At(texts, PanelField::kDxSunPlace) = target->sunPlace.Text();
  At(texts, PanelField::kDxState) = StateAt(sunPlace, instant);
  return texts;
}

// Unlike the panel, this shows only the short path, followed after two spaces by the point's
// locator.
std::string PointText(const GeoPoint& home, const GeoPoint& place) {
  const GreatCirclePaths miles = ShortAndLongPath(home, place, DistanceUnit::kMiles);
  const GreatCirclePaths km = ShortAndLongPath(home, place, DistanceUnit::kKilometres);
  return PathText(miles.shortPath.heading, miles.shortPath.distance, km.shortPath.distance) + "  " +
         PositionToLocator(place.latitude, place.longitude, kStationLocatorLength);
}

std::string SpokenMap(const std::optional<DxTarget>& target, const GeoPoint& home,
                      sys_seconds instant) {
  const std::string homeState = StateAt(home, instant);
  // When the home state is unknown the suffix is empty, giving just "no target".
  const std::string atHome = homeState.empty() ? std::string() : ", " + homeState + " at home";
  if (!target) return "no target" + atHome;
  const GreatCirclePaths miles = ShortAndLongPath(home, target->position, DistanceUnit::kMiles);
  // The long path is spoken by heading alone, without its distance.
  std::string text = "target " + target->Label() + ", short path " +
                     std::to_string(miles.shortPath.heading) + " degrees " +
                     std::to_string(miles.shortPath.distance) + " miles, long path " +
                     std::to_string(miles.longPath.heading) + " degrees";
  const GeoPoint& sunPlace = target->sunPlace.placed() ? target->sunPlace.point : target->position;
  // The DX clause is left out entirely when the sun state there cannot be worked out.
  if (const std::string dxState = StateAt(sunPlace, instant); !dxState.empty()) {
    text += ", " + dxState + " at the DX";
  }
  return text + atHome;
}

std::string BearingText(int bearing) {
  return std::to_string(bearing) + kDegreeSign;
}

std::string SpokenBearing(int bearing) {
  return "bearing " + std::to_string(bearing) + " degrees";
}

}  // namespace bazvik
