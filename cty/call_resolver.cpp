// SPDX-License-Identifier: MIT
// The rules of whole-call resolution over two indexes built once: a hash table of the exact
// calls and a tree of the prefixes, so that a call costs a few table probes and one walk.
#include "cty/call_resolver.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/ascii_text.h"

namespace bazvik {

namespace {

constexpr char kPartSeparator = '/';
constexpr std::size_t kMostParts = 16;  // parts of a call between '/'; more make it invalid
// Suffixes that say nothing about where the station is: portable, mobile, low power,
// lighthouse, beacon, and the licence-class marks of the United States.
constexpr std::array<std::string_view, 8> kNoLocationSuffixes = {"P",  "M", "QRP", "QRPP",
                                                                 "LH", "B", "AE",  "AG"};
constexpr std::string_view kMaritimeMobile = "MM";
constexpr std::string_view kAeronauticalMobile = "AM";
// KG4 and exactly three letters is a call of the United States; cty.dat's bare prefix KG4 says
// Guantanamo Bay for it, which is right only for KG4 and one or two letters.
constexpr std::string_view kGuantanamoPrefix = "KG4";
constexpr std::size_t kUnitedStatesKg4Letters = 3;
// The exact table is at most three quarters full: the filter keeps most calls away from it, and a
// smaller table stays in the cache.
constexpr std::size_t kExactLoadNumerator = 3;
constexpr std::size_t kExactLoadDenominator = 4;
// The exact calls' filter has at least this many bits per exact call (about one call in ten
// without an exact entry still visits the slots), taken from the hash above the bits that pick
// a slot.
constexpr std::size_t kExactFilterBitsPerCall = 8;
constexpr unsigned kExactFilterShift = 24;
constexpr std::size_t kWordBits = 64;

// 0..36 for A-Z, 0-9 and '/'; -1 for anything else.
int CallCharacterIndex(char c) {
  if (IsCapitalLetter(c)) return c - 'A';
  if (IsDigit(c)) return 26 + (c - '0');
  if (c == kPartSeparator) return 36;
  return -1;
}

// FNV-1a over the bytes, 64 bits.
std::uint64_t HashCall(std::string_view call) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : call) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

int ZoneNumber(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool IsNoLocationSuffix(std::string_view part) {
  return std::find(kNoLocationSuffixes.begin(), kNoLocationSuffixes.end(), part) !=
         kNoLocationSuffixes.end();
}

bool IsUnitedStatesKg4(std::string_view call) {
  return call.size() == kGuantanamoPrefix.size() + kUnitedStatesKg4Letters &&
         call.starts_with(kGuantanamoPrefix) &&
         std::all_of(call.begin() + kGuantanamoPrefix.size(), call.end(), IsCapitalLetter);
}

// Rule 9: whether an entry found a second time replaces the first: the WAE-only entity wins.
bool WaeOnlyWins(const CtyEntity& later, const CtyEntity& earlier) {
  return later.waeOnly && !earlier.waeOnly;
}

// The entry's text where it carries that override, else the entity's; empty without an entity.
std::string_view TextWithOverride(const CallAnswer& answer, std::string CtyOverrides::*override,
                                  std::string CtyEntity::*own) {
  if (answer.entity == nullptr) return {};
  if (answer.entry != nullptr && !(answer.entry->overrides.*override).empty()) {
    return answer.entry->overrides.*override;
  }
  return answer.entity->*own;
}

// "line N" of an entry in a step of --explain, written only when the steps are.
struct LineOf {
  explicit LineOf(const CtyEntry& entry) : line(entry.line) {}
  int line;
};

void AppendStep(std::string& step, std::string_view text) {
  step += text;
}

void AppendStep(std::string& step, LineOf at) {
  step += "line ";
  step += std::to_string(at.line);
}

}  // namespace

int CallAnswer::cqZone() const {
  if (entity == nullptr) return 0;
  if (entry != nullptr && entry->overrides.cqZone) return *entry->overrides.cqZone;
  return ZoneNumber(entity->cqZone);
}

int CallAnswer::ituZone() const {
  if (entity == nullptr) return 0;
  if (entry != nullptr && entry->overrides.ituZone) return *entry->overrides.ituZone;
  return ZoneNumber(entity->ituZone);
}

std::string_view CallAnswer::continent() const {
  return TextWithOverride(*this, &CtyOverrides::continent, &CtyEntity::continent);
}

std::string_view CallAnswer::latitude() const {
  return TextWithOverride(*this, &CtyOverrides::latitude, &CtyEntity::latitude);
}

std::string_view CallAnswer::longitude() const {
  return TextWithOverride(*this, &CtyOverrides::longitude, &CtyEntity::longitude);
}

std::string_view CallAnswer::utcOffset() const {
  return TextWithOverride(*this, &CtyOverrides::utcOffset, &CtyEntity::utcOffset);
}

std::string CallAnswer::RuleText() const {
  switch (rule) {
    case CallRule::kExactEntry:
      return "exact entry";
    case CallRule::kCallArea:
      return "call area " + subject;
    case CallRule::kPortableLocation:
      return "portable location " + subject;
    case CallRule::kPrefix:
      return "prefix " + subject;
    case CallRule::kMaritimeMobile:
      return "maritime mobile";
    case CallRule::kAeronauticalMobile:
      return "aeronautical mobile";
    case CallRule::kInvalid:
      return "invalid: " + subject;
    case CallRule::kNone:
      break;
  }
  return "none";
}

CallResolver::CallResolver(CtyFile file) : file_(std::move(file)) {
  // Exact calls, the WAE-only entity winning a call listed twice.
  std::size_t exactCount = 0;
  std::size_t prefixCharacters = 0;  // bounds the nodes of the prefix tree
  for (const CtyEntity& entity : file_.entities) {
    for (const CtyEntry& entry : entity.entries) {
      if (entry.exact) {
        ++exactCount;
      } else {
        prefixCharacters += entry.call.size();
      }
    }
  }
  prefixNodes_.reserve(prefixCharacters + 1);
  std::size_t capacity = 16;
  while (capacity * kExactLoadNumerator < exactCount * kExactLoadDenominator) capacity *= 2;
  exactSlots_.assign(capacity, 0);
  std::size_t filterBits = kWordBits;
  while (filterBits < exactCount * kExactFilterBitsPerCall) filterBits *= 2;
  exactFilter_.assign(filterBits / kWordBits, 0);
  exactMatches_.reserve(exactCount);
  prefixNodes_.emplace_back();  // the root
  for (const CtyEntity& entity : file_.entities) {
    for (const CtyEntry& entry : entity.entries) {
      if (entry.exact) {
        const std::uint64_t hash = HashCall(entry.call);
        const std::size_t bit = (hash >> kExactFilterShift) & (filterBits - 1);
        exactFilter_[bit / kWordBits] |= std::uint64_t{1} << (bit % kWordBits);
        std::size_t slot = hash & (capacity - 1);
        for (; exactSlots_[slot] != 0; slot = (slot + 1) & (capacity - 1)) {
          Match& known = exactMatches_[(exactSlots_[slot] & 0xffffffffU) - 1];
          if ((exactSlots_[slot] >> 32) == (hash >> 32) && known.entry->call == entry.call) break;
        }
        if (exactSlots_[slot] == 0) {
          exactMatches_.push_back(Match{&entry, &entity});
          exactSlots_[slot] = (hash >> 32 << 32) | exactMatches_.size();
        } else {
          Match& known = exactMatches_[(exactSlots_[slot] & 0xffffffffU) - 1];
          if (WaeOnlyWins(entity, *known.entity)) known = Match{&entry, &entity};
        }
        continue;
      }
      // A prefix with a character no call can hold would never match.
      if (!std::all_of(entry.call.begin(), entry.call.end(),
                       [](char c) { return CallCharacterIndex(c) >= 0; })) {
        continue;
      }
      std::size_t node = 0;
      for (const char c : entry.call) {
        const auto index = static_cast<std::size_t>(CallCharacterIndex(c));
        if (prefixNodes_[node].children < 0) {
          prefixNodes_[node].children = static_cast<std::int32_t>(prefixChildren_.size());
          prefixChildren_.emplace_back();
        }
        std::int32_t& next =
            prefixChildren_[static_cast<std::size_t>(prefixNodes_[node].children)][index];
        if (next == 0) {
          next = static_cast<std::int32_t>(prefixNodes_.size());
          prefixNodes_.emplace_back();
        }
        node = static_cast<std::size_t>(next);
      }
      std::int32_t& match = prefixNodes_[node].match;
      if (match < 0) {
        match = static_cast<std::int32_t>(prefixMatches_.size());
        prefixMatches_.push_back(Match{&entry, &entity});
      } else if (WaeOnlyWins(entity, *prefixMatches_[static_cast<std::size_t>(match)].entity)) {
        prefixMatches_[static_cast<std::size_t>(match)] = Match{&entry, &entity};
      }
    }
  }
}

CallResolver::Match CallResolver::FindExact(std::string_view call) const {
  const std::uint64_t hash = HashCall(call);
  const std::size_t bit = (hash >> kExactFilterShift) & (exactFilter_.size() * kWordBits - 1);
  if ((exactFilter_[bit / kWordBits] >> (bit % kWordBits) & 1u) == 0) return {};
  const std::size_t mask = exactSlots_.size() - 1;
  for (std::size_t slot = hash & mask; exactSlots_[slot] != 0; slot = (slot + 1) & mask) {
    if ((exactSlots_[slot] >> 32) != (hash >> 32)) continue;
    const Match& match = exactMatches_[(exactSlots_[slot] & 0xffffffffU) - 1];
    if (match.entry->call == call) return match;
  }
  return {};
}

CallResolver::Match CallResolver::FindLongestPrefix(std::string_view call, std::size_t longest,
                                                    std::size_t& length) const {
  Match best;
  std::size_t node = 0;
  const std::size_t end = std::min(call.size(), longest);
  for (std::size_t i = 0; i < end; ++i) {
    const int index = CallCharacterIndex(call[i]);
    const std::int32_t children = prefixNodes_[node].children;
    if (index < 0 || children < 0) break;
    const std::int32_t next =
        prefixChildren_[static_cast<std::size_t>(children)][static_cast<std::size_t>(index)];
    if (next == 0) break;
    node = static_cast<std::size_t>(next);
    if (prefixNodes_[node].match >= 0) {
      best = prefixMatches_[static_cast<std::size_t>(prefixNodes_[node].match)];
      length = i + 1;
    }
  }
  return best;
}

// The state of one resolution: the answer being made and the parts of the call. Each rule of
// the header's list is one method, tried in the list's order by Run; a rule returns true once it
// has settled the answer, and false to hand the call on to the next rule. Rules 8 and 9 are not
// steps of their own: rule 8 limits every prefix match (ByPrefix), and rule 9 chose between
// duplicate entries when the indexes were built (WaeOnlyWins).
class CallResolver::Resolution {
 public:
  Resolution(const CallResolver& resolver, bool explain) : resolver_(resolver), explain_(explain) {}

