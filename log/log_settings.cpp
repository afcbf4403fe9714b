// SPDX-License-Identifier: MIT
// The log's settings read from the settings file.
#include "log/log_settings.h"

#include <optional>

#include "core/ascii_text.h"
#include "core/home_location.h"
#include "core/private_profile.h"

namespace bazvik {

namespace {

constexpr std::size_t kRoom = kLogSettingMaxLength + 1;  // and the terminator

}  // namespace

std::optional<ConfirmationRule> ParseConfirmations(std::string_view text) {
  // Each comma-separated word, with blanks trimmed, must be one of the three names. Any other word
  // rejects the whole text, including the empty word from an empty text or a trailing comma.
  // Example: "LoTW, card" sets lotw and card; "lotw,,card" gives nullopt.
  ConfirmationRule rule{false, false, false};
  bool any = false;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view word = TrimBlanks(text.substr(0, comma));
    if (EqualNoCase(word, "lotw")) {
      rule.lotw = true;
    } else if (EqualNoCase(word, "card")) {
      rule.card = true;
    } else if (EqualNoCase(word, "eqsl")) {
      rule.eqsl = true;
    } else {
      return std::nullopt;
    }
    any = true;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!any) return std::nullopt;
  return rule;
}

LogSettings LoadLogSettings() {
  std::vector<std::string> keys;
  // The keys File1 up to kMostLogFiles come first and Confirmations last, all in one batch read.
  // values comes back in that same order, so index kMostLogFiles holds the confirmations.
  for (std::size_t i = 1; i <= kMostLogFiles; ++i) {
    keys.push_back(std::string(kLogFileKeyPrefix) + std::to_string(i));
  }
  std::vector<ProfileRead> reads;
  for (const std::string& key : keys) reads.push_back({key, "", kRoom});
  reads.push_back({kLogConfirmationsKey, "", kRoom});
  const std::vector<std::string> values =
      GetPrivateProfileStrings(kLogSection, reads, kSettingsFileName);
  LogSettings settings;
  for (std::size_t i = 0; i < kMostLogFiles; ++i) {
    // Empty values are skipped, so File1 and File3 set with File2 empty give two files with no
    // gap.
    if (!values[i].empty()) settings.files.push_back(values[i]);
  }
  if (const std::string& confirmations = values[kMostLogFiles]; !confirmations.empty()) {
    // A value that is set but cannot be parsed falls back to ConfirmationRule's defaults, the same
    // as an unset value, which leaves the default in place.
    settings.confirmations = ParseConfirmations(confirmations).value_or(ConfirmationRule{});
  }
  return settings;
}

}  // namespace bazvik
