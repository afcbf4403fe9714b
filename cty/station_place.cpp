// SPDX-License-Identifier: MIT
#include "cty/station_place.h"

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"
#include "core/number_text.h"

namespace bazvik {

// Only the sources that carry their own detail add it to the text: kLocator its trimmed locator,
// kZone its zone's name; kNone leaves the switch and gives an empty string.
std::string StationPlace::Text() const {
  switch (source) {
    case PlaceSource::kLocator:
      return "locator " + locator;
    case PlaceSource::kEntry:
      return "position of the entry";
    case PlaceSource::kZone:
      return "place of the zone " + zone;
    case PlaceSource::kEntity:
      return "centre of the entity";
    case PlaceSource::kNone:
      break;
  }
  return {};
}

// The place stays kNone, with no point, when StationLocatorCentre finds no centre, as for a field
// alone or an unreadable locator.
StationPlace PlaceByLocator(std::string_view locator) {
  StationPlace place;
  if (const std::optional<GeoPoint> centre = StationLocatorCentre(locator)) {
    place.source = PlaceSource::kLocator;
    place.point = *centre;
    place.locator = std::string(TrimBlanks(locator));
  }
  return place;
}

StationPlace PlaceStation(const CallAnswer& answer, std::string_view locator, const DxZone* zone) {
  StationPlace place = PlaceByLocator(locator);
  // A locator that places the station wins over cty.dat; without an entity there is nothing else
  // to place it by, so it stays unplaced.
  if (place.placed() || answer.entity == nullptr) return place;
  // The point starts as cty.dat's position for the answer; kEntry and kEntity keep it, and only
  // kZone replaces it.
  place.point = {TextToReal(answer.latitude()), TextToReal(answer.longitude())};
  // An entry's own latitude comes before the zone, so an =CALL entry keeps its position even in an
  // area that decides a zone.
  if (answer.entry != nullptr && !answer.entry->overrides.latitude.empty()) {
    place.source = PlaceSource::kEntry;
  } else if (zone != nullptr && zone->rule == ZoneRule::kCallArea && zone->place) {
    place.source = PlaceSource::kZone;
    place.point = *zone->place;
    place.zone = zone->name;
  } else {
    place.source = PlaceSource::kEntity;
  }
  return place;
}

}  // namespace bazvik
