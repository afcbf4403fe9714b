// SPDX-License-Identifier: MIT
// The DXCC tables of data/dxcc/ as the build embeds them (dxcc_data.cpp is generated from the
// TSV files): read by dxcc_tables.cpp only.
#pragma once

#include <string_view>

namespace bazvik {

extern const std::string_view kDxccEntitiesTsv;  // code, name, deleted, valid from, valid until
extern const std::string_view kDxccModesTsv;     // ADIF mode, ADIF submode, group
extern const std::string_view kDxccBandsTsv;     // band, low kHz, high kHz
extern const std::string_view kDxccCtyCodesTsv;  // cty.dat primary prefix, ADIF code

}  // namespace bazvik
