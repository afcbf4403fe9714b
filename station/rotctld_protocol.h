// SPDX-License-Identifier: MIT
// rotctld's network protocol, as pure functions on texts: the requests Bazvik sends to a rotator
// daemon of Hamlib and the reading of its answers. The rotctld client sends and receives them;
// nothing here touches a socket, so every answer can be tried without a daemon.
//
// The default (not the extended) protocol: one request per line,
//   "P az el"  turn to azimuth az and elevation el, degrees -> "RPRT 0" or "RPRT -n"
//   "p"        where the rotator points now                 -> "az\nel\n" or "RPRT -n"
//   "S"        stop                                          -> "RPRT 0" or "RPRT -n"
// where n is one of Hamlib's error codes. Azimuths are degrees clockwise from true north.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bazvik {

// Requests, each one line.
inline constexpr std::string_view kGetPositionRequest = "p\n";
inline constexpr std::string_view kStopRequest = "S\n";

// Bazvik turns in azimuth only; every turn asks for this elevation, degrees.
inline constexpr double kTurnElevation = 0;

// "P <azimuth> <elevation>\n" with two decimals and a point whatever the locale, e.g.
// (34, 0) -> "P 34.00 0.00\n". Values are sent as given; the daemon judges their range.
std::string SetPositionRequest(double azimuth, double elevation);

// What the bytes received so far say about the answer to one request.
struct RotctldAnswer {
  enum class Kind {
    kIncomplete,  // not a whole answer yet: wait for more
    kReport,      // an "RPRT n" line; `report` holds n (0 is success)
    kPosition,    // azimuth and elevation lines (answer to "p")
    kMalformed,   // whole lines that are neither; `line` holds the first offending one
  };
  Kind kind = Kind::kIncomplete;
  int report = 0;
  double azimuth = 0;    // degrees
  double elevation = 0;  // degrees
  std::string line;
};

// The answer to "P" or "S": a single "RPRT n" line. Lines end in LF, optionally after CR.
RotctldAnswer ReadReportAnswer(std::string_view received);

// The answer to "p": two lines holding a number each, or a single "RPRT n" line for an error.
// Numbers are read with a point or a comma as decimal sign.
RotctldAnswer ReadPositionAnswer(std::string_view received);

// Hamlib's name and its own words for an error code, given as the positive or the negative number
// ("RIG_EINVAL", "Invalid parameter"); nothing for 0 and for codes Hamlib does not define.
struct HamlibError {
  std::string_view name;
  std::string_view text;
};
std::optional<HamlibError> HamlibErrorOf(int report);

// "RPRT -1 (RIG_EINVAL: Invalid parameter)", or "RPRT -99" for a code Hamlib does not name.
std::string DescribeReport(int report);

}  // namespace bazvik
