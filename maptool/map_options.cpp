// SPDX-License-Identifier: MIT
// Reading bazvik-map's options: each at most once, values after the option as the next argument
// or after '='.
#include "maptool/map_options.h"

#include <charconv>
#include <set>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "core/solar_position.h"
#include "core/utc_instant.h"

namespace bazvik {

// main prints this for --help. Its option names are the ones ReadMapOptions accepts, and its exit
// statuses are the ones the map tool returns.
const std::string_view kMapUsage =
    "Usage: bazvik-map --out FILE.{png,svg,pdf} [--size PIXELS] [--home LAT,LON|LOCATOR]\n"
    "                  [--target CALL|LOCATOR|LAT,LON] [--cty FILE] [--at YYYY-MM-DDTHH:MMZ]\n"
    "                  [--km] [--no-night]\n"
    "Draws the azimuthal map centred on the home station into a PNG, SVG or PDF file.\n"
    "\n"
    "  --out FILE        the picture to write; its ending chooses the format\n"
    "  --size PIXELS     its side, 64 to 10000 (default 800; points for SVG and PDF)\n"
    "  --home POSITION   the centre: LAT,LON (longitude positive WEST) or a locator\n"
    "                    (default: the saved home location)\n"
    "  --target TARGET   a callsign or prefix (by cty.dat), a locator of 4 or more\n"
    "                    characters, or LAT,LON; marked with its short and long path\n"
    "  --cty FILE        the cty.dat for a callsign target (default: the data folder's)\n"
    "  --at INSTANT      the UTC instant of the night and grey line (default: now)\n"
    "  --km              distance rings every 2500 km (default: every 2000 miles)\n"
    "  --no-night        no night or grey line\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 written, 64 bad command line, 65 unknown target, 2 no readable cty.dat,\n"
    "73 the file cannot be written (nothing is left half written).\n";

namespace {

// Every command-line refusal carries kExitUsage. main answers that status with an extra "try
// --help" line.
Error Usage(std::string reason) {
  return Error{std::move(reason), 0, 0, kExitUsage};
}

// Accepts only plain unsigned decimal text that fills the whole string: "800" gives 800, while
// "-5", "+800", "80x", "" and values too large for int give nullopt. The sign check is needed
// because from_chars accepts a leading '-' for int.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Reuses the shared UTC parser, naming the option "--at", and turns whatever status that parser's
// error carries into the usage status. A malformed instant is therefore a command-line error (64).
Result<std::chrono::sys_seconds> ReadMapInstant(std::string_view text) {
  Result<std::chrono::sys_seconds> instant = ReadUtcInstant("--at", text);
  if (!instant) return Usage(instant.error().message);
  return instant;
}

Result<MapOptions> ReadMapOptions(const std::vector<std::string_view>& arguments) {
  MapOptions options;
  // Holds option names with any "=value" removed, so "--size 800" followed by "--size=900" counts
  // as a repeat. std::less<> lets string_view names be looked up without building a string.
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    std::optional<std::string_view> value;
    // Only "--" arguments are split, and only at the first '=': "--out=a=b.png" gives the value
    // "a=b.png". "-x=1" stays whole and is refused as an unknown option.
    if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != name.npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const bool valued = name == "--out" || name == "--size" || name == "--home" ||
                        name == "--target" || name == "--cty" || name == "--at";
    const bool flag =
        name == "--km" || name == "--no-night" || name == "--help" || name == "--version";
    if (!valued && !flag) {
      if (!name.starts_with("-")) return Usage("unexpected argument '" + std::string(name) + "'");
      return Usage("unknown option " + std::string(name));
    }
    // The repeat check comes before any value is read, so a second "--out" is refused even if its
    // value is missing.
    if (!seen.insert(std::string(name)).second) {
      return Usage(std::string(name) + " given twice");
    }
    if (flag) {
      // "--km=" counts as having a value, although an empty one, and is refused.
      if (value) return Usage(std::string(name) + " takes no value");
      if (name == "--km") options.kilometres = true;
      if (name == "--no-night") options.night = false;
      if (name == "--help") options.help = true;
      if (name == "--version") options.version = true;
      continue;
    }
    // The next argument is taken as the value whatever it looks like: "--out --km" makes the
    // output file "--km".
    if (!value) {
      if (i + 1 >= arguments.size()) return Usage(std::string(name) + " needs a value");
      value = arguments[++i];
    }
    if (name == "--out") {
      options.out = std::string(*value);
    } else if (name == "--size") {
      const std::optional<int> size = Digits(*value);
      if (!size || *size < kMinMapSize || *size > kMaxMapSize) {
        return Usage("--size: '" + std::string(*value) + "' is not a whole number from " +
                     std::to_string(kMinMapSize) + " to " + std::to_string(kMaxMapSize));
      }
      options.size = *size;
    } else if (name == "--home") {
      const Result<HomeLocation> home = ParseHomeLocation(*value);
      if (!home) return Usage("--home: " + home.error().message);
      options.home = *home;
    } else if (name == "--target") {
      // An empty target string means "no target" in MapOptions, so "--target=" must be refused
      // here rather than silently ignored.
      if (value->empty()) return Usage("--target: empty");
      options.target = std::string(*value);
    } else if (name == "--cty") {
      options.ctyFile = std::string(*value);
    } else if (name == "--at") {
      Result<std::chrono::sys_seconds> at = ReadMapInstant(*value);
      // ReadMapInstant already gave this error the usage status.
      if (!at) return at.error();
      options.at = *at;
    }
  }
  // Help and version skip the --out requirement, so "--help" alone succeeds. A bad option earlier
  // on the line has still been refused first, because the loop returns at once.
  if (options.help || options.version) return options;
  if (options.out.empty()) return Usage("--out FILE is needed");
  // The format comes from the ending of --out alone, for example "map.svg" gives SVG.
  const std::optional<MapFormat> format = MapFormatOfName(options.out);
  if (!format) return Usage("--out: '" + options.out + "' does not end in .png, .svg or .pdf");
  options.format = *format;
  return options;
}

}  // namespace bazvik
