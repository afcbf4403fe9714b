// SPDX-License-Identifier: MIT
// `bazvik-cli spots`: DX-cluster spot lines, from standard input or a cluster, annotated as they
// arrive with the DX station's entity, heading, distance and sun. The dispatcher's command table
// refers to it.
#pragma once

#include <string_view>

#include "tools/command.h"

namespace bazvik {

inline constexpr std::string_view kSpotsName = "spots";
inline constexpr std::string_view kSpotsSummary =
    "DX-cluster spots, annotated with entity, heading, distance and sun as they arrive";

// Its grammar and its work, for the dispatcher.
extern const Command kSpotsCommand;

}  // namespace bazvik
