// bazvik-cli heading HOME_LAT HOME_LON LAT LON
//
// The four texts are read exactly as the window reads coordinate texts (a text that is not a
// number counts as 0), so the answer is the one the window would give for a country at LAT, LON.
#include "tools/heading_command.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/great_circle.h"
#include "core/prefix_query.h"
#include "tools/cli_version.h"
#include "tools/command.h"

namespace {

constexpr std::size_t kCoordinateCount = 4;

constexpr const char* kHelp =
    "Usage: bazvik-cli heading HOME_LAT HOME_LON LAT LON\n"
    "\n"
    "Prints the great-circle beam heading and distance from the home station at\n"
    "HOME_LAT, HOME_LON to the position LAT, LON, computed as the Bazvik window computes\n"
    "them for a country: \"<heading> degrees<TAB><distance> miles\".\n"
    "\n"
    "Coordinates are decimal degrees: latitude positive NORTH, negative south; longitude\n"
    "positive WEST, negative EAST. A text that is not a number counts as 0, as in the\n"
    "window. Negative numbers such as -151.2 are coordinates, not options.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Example: from 34.517 N 118.017 W to Sydney, 33.9 S 151.2 E:\n"
    "  bazvik-cli heading 34.517 118.017 -33.9 -151.2\n"
    "  241 degrees\t7525 miles\n";

int UsageError(const std::string& reason) {
  std::fprintf(stderr, "bazvik-cli heading: %s (try --help)\n", reason.c_str());
  return kExitUsage;
}

// An option begins with "-" and a letter, or with "--"; "-151.2", "-.5" and "-" are coordinates.
bool LooksLikeOption(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' &&
         (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])) != 0);
}

}  // namespace

int RunHeading(std::span<const std::string_view> args) {
  std::vector<std::string_view> coordinates;
  bool optionsEnded = false;
  for (std::string_view arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      std::fputs(kHelp, stdout);
      return kExitOk;
    } else if (!optionsEnded && arg == "--version") {
      std::printf("%.*s\n", static_cast<int>(kCliVersion.size()), kCliVersion.data());
      return kExitOk;
    } else if (!optionsEnded && LooksLikeOption(arg)) {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      coordinates.push_back(arg);
    }
  }
  if (coordinates.size() != kCoordinateCount) {
    return UsageError("needs four coordinates, HOME_LAT HOME_LON LAT LON; got " +
                      std::to_string(coordinates.size()));
  }
  const HeadingAndDistanceTexts texts =
      HeadingAndDistanceText(coordinates[0], coordinates[1], coordinates[2], coordinates[3]);
  const std::string line = texts.heading + std::string(kHeadingUnit) + "\t" + texts.distance +
                           std::string(kDistanceUnit) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  return std::fflush(stdout) == 0 ? kExitOk : kExitIoFailed;
}
