// SPDX-License-Identifier: MIT
// rotctld's requests and answers as texts.
#include "station/rotctld_protocol.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace bazvik {

namespace {

// The space belongs to the prefix, so a line must hold "RPRT", one space and then the code;
// DescribeReport reuses the prefix, which makes its text start "RPRT -1".
constexpr std::string_view kReportPrefix = "RPRT ";
constexpr int kRequestDecimals = 2;  // places of azimuth and elevation in a request
// Longest line of an answer that is looked at; rotctld's are a dozen characters.
constexpr std::size_t kLongestAnswerLine = 64;

// Hamlib's error codes 1..22 (rig_errcode_e), their names and the words rigerror() gives.
constexpr std::array<HamlibError, 22> kHamlibErrors{{
    {"RIG_EINVAL", "Invalid parameter"},
    {"RIG_ECONF", "Invalid configuration"},
    {"RIG_ENOMEM", "Memory shortage"},
    {"RIG_ENIMPL", "Feature not implemented"},
    {"RIG_ETIMEOUT", "Communication timed out"},
    {"RIG_EIO", "IO error"},
    {"RIG_EINTERNAL", "Internal Hamlib error"},
    {"RIG_EPROTO", "Protocol error"},
    {"RIG_ERJCTED", "Command rejected by the rig"},
    {"RIG_ETRUNC", "Command performed, but arg truncated, result not guaranteed"},
    {"RIG_ENAVAIL", "Feature not available"},
    {"RIG_ENTARGET", "Target VFO unaccessible"},
    {"RIG_BUSERROR", "Communication bus error"},
    {"RIG_BUSBUSY", "Communication bus collision"},
    {"RIG_EARG", "NULL RIG handle or invalid pointer parameter"},
    {"RIG_EVFO", "Invalid VFO"},
    {"RIG_EDOM", "Argument out of domain of func"},
    {"RIG_EDEPRECATED", "Function deprecated"},
    {"RIG_ESECURITY", "Security error password not provided or crypto failure"},
    {"RIG_EPOWER", "Rig is not powered on"},
    {"RIG_ELIMIT", "Limit exceeded"},
    {"RIG_EACCESS", "Access denied"},
}};

// std::to_chars in fixed form writes a point whatever the locale, e.g. 34 -> "34.00". A value too
// wide for the 64 characters in fixed notation, such as 1e300, makes to_chars fail, and the
// request then carries "0.00".
std::string FixedText(double value) {
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, kRequestDecimals);
  if (error != std::errc{}) return "0.00";
  return std::string(buffer.data(), end);
}

// The whole lines of `received`, without their LF or CRLF; the unfinished rest is left out.
std::vector<std::string_view> WholeLines(std::string_view received) {
  // The views point into `received`, so the caller's buffer must outlive them. For "12.5\r\n3" the
  // result is {"12.5"}, and the "3" that has no line end yet is left out.
  std::vector<std::string_view> lines;
  for (std::size_t end = received.find('\n'); end != std::string_view::npos;
       end = received.find('\n')) {
    std::string_view line = received.substr(0, end);
    // Only one CR before the LF is taken off, so a line of just "\r\n" becomes an empty line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    received.remove_prefix(end + 1);
  }
  return lines;
}

// The code must run to the end of the line: "RPRT 0 " or "RPRT +1" gives nothing. A code too large
// for int makes from_chars report out of range, so the line does not count as a report either.
std::optional<int> ReportCode(std::string_view line) {
  if (line.substr(0, kReportPrefix.size()) != kReportPrefix) return std::nullopt;
  std::string_view digits = line.substr(kReportPrefix.size());
  int code = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return code;
}

// Commas become points first, so "12,5" reads as 12.5. from_chars takes no leading blank and no
// '+'. It does read "inf" and "nan", which isfinite then refuses. Lines longer than 64 characters
// are refused before any copy is made.
std::optional<double> Number(std::string_view line) {
  if (line.empty() || line.size() > kLongestAnswerLine) return std::nullopt;
  std::string text(line);
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Only the first 64 characters of the offending line are kept, which keeps the client's "not a
// rotctld answer" message short.
RotctldAnswer Malformed(std::string_view line) {
  RotctldAnswer answer;
  answer.kind = RotctldAnswer::Kind::kMalformed;
  answer.line = std::string(line.substr(0, kLongestAnswerLine));
  return answer;
}

RotctldAnswer Report(int code) {
  RotctldAnswer answer;
  answer.kind = RotctldAnswer::Kind::kReport;
  answer.report = code;
  return answer;
}

}  // namespace

std::string SetPositionRequest(double azimuth, double elevation) {
  return "P " + FixedText(azimuth) + " " + FixedText(elevation) + "\n";
}

// Only the first whole line is judged, and anything after it is ignored. With no line end yet, the
// default RotctldAnswer is returned, which is kIncomplete.
RotctldAnswer ReadReportAnswer(std::string_view received) {
  std::vector<std::string_view> lines = WholeLines(received);
  if (lines.empty()) return {};
  if (std::optional<int> code = ReportCode(lines[0])) return Report(*code);
  return Malformed(lines[0]);
}

RotctldAnswer ReadPositionAnswer(std::string_view received) {
  std::vector<std::string_view> lines = WholeLines(received);
  if (lines.empty()) return {};
  // A report is checked before a number, so "RPRT -1" ends the answer at once instead of waiting
  // for a second line.
  if (std::optional<int> code = ReportCode(lines[0])) return Report(*code);
  std::optional<double> azimuth = Number(lines[0]);
  if (!azimuth) return Malformed(lines[0]);
  // The azimuth line is readable but no elevation line has come yet. The answer stays incomplete,
  // and the first line is read again on the next call once more bytes arrive.
  if (lines.size() < 2) return {};
  std::optional<double> elevation = Number(lines[1]);
  if (!elevation) return Malformed(lines[1]);
  RotctldAnswer answer;
  answer.kind = RotctldAnswer::Kind::kPosition;
  answer.azimuth = *azimuth;
  answer.elevation = *elevation;
  return answer;
}

std::optional<HamlibError> HamlibErrorOf(int report) {
  // The absolute value is taken as long long, so INT_MIN cannot overflow. Both -1 and 1 give index
  // 0, RIG_EINVAL.
  const long long code = std::llabs(static_cast<long long>(report));
  if (code < 1 || code > static_cast<long long>(kHamlibErrors.size())) return std::nullopt;
  return kHamlibErrors[static_cast<std::size_t>(code - 1)];
}

std::string DescribeReport(int report) {
  // std::to_string keeps the sign, so -1 gives "RPRT -1" and an unnamed code such as -99 stays
  // "RPRT -99".
  std::string text = std::string(kReportPrefix) + std::to_string(report);
  if (std::optional<HamlibError> error = HamlibErrorOf(report)) {
    text += " (" + std::string(error->name) + ": " + std::string(error->text) + ")";
  }
  return text;
}

}  // namespace bazvik
