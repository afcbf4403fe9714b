// SPDX-License-Identifier: MIT
// Where the operator's log comes from, kept in the settings file beside the home location: the
// ADIF files (File1=, File2=, ... of [Log]) and the confirmations that count. bazvik-cli's log
// commands and the Spots window read them through LoadLogSettings; nothing here reads a log.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/need_index.h"

namespace bazvik {

// The settings file's section and keys (in BAZVIK.INI, as the home location).
inline constexpr std::string_view kLogSection = "Log";
// File1, File2, ... up to kMostLogFiles; a key left out or empty is passed over.
inline constexpr std::string_view kLogFileKeyPrefix = "File";
inline constexpr std::size_t kMostLogFiles = 16;
// The confirmations that count, a comma-separated list of "LoTW", "Card" and "eQSL" (any case).
inline constexpr std::string_view kLogConfirmationsKey = "Confirmations";

// Longest value read: a path.
inline constexpr std::size_t kLogSettingMaxLength = 1023;

struct LogSettings {
  std::vector<std::string> files;  // in the order of their keys, blanks around them dropped
  ConfirmationRule confirmations;  // LoTW and QSL card unless the setting names others
};

// The confirmations a value names; nullopt when it names something else or nothing.
std::optional<ConfirmationRule> ParseConfirmations(std::string_view text);

// The settings stored; a missing or unreadable Confirmations value takes the default. Never
// fails, creates no file.
LogSettings LoadLogSettings();

}  // namespace bazvik
