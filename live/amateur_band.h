// SPDX-License-Identifier: MIT
// The amateur band a frequency lies in ("20m" for 14025 kHz), by the widest allocation any
// region has. Spot lines and WSJT-X dial frequencies are named by band in the spots output.
#pragma once

#include <string_view>
#include <vector>

namespace bazvik {

// "2200m", "630m", "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m",
// "4m", "2m", "1.25m", "70cm", "23cm"; empty outside every band and for a number that is not
// finite.
std::string_view BandOfFrequency(double kHz);

// The names BandOfFrequency gives, from the longest wave to the shortest: the spots window's
// choice of band.
std::vector<std::string_view> AmateurBandNames();

}  // namespace bazvik
