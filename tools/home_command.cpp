// SPDX-License-Identifier: MIT
// bazvik-cli home [LOCATOR | LAT LON | LAT,LON]
//
// Without arguments, prints the home location as the window loads it from the settings file,
// "LAT<TAB>LON<TAB>LOCATOR". With a position, stores it through the same SaveHomeLocation the
// home location dialog uses (section Bazvik, keys OwnLatitude and OwnLongitude, 3 decimals), then
// prints what the settings file now holds, read back as the window would read it.
#include "tools/home_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "core/private_profile.h"
#include "core/result.h"
#include "core/user_folders.h"
#include "tools/command.h"
#include "tools/error_line.h"
#include "tools/home_option.h"

namespace bazvik {

namespace {

constexpr std::string_view kHelp =
    "Usage: bazvik-cli home\n"
    "       bazvik-cli home LOCATOR\n"
    "       bazvik-cli home LAT LON\n"
    "\n"
    "Without arguments, prints the home location that the Bazvik window uses, from its\n"
    "settings file: \"<latitude><TAB><longitude><TAB><locator>\", the locator with 6\n"
    "characters (empty for a latitude beyond 90 degrees).\n"
    "\n"
    "With a Maidenhead locator (2 to 10 characters, such as FN31 or JO62qm) or with two\n"
    "numbers, saves that home location exactly as the window's home location dialog\n"
    "does, with 3 decimals, and prints it as above. A locator stands for the centre of\n"
    "its square. LAT,LON in one word is read too.\n"
    "\n"
    "Coordinates are decimal degrees: latitude positive NORTH, negative south; longitude\n"
    "positive WEST, negative EAST. Negative numbers such as -151.2 are coordinates, not\n"
    "options. As in the dialog, no range is checked.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Every word is read whole: one that is neither a number nor a locator is refused.\n"
    "A settings file that exists but cannot be read is reported, and the default used.\n"
    "\n"
    "Exit status: 0 done, 64 bad command line (such as a word that is neither a number nor\n"
    "a locator, named in the message), 74 the settings file or the output could not be\n"
    "written.\n"
    "\n"
    "Examples:\n"
    "  bazvik-cli home FN31pr\n"
    "  41.729\t72.708\tFN31pr\n"
    "  bazvik-cli home -33.9 -151.2\n"
    "  -33.900\t-151.200\tQF56oc\n";

// A coordinate as the settings file holds it, without the blank that pads it to width 6.
std::string CoordinateText(double value) {
  std::string text = HomeCoordinateText(value);
  return text.erase(0, text.find_first_not_of(' '));
}

int PrintHome() {
  const HomeLocation home = SavedHome(kHomeName);
  const std::string line =
      CoordinateText(home.latitude) + "\t" + CoordinateText(home.longitude) + "\t" +
      PositionToLocator(home.latitude, home.longitude, kStationLocatorLength) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  return kExitOk;
}

// The position of one word, or of two number words (read by ParseReal: all of each text); or
// why the words are none.
Result<HomeLocation> ReadPosition(const std::vector<std::string_view>& words) {
  if (words.size() == 1) {
    return ParseHomeLocation(words[0]);
  }
  const ParsedReal latitude = ParseReal(words[0]);
  const ParsedReal longitude = ParseReal(words[1]);
  for (std::size_t i = 0; i < 2; ++i) {
    if ((i == 0 ? latitude : longitude).errorPosition != 0) {
      return Error{"'" + std::string(words[i]) + "' is not a number: give LAT LON in decimal " +
                   "degrees, such as 51.5 0.1, or a locator such as JO62qm"};
    }
  }
  return HomeLocation{latitude.value, longitude.value};
}

int RunHome(const ParsedCommandLine& line) {
  const std::vector<std::string_view>& words = line.operands;
  if (words.empty()) return PrintHome();
  const Result<HomeLocation> position = ReadPosition(words);
  if (!position) return UsageError(kHomeName, position.error().message);

  // What the dialog's OK does: the new values into a HomeLocation, then SaveHomeLocation.
  const HomeLocation home{position->latitude, position->longitude};
  const std::string settings = PrivateProfilePath(kSettingsFileName);
  if (settings.empty()) {
    CommandError(kHomeName, "cannot save the home location: " + std::string(kNoConfigHomeText));
    return kExitIoFailed;
  }
  if (!SaveHomeLocation(home)) {
    CommandError(kHomeName, "cannot save the home location in the settings file '" + settings +
                                "' (it or its folder cannot be written)");
    return kExitIoFailed;
  }
  return PrintHome();
}

}  // namespace

const Command kHomeCommand{
    {kHomeName,
     kHomeSummary,
     kHelp,
     {},
     {.most = 2, .wanted = "needs LOCATOR, or LAT LON", .negativeNumbers = true}},
    RunHome};

}  // namespace bazvik
