// SPDX-License-Identifier: MIT
// `bazvik-cli need`: "do I need it?" for callsigns against the operator's log, with the words
// that say why. The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kNeedName = "need";
inline constexpr std::string_view kNeedSummary =
    "do you need these calls? new one, band, mode or slot, from your log";

// Its grammar and its work, for the dispatcher.
extern const Command kNeedCommand;

}  // namespace bazvik
