// SPDX-License-Identifier: MIT
// The station the map window points at: its entity and zones, its position and the place of its
// sun (cty/station_place.h) and its time zone. Found from the main window's typed
// text or from a callsign that another window hands over: by cty.dat's whole-call rules when a
// cty.dat could be read, otherwise by the main window's own answer from its reference tables.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/geo_point.h"
#include "core/prefix_query.h"
#include "cty/call_resolver.h"
#include "cty/entity_time_zone.h"
#include "cty/station_place.h"

namespace bazvik {

struct DxTarget {
  std::string call;           // as given, blanks trimmed and upper-cased
  std::string entity;         // the country's name; empty when only a locator placed it
  std::string primaryPrefix;  // cty.dat's primary prefix, or the main window's country key
  int cqZone = 0;             // 0: unknown
  int ituZone = 0;            // 0: unknown (the main window's tables have none)
  std::string continent;      // AF, AN, AS, EU, NA, OC or SA; empty: unknown
  // Where the map points and the paths go: PlaceStation without the zone. Degrees, latitude
  // positive north, longitude positive WEST.
  GeoPoint position;
  std::string locator;         // the station's own locator when it placed the target
  std::optional<DxZone> zone;  // none without a tz database
  // Where the sun is worked out: PlaceStation with the zone, the most specific place known.
  StationPlace sunPlace;

  // "VK6ABC (Australia)", or the call alone when no entity is known.
  std::string Label() const;
};

class DxTargetFinder {
 public:
  // `resolver`: none when no cty.dat could be read; `zones`: none without a tz database.
  DxTargetFinder(std::unique_ptr<const CallResolver> resolver, std::optional<DxTimeZones> zones);

  // The target of the main window's typed text, whose own answer is `answer`. With a cty.dat the
  // whole-call rules decide: a call they place gives its entity, /MM and /AM give none; a text
  // they find nothing for (an empty text, a character no call has, a prefix of no entity) is
  // left to the main window's answer. Without a cty.dat the main window's answer decides, its
  // position the country row's.
  std::optional<DxTarget> FromTypedText(std::string_view text, const QueryResult& answer) const;

  // A station named by another window: its callsign, and the Maidenhead locator of its station
  // when known (empty: none), which places it when it is a square or finer. Nothing when neither
  // the call nor the locator gives a place.
  std::optional<DxTarget> FromStation(std::string_view call, std::string_view locator,
                                      const GeoPoint& home) const;

  bool HasCty() const { return resolver_ != nullptr; }
  const DxTimeZones* Zones() const { return zones_ ? &*zones_ : nullptr; }

 private:
  std::optional<DxTarget> FromAnswer(const CallAnswer& answer, std::string_view locator) const;
  std::optional<DxTarget> FromMainAnswer(std::string_view text, const QueryResult& answer) const;
  std::optional<DxZone> ZoneAt(const GeoPoint& place) const;

  std::unique_ptr<const CallResolver> resolver_;
  std::optional<DxTimeZones> zones_;
};

}  // namespace bazvik
