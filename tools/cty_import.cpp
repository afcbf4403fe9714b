// cty.dat reading, pruning and the writing of WINCTY.TXT and TOLMAR.TXT.
#include "tools/cty_import.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "core/ascii_text.h"
#include "core/country_table.h"
#include "core/prefix_table.h"

namespace {

constexpr char kFieldSeparator = ':';  // between the fields of an entity's header line
constexpr char kListEnd = ';';         // ends an entity's alias list
constexpr char kAliasSeparator = ',';
constexpr char kExactMark = '=';  // the alias is one callsign, not a prefix
constexpr char kWaeMark = '*';    // primary prefix of an entity outside the DXCC list
constexpr char kCtrlZ = '\x1a';   // ends the data of a DOS text file
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kOutputSeparator = ',';            // the field separator of Bazvik's own files
constexpr char kCommaStandIn = ';';               // written for a comma inside a country name
constexpr std::size_t kHeaderFields = 8;          // name, CQ, ITU, continent, lat, lon, UTC, prefix
constexpr std::string_view kVersionMark = "VER";  // the =VERyyyymmdd entry that dates the file
constexpr std::size_t kVersionDigits = 8;

// Index of each field on the header line.
enum HeaderField : std::size_t {
  kName = 0,
  kCqZone = 1,
  kLatitude = 4,
  kLongitude = 5,
  kPrimaryPrefix = 7,
};

std::string LineError(int line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// A decimal number as cty.dat writes coordinates: optional sign, digits, optional fraction.
bool IsDecimalNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return IsWholeNumber(text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  return (!whole.empty() || !fraction.empty()) &&
         std::all_of(whole.begin(), whole.end(), IsDigit) &&
         std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

// The closing character of each per-alias override that cty.dat knows.
char OverrideCloser(char opener) {
  switch (opener) {
    case '(':
      return ')';  // CQ zone
    case '[':
      return ']';  // ITU zone
    case '<':
      return '>';  // latitude/longitude
    case '{':
      return '}';  // continent
    case '~':
      return '~';  // UTC offset
    default:
      return '\0';
  }
}

// Parses one alias ("=K1ABC(4)[7]", "DL"); returns an error text or empty.
std::string ParseAlias(std::string_view text, int line, CtyAlias& alias) {
  alias = CtyAlias{};
  alias.line = line;
  if (!text.empty() && text.front() == kExactMark) {
    alias.exact = true;
    text.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < text.size() && OverrideCloser(text[i]) == '\0') ++i;
  alias.call = std::string(text.substr(0, i));
  if (alias.call.empty()) {
    return LineError(line, "an alias has no prefix or callsign: '" + std::string(text) + "'");
  }
  for (char c : alias.call) {
    if (IsBlank(c) || c == kFieldSeparator) {
      return LineError(line, "alias '" + alias.call + "' holds a blank or a ':'");
    }
  }
  while (i < text.size()) {
    const char closer = OverrideCloser(text[i]);
    if (closer == '\0') {
      return LineError(line, "alias '" + std::string(text) + "' has text after its overrides");
    }
    const std::size_t close = text.find(closer, i + 1);
    if (close == std::string_view::npos) {
      return LineError(line, "alias '" + std::string(text) + "' has an unclosed '" +
                                 std::string(1, text[i]) + "'");
    }
    alias.hasOverride = true;
    i = close + 1;
  }
  return {};
}

// Parses a header line into `entity`; returns an error text or empty.
std::string ParseHeader(std::string_view text, int line, CtyEntity& entity) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t colon = text.find(kFieldSeparator); colon != std::string_view::npos;
       colon = text.find(kFieldSeparator, start)) {
    fields.push_back(TrimBlanks(text.substr(start, colon - start)));
    start = colon + 1;
  }
  if (fields.size() != kHeaderFields || !TrimBlanks(text.substr(start)).empty()) {
    return LineError(line, "expected an entity line of " + std::to_string(kHeaderFields) +
                               " fields, each ending in ':'");
  }
  entity = CtyEntity{};
  entity.line = line;
  entity.name = fields[kName];
  entity.cqZone = fields[kCqZone];
  entity.latitude = fields[kLatitude];
  entity.longitude = fields[kLongitude];
  std::string_view primary = fields[kPrimaryPrefix];
  if (!primary.empty() && primary.front() == kWaeMark) primary.remove_prefix(1);
  entity.key = primary;
  if (entity.name.empty()) return LineError(line, "the entity has no name");
  if (entity.key.empty()) return LineError(line, "the entity has no primary prefix");
  if (!IsWholeNumber(entity.cqZone)) {
    return LineError(line, "CQ zone '" + entity.cqZone + "' is not a whole number");
  }
  if (!IsDecimalNumber(entity.latitude)) {
    return LineError(line, "latitude '" + entity.latitude + "' is not a number");
  }
  if (!IsDecimalNumber(entity.longitude)) {
    return LineError(line, "longitude '" + entity.longitude + "' is not a number");
  }
  return {};
}

// Splits the input into lines at LF, dropping a CR before it; the data end at a Ctrl-Z.
std::vector<std::string_view> SplitLines(std::string_view text) {
  const std::size_t ctrlZ = text.find(kCtrlZ);
  if (ctrlZ != std::string_view::npos) text = text.substr(0, ctrlZ);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The bytes a field may not hold in Bazvik's files: a comma would move the fields over, a CR or
// LF would end the line, a Ctrl-Z the file.
bool HoldsSeparator(std::string_view text) {
  return text.find_first_of(std::string_view(",\r\n\x1a", 4)) != std::string_view::npos;
}

std::string CheckWidth(std::string_view what, std::string_view text, std::size_t width, int line) {
  if (text.size() > width) {
    return LineError(line, std::string(what) + " '" + std::string(text) + "' has " +
                               std::to_string(text.size()) + " characters; at most " +
                               std::to_string(width) + " fit");
  }
  if (HoldsSeparator(text)) {
    return LineError(line, std::string(what) + " '" + std::string(text) +
                               "' holds a comma or a line-ending character");
  }
  return {};
}

bool LooksLikeVersion(std::string_view call) {
  if (call.size() != kVersionMark.size() + kVersionDigits) return false;
  if (call.substr(0, kVersionMark.size()) != kVersionMark) return false;
  return IsWholeNumber(call.substr(kVersionMark.size()));
}

bool HasSmallLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The stream buffer throws when a read fails (a folder opens but cannot be read), whatever the
  // stream's exception mask says.
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in.bad();
}

CtyParseResult ParseCty(std::string_view text) {
  CtyParseResult result;
  const std::vector<std::string_view> lines = SplitLines(text);
  bool inAliasList = false;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int line = static_cast<int>(index) + 1;
    const std::string_view content = TrimBlanks(lines[index]);
    if (content.empty()) continue;
    if (!inAliasList) {
      CtyEntity entity;
      if (std::string error = ParseHeader(content, line, entity); !error.empty()) {
        result.error = std::move(error);
        result.entities.clear();
        return result;
      }
      result.entities.push_back(std::move(entity));
      inAliasList = true;
      continue;
    }
    CtyEntity& entity = result.entities.back();
    std::string_view list = content;
    const std::size_t end = list.find(kListEnd);
    if (end != std::string_view::npos) {
      if (!TrimBlanks(list.substr(end + 1)).empty()) {
        result.error = LineError(line, "text after the ';' that ends the alias list");
        result.entities.clear();
        return result;
      }
      list = list.substr(0, end);
      inAliasList = false;
    }
    if (list.find(kFieldSeparator) != std::string_view::npos) {
      result.error = LineError(line, "the alias list of '" + entity.name + "' (line " +
                                         std::to_string(entity.line) +
                                         ") does not end with ';' before the next entity");
      result.entities.clear();
      return result;
    }
    // Lines of the list end after a comma; a comma before the ';' ends nothing more.
    list = TrimBlanks(list);
    if (!list.empty() && list.back() == kAliasSeparator) list.remove_suffix(1);
    if (list.empty()) continue;
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = list.find(kAliasSeparator, start);
      CtyAlias alias;
      const std::string_view item = TrimBlanks(list.substr(start, comma - start));
      if (std::string error = ParseAlias(item, line, alias); !error.empty()) {
        result.error = std::move(error);
        result.entities.clear();
        return result;
      }
      entity.aliases.push_back(std::move(alias));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  if (inAliasList) {
    const CtyEntity& entity = result.entities.back();
    result.error = LineError(entity.line, "the alias list of '" + entity.name +
                                              "' has no ';' before the end of the file");
    result.entities.clear();
  } else if (result.entities.empty()) {
    result.error = "no entities: this is not a cty.dat file";
  }
  return result;
}

ReferenceRows BuildReferenceRows(const std::vector<CtyEntity>& entities) {
  ReferenceRows rows;
  ImportSummary& summary = rows.summary;
  const auto fail = [&rows](std::string error) {
    rows.countryLines.clear();
    rows.prefixLines.clear();
    rows.error = std::move(error);
    return rows;
  };

  // The country file, and the key of every entity, checked for width and uniqueness.
  std::map<std::string, int> lineOfKey;
  for (const CtyEntity& entity : entities) {
    std::string name = entity.name;
    if (name.find(kOutputSeparator) != std::string::npos) {
      std::replace(name.begin(), name.end(), kOutputSeparator, kCommaStandIn);
      ++summary.namesWithComma;
    }
    const std::array<std::string, 5> checks = {
        CheckWidth("key", entity.key, kCountryKeyWidth, entity.line),
        CheckWidth("CQ zone", entity.cqZone, kCqZoneWidth, entity.line),
        CheckWidth("name", name, kCountryNameWidth, entity.line),
        CheckWidth("latitude", entity.latitude, kCoordinateTextWidth, entity.line),
        CheckWidth("longitude", entity.longitude, kCoordinateTextWidth, entity.line),
    };
    for (const std::string& error : checks) {
      if (!error.empty()) return fail(error);
    }
    const auto [known, added] = lineOfKey.emplace(entity.key, entity.line);
    if (!added) {
      return fail(LineError(entity.line, "key '" + entity.key +
                                             "' is already the key of the entity on line " +
                                             std::to_string(known->second)));
    }
    std::string row = entity.key;
    for (const std::string_view field :
         {std::string_view(entity.cqZone), std::string_view(name),
          std::string_view(entity.latitude), std::string_view(entity.longitude)}) {
      row += kOutputSeparator;
      row += field;
    }
    rows.countryLines.push_back(std::move(row));
  }

  // Every distinct prefix with its entity; exact callsigns and overrides have no place in a
  // prefix line.
  struct Owner {
    const CtyEntity* entity;
    int line;
  };
  std::map<std::string, Owner> ownerOfPrefix;
  for (const CtyEntity& entity : entities) {
    for (const CtyAlias& alias : entity.aliases) {
      if (alias.exact) {
        ++summary.exactCallsDropped;
        if (LooksLikeVersion(alias.call)) summary.version = alias.call;
        continue;
      }
      if (alias.hasOverride) ++summary.overridesDropped;
      if (std::string error = CheckWidth("prefix", alias.call, kPrefixWidth, alias.line);
          !error.empty()) {
        return fail(error);
      }
      // The program compares in capitals; a small letter would make the prefix unreachable.
      if (HasSmallLetter(alias.call)) {
        return fail(LineError(
            alias.line, "prefix '" + alias.call + "' has small letters, which no lookup matches"));
      }
      const auto [known, added] = ownerOfPrefix.emplace(alias.call, Owner{&entity, alias.line});
      if (added) continue;
      if (known->second.entity != &entity) {
        return fail(LineError(alias.line, "prefix '" + alias.call + "' of '" + entity.key +
                                              "' is also a prefix of '" +
                                              known->second.entity->key + "' (line " +
                                              std::to_string(known->second.line) + ")"));
      }
      ++summary.duplicatesMerged;
    }
  }

  // A prefix whose longest shorter prefix in the list has the same entity changes no answer:
  // every callsign it matches would get that entity anyway.
  std::vector<const std::string*> kept;
  for (const auto& [prefix, owner] : ownerOfPrefix) {
    const Owner* shorter = nullptr;
    for (std::size_t length = prefix.size() - 1; length > 0 && shorter == nullptr; --length) {
      const auto found = ownerOfPrefix.find(prefix.substr(0, length));
      if (found != ownerOfPrefix.end()) shorter = &found->second;
    }
    if (shorter != nullptr && shorter->entity == owner.entity) {
      ++summary.redundantPruned;
    } else {
      kept.push_back(&prefix);
    }
  }
  // Increasing length, so that the last matching line, the one the program takes, is the
  // longest; equal lengths in byte order only to make the output reproducible.
  std::sort(kept.begin(), kept.end(), [](const std::string* a, const std::string* b) {
    return a->size() != b->size() ? a->size() < b->size() : *a < *b;
  });
  for (const std::string* prefix : kept) {
    rows.prefixLines.push_back(*prefix + kOutputSeparator + ownerOfPrefix.at(*prefix).entity->key);
  }

  summary.entities = rows.countryLines.size();
  summary.prefixLines = rows.prefixLines.size();
  const bool tooManyEntities =
      rows.countryLines.size() > static_cast<std::size_t>(kCountryTableCapacity);
  const bool tooManyPrefixes =
      rows.prefixLines.size() > static_cast<std::size_t>(kPrefixTableCapacity);
  if (tooManyEntities || tooManyPrefixes) {
    return fail("the data do not fit Bazvik's tables: " + std::to_string(summary.entities) +
                " entities (at most " + std::to_string(kCountryTableCapacity) + ") and " +
                std::to_string(summary.prefixLines) + " prefix lines (at most " +
                std::to_string(kPrefixTableCapacity) + ")");
  }
  return rows;
}

namespace {

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) {
    out << line << kLineEnd;
  }
  out.close();
  return !out.fail();
}

}  // namespace

