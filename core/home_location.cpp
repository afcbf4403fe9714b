// SPDX-License-Identifier: MIT
// Moving the home location between memory and the settings file.
#include "core/home_location.h"

#include <string>

#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "core/private_profile.h"

namespace bazvik {

namespace {

double LoadCoordinate(std::string_view key, std::string_view defaultText) {
  std::string stored = GetPrivateProfileString(kSettingsSection, key, defaultText,
                                               kSettingsValueRoom, kSettingsFileName);
  ParsedReal parsed = ParseReal(stored);
  return parsed.errorPosition == 0 ? parsed.value : TextToReal(defaultText);
}

bool SaveCoordinate(std::string_view key, double value) {
  return WritePrivateProfileString(kSettingsSection, key, HomeCoordinateText(value),
                                   kSettingsFileName);
}

}  // namespace

std::string HomeCoordinateText(double degrees) {
  return RealToText(degrees, kCoordinateTextMinWidth, kCoordinateTextDecimals);
}

GeoPoint HomeAsDisplayed(const HomeLocation& home) {
  return {TextToReal(HomeCoordinateText(home.latitude)),
          TextToReal(HomeCoordinateText(home.longitude))};
}

HomeLocation DefaultHomeLocation() {
  return {TextToReal(kDefaultLatitudeText), TextToReal(kDefaultLongitudeText)};
}

void LoadHomeLocation(HomeLocation& home) {
  home.latitude = LoadCoordinate(kLatitudeKey, kDefaultLatitudeText);
  home.longitude = LoadCoordinate(kLongitudeKey, kDefaultLongitudeText);
}

bool SaveHomeLocation(const HomeLocation& home) {
  if (!SaveCoordinate(kLatitudeKey, home.latitude)) return false;
  return SaveCoordinate(kLongitudeKey, home.longitude);
}

std::optional<HomeLocation> ParseHomeLocation(std::string_view text) {
  if (LooksLikeLocator(text)) {
    const std::optional<GeoPoint> centre = LocatorCentre(text);
    if (!centre) return std::nullopt;
    return *centre;
  }
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const ParsedReal latitude = ParseReal(text.substr(0, comma));
  const ParsedReal longitude = ParseReal(text.substr(comma + 1));
  if (latitude.errorPosition != 0 || longitude.errorPosition != 0) return std::nullopt;
  return HomeLocation{latitude.value, longitude.value};
}

std::string HomeLocationProblem(std::string_view text) {
  if (LooksLikeLocator(text)) return LocatorProblem(text);
  return "'" + std::string(text) +
         "' is not a position: give LAT,LON in decimal degrees (latitude positive north, "
         "longitude positive WEST), such as 51.5,0.1, or a locator such as JO62qm";
}

}  // namespace bazvik
