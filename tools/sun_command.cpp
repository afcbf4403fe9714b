// SPDX-License-Identifier: MIT
// bazvik-cli sun [--at YYYY-MM-DDTHH:MMZ] [--home LAT,LON|LOCATOR] [--cty FILE] [--json]
//                [TARGET ...]
//
// One line for the home station, then one per target: where it is, its time zone and local time
// at the instant asked for, the sun's times of that local day and the sun's state at the instant.
// A callsign is resolved over cty.dat as bazvik-cli call resolves it, and its zone decided by the
// rules of DxTimeZones (cty/entity_time_zone.h) and its sun worked out at the most specific place
// known (cty/station_place.h); a locator or a position alone gets the nearest zone of all that
// tzdata lists. A target that resolves to nothing is a line with the reason.
#include "tools/sun_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "core/solar_position.h"
#include "core/sun_text.h"
#include "core/sun_times.h"
#include "core/target_text.h"
#include "core/utc_instant.h"
#include "cty/call_resolver.h"
#include "cty/entity_time_zone.h"
#include "cty/station_place.h"
#include "tools/answer_stream.h"
#include "tools/cty_loading.h"
#include "tools/error_line.h"
#include "tools/field_writer.h"
#include "tools/home_option.h"

namespace bazvik {

namespace {

using std::chrono::sys_seconds;

// Characters of a line of standard input that are kept; a longer line is no target.
constexpr std::size_t kLineKept = 255;
// Between a callsign and the locator of its station: W6ABC@CM87.
constexpr char kLocatorMark = '@';
// The target of the first line.
constexpr std::string_view kHomeTarget = "home";
// The form of --at, one instant in UTC to the minute: "2026-06-21T12:00Z".

constexpr std::string_view kHelp =
    "Usage: bazvik-cli sun [--at YYYY-MM-DDTHH:MMZ] [--home LAT,LON|LOCATOR] [--cty FILE] "
    "[--json] [TARGET ...]\n"
    "\n"
    "Prints the local time and the sun at the home station and at each TARGET, one line each,\n"
    "the home station's first, separated by tabs: the target, its entity (callsigns only),\n"
    "latitude and longitude (positive WEST) of the place the sun is worked out for, time\n"
    "zone, local time and UTC offset at the instant, daylight saving (yes or no), sunrise,\n"
    "sunset, civil dawn and civil dusk of that local day as UTC instants (or midnight sun,\n"
    "polar night, no night, no twilight), the sun at the instant (day, grey line or night)\n"
    "and the rule that decided the zone. A target that resolves to nothing leaves the fields\n"
    "between the target and the rule empty, and the rule column says why. Without TARGET,\n"
    "every line of standard input is a target.\n"
    "\n"
    "A TARGET is\n"
    "  - a callsign, such as JA1ABC or LA1ABC/P: resolved over cty.dat by the rules of\n"
    "    bazvik-cli call; its zone is the country's, or the call area's (VK6 Australia/Perth);\n"
    "    the sun is worked out at the most specific place known: the position cty.dat's\n"
    "    entry for the call carries of its own, else the place of the call area's zone\n"
    "    (VK6: Perth), else the centre of the entity;\n"
    "  - a callsign with the locator of its station, such as W6ABC@CM87: the country's zone\n"
    "    nearest the locator, and the sun at the locator's centre (a square or finer; a\n"
    "    field of two letters alone places nothing);\n"
    "  - a Maidenhead locator (4 to 10 characters, such as JO62qm) or LAT,LON: the nearest\n"
    "    zone of all that the tz database lists.\n"
    "A country that cty.dat knows and the tz database does not keeps standard time at\n"
    "cty.dat's UTC offset. Daylight saving comes from the system's tz database.\n"
    "\n"
    "Options:\n"
    "  --at YYYY-MM-DDTHH:MMZ  the instant, in UTC, from 1900 to 2100 (default: now)\n"
    "  --home LAT,LON   home location in decimal degrees, latitude positive north, longitude\n"
    "                   positive WEST, e.g. --home 51.5,0.1 or --home -33.9,-151.2\n"
    "  --home LOCATOR   or the centre of a Maidenhead locator, e.g. --home IO91wm\n"
    "                   (default: the home location saved by the Bazvik window)\n"
    "  --cty FILE       read this cty.dat (default: the newest edition of\n"
    "                   $XDG_DATA_HOME/bazvik/cty.dat, the installed share folder's cty.dat\n"
    "                   and /usr/share/hamradio-files/cty.dat); not read when every TARGET is\n"
    "                   a locator or a position\n"
    "  --json           one JSON object per line with the keys target, entity, latitude,\n"
    "                   longitude, zone, localTime, utcOffset, daylightSaving, sunrise,\n"
    "                   sunset, civilDawn, civilDusk, sun and rule; a target that resolves\n"
    "                   to nothing has the keys target and error\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Exit status: 0 done, 2 the cty file or the tz database could not be read, 64 bad command\n"
    "line (such as an --at that is not YYYY-MM-DDTHH:MMZ or is outside 1900 to 2100),\n"
    "65 malformed cty file, 74 standard input could not be read or the results not written.\n"
    "\n"
    "Example:\n"
    "  bazvik-cli sun --at 2026-06-21T12:00Z --home FN31pr JA1ABC VK6ABC W6ABC@CM87\n";

constexpr OptionRule kOptions[] = {
    {"--at", OptionKind::kValued},
    {"--home", OptionKind::kValued},
    {"--cty", OptionKind::kValued},
    {"--json", OptionKind::kFlag},
};

struct SunOptions {
  std::optional<sys_seconds> at;
  std::optional<HomeLocation> home;
  std::optional<std::string> ctyFile;
  bool json = false;
  std::vector<std::string_view> targets;
};

Error UsageProblem(std::string reason) {
  return Error{std::move(reason), 0, 0, kExitUsage};
}

// "2026-06-21T12:00Z": the instant, refused when it is not of that form, not a real date and
// time, or outside the years the sun's and the tz database's calculations are made for.
Result<sys_seconds> ReadInstant(std::string_view text) {
  Result<sys_seconds> instant = ReadUtcInstant("--at", text);
  if (!instant) return UsageProblem(instant.error().message);
  return instant;
}

// The options of a command line that the grammar has read.
Result<SunOptions> ReadOptions(const ParsedCommandLine& line) {
  SunOptions options;
  for (const GivenOption& option : line.options) {
    if (option.name == "--json") {
      options.json = true;
    } else if (option.name == "--cty") {
      options.ctyFile = std::string(option.value);
    } else if (option.name == "--home") {
      Result<HomeLocation> home = ReadHomeOption(option.value);
      if (!home) return home.error();
      options.home = *home;
    } else {
      Result<sys_seconds> at = ReadInstant(option.value);
      if (!at) return at.error();
      options.at = *at;
    }
  }
  options.targets = line.operands;
  return options;
}

bool NeedsCty(const SunOptions& options) {
  if (options.targets.empty()) return true;  // the lines to come may hold callsigns
  for (const std::string_view target : options.targets) {
    if (FormOfTarget(target) == TargetForm::kCall) return true;
  }
  return false;
}

// One line's answer before it is written.
struct SunAnswer {
  std::string target;
  std::string entity;  // callsigns only
  GeoPoint place;
  DxLocalTime time;
  SunTimes sun;
  SunState state = SunState::kDay;
};

// "+09:00", "-07:00", "+05:45".
std::string OffsetText(std::chrono::seconds offset) {
  const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
  const long long whole = minutes < 0 ? -minutes : minutes;
  char text[48];
  std::snprintf(text, sizeof text, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', whole / 60,
                whole % 60);
  return text;
}

class SunAnswers {
 public:
  SunAnswers(const SunOptions& options, const DxTimeZones& zones, const CallResolver* resolver,
             sys_seconds at, AnswerOutput& output)
      : options_(options),
        zones_(zones),
        resolver_(resolver),
        at_(at),
        output_(output),
        out_(output.text()) {}

