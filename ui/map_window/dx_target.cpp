// SPDX-License-Identifier: MIT
#include "ui/map_window/dx_target.h"

#include <utility>

#include "core/ascii_text.h"
#include "core/country_table.h"
#include "core/number_text.h"

namespace bazvik {

namespace {

// The form every target's call is kept in: blanks trimmed first, then upper-cased.
std::string UpperTrimmed(std::string_view text) {
  return UpperCased(TrimBlanks(text));
}

// The zone text read as a real number and cut toward zero, so "14" gives 14.
int ZoneNumber(std::string_view text) {
  return static_cast<int>(TextToReal(text));
}

}  // namespace

// Both parts known gives "call (entity)"; with one of them empty, the other alone is returned.
std::string DxTarget::Label() const {
  if (entity.empty()) return call;
  if (call.empty()) return entity;
  return call + " (" + entity + ")";
}

DxTargetFinder::DxTargetFinder(std::unique_ptr<const CallResolver> resolver,
                               std::optional<DxTimeZones> zones)
    : resolver_(std::move(resolver)), zones_(std::move(zones)) {}

// Nothing without a tz database, and nothing when the lookup fails: the failure is not passed on.
std::optional<DxZone> DxTargetFinder::ZoneAt(const GeoPoint& place) const {
  if (!zones_) return std::nullopt;
  Result<DxZone> zone = zones_->ZoneAt(place);
  if (!zone) return std::nullopt;
  return std::move(zone).value();
}

// Nothing for an answer without an entity. The position is the place worked out without a zone;
// the zone is then looked up with the locator that place gave.
std::optional<DxTarget> DxTargetFinder::FromAnswer(const CallAnswer& answer,
                                                   std::string_view locator) const {
  if (answer.entity == nullptr) return std::nullopt;
  DxTarget target;
  target.call = answer.call;
  target.entity = answer.entity->name;
  target.primaryPrefix = answer.entity->primaryPrefix;
  target.cqZone = answer.cqZone();
  target.ituZone = answer.ituZone();
  target.continent = std::string(answer.continent());
  target.sunPlace = PlaceStation(answer, locator);
  target.position = target.sunPlace.point;
  target.locator = target.sunPlace.locator;
  if (zones_) {
    Result<DxZone> zone = zones_->ZoneOfCall(answer, target.locator);
    if (zone) {
      target.zone = std::move(zone).value();
      // Only sunPlace is worked out again, now with the zone; position keeps the zoneless place.
      target.sunPlace = PlaceStation(answer, locator, &*target.zone);
    }
  }
  return target;
}

// Needs a country key and a country row with a name. The position comes from the row's latitude
// and longitude texts; ituZone, continent and locator stay unknown.
std::optional<DxTarget> DxTargetFinder::FromMainAnswer(std::string_view text,
                                                       const QueryResult& answer) const {
  if (answer.countryKey.view().empty()) return std::nullopt;
  const CountryInfo country = LookupCountry(answer.countryKey.view());
  if (country.countryName.view().empty()) return std::nullopt;
  DxTarget target;
  target.call = UpperTrimmed(text);
  target.entity = std::string(country.countryName.view());
  target.primaryPrefix = std::string(answer.countryKey.view());
  target.cqZone = ZoneNumber(country.cqZone.view());
  target.position =
      GeoPoint{TextToReal(country.latitudeText.view()), TextToReal(country.longitudeText.view())};
  target.sunPlace.source = PlaceSource::kEntity;
  target.sunPlace.point = target.position;
  target.zone = ZoneAt(target.position);
  return target;
}

std::optional<DxTarget> DxTargetFinder::FromTypedText(std::string_view text,
                                                      const QueryResult& answer) const {
  if (resolver_ != nullptr) {
    const CallAnswer call = resolver_->Resolve(text);
    // Answers of rule kInvalid or kNone fall back to the main window's own answer.
    if (call.rule != CallRule::kInvalid && call.rule != CallRule::kNone) {
      return FromAnswer(call, {});
    }
  }
  return FromMainAnswer(text, answer);
}

std::optional<DxTarget> DxTargetFinder::FromStation(std::string_view call, std::string_view locator,
                                                    const GeoPoint& home) const {
  // Order: the resolver's answer first. Without a resolver, the main window's query is run for the
  // call from `home`. Failing both, the locator alone places it.
  const StationPlace byLocator = PlaceByLocator(locator);
  if (resolver_ != nullptr) {
    if (std::optional<DxTarget> target = FromAnswer(resolver_->Resolve(call), locator))
      return target;
  } else if (std::optional<DxTarget> target =
                 FromMainAnswer(call, ComputeQueryResult(UpperTrimmed(call), home))) {
    // A locator fine enough to place the station overrides the country row's position, and the
    // zone follows the new place.
    if (byLocator.placed()) {
      target->position = byLocator.point;
      target->locator = byLocator.locator;
      target->sunPlace = byLocator;
      target->zone = ZoneAt(target->position);
    }
    return target;
  }
  // A resolver that found no entity also ends here, so the locator is the last chance.
  if (!byLocator.placed()) return std::nullopt;
  // No entity, but the station's own square: the map points there.
  DxTarget target;
  target.call = UpperTrimmed(call);
  target.position = byLocator.point;
  target.locator = byLocator.locator;
  target.sunPlace = byLocator;
  target.zone = ZoneAt(target.position);
  return target;
}

}  // namespace bazvik
