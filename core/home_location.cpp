// SPDX-License-Identifier: MIT
// Moving the home location between memory and the settings file.
#include "core/home_location.h"

#include <string>
#include <vector>

#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "core/private_profile.h"

namespace bazvik {

namespace {

// A stored coordinate as a number; the default when it is not wholly one.
double CoordinateOf(const std::string& stored, std::string_view defaultText) {
  ParsedReal parsed = ParseReal(stored);
  return parsed.errorPosition == 0 ? parsed.value : TextToReal(defaultText);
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
  // One read of the file for both, so that they come from the same save.
  const ProfileRead reads[] = {
      {kLatitudeKey, kDefaultLatitudeText, kSettingsValueRoom},
      {kLongitudeKey, kDefaultLongitudeText, kSettingsValueRoom},
  };
  const std::vector<std::string> stored =
      GetPrivateProfileStrings(kSettingsSection, reads, kSettingsFileName);
  home.latitude = CoordinateOf(stored[0], kDefaultLatitudeText);
  home.longitude = CoordinateOf(stored[1], kDefaultLongitudeText);
}

bool SaveHomeLocation(const HomeLocation& home) {
  const std::string latitude = HomeCoordinateText(home.latitude);
  const std::string longitude = HomeCoordinateText(home.longitude);
  // The latitude first, as the entries were always written; in one replacement of the file.
  return WritePrivateProfileStrings(
      kSettingsSection, {{kLatitudeKey, latitude}, {kLongitudeKey, longitude}}, kSettingsFileName);
}

Result<HomeLocation> ParseHomeLocation(std::string_view text) {
  if (LooksLikeLocator(text)) {
    const std::optional<GeoPoint> centre = LocatorCentre(text);
    if (!centre) return Error{LocatorProblem(text)};
    return *centre;
  }
  const std::size_t comma = text.find(',');
  if (comma != std::string_view::npos) {
    const ParsedReal latitude = ParseReal(text.substr(0, comma));
    const ParsedReal longitude = ParseReal(text.substr(comma + 1));
    if (latitude.errorPosition == 0 && longitude.errorPosition == 0) {
      return HomeLocation{latitude.value, longitude.value};
    }
  }
  return Error{"'" + std::string(text) +
               "' is not a position: give LAT,LON in decimal degrees (latitude positive north, "
               "longitude positive WEST), such as 51.5,0.1, or a locator such as JO62qm"};
}

}  // namespace bazvik
