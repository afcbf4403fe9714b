// SPDX-License-Identifier: MIT
// Resolving the target through the cty.dat library, as bazvik-cli call does.
#include "maptool/map_target.h"

#include <filesystem>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "core/maidenhead_locator.h"
#include "core/target_text.h"
#include "cty/call_resolver.h"
#include "cty/cty_file.h"
#include "cty/station_place.h"
#include "datafolder/cty_loading.h"
#include "maptool/map_options.h"

namespace bazvik {

namespace {

// kExitDataError is status 65 in the usage text: a place that is not on the Earth, or a call that
// no entity takes.
Error Unknown(std::string message) {
  return Error{std::move(message), 0, 0, kExitDataError};
}

}  // namespace

Result<MapTarget> ResolveMapTarget(std::string_view text,
                                   const std::optional<std::string>& ctyFile) {
  const TargetForm form = FormOfTarget(text);
  // Uses the same parser as --home. The latitude is also checked here, so a position outside -90
  // to 90 is refused as no place.
  if (form == TargetForm::kPosition) {
    const Result<GeoPoint> position = ParseHomeLocation(text);
    if (!position || position->latitude < -90 || position->latitude > 90) {
      return Unknown("--target: '" + std::string(text) + "' is no place on the Earth");
    }
    return MapTarget{*position, std::string(text)};
  }
  if (form == TargetForm::kLocator) {
    const std::optional<GeoPoint> centre = LocatorCentre(text);
    if (!centre) return Unknown("--target: " + LocatorProblem(text));
    return MapTarget{*centre, std::string(text)};
  }

  namespace fs = std::filesystem;
  // cty.dat is read only for the callsign form, so positions and locators work without one. If no
  // --cty is given, FindAndReadCty searches its default places.
  Result<LoadedCty> loaded =
      FindAndReadCty(ctyFile ? std::optional<fs::path>(*ctyFile) : std::nullopt);
  if (!loaded) {
    // Finding no cty.dat gets its own message that points to --cty. Both this case and a read
    // failure exit with kExitLoadFailed.
    if (FoundNoCty(loaded.error())) {
      return Error{"no cty.dat found for the call (give one with --cty)", 0, 0, kExitLoadFailed};
    }
    return Error{loaded.error().message, 0, 0, kExitLoadFailed};
  }
  const CallResolver resolver(std::move(loaded->content));
  const CallAnswer answer = resolver.Resolve(text);
  // A null entity means the resolver placed the call nowhere. Its RuleText is added to the message
  // to explain why.
  if (answer.entity == nullptr) {
    return Unknown("--target: '" + std::string(text) + "' is no known call (" + answer.RuleText() +
                   ")");
  }
  // The label joins the resolved call with its entity's name in parentheses, for the title.
  return MapTarget{PlaceStation(answer, {}).point, answer.call + " (" + answer.entity->name + ")"};
}

}  // namespace bazvik
