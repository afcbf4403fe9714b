// SPDX-License-Identifier: MIT
// The import of cty.dat, the country file of contest and logging programs, into Bazvik's own
// reference files: WINCTY.TXT (one row per entity) and TOLMAR.TXT (one row per prefix, the last
// matching row wins), from the file as cty/ reads it. Used by `bazvik-cli import-cty`,
// `update-cty` (through cty_conversion.h) and `check-cty`, and by the tests of the bundled data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/result.h"
#include "cty/cty_file.h"

namespace bazvik {

// What an import did, for the summary it prints.
struct ImportSummary {
  std::size_t entities = 0;
  std::size_t prefixLines = 0;
  std::size_t exactCallsDropped = 0;
  std::size_t overridesDropped = 0;  // prefixes whose zone/position overrides were left out
  std::size_t duplicatesMerged = 0;  // a prefix listed again for the same entity
  std::size_t redundantPruned = 0;   // prefixes that change no answer
  std::size_t namesWithComma = 0;    // names whose commas became semicolons
  std::string version;               // the file's edition, "VER20250930"; may be empty
};

// The lines of the two files, without line ends, in file order.
struct ReferenceRows {
  std::vector<std::string> countryLines;  // WINCTY.TXT: KEY,ZONE,NAME,LATITUDE,LONGITUDE
  std::vector<std::string> prefixLines;   // TOLMAR.TXT: PREFIX,KEY, by increasing length
  ImportSummary summary;
};

// Builds the rows: drops exact callsigns and overrides, prunes every prefix whose longest shorter
// prefix belongs to the same entity, orders by increasing length (then bytes), and checks the
// widths and capacities of the tables. Fails when anything does not fit, with the reason in words
// ("line 12: key 'XYZ' has 5 characters; at most 4 fit").
Result<ReferenceRows> BuildReferenceRows(const CtyFile& file);

// The text of a reference file: the lines, each ended by CR LF.
std::string ReferenceFileText(const std::vector<std::string>& lines);

// cty.dat's own answer for a callsign by prefix: the entity key of the longest prefix alias that
// begins the callsign, exact-callsign entries left out. The reference the bundled files are
// measured against.
class CtyPrefixMatcher {
 public:
  explicit CtyPrefixMatcher(const std::vector<CtyEntity>& entities);

  // True when cty.dat names this exact callsign ('=' entry): its entity is not settled by prefix.
  bool IsExactCall(std::string_view call) const;

  // The key of the longest matching prefix; empty when none matches.
  std::string LongestPrefixKey(std::string_view call) const;

 private:
  std::unordered_map<std::string, std::string> keyOfPrefix_;
  std::unordered_set<std::string> exactCalls_;
  std::size_t longestPrefix_ = 0;
};

}  // namespace bazvik
