// SPDX-License-Identifier: MIT
// bazvik-cli sun [--at YYYY-MM-DDTHH:MMZ] [--home LAT,LON|LOCATOR] [--cty FILE] [--json]
//                [TARGET ...]
//
// One line for the home station, then one per target: where it is, its time zone and local time
// at the instant asked for, the sun's times of that local day and the sun's state at the instant.
// A callsign is resolved over cty.dat as bazvik-cli call resolves it, and its zone decided by the
// rules of DxTimeZones (cty/entity_time_zone.h); a locator or a position alone gets the nearest
// zone of all that tzdata lists. A target that resolves to nothing is a line with the reason.
#include "tools/sun_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.h"
#include "core/home_location.h"
#include "core/maidenhead_locator.h"
#include "core/number_text.h"
#include "core/solar_position.h"
#include "core/sun_times.h"
#include "core/utc_instant.h"
#include "cty/call_resolver.h"
#include "cty/entity_time_zone.h"
#include "tools/answer_stream.h"
#include "tools/cty_loading.h"
#include "tools/error_line.h"
#include "tools/home_option.h"
#include "tools/json_text.h"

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
    "latitude and longitude (positive WEST), time zone, local time and UTC offset at the\n"
    "instant, daylight saving (yes or no), sunrise, sunset, civil dawn and civil dusk of that\n"
    "local day as UTC instants (or midnight sun, polar night, no night, no twilight), the sun\n"
    "at the instant (day, grey line or night) and the rule that decided the zone. A target\n"
    "that resolves to nothing leaves the fields between the target and the rule empty, and\n"
    "the rule column says why. Without TARGET, every line of standard input is a target.\n"
    "\n"
    "A TARGET is\n"
    "  - a callsign, such as JA1ABC or LA1ABC/P: resolved over cty.dat by the rules of\n"
    "    bazvik-cli call; its zone is the country's, or the call area's (VK6 Australia/Perth);\n"
    "  - a callsign with the locator of its station, such as W6ABC@CM87: the country's zone\n"
    "    nearest the locator, and the sun at the locator's centre;\n"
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

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A target without a callsign: LAT,LON, or letters, letters, digits, digits (a locator, or
// meant as one and refused). Callsigns have a single digit after their letters, and a word of
// two letters is a prefix.
bool IsPlace(std::string_view target) {
  if (target.find(',') != std::string_view::npos) return true;
  return target.size() >= 4 && !IsDigit(target[0]) && !IsDigit(target[1]) && IsDigit(target[2]) &&
         IsDigit(target[3]);
}

bool NeedsCty(const SunOptions& options) {
  if (options.targets.empty()) return true;  // the lines to come may hold callsigns
  for (const std::string_view target : options.targets) {
    if (!IsPlace(target)) return true;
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

// "2026-06-21T19:25Z": a UTC instant to the nearest minute.
std::string UtcText(sys_seconds instant) {
  const auto minute = std::chrono::round<std::chrono::minutes>(instant);
  const auto day = std::chrono::floor<std::chrono::days>(minute);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{minute - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()));
  return text;
}

// "2026-06-21T21:00": the wall clock of a zone, to the minute it shows.
std::string LocalText(std::chrono::local_seconds time) {
  const auto minute = std::chrono::floor<std::chrono::minutes>(time);
  const auto day = std::chrono::floor<std::chrono::days>(minute);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{minute - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()));
  return text;
}

// "+09:00", "-07:00", "+05:45".
std::string OffsetText(std::chrono::seconds offset) {
  const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
  const long long whole = minutes < 0 ? -minutes : minutes;
  char text[48];
  std::snprintf(text, sizeof text, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', whole / 60,
                whole % 60);
  return text;
}

std::string EventText(const SunEvent& event) {
  switch (event.state) {
    case SunEventState::kAt:
      return UtcText(event.time);
    case SunEventState::kMidnightSun:
      return "midnight sun";
    case SunEventState::kPolarNight:
      return "polar night";
    case SunEventState::kNoNight:
      return "no night";
    case SunEventState::kNoTwilight:
      return "no twilight";
  }
  return {};
}

std::string_view StateText(SunState state) {
  switch (state) {
    case SunState::kDay:
      return "day";
    case SunState::kDawn:
    case SunState::kDusk:
      return "grey line";
    case SunState::kNight:
      return "night";
  }
  return {};
}

// "36.40" in degrees, as the zone rules name positions.
std::string DegreesText(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", degrees);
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
    if (IsPlace(target)) {
      Result<DxZone> zone = zones_.ZoneAt(target);
      if (!zone) return zone.error();
      // The zone's reading of the text succeeded: the same text is a locator or LAT,LON.
      const std::optional<HomeLocation> position = ParseHomeLocation(target);
      if (!position) return Error{HomeLocationProblem(target)};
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
    GeoPoint place{TextToReal(answer.latitude()), TextToReal(answer.longitude())};
    if (!locator.empty()) place = *LocatorCentre(locator);  // ZoneOfCall has read it
    return Complete(target, answer.entity->name, place, zone);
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
    const std::chrono::year_month_day localDate{
        std::chrono::floor<std::chrono::days>(time->localTime)};
    Result<SunTimes> sun = SunTimesOn(
        place, localDate, std::chrono::duration_cast<std::chrono::minutes>(time->utcOffset));
    if (!sun) return sun.error();
    answer.sun = *sun;
    Result<SunState> state = SunStateAt(place, at_);
    if (!state) return state.error();
    answer.state = *state;
    return answer;
  }

  // A text in a TSV column: a control byte of a typed target would break the line.
  void Field(std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      out_ += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
  }

  void Key(std::string_view name) {
    out_ += out_.back() == '{' ? "" : ",";
    AppendJsonString(out_, name);
    out_ += ':';
  }

  void Write(const std::string& target, const Result<SunAnswer>& answer) {
    if (options_.json) {
      WriteJson(target, answer);
    } else {
      WriteTsv(target, answer);
    }
  }

  void WriteTsv(const std::string& target, const Result<SunAnswer>& answer) {
    Field(target);
    out_ += '\t';
    if (!answer) {
      out_.append(12, '\t');
      Field(answer.error().message);
      out_ += '\n';
      return;
    }
    const SunAnswer& a = *answer;
    const DxLocalTime& time = a.time;
    for (const std::string& text :
         {a.entity, DegreesText(a.place.latitude), DegreesText(a.place.longitude),
          time.zone.empty() ? time.abbreviation : time.zone, LocalText(time.localTime),
          OffsetText(time.utcOffset), std::string(time.daylightSaving ? "yes" : "no"),
          EventText(a.sun.sunrise), EventText(a.sun.sunset), EventText(a.sun.civilDawn),
          EventText(a.sun.civilDusk), std::string(StateText(a.state))}) {
      Field(text);
      out_ += '\t';
    }
    Field(time.ruleText);
    out_ += '\n';
  }

  void WriteJson(const std::string& target, const Result<SunAnswer>& answer) {
    out_ += '{';
    Key("target");
    AppendJsonString(out_, target);
    if (!answer) {
      Key("error");
      AppendJsonString(out_, answer.error().message);
      out_ += "}\n";
      return;
    }
    const SunAnswer& a = *answer;
    const DxLocalTime& time = a.time;
    Key("entity");
    if (a.entity.empty()) {
      out_ += "null";
    } else {
      AppendJsonString(out_, a.entity);
    }
    Key("latitude");
    AppendJsonNumber(out_, DegreesText(a.place.latitude));
    Key("longitude");
    AppendJsonNumber(out_, DegreesText(a.place.longitude));
    const auto text = [this](std::string_view name, std::string_view value) {
      Key(name);
      AppendJsonString(out_, value);
    };
    text("zone", time.zone.empty() ? time.abbreviation : time.zone);
    text("localTime", LocalText(time.localTime));
    text("utcOffset", OffsetText(time.utcOffset));
    Key("daylightSaving");
    out_ += time.daylightSaving ? "true" : "false";
    text("sunrise", EventText(a.sun.sunrise));
    text("sunset", EventText(a.sun.sunset));
    text("civilDawn", EventText(a.sun.civilDawn));
    text("civilDusk", EventText(a.sun.civilDusk));
    text("sun", StateText(a.state));
    text("rule", time.ruleText);
    out_ += "}\n";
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
