// SPDX-License-Identifier: MIT
// Whole-callsign resolution over a read cty.dat: a call as worked on the air (W1AW/4, KH6/W1AW,
// DL1ABC/P, G4ABC/MM, exact calls) to its entity and the overrides that apply, with the rule
// that decided and, on request, the steps that led there. Used by bazvik-cli call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cty/cty_file.h"

namespace bazvik {

// The rule that gave an answer, in the order the rules are tried.
enum class CallRule : std::uint8_t {
  kExactEntry,          // an =CALL entry, for the call as typed or without its portable suffixes
  kCallArea,            // a single-digit suffix moved the call to another call area
  kPortableLocation,    // the location part of a portable call (KH6/W1AW, DL/G4ABC)
  kPrefix,              // the longest matching prefix of the call
  kMaritimeMobile,      // /MM: no entity
  kAeronauticalMobile,  // /AM: no entity
  kInvalid,             // empty, or a character other than A-Z, 0-9 and '/'
  kNone,                // no entry matches
};

// One answer. `entity` and `entry` point into the resolver's file and stay valid as long as the
// resolver does. The values with overrides applied are the entry's where it carries them and the
// entity's otherwise.
struct CallAnswer {
  std::string call;                   // trimmed and upper-cased; as typed (trimmed) when invalid
  const CtyEntity* entity = nullptr;  // null for every rule that gives no entity
  const CtyEntry* entry = nullptr;    // the entry that matched
  CallRule rule = CallRule::kNone;
  std::string subject;             // X of "prefix X", "call area X", "portable location X";
                                   // the reason of "invalid: ..."
  std::vector<std::string> steps;  // what decided, when asked for

  int cqZone() const;                  // 0 without an entity
  int ituZone() const;                 // 0 without an entity
  std::string_view continent() const;  // AF, AN, AS, EU, NA, OC or SA; empty without an entity
  std::string_view latitude() const;   // degrees as written, positive north
  std::string_view longitude() const;  // degrees as written, positive WEST
  std::string_view utcOffset() const;  // hours as written, cty.dat's sign (5.0 for UTC-5)
  // "exact entry", "prefix DL", "call area 4", "portable location KH6", "maritime mobile",
  // "aeronautical mobile", "invalid: <reason>" or "none".
  std::string RuleText() const;
};

// Resolves whole calls by these rules, in order:
//  1. Blanks around the call are trimmed and a-z upper-cased; an empty call or any character
//     other than A-Z, 0-9 and '/' is invalid.
//  2. An exact entry for the call as typed wins, with its overrides (W1AW/KG4, N2NL/MM).
//  3. The suffixes /P /M /QRP /QRPP /LH /B /AE /AG after the base call (the longest part) are
//     stripped, in any order and combination, and exact entries are tried again (AD1C/P).
//  4. /MM or /AM as the last remaining suffix gives no entity (MM/G4ABC is Scotland's MM).
//  5. A single-digit suffix replaces the run of digits just before the base call's final letters
//     (W1AW/4 -> W4AW, 4X75KE/2 -> 4X2KE); the rewritten call is resolved by rules 7 and 8, and
//     when it matches nothing the base call decides.
//  6. Of two parts the shorter is the location (on equal length the first); of more, the longest
//     is the base call and the shortest the location. When the location matches no prefix, the
//     base call decides (its exact entry, else its prefix).
//  7. The longest matching prefix, with that entry's overrides.
//  8. KG4 and exactly three letters is the United States (the prefix of the call shorter than
//     KG4), not Guantanamo Bay; an exact entry still wins by rule 2.
//  9. An exact call or prefix listed in two entities belongs to the one that counts only for
//     WAE (4U1A, GB2ELH); otherwise to the first listed.
class CallResolver {
 public:
  explicit CallResolver(CtyFile file);
  CallResolver(const CallResolver&) = delete;  // the indexes point into file_
  CallResolver& operator=(const CallResolver&) = delete;

  CallAnswer Resolve(std::string_view call, bool explain = false) const;

  const CtyFile& file() const { return file_; }

 private:
  struct Match {
    const CtyEntry* entry = nullptr;
    const CtyEntity* entity = nullptr;
  };
  static constexpr std::size_t kCallAlphabet = 37;  // A-Z, 0-9 and '/'
  // One node of the prefix tree: where its children are in prefixChildren_ (-1: it has none),
  // and the index of the prefix entry ending here (-1: none). Most nodes end a prefix and have no
  // children, so only the others take a row of children.
  struct PrefixNode {
    std::int32_t children = -1;
    std::int32_t match = -1;
  };
  // The child node for each call character (0: none).
  using PrefixChildren = std::array<std::int32_t, kCallAlphabet>;
  class Resolution;

  Match FindExact(std::string_view call) const;
  // The longest prefix entry that begins `call` and is at most `longest` characters long;
  // `length` receives its length.
  Match FindLongestPrefix(std::string_view call, std::size_t longest, std::size_t& length) const;

  CtyFile file_;
  std::vector<Match> exactMatches_;
  std::vector<std::uint64_t> exactSlots_;  // hash in the high half, index + 1 in the low half
  // A bit for each exact call's hash, small enough to stay in the processor's cache: most calls
  // have no exact entry, and the bit tells so without a visit to the slots.
  std::vector<std::uint64_t> exactFilter_;
  std::vector<PrefixNode> prefixNodes_;
  std::vector<PrefixChildren> prefixChildren_;
  std::vector<Match> prefixMatches_;
};

}  // namespace bazvik
