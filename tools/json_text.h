// SPDX-License-Identifier: MIT
// JSON output of bazvik-cli's commands: strings of Latin-1 bytes and numbers written as the
// reference files write them. Used by lookup --json and call --json.
#pragma once

#include <string>
#include <string_view>

namespace bazvik {

// Appends `text` as a JSON string: every byte is the Latin-1 character of the same number,
// written in UTF-8; quotes, backslashes and control characters escaped.
void AppendJsonString(std::string& out, std::string_view text);

// Appends a decimal number as cty.dat and the reference files write it ("+5", "05.50", "-.5",
// "3.") in JSON's form ("5", "5.50", "-0.5", "3"). `text` must be an optional sign, digits and at
// most one point with a digit on one side of it.
void AppendJsonNumber(std::string& out, std::string_view text);

}  // namespace bazvik
