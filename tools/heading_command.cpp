// SPDX-License-Identifier: MIT
// bazvik-cli heading HOME TARGET, where each end is two numbers (LAT LON) or one word (a
// Maidenhead locator, or LAT,LON).
//
// Numbers given as two words are read whole by the number rules the window reads coordinate texts
// with, so the answer is the one the window would give for a country at LAT, LON; a word that is
// not a number is refused, never taken for 0. A one-word end must be a locator or LAT,LON.
#include "tools/heading_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/great_circle.h"
#include "core/home_location.h"
#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "core/prefix_query.h"
#include "core/result.h"
#include "tools/command.h"
#include "tools/error_line.h"

namespace bazvik {

namespace {

// Words on the command line: two ends of two words each, of one word each, or one of each.
constexpr std::size_t kTwoPairs = 4;
constexpr std::size_t kPairAndWord = 3;
constexpr std::size_t kTwoWords = 2;

constexpr OperandRule kWords{
    .fewest = kTwoWords,
    .most = kTwoPairs,
    .wanted = "needs a home and a target, such as HOME_LAT HOME_LON LAT LON or FN31pr JO62qm",
    .negativeNumbers = true,
};

constexpr std::string_view kHelp =
    "Usage: bazvik-cli heading HOME_LAT HOME_LON LAT LON\n"
    "       bazvik-cli heading HOME TARGET\n"
    "\n"
    "Prints the great-circle beam heading and distance from the home station to the\n"
    "target, computed as the Bazvik window computes them for a country:\n"
    "\"<heading> degrees<TAB><distance> miles\".\n"
    "\n"
    "Each end is either two numbers, LAT LON, or one word: a Maidenhead locator\n"
    "(2 to 10 characters, such as FN31 or JO62qm, standing for the centre of its square)\n"
    "or LAT,LON. The ends may differ: HOME_LAT HOME_LON TARGET or HOME LAT LON.\n"
    "\n"
    "Coordinates are decimal degrees: latitude positive NORTH, negative south; longitude\n"
    "positive WEST, negative EAST. Every word is read whole: one that is neither a number\n"
    "nor a locator is refused. Negative numbers such as -151.2 are coordinates, not options.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 64 bad command line (such as a word that is neither a number nor a\n"
    "locator, named in the message), 74 the output could not be written.\n"
    "\n"
    "Examples: from 34.517 N 118.017 W to Sydney, 33.9 S 151.2 E, and from the\n"
    "locator FN31pr to the locator JO62qm:\n"
    "  bazvik-cli heading 34.517 118.017 -33.9 -151.2\n"
    "  241 degrees\t7525 miles\n"
    "  bazvik-cli heading FN31pr JO62qm\n"
    "  47 degrees\t3866 miles\n";

std::string NotANumber(std::string_view word) {
  return "'" + std::string(word) +
         "' is not a number: give LAT LON in decimal degrees, such as 51.5 0.1, or one word, " +
         "a locator such as JO62qm or LAT,LON";
}

// One end: two numbers, each read whole, or one word that must be a position; or why the first
// word refused is none.
Result<HomeLocation> ReadEnd(const std::vector<std::string_view>& words) {
  if (words.size() == 2) {
    double values[2] = {};
    for (std::size_t i = 0; i < 2; ++i) {
      const ParsedReal number = ParseReal(words[i]);
      if (number.errorPosition != 0) return Error{NotANumber(words[i])};
      values[i] = number.value;
    }
    return HomeLocation{values[0], values[1]};
  }
  return ParseHomeLocation(words[0]);
}

int RunHeading(const ParsedCommandLine& commandLine) {
  const std::vector<std::string_view>& coordinates = commandLine.operands;
  // Which words make the home end and which the target end.
  std::vector<std::string_view> home;
  std::vector<std::string_view> target;
  if (coordinates.size() == kTwoPairs) {
    home = {coordinates[0], coordinates[1]};
    target = {coordinates[2], coordinates[3]};
  } else if (coordinates.size() == kPairAndWord) {
    const bool homeIsWord =
        LooksLikeLocator(coordinates[0]) || coordinates[0].find(',') != std::string_view::npos;
    home = homeIsWord ? std::vector{coordinates[0]} : std::vector{coordinates[0], coordinates[1]};
    target = homeIsWord ? std::vector{coordinates[1], coordinates[2]} : std::vector{coordinates[2]};
  } else {
    home = {coordinates[0]};
    target = {coordinates[1]};
  }
  const Result<HomeLocation> from = ReadEnd(home);
  if (!from) return UsageError(kHeadingName, from.error().message);
  const Result<HomeLocation> to = ReadEnd(target);
  if (!to) return UsageError(kHeadingName, to.error().message);

  const HeadingAndDistanceResult result = HeadingAndDistance(*from, *to);
  const std::string line = LongToText(result.heading) + std::string(kHeadingUnit) + "\t" +
                           LongToText(result.distance) + std::string(kDistanceUnit) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  return kExitOk;
}

}  // namespace

const Command kHeadingCommand{{kHeadingName, kHeadingSummary, kHelp, {}, kWords}, RunHeading};

}  // namespace bazvik