bool WriteReferenceFiles(const std::filesystem::path& folder, const ReferenceRows& rows,
                         std::string& error) {
  namespace fs = std::filesystem;
  struct Target {
    fs::path final;
    fs::path temporary;
    fs::path backup;
    const std::vector<std::string>* lines;
  };
  // Temporary and backup names start with '.' and stay in the same folder, so that renaming is
  // a replacement within one file system.
  const auto makeTarget = [&folder](std::string_view name, const std::vector<std::string>& lines) {
    const std::string base(name);
    return Target{folder / base, folder / ("." + base + ".new"), folder / ("." + base + ".old"),
                  &lines};
  };
  std::array<Target, 2> targets = {makeTarget(kCountryFileName, rows.countryLines),
                                   makeTarget(kPrefixFileName, rows.prefixLines)};
  std::error_code ignored;
  const auto removeTemporaries = [&] {
    for (const Target& target : targets) {
      fs::remove(target.temporary, ignored);
      fs::remove(target.backup, ignored);
    }
  };

  std::error_code status;
  // A folder that does not exist yet (a fresh per-user data folder, say) is made.
  fs::create_directories(folder, status);
  if (!fs::is_directory(folder, status)) {
    error = "'" + folder.string() + "' is not a folder";
    return false;
  }
  for (const Target& target : targets) {
    if (!WriteLines(target.temporary, *target.lines)) {
      error = "cannot write '" + target.temporary.string() + "'";
      removeTemporaries();
      return false;
    }
  }
  // Copies of the old files let a failed second rename put the first file back.
  for (const Target& target : targets) {
    if (fs::exists(target.final, ignored) &&
        !fs::copy_file(target.final, target.backup, fs::copy_options::overwrite_existing, status)) {
      error = "cannot copy '" + target.final.string() + "': " + status.message();
      removeTemporaries();
      return false;
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    fs::rename(targets[i].temporary, targets[i].final, status);
    if (status) {
      error = "cannot replace '" + targets[i].final.string() + "': " + status.message();
      for (std::size_t done = 0; done < i; ++done) {
        if (fs::exists(targets[done].backup, ignored)) {
          fs::rename(targets[done].backup, targets[done].final, ignored);
        }
      }
      removeTemporaries();
      return false;
    }
  }
  removeTemporaries();
  return true;
}

CtyPrefixMatcher::CtyPrefixMatcher(const std::vector<CtyEntity>& entities) {
  for (const CtyEntity& entity : entities) {
    for (const CtyAlias& alias : entity.aliases) {
      if (alias.exact) {
        exactCalls_.insert(alias.call);
      } else {
        keyOfPrefix_.emplace(alias.call, entity.key);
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
