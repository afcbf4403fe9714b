// SPDX-License-Identifier: MIT
// `bazvik-cli log`: the operator's ADIF logs as an award table (summary) and as a read-only audit
// (check). The dispatcher's command table refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kLogName = "log";
inline constexpr std::string_view kLogSummary =
    "your ADIF logs: DXCC and WAZ worked and confirmed, or an audit that changes nothing";

// Its grammar and its work, for the dispatcher.
extern const Command kLogCommand;

}  // namespace bazvik
