// SPDX-License-Identifier: MIT
// What the log is asked about a station heard (a cluster spot, a decode, the map's target): its
// call and entity and CQ zone as cty.dat answers them, the band of its frequency and the mode
// group its comment names. bazvik-cli spots, the Spots window and the map window make theirs here.
#pragma once

#include <string>
#include <string_view>

#include "cty/call_resolver.h"
#include "log/dxcc_tables.h"
#include "log/need_index.h"

namespace bazvik {

// The mode group the first word of `comment` that names a mode gives ("FT8 -12 dB" DATA, "CW 24
// WPM" CW, "up 2 USB" PHONE); kUnknown when no word does.
ModeGroup GroupOfComment(std::string_view comment);

// The target of `call` with cty.dat's `answer`, heard on `frequencyKHz` (0 or less: the band is
// unknown) in `group`.
NeedTarget HeardTarget(std::string_view call, const CallAnswer& answer, double frequencyKHz,
                       ModeGroup group);

// The map panel's words for a target's need: with its band known, the status on it ("new band:
// 20 m CW", "confirmed: 40 m", "dupe: 20 m DATA"); without, how far its entity stands ("entity
// not worked", "entity worked, not confirmed", "entity confirmed"); "entity unknown" without one.
std::string TargetNeedText(const NeedTarget& target, const NeedAnswer& answer,
                           EntityStanding standing);

}  // namespace bazvik
