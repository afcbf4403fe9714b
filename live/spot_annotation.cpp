// SPDX-License-Identifier: MIT
// Resolution by CallResolver, the place by PlaceStation, paths by ShortAndLongPath and the sun
// by SunStateAt: the pieces Bazvik already has, put together once for every front end.
#include "live/spot_annotation.h"

#include "core/ascii_text.h"
#include "live/decoded_message.h"

namespace bazvik {

// kEntry, kZone and kEntity all name a place cty.dat gave, so they share "entity". kNone falls out
// of the switch to the empty text.
std::string_view SpotAnnotation::PositionText() const {
  switch (position) {
    case DxPosition::kLocator:
      return "locator";
    case DxPosition::kEntry:
    case DxPosition::kZone:
    case DxPosition::kEntity:
      return "entity";
    case DxPosition::kNone:
      break;
  }
  return {};
}

// The home is converted once, here. The resolver is held by reference, so it has to outlive the
// annotator.
SpotAnnotator::SpotAnnotator(const CallResolver& resolver, const HomeLocation& home,
                             DistanceUnit unit)
    : resolver_(resolver), home_(HomeAsDisplayed(home)), unit_(unit) {}

SpotAnnotation SpotAnnotator::Annotate(std::string_view dxCall, std::string_view dxLocator,
                                       std::chrono::sys_seconds now) const {
  SpotAnnotation annotation;
  // The answer is filled before placing, so a station that cannot be placed still returns its
  // cty.dat answer, with position kNone, a default place, no paths and no sun.
  annotation.answer = resolver_.Resolve(dxCall);
  StationPlace place = PlaceStation(annotation.answer, dxLocator);
  if (!place.placed()) return annotation;
  annotation.position = place.source;
  annotation.locator = std::move(place.locator);
  annotation.place = place.point;
  annotation.paths = ShortAndLongPath(home_, annotation.place, unit_);
  // When SunStateAt fails, `sun` stays empty while the place and paths are kept.
  if (const Result<SunState> sun = SunStateAt(annotation.place, now)) annotation.sun = *sun;
  return annotation;
}

SpotAnnotation SpotAnnotator::Annotate(const DxSpot& spot, std::chrono::sys_seconds now) const {
  // An empty locator is passed on purpose: the only locator a spot line carries, spotterLocator,
  // is the spotter's.
  return Annotate(spot.dxCall, {}, now);
}

std::optional<SpotAnnotation> SpotAnnotator::Annotate(const WsjtxDecode& decode,
                                                      std::chrono::sys_seconds now) const {
  const std::optional<DecodedSender> sender = SenderOfDecodedMessage(decode.message);
  if (!sender) return std::nullopt;
  return Annotate(sender->call, sender->locator, now);
}

std::optional<SpotAnnotation> SpotAnnotator::Annotate(const WsjtxStatus& status,
                                                      std::chrono::sys_seconds now) const {
  // The status's DX call is checked before any resolving; the DX grid is then passed as it came.
  if (!IsPlausibleCall(status.dxCall)) return std::nullopt;
  return Annotate(status.dxCall, status.dxGrid, now);
}

}  // namespace bazvik