  CallAnswer Run(std::string_view text) {
    const bool settled = Normalise(text) || ExactAsTyped() || SplitIntoParts() ||
                         ExactWithoutSuffixes() || MaritimeOrAeronauticalMobile() || CallArea() ||
                         PortableLocation();
    if (!settled) LongestPrefix();
    return std::move(answer_);
  }

 private:
  // The rules, in order.
  bool Normalise(std::string_view text);  // 1
  bool ExactAsTyped();                    // 2
  // Not a rule: the parts between '/' and the base call, which rules 3 to 6 work on. Settles
  // the answer for a call of too many parts or of none.
  bool SplitIntoParts();
  bool ExactWithoutSuffixes();          // 3
  bool MaritimeOrAeronauticalMobile();  // 4
  bool CallArea();                      // 5
  bool PortableLocation();              // 6
  void LongestPrefix();                 // 7, with 8 in ByPrefix

  template <typename... Texts>
  void Note(const Texts&... texts) {
    if (!explain_) return;
    std::string step;
    (AppendStep(step, texts), ...);
    answer_.steps.push_back(std::move(step));
  }

  void Give(const Match& match, CallRule rule, std::string_view subject) {
    answer_.entity = match.entity;
    answer_.entry = match.entry;
    answer_.rule = rule;
    answer_.subject = subject;
  }

