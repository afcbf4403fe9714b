// SPDX-License-Identifier: MIT
// A spot or a decode annotated for the operator: the whole-call answer of cty.dat (entity, zones,
// continent), heading and distance both ways from the home station, and the sun at the DX station
// now. bazvik-cli spots writes these; the Spots window shows them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/great_circle.h"
#include "core/home_location.h"
#include "core/sun_text.h"
#include "core/sun_times.h"
#include "cty/call_resolver.h"
#include "cty/station_place.h"
#include "live/dx_spot.h"
#include "live/wsjtx_datagram.h"

namespace bazvik {

// Which position of the DX station the heading, distance and sun were worked out for; the
// live hub and the spots command ask for kNone and kLocator.
using DxPosition = PlaceSource;

struct SpotAnnotation {
  CallAnswer answer;  // cty.dat's whole-call answer for the DX call
  DxPosition position = DxPosition::kNone;
  std::string locator;          // the DX station's own locator, when position is kLocator
  GeoPoint place;               // where the DX station was taken to be (PlaceStation)
  GreatCirclePaths paths;       // from the home as displayed, in `unit`
  std::optional<SunState> sun;  // at `place` at the instant asked for; none for kNone

  // "locator", or "entity" for a place that cty.dat gave; empty for kNone.
  std::string_view PositionText() const;
};

class SpotAnnotator {
 public:
  // `home` is taken as displayed (HomeAsDisplayed), as every heading and distance of Bazvik is.
  SpotAnnotator(const CallResolver& resolver, const HomeLocation& home,
                DistanceUnit unit = DistanceUnit::kMiles);

  // The DX call, placed by PlaceStation from its answer and `dxLocator` (without a time zone),
  // with the sun there at `now`.
  SpotAnnotation Annotate(std::string_view dxCall, std::string_view dxLocator,
                          std::chrono::sys_seconds now) const;

  // A cluster spot: its DX call by its entity. The locator a spot line carries is its spotter's
  // and is never taken for the DX station's.
  SpotAnnotation Annotate(const DxSpot& spot, std::chrono::sys_seconds now) const;

  // A decode: its sender, placed by the locator the message carries. Nothing when the message
  // names no sender (SenderOfDecodedMessage).
  std::optional<SpotAnnotation> Annotate(const WsjtxDecode& decode,
                                         std::chrono::sys_seconds now) const;

  // WSJT-X's status: the DX call being worked, placed by the DX grid. Nothing without a DX call,
  // or for one that cannot be a callsign (IsPlausibleCall): WSJT-X takes whatever is typed.
  std::optional<SpotAnnotation> Annotate(const WsjtxStatus& status,
                                         std::chrono::sys_seconds now) const;

 private:
  const CallResolver& resolver_;
  GeoPoint home_;
  DistanceUnit unit_;
};

}  // namespace bazvik
