// SPDX-License-Identifier: MIT
// bazvik-cli turn [--rotator HOST:PORT] [--long-path] [--cty FILE] TARGET
// bazvik-cli turn [--rotator HOST:PORT] --stop
//
// TARGET is a heading in degrees, a locator of 4 to 10 characters, or a callsign or prefix. A
// locator is turned to along the great circle from the saved home location; a callsign or prefix
// is resolved over cty.dat as bazvik-cli call resolves it, and turned to along call's short path.
#include "tools/turn_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/great_circle.h"
#include "core/home_location.h"
#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "core/target_text.h"
#include "cty/call_resolver.h"
#include "station/beam_heading.h"
#include "station/rotator_address.h"
#include "station/rotctld_client.h"
#include "tools/command.h"
#include "tools/cty_loading.h"
#include "tools/error_line.h"
#include "tools/home_option.h"

namespace bazvik {

namespace {

constexpr std::string_view kHelp =
    "Usage: bazvik-cli turn [--rotator HOST:PORT] [--long-path] [--cty FILE] TARGET\n"
    "       bazvik-cli turn [--rotator HOST:PORT] --stop\n"
    "\n"
    "Turns the antenna rotator through Hamlib's rotator daemon rotctld and prints\n"
    "\"Turning to <azimuth> degrees\" once rotctld has accepted the turn. TARGET is\n"
    "  - a heading in degrees, 0 to 360, such as 34 or 123.5;\n"
    "  - a Maidenhead locator of 4 to 10 characters, such as JO62 or JO62qm: the beam\n"
    "    heading from the saved home location (see bazvik-cli home) to its centre;\n"
    "  - a callsign or prefix, such as DL1ABC, KH6/W1AW or VK: resolved over cty.dat by\n"
    "    the rules of bazvik-cli call, and the short-path heading that call prints for it\n"
    "    from the saved home location.\n"
    "A word of two letters is a prefix, not a locator.\n"
    "\n"
    "Options:\n"
    "  --rotator HOST:PORT  where rotctld listens (default: the address saved in the\n"
    "                       settings file, section Rotator, key Address; without one\n"
    "                       localhost:4533, rotctld's default)\n"
    "  --long-path          turn the other way round, 180 degrees from the heading\n"
    "  --cty FILE           read this cty.dat (default: the newest edition of\n"
    "                       $XDG_DATA_HOME/bazvik/cty.dat, the installed share folder's\n"
    "                       cty.dat and /usr/share/hamradio-files/cty.dat)\n"
    "  --stop               stop the rotator\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "rotctld is asked to turn with \"P <azimuth> 0\" and to stop with \"S\"; it has 5\n"
    "seconds to answer.\n"
    "\n"
    "Exit status: 0 rotctld accepted, 2 the cty file could not be read, 64 bad command\n"
    "line, 65 malformed cty file or no entity for the callsign or prefix,\n"
    "69 rotctld could not be reached, did not answer in time or refused (the message\n"
    "names the address, the reason, and Hamlib's error name for an RPRT error),\n"
    "74 the output could not be written.\n"
    "\n"
    "Examples:\n"
    "  bazvik-cli turn 34\n"
    "  Turning to 34 degrees\n"
    "  bazvik-cli turn --rotator shack-pi:4533 --long-path JO62qm\n";

struct TurnOptions {
  std::optional<std::string> rotator;
  std::optional<std::string> ctyFile;
  bool longPath = false;
  bool stop = false;
  std::optional<std::string_view> target;
};

constexpr OptionRule kOptions[] = {
    {"--rotator", OptionKind::kValued},
    {"--long-path", OptionKind::kFlag},
    {"--cty", OptionKind::kValued},
    {"--stop", OptionKind::kFlag},
};

// The options and the target of a command line that the grammar has read.
Result<TurnOptions> ReadOptions(const ParsedCommandLine& line) {
  const auto refuse = [](std::string reason) { return Error{std::move(reason), 0, 0, kExitUsage}; };
  TurnOptions options;
  for (const GivenOption& option : line.options) {
    if (option.name == "--long-path") {
      options.longPath = true;
    } else if (option.name == "--stop") {
      options.stop = true;
    } else if (option.name == "--cty") {
      options.ctyFile = std::string(option.value);
    } else {
      if (const Result<RotatorAddress> address = ParseRotatorAddress(option.value); !address) {
        return refuse("'" + std::string(option.value) +
                      "' is not a rotator address: " + address.error().message);
      }
      options.rotator = std::string(option.value);
    }
  }
  if (!line.operands.empty()) options.target = line.operands[0];
  if (options.stop && (options.target || options.longPath)) {
    return refuse("--stop takes no TARGET and no --long-path");
  }
  if (!options.stop && !options.target) return refuse("needs a TARGET, or --stop");
  return options;
}

// The saved home location as every answer computes with it, as call does.
GeoPoint DisplayedHome() {
  return HomeAsDisplayed(SavedHome(kTurnName));
}

// The heading to a callsign or prefix, as call works it out over cty.dat; or, said on standard
// error, the failure with the exit status that ends the command.
Result<double> HeadingOfCallsign(std::string_view callsign, const TurnOptions& options) {
  std::optional<CallResolver> resolver;
  if (Result<void> loaded = LoadCty(kTurnName, options.ctyFile, resolver); !loaded) {
    return loaded.error();
  }
  const CallAnswer answer = resolver->Resolve(callsign, false);
  if (answer.entity == nullptr) {
    const std::string message =
        "no entity for '" + std::string(callsign) + "' in cty.dat (" + answer.RuleText() + ")";
    CommandError(kTurnName, message);
    return Error{message, 0, 0, kExitDataError};
  }
  const HeadingAndDistanceResult result = HeadingAndDistance(
      DisplayedHome(), {TextToReal(answer.latitude()), TextToReal(answer.longitude())});
  return static_cast<double>(result.heading);
}

// The heading to the target before any long path, or (said) the failure that ends the command.
Result<double> HeadingOfTarget(std::string_view target, const TurnOptions& options) {
  // A number is a heading; callsigns that begin with a digit (4X4AB) are no numbers.
  if (const ParsedReal heading = ParseReal(target); heading.errorPosition == 0) {
    if (heading.value < 0 || heading.value > kLargestAzimuth) {
      const std::string message =
          "'" + std::string(target) + "' is not a heading: give 0 to 360 degrees";
      UsageError(kTurnName, message);
      return Error{message, 0, 0, kExitUsage};
    }
    return heading.value;
  }
  if (FormOfTarget(target) == TargetForm::kLocator) {
    std::optional<GeoPoint> centre = LocatorCentre(target);
    if (!centre) {
      const std::string message = LocatorProblem(target);
      UsageError(kTurnName, message);
      return Error{message, 0, 0, kExitUsage};
    }
    const HeadingAndDistanceResult result = HeadingAndDistance(DisplayedHome(), *centre);
    return static_cast<double>(result.heading);
  }
  return HeadingOfCallsign(target, options);
}

int Report(const RotctldClient& client, const Result<void>& reply, std::string_view doing,
           const std::string& success) {
  if (!reply) {
    CommandError(kTurnName, "cannot " + std::string(doing) + " the rotator at " + client.address() +
                                ": " + reply.error().message);
    return kExitUnavailable;
  }
  std::fputs(success.c_str(), stdout);
  return kExitOk;
}

int RunTurn(const ParsedCommandLine& line) {
  const Result<TurnOptions> read = ReadOptions(line);
  if (!read) return UsageError(kTurnName, read.error().message);
  const TurnOptions& options = *read;
  const RotctldClient client(options.rotator ? *options.rotator : LoadRotatorAddress());
  if (options.stop) return Report(client, client.Stop(), "stop", "Stopping the rotator\n");

  const Result<double> heading = HeadingOfTarget(*options.target, options);
  if (!heading) return heading.error().status;
  const double azimuth = options.longPath ? LongPathHeading(*heading) : *heading;
  return Report(client, client.Turn(azimuth), "turn",
                "Turning to " + AzimuthText(azimuth) + " degrees\n");
}

}  // namespace

const Command kTurnCommand{{kTurnName,
                            kTurnSummary,
                            kHelp,
                            kOptions,
                            {.most = 1, .wanted = "takes one TARGET", .negativeNumbers = true}},
                           RunTurn};

}  // namespace bazvik
