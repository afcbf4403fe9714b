// SPDX-License-Identifier: MIT
// The rows of WINCTY.TXT and TOLMAR.TXT from a read cty.dat: pruning, ordering and width
// checks, and the text of a reference file.
#include "cty/cty_import.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

#include "core/ascii_text.h"
#include "core/country_table.h"
#include "core/prefix_table.h"

namespace bazvik {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kOutputSeparator = ',';  // the field separator of Bazvik's own files
constexpr char kCommaStandIn = ';';     // written for a comma inside a country name

std::string LineError(int line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

// The bytes a field may not hold in Bazvik's files: a comma would move the fields over, a CR or
// LF would end the line, a Ctrl-Z the file.
bool HoldsSeparator(std::string_view text) {
  return text.find_first_of(std::string_view(",\r\n\x1a", 4)) != std::string_view::npos;
}

// Refused when `text`, the field `what` of the entry on `line`, does not fit a field of
// Bazvik's files `width` characters wide.
Result<void> CheckWidth(std::string_view what, std::string_view text, std::size_t width, int line) {
  if (text.size() > width) {
    return Error{LineError(line, std::string(what) + " '" + std::string(text) + "' has " +
                                     std::to_string(text.size()) + " characters; at most " +
                                     std::to_string(width) + " fit")};
  }
  if (HoldsSeparator(text)) {
    return Error{LineError(line, std::string(what) + " '" + std::string(text) +
                                     "' holds a comma or a line-ending character")};
  }
  return Done();
}

bool HasSmallLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsSmallLetter);
}

// The entity and the line of a prefix.
struct Owner {
  const CtyEntity* entity;
  int line;
};
using PrefixOwners = std::map<std::string, Owner>;

// WINCTY.TXT's lines, one per entity, with the key of every entity checked for width and
// uniqueness; a comma inside a name is written as kCommaStandIn.
Result<void> AddCountryLines(const std::vector<CtyEntity>& entities, ReferenceRows& rows) {
  std::map<std::string, int> lineOfKey;
  for (const CtyEntity& entity : entities) {
    std::string name = entity.name;
    if (name.find(kOutputSeparator) != std::string::npos) {
      std::replace(name.begin(), name.end(), kOutputSeparator, kCommaStandIn);
      ++rows.summary.namesWithComma;
    }
    const std::array<Result<void>, 5> checks = {
        CheckWidth("key", entity.primaryPrefix, kCountryKeyWidth, entity.line),
        CheckWidth("CQ zone", entity.cqZone, kCqZoneWidth, entity.line),
        CheckWidth("name", name, kCountryNameWidth, entity.line),
        CheckWidth("latitude", entity.latitude, kCoordinateTextWidth, entity.line),
        CheckWidth("longitude", entity.longitude, kCoordinateTextWidth, entity.line),
    };
    for (const Result<void>& check : checks) {
      if (!check) return check.error();
    }
    const auto [known, added] = lineOfKey.emplace(entity.primaryPrefix, entity.line);
    if (!added) {
      return Error{LineError(entity.line, "key '" + entity.primaryPrefix +
                                              "' is already the key of the entity on line " +
                                              std::to_string(known->second))};
    }
    std::string row = entity.primaryPrefix;
    for (const std::string_view field :
         {std::string_view(entity.cqZone), std::string_view(name),
          std::string_view(entity.latitude), std::string_view(entity.longitude)}) {
      row += kOutputSeparator;
      row += field;
    }
    rows.countryLines.push_back(std::move(row));
  }
  return Done();
}

// Every distinct prefix with its entity, checked; exact callsigns and overrides have no place in
// a prefix line, and are counted as dropped.
Result<PrefixOwners> OwnersOfPrefixes(const std::vector<CtyEntity>& entities,
                                      ImportSummary& summary) {
  PrefixOwners owners;
  for (const CtyEntity& entity : entities) {
    for (const CtyEntry& alias : entity.entries) {
      if (alias.exact) {
        ++summary.exactCallsDropped;
        continue;
      }
      if (alias.overrides.any()) ++summary.overridesDropped;
      if (Result<void> check = CheckWidth("prefix", alias.call, kPrefixWidth, alias.line); !check) {
        return check.error();
      }
      // The program compares in capitals; a small letter would make the prefix unreachable.
      if (HasSmallLetter(alias.call)) {
        return Error{LineError(
            alias.line, "prefix '" + alias.call + "' has small letters, which no lookup matches")};
      }
      const auto [known, added] = owners.emplace(alias.call, Owner{&entity, alias.line});
      if (added) continue;
      if (known->second.entity != &entity) {
        return Error{LineError(alias.line, "prefix '" + alias.call + "' of '" +
                                               entity.primaryPrefix + "' is also a prefix of '" +
                                               known->second.entity->primaryPrefix + "' (line " +
                                               std::to_string(known->second.line) + ")")};
      }
      ++summary.duplicatesMerged;
    }
  }
  return owners;
}

