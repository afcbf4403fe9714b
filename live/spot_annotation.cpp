// SPDX-License-Identifier: MIT
// Resolution by CallResolver, position from the DX station's locator or the answer's
// coordinates, paths by ShortAndLongPath and the sun by SunStateAt: the pieces Bazvik already
// has, put together once for every front end.
#include "live/spot_annotation.h"

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "live/decoded_message.h"

namespace bazvik {

namespace {

constexpr std::size_t kShortestDxLocator = 4;  // characters: a square, 2 by 1 degrees

}  // namespace

std::string_view SpotAnnotation::PositionText() const {
  switch (position) {
    case DxPosition::kEntity:
      return "entity";
    case DxPosition::kLocator:
      return "locator";
    case DxPosition::kNone:
      break;
  }
  return {};
}

std::string_view SunStateText(SunState state) {
  switch (state) {
    case SunState::kDay:
      return "day";
    case SunState::kDawn:
    case SunState::kDusk:
      return "grey line";
    case SunState::kNight:
      break;
  }
  return "night";
}

SpotAnnotator::SpotAnnotator(const CallResolver& resolver, const HomeLocation& home,
                             DistanceUnit unit)
    : resolver_(resolver), home_(HomeAsDisplayed(home)), unit_(unit) {}

SpotAnnotation SpotAnnotator::Annotate(std::string_view dxCall, std::string_view dxLocator,
                                       std::chrono::sys_seconds now) const {
  SpotAnnotation annotation;
  annotation.answer = resolver_.Resolve(dxCall);
  // A field alone (two letters) is 20 by 10 degrees: no better than the entity's centre.
  const std::optional<GeoPoint> centre =
      dxLocator.size() >= kShortestDxLocator ? LocatorCentre(dxLocator) : std::nullopt;
  if (centre) {
    annotation.position = DxPosition::kLocator;
    annotation.locator = std::string(dxLocator);
    annotation.place = *centre;
  } else if (annotation.answer.entity != nullptr) {
    annotation.position = DxPosition::kEntity;
    annotation.place = {TextToReal(annotation.answer.latitude()),
                        TextToReal(annotation.answer.longitude())};
  } else {
    return annotation;
  }
  annotation.paths = ShortAndLongPath(home_, annotation.place, unit_);
  if (const Result<SunState> sun = SunStateAt(annotation.place, now)) annotation.sun = *sun;
  return annotation;
}

SpotAnnotation SpotAnnotator::Annotate(const DxSpot& spot, std::chrono::sys_seconds now) const {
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
  if (!IsPlausibleCall(status.dxCall)) return std::nullopt;
  return Annotate(status.dxCall, status.dxGrid, now);
}

}  // namespace bazvik