  void AnswerHome(const HomeLocation& home) {
    const GeoPoint place{home.latitude, home.longitude};
    Write(std::string(kHomeTarget), Complete(kHomeTarget, {}, place, zones_.ZoneAt(place)));
  }

  void Answer(std::string_view target, bool cut) {
    if (cut) {
      Write(std::string(target), Error{"longer than " + std::to_string(kLineKept) + " characters"});
    } else {
      Write(std::string(target), Resolve(target));
    }
    output_.AnswerDone();
  }

 private:
  Result<SunAnswer> Resolve(std::string_view target) const {
    if (FormOfTarget(target) != TargetForm::kCall) {
      Result<DxZone> zone = zones_.ZoneAt(target);
      if (!zone) return zone.error();
      // The zone's reading of the text succeeded: the same text is a locator or LAT,LON.
      const Result<HomeLocation> position = ParseHomeLocation(target);
      if (!position) return position.error();
      return Complete(target, {}, GeoPoint{position->latitude, position->longitude}, zone);
    }
    const std::size_t mark = target.find(kLocatorMark);
    const std::string_view call = target.substr(0, mark);
    const std::string_view locator =
        mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    if (mark != std::string_view::npos && locator.empty()) {
      return Error{"no locator after '@': give CALL@LOCATOR, such as W6ABC@CM87"};
    }
    if (resolver_ == nullptr) return Error{"no cty.dat read for callsigns"};
    const CallAnswer answer = resolver_->Resolve(call, false);
    Result<DxZone> zone = zones_.ZoneOfCall(answer, locator);
    if (!zone) return zone.error();
    // The sun at the most specific place known (ZoneOfCall has checked the locator).
    const StationPlace place = PlaceStation(answer, locator, &*zone);
    return Complete(target, answer.entity->name, place.point, zone);
  }