// TOLMAR.TXT's lines. A prefix whose longest shorter prefix in the list has the same entity
// changes no answer (every callsign it matches would get that entity anyway) and is pruned; the
// rest go by increasing length, so that the last matching line, the one the program takes, is
// the longest; equal lengths in byte order only to make the output reproducible.
void AddPrefixLines(const PrefixOwners& owners, ReferenceRows& rows) {
  std::vector<const std::string*> kept;
  for (const auto& [prefix, owner] : owners) {
    const Owner* shorter = nullptr;
    for (std::size_t length = prefix.size() - 1; length > 0 && shorter == nullptr; --length) {
      const auto found = owners.find(prefix.substr(0, length));
      if (found != owners.end()) shorter = &found->second;
    }
    if (shorter != nullptr && shorter->entity == owner.entity) {
      ++rows.summary.redundantPruned;
    } else {
      kept.push_back(&prefix);
    }
  }
  std::sort(kept.begin(), kept.end(), [](const std::string* a, const std::string* b) {
    return a->size() != b->size() ? a->size() < b->size() : *a < *b;
  });
  for (const std::string* prefix : kept) {
    rows.prefixLines.push_back(*prefix + kOutputSeparator +
                               owners.at(*prefix).entity->primaryPrefix);
  }
}

}  // namespace

Result<ReferenceRows> BuildReferenceRows(const CtyFile& file) {
  ReferenceRows rows;
  ImportSummary& summary = rows.summary;
  if (Result<void> countries = AddCountryLines(file.entities, rows); !countries) {
    return countries.error();
  }
  const Result<PrefixOwners> owners = OwnersOfPrefixes(file.entities, summary);
  if (!owners) return owners.error();
  AddPrefixLines(*owners, rows);

  summary.version = file.edition;
  summary.entities = rows.countryLines.size();
  summary.prefixLines = rows.prefixLines.size();
  const bool tooManyEntities =
      rows.countryLines.size() > static_cast<std::size_t>(kCountryTableCapacity);
  const bool tooManyPrefixes =
      rows.prefixLines.size() > static_cast<std::size_t>(kPrefixTableCapacity);
  if (tooManyEntities || tooManyPrefixes) {
    return Error{"the data do not fit Bazvik's tables: " + std::to_string(summary.entities) +
                 " entities (at most " + std::to_string(kCountryTableCapacity) + ") and " +
                 std::to_string(summary.prefixLines) + " prefix lines (at most " +
                 std::to_string(kPrefixTableCapacity) + ")"};
  }
  return rows;
}

std::string ReferenceFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

CtyPrefixMatcher::CtyPrefixMatcher(const std::vector<CtyEntity>& entities) {
  for (const CtyEntity& entity : entities) {
    for (const CtyEntry& alias : entity.entries) {
      if (alias.exact) {
        exactCalls_.insert(alias.call);
      } else {
        keyOfPrefix_.emplace(alias.call, entity.primaryPrefix);
        longestPrefix_ = std::max(longestPrefix_, alias.call.size());
      }
    }
  }
}

bool CtyPrefixMatcher::IsExactCall(std::string_view call) const {
  return exactCalls_.count(std::string(call)) != 0;
}

std::string CtyPrefixMatcher::LongestPrefixKey(std::string_view call) const {
  for (std::size_t length = std::min(call.size(), longestPrefix_); length > 0; --length) {
    const auto found = keyOfPrefix_.find(std::string(call.substr(0, length)));
    if (found != keyOfPrefix_.end()) return found->second;
  }
  return {};
}

}  // namespace bazvik