  bool TryExact(std::string_view call);
  // Rules 7 and 8 for one call or part; the entry's call is the prefix that matched.
  Match ByPrefix(std::string_view call);
  // The base call deciding: its exact entry, else its prefix.
  void ByBaseCall(std::string_view base);
  void Invalid(std::string reason) {
    answer_.rule = CallRule::kInvalid;
    answer_.subject = std::move(reason);
  }
  // The suffix after the base call that rules 4 and 5 look at; empty when there is none.
  std::string_view LastSuffix() const {
    return count_ > base_ + 1 ? parts_[count_ - 1] : std::string_view();
  }

  const CallResolver& resolver_;
  bool explain_;
  CallAnswer answer_;
  std::array<std::string_view, kMostParts> parts_;  // into answer_.call
  std::size_t count_ = 0;                           // parts still in play
  std::size_t base_ = 0;                            // the base call: the longest part, the first
                                                    // of equal ones
};

bool CallResolver::Resolution::TryExact(std::string_view call) {
  const Match match = resolver_.FindExact(call);
  if (match.entry == nullptr) {
    Note("no exact entry for ", call);
    return false;
  }
  Note("exact entry =", match.entry->call, " of ", match.entity->name, " (", LineOf(*match.entry),
       ")");
  Give(match, CallRule::kExactEntry, {});
  return true;
}

CallResolver::Match CallResolver::Resolution::ByPrefix(std::string_view call) {
  std::size_t length = 0;
  Match match;
  if (IsUnitedStatesKg4(call)) {
    match = resolver_.FindLongestPrefix(call, kGuantanamoPrefix.size() - 1, length);
    Note(call, " is KG4 and three letters: a call of the United States, not of Guantanamo Bay");
  } else {
    match = resolver_.FindLongestPrefix(call, call.size(), length);
  }
  if (match.entry == nullptr) {
    Note("no prefix matches ", call);
  } else {
    Note("prefix ", match.entry->call, " of ", match.entity->name, " (", LineOf(*match.entry),
         ") begins ", call);
  }
  return match;
}

void CallResolver::Resolution::ByBaseCall(std::string_view base) {
  Note("the base call ", base, " decides");
  if (TryExact(base)) return;
  const Match match = ByPrefix(base);
  if (match.entry != nullptr) Give(match, CallRule::kPrefix, match.entry->call);
}

// Rule 1: blanks trimmed and letters upper-cased; an empty call or a character no call holds is
// invalid, and the answer then shows the call as typed.
bool CallResolver::Resolution::Normalise(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  answer_.call.resize(trimmed.size());
  std::transform(trimmed.begin(), trimmed.end(), answer_.call.begin(), AsciiUpper);
  if (trimmed.empty()) {
    Invalid("empty call");
    return true;
  }
  for (std::size_t i = 0; i < answer_.call.size(); ++i) {
    if (CallCharacterIndex(answer_.call[i]) < 0) {
      answer_.call = trimmed;
      const auto byte = static_cast<unsigned char>(trimmed[i]);
      const bool printable = byte >= ' ' && byte < 0x7f;
      Invalid((printable ? "character '" + std::string(1, trimmed[i]) + "'"
                         : "byte " + std::to_string(byte)) +
              " at position " + std::to_string(i + 1) + " is not A-Z, 0-9 or /");
      return true;
    }
  }
  return false;
}

// Rule 2: an exact entry for the call as typed wins over every rule that reads the call's parts.
bool CallResolver::Resolution::ExactAsTyped() {
  return TryExact(answer_.call);
}

bool CallResolver::Resolution::SplitIntoParts() {
  const std::string_view call = answer_.call;
  for (std::size_t start = 0; start <= call.size();) {
    std::size_t end = call.find(kPartSeparator, start);
    if (end == std::string_view::npos) end = call.size();
    if (end > start) {
      if (count_ == kMostParts) {
        Invalid("more than " + std::to_string(kMostParts) + " parts between '/'");
        return true;
      }
      parts_[count_++] = call.substr(start, end - start);
    }
    start = end + 1;
  }
  if (count_ == 0) {
    Note("no part between the '/'");
    return true;
  }
  for (std::size_t i = 1; i < count_; ++i) {
    if (parts_[i].size() > parts_[base_].size()) base_ = i;
  }
  return false;
}

// Rule 3: the suffixes after the base call that say nothing about location are left out, and
// the call without them may be an exact entry (AD1C/P).
bool CallResolver::Resolution::ExactWithoutSuffixes() {
  std::size_t kept = base_ + 1;
  bool stripped = false;
  for (std::size_t i = base_ + 1; i < count_; ++i) {
    if (IsNoLocationSuffix(parts_[i])) {
      Note("stripped /", parts_[i], ", which says nothing about location");
      stripped = true;
    } else {
      parts_[kept++] = parts_[i];
    }
  }
  count_ = kept;
  if (!stripped) return false;
  std::string rest(parts_[0]);
  for (std::size_t i = 1; i < count_; ++i) (rest += kPartSeparator) += parts_[i];
  return TryExact(rest);
}

// Rule 4: a station at sea or in the air is in no entity.
bool CallResolver::Resolution::MaritimeOrAeronauticalMobile() {
  const std::string_view last = LastSuffix();
  if (last != kMaritimeMobile && last != kAeronauticalMobile) return false;
  const bool maritime = last == kMaritimeMobile;
  answer_.rule = maritime ? CallRule::kMaritimeMobile : CallRule::kAeronauticalMobile;
  Note("/", last, maritime ? " (maritime mobile)" : " (aeronautical mobile)", " is in no entity");
  return true;
}

// Rule 5: a single-digit suffix moves the base call to that call area. With a location part as
// well, the location decides (rule 6) and the digit is left aside.
bool CallResolver::Resolution::CallArea() {
  const std::string_view last = LastSuffix();
  if (last.size() != 1 || !IsDigit(last.front())) return false;
  --count_;
  if (count_ > 1) {
    Note("call area /", last, " left aside: the call has a location part");
    return false;
  }
  const std::string_view baseCall = parts_[0];
  std::size_t letters = baseCall.size();
  while (letters > 0 && IsCapitalLetter(baseCall[letters - 1])) --letters;
  std::size_t digits = letters;
  while (digits > 0 && IsDigit(baseCall[digits - 1])) --digits;
  if (digits == letters) {
    Note("call area /", last, ": ", baseCall, " has no digits to replace");
  } else {
    const std::string rewritten = std::string(baseCall.substr(0, digits)) + std::string(last) +
                                  std::string(baseCall.substr(letters));
    Note("call area ", last, ": ", baseCall, " becomes ", rewritten);
    const Match match = ByPrefix(rewritten);
    if (match.entry != nullptr) {
      Give(match, CallRule::kCallArea, last);
      return true;
    }
  }
  ByBaseCall(baseCall);
  return true;
}

// Rule 6: of a location part and a base call, the location decides when it matches a prefix.
bool CallResolver::Resolution::PortableLocation() {
  if (count_ < 2) return false;
  std::size_t location = 0;
  for (std::size_t i = 1; i < count_; ++i) {
    if (parts_[i].size() < parts_[location].size()) location = i;
  }
  std::size_t baseCall = location == 0 ? 1 : 0;
  for (std::size_t i = 0; i < count_; ++i) {
    if (i != location && parts_[i].size() > parts_[baseCall].size()) baseCall = i;
  }
  Note("location ", parts_[location], ", base call ", parts_[baseCall]);
  const Match match = ByPrefix(parts_[location]);
  if (match.entry != nullptr) {
    Give(match, CallRule::kPortableLocation, parts_[location]);
    return true;
  }
  ByBaseCall(parts_[baseCall]);
  return true;
}

// Rule 7: the one part left goes by its longest prefix.
void CallResolver::Resolution::LongestPrefix() {
  const Match match = ByPrefix(parts_[0]);
  if (match.entry != nullptr) Give(match, CallRule::kPrefix, match.entry->call);
}

CallAnswer CallResolver::Resolve(std::string_view call, bool explain) const {
  return Resolution(*this, explain).Run(call);
}

}  // namespace bazvik