  Result<SunAnswer> Complete(std::string_view target, std::string_view entity, GeoPoint place,
                             const Result<DxZone>& zone) const {
    if (!zone) return zone.error();
    SunAnswer answer;
    answer.target = std::string(target);
    answer.entity = std::string(entity);
    answer.place = place;
    Result<DxLocalTime> time = DxTimeZones::LocalTime(*zone, at_);
    if (!time) return time.error();
    answer.time = *time;
    // The sun's times of the local day at the instant, on the zone's clock.
    Result<SunTimes> sun = SunTimesOfLocalDay(place, time->localTime, time->utcOffset);
    if (!sun) return sun.error();
    answer.sun = *sun;
    Result<SunState> state = SunStateAt(place, at_);
    if (!state) return state.error();
    answer.state = *state;
    return answer;
  }

  void Write(const std::string& target, const Result<SunAnswer>& answer) {
    if (options_.json) {
      WriteJson(target, answer);
    } else {
      WriteTsv(target, answer);
    }
  }

  void WriteTsv(const std::string& target, const Result<SunAnswer>& answer) {
    TsvLine line(out_);
    line.Text(target);
    if (!answer) {
      line.Empty(12).Text(answer.error().message).End();
      return;
    }
    const SunAnswer& a = *answer;
    const DxLocalTime& time = a.time;
    line.Text(a.entity)
        .Text(DegreesText(a.place.latitude))
        .Text(DegreesText(a.place.longitude))
        .Text(time.zone.empty() ? time.abbreviation : time.zone)
        .Text(MinuteText(time.localTime, 'T'))
        .Text(OffsetText(time.utcOffset))
        .Text(time.daylightSaving ? "yes" : "no")
        .Text(SunEventText(a.sun.sunrise))
        .Text(SunEventText(a.sun.sunset))
        .Text(SunEventText(a.sun.civilDawn))
        .Text(SunEventText(a.sun.civilDusk))
        .Text(SunStateText(a.state))
        .Text(time.ruleText)
        .End();
  }

  void WriteJson(const std::string& target, const Result<SunAnswer>& answer) {
    JsonLine line(out_);
    line.Text("target", target);
    if (!answer) {
      line.Text("error", answer.error().message).End();
      return;
    }
    const SunAnswer& a = *answer;
    const DxLocalTime& time = a.time;
    if (a.entity.empty()) {
      line.Null("entity");
    } else {
      line.Text("entity", a.entity);
    }
    line.Decimal("latitude", DegreesText(a.place.latitude))
        .Decimal("longitude", DegreesText(a.place.longitude))
        .Text("zone", time.zone.empty() ? time.abbreviation : time.zone)
        .Text("localTime", MinuteText(time.localTime, 'T'))
        .Text("utcOffset", OffsetText(time.utcOffset))
        .Boolean("daylightSaving", time.daylightSaving)
        .Text("sunrise", SunEventText(a.sun.sunrise))
        .Text("sunset", SunEventText(a.sun.sunset))
        .Text("civilDawn", SunEventText(a.sun.civilDawn))
        .Text("civilDusk", SunEventText(a.sun.civilDusk))
        .Text("sun", SunStateText(a.state))
        .Text("rule", time.ruleText)
        .End();
  }

  const SunOptions& options_;
  const DxTimeZones& zones_;
  const CallResolver* resolver_;  // null when no target is a callsign
  sys_seconds at_;
  AnswerOutput& output_;
  std::string& out_;  // the output's text
};

int RunSun(const ParsedCommandLine& line) {
  const Result<SunOptions> read = ReadOptions(line);
  if (!read) return UsageError(kSunName, read.error().message);
  const SunOptions& options = *read;

  const Result<DxTimeZones> zones = DxTimeZones::Load();
  if (!zones) {
    CommandError(kSunName, zones.error().message);
    return kExitLoadFailed;
  }
  std::optional<CallResolver> resolver;
  if (NeedsCty(options)) {
    if (Result<void> loaded = LoadCty(kSunName, options.ctyFile, resolver); !loaded) {
      return loaded.error().status;
    }
  }
  const HomeLocation home = GivenOrSavedHome(kSunName, options.home);
  const sys_seconds at =
      options.at ? *options.at
                 : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());

  AnswerOutput output;
  SunAnswers answers(options, *zones, resolver ? &*resolver : nullptr, at, output);
  answers.AnswerHome(home);
  return AnswerEach(kSunName, options.targets, kLineKept, output,
                    [&answers](std::string_view target, bool cut) { answers.Answer(target, cut); });
}

}  // namespace

const Command kSunCommand{{kSunName, kSunSummary, kHelp, kOptions, {.negativeNumbers = true}},
                          RunSun};

}  // namespace bazvik
