// SPDX-License-Identifier: MIT
#include "core/utc_instant.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "core/ascii_text.h"
#include "core/solar_position.h"

namespace bazvik {

namespace {

// The digits of `text` as a number; nothing when it holds anything else.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Any character after the number, as the a of 12a, or a value beyond int's range leaves nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Checks the shape first, then the date and clock, then the solar years; every message begins with
// the option's name.
Result<std::chrono::sys_seconds> ReadUtcInstant(std::string_view option, std::string_view text) {
  const std::string named = std::string(option) + ": ";
  const auto unreadable = [&] {
    return Error{named + "'" + std::string(text) + "' is not an instant in UTC of the form " +
                 std::string(kUtcInstantForm) + ", such as 2026-06-21T12:00Z"};
  };
  if (text.size() != kUtcInstantForm.size()) return unreadable();
  // Each Y, M, D or H in kUtcInstantForm marks a digit place; every other character must appear
  // exactly as it stands.
  for (std::size_t i = 0; i < kUtcInstantForm.size(); ++i) {
    const char wanted = kUtcInstantForm[i];
    const bool digitWanted = std::string_view("YMDH").find(wanted) != std::string_view::npos;
    if (digitWanted ? !IsDigit(text[i]) : text[i] != wanted) return unreadable();
  }
  // The shape check fixes the fields' places: year 0-3, month 5-6, day 8-9, hour 11-12, minute
  // 14-15.
  const std::optional<int> y = Digits(text.substr(0, 4));
  const std::optional<int> mo = Digits(text.substr(5, 2));
  const std::optional<int> d = Digits(text.substr(8, 2));
  const std::optional<int> h = Digits(text.substr(11, 2));
  const std::optional<int> mi = Digits(text.substr(14, 2));
  if (!y || !mo || !d || !h || !mi) return unreadable();
  // year_month_day takes any numbers; ok() then refuses a day that does not exist, as 2026-02-30
  // or month 13.
  const std::chrono::year_month_day date{std::chrono::year{*y},
                                         std::chrono::month{static_cast<unsigned>(*mo)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  if (!date.ok() || *h > 23 || *mi > 59) {
    return Error{named + "'" + std::string(text) + "' is no date and time there is"};
  }
  // A real date outside the years, such as 1850-01-01T00:00Z, gets its own message naming the
  // years.
  if (*y < kFirstSolarYear || *y > kLastSolarYear) {
    return Error{named + std::to_string(*y) + " is outside the years " +
                 std::to_string(kFirstSolarYear) + " to " + std::to_string(kLastSolarYear)};
  }
  // Seconds are always zero, as the form carries none.
  return std::chrono::sys_seconds{std::chrono::sys_days{date} + std::chrono::hours{*h} +
                                  std::chrono::minutes{*mi}};
}

std::string MinuteText(std::chrono::sys_seconds time, char separator) {
  // Flooring truncates, so 12:00:59 prints as 12:00; before 1970 it still takes the earlier minute
  // and day, keeping the clock within 00:00 to 23:59.
  const auto minute = std::chrono::floor<std::chrono::minutes>(time);
  const auto day = std::chrono::floor<std::chrono::days>(minute);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{minute - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u%c%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), separator,
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()));
  return text;
}

std::string MinuteText(std::chrono::local_seconds time, char separator) {
  // The wall-clock count is printed as it stands, with no offset applied.
  return MinuteText(std::chrono::sys_seconds{time.time_since_epoch()}, separator);
}

}  // namespace bazvik
