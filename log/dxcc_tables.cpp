// SPDX-License-Identifier: MIT
#include "log/dxcc_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/ascii_text.h"
#include "log/dxcc_data.h"

namespace bazvik {

namespace {

// Calls `row` with the tab-separated fields of each line of a table, comment lines left out.
template <typename RowFunction>
void ForEachRow(std::string_view table, RowFunction row) {
  // Each pass cuts one line at the next '\n', or at the table's end when the last line has none;
  // blank lines and lines starting with '#' are passed over.
  std::size_t start = 0;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    // Two tabs in a row give an empty field, so the columns keep their positions: "a\t\tb" gives
    // "a", "", "b"; a line with no tab gives one field.
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    while (true) {
      const std::size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab == std::string_view::npos ? line.npos : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    row(fields);
  }
}

// The result of from_chars is not checked: an empty text or one that does not start with a number
// leaves the value at zero, and text after the digits is ignored, so "12x" gives 12.
template <typename Number>
Number ToNumber(std::string_view text) {
  Number value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A column past the row's end reads as empty, so a short row gives zero numbers and empty names
// instead of reading out of range.
std::string_view Field(const std::vector<std::string_view>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string_view{};
}

}  // namespace

// kUnknown leaves the switch for the shared "unknown"; ModeGroupOfName never tries kUnknown, so
// "unknown" maps back to kUnknown only through its fallback.
std::string_view ModeGroupName(ModeGroup group) {
  switch (group) {
    case ModeGroup::kCw:
      return "CW";
    case ModeGroup::kPhone:
      return "PHONE";
    case ModeGroup::kData:
      return "DATA";
    case ModeGroup::kImage:
      return "IMAGE";
    case ModeGroup::kUnknown:
      break;
  }
  return "unknown";
}

ModeGroup ModeGroupOfName(std::string_view name) {
  for (ModeGroup group : {ModeGroup::kCw, ModeGroup::kPhone, ModeGroup::kData, ModeGroup::kImage}) {
    if (EqualNoCase(name, ModeGroupName(group))) return group;
  }
  return ModeGroup::kUnknown;
}

// Reads each embedded table once. Bands, modes and cty codes are sorted here because Band's
// numbering, GroupOfMode's lower_bound and CodeOfCtyEntity's lower_bound all depend on those
// orders.
DxccTables::DxccTables() {
  ForEachRow(kDxccEntitiesTsv, [this](const std::vector<std::string_view>& f) {
    DxccEntity entity;
    entity.code = ToNumber<int>(Field(f, 0));
    entity.name = std::string(Field(f, 1));
    entity.deleted = Field(f, 2) == "1";
    entity.validFrom = std::string(Field(f, 3));
    entity.validUntil = std::string(Field(f, 4));
    // A row whose code is 0 or less, including one whose code does not parse, is dropped after its
    // fields are read.
    if (entity.code <= 0) return;
    // entityByCode_ grows to the largest code seen, and the gaps are filled with 0 for no entity;
    // a repeated code keeps both rows but points at the later one.
    if (static_cast<std::size_t>(entity.code) >= entityByCode_.size()) {
      entityByCode_.resize(static_cast<std::size_t>(entity.code) + 1, 0);
    }
    entities_.push_back(std::move(entity));
    // Stores the position plus one, so that 0 stays free for "none": the first entity pushed is
    // stored as 1.
    entityByCode_[static_cast<std::size_t>(entities_.back().code)] =
        static_cast<int>(entities_.size());
  });
  ForEachRow(kDxccBandsTsv, [this](const std::vector<std::string_view>& f) {
    bands_.push_back({UpperCased(Field(f, 0)), ToNumber<std::uint64_t>(Field(f, 1)),
                      ToNumber<std::uint64_t>(Field(f, 2))});
  });
  // After this sort, band index 1 is the band with the lowest lower edge, and the indexes rise
  // with frequency.
  std::sort(bands_.begin(), bands_.end(),
            [](const DxccBand& a, const DxccBand& b) { return a.lowKHz < b.lowKHz; });
  ForEachRow(kDxccModesTsv, [this](const std::vector<std::string_view>& f) {
    modes_.push_back(
        {UpperCased(Field(f, 0)), UpperCased(Field(f, 1)), ModeGroupOfName(Field(f, 2))});
  });
  // An empty submode sorts first among its mode's rows; GroupOfMode's lower_bound compares in this
  // same order.
  std::sort(modes_.begin(), modes_.end(), [](const ModeRow& a, const ModeRow& b) {
    return a.mode != b.mode ? a.mode < b.mode : a.submode < b.submode;
  });
  ForEachRow(kDxccCtyCodesTsv, [this](const std::vector<std::string_view>& f) {
    ctyCodes_.push_back({std::string(Field(f, 0)), ToNumber<int>(Field(f, 1))});
  });
  std::sort(ctyCodes_.begin(), ctyCodes_.end(),
            [](const CodeRow& a, const CodeRow& b) { return a.prefix < b.prefix; });
}

// Example: with codes 1 and 5 loaded, entityByCode_ has six slots; code 3 finds 0 and gives null,
// and code 5 finds its position plus one.
const DxccEntity* DxccTables::Entity(int code) const {
  if (code <= 0 || static_cast<std::size_t>(code) >= entityByCode_.size()) return nullptr;
  const int index = entityByCode_[static_cast<std::size_t>(code)];
  return index == 0 ? nullptr : &entities_[static_cast<std::size_t>(index - 1)];
}

const DxccBand* DxccTables::Band(BandIndex band) const {
  // Indexes count from 1, so index 1 is bands_[0]; kUnknownBand and any index past the last band
  // give null.
  if (band == kUnknownBand || band > bands_.size()) return nullptr;
  return &bands_[band - 1u];
}

BandIndex DxccTables::BandOfName(std::string_view name) const {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // Only spaces are trimmed, not tabs; the comparison ignores case, so " 20m " finds "20M".
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    if (EqualNoCase(name, bands_[i].name)) return static_cast<BandIndex>(i + 1);
  }
  return kUnknownBand;
}

BandIndex DxccTables::BandOfFrequency(double kHz) const {
  // NaN, infinities, zero and negatives give the unknown band before the search. Both edges count
  // as inside, so a frequency on an edge that two bands share goes to the band that comes first in
  // sorted order.
  if (!std::isfinite(kHz) || kHz <= 0) return kUnknownBand;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    if (kHz >= static_cast<double>(bands_[i].lowKHz) &&
        kHz <= static_cast<double>(bands_[i].highKHz)) {
      return static_cast<BandIndex>(i + 1);
    }
  }
  return kUnknownBand;
}

ModeGroup DxccTables::GroupOfMode(std::string_view mode, std::string_view submode) const {
  // find upper-cases both parts and binary-searches modes_ for the exact (mode, submode) pair; an
  // empty submode finds the row for the mode alone.
  const auto find = [this](std::string_view m, std::string_view s) -> const ModeRow* {
    const std::string mu = UpperCased(m);
    const std::string su = UpperCased(s);
    const auto it = std::lower_bound(
        modes_.begin(), modes_.end(), std::pair<const std::string&, const std::string&>(mu, su),
        [](const ModeRow& row, const std::pair<const std::string&, const std::string&>& key) {
          return row.mode != key.first ? row.mode < key.first : row.submode < key.second;
        });
    return (it != modes_.end() && it->mode == mu && it->submode == su) ? &*it : nullptr;
  };
  // Tries in order: the exact pair, then the mode with an empty submode, then a linear scan for
  // any row whose submode equals the mode or the submode. Example: MODE=USB with no submode misses
  // both lookups and takes the group of a row whose submode is USB.
  if (!submode.empty()) {
    if (const ModeRow* row = find(mode, submode)) return row->group;
  }
  if (const ModeRow* row = find(mode, {})) return row->group;
  // A mode written where the submode belongs (MODE=USB), or a submode alone.
  for (std::string_view name : {mode, submode}) {
    if (name.empty()) continue;
    for (const ModeRow& row : modes_) {
      if (EqualNoCase(row.submode, name)) return row.group;
    }
  }
  return ModeGroup::kUnknown;
}

int DxccTables::CodeOfCtyEntity(const CtyEntity& entity) const {
  // A WAE-only entity is looked up under its prefix with a leading '*', as ctyCodes_ stores it; a
  // miss gives 0.
  const std::string key = (entity.waeOnly ? "*" : "") + entity.primaryPrefix;
  const auto it =
      std::lower_bound(ctyCodes_.begin(), ctyCodes_.end(), key,
                       [](const CodeRow& row, const std::string& k) { return row.prefix < k; });
  return (it != ctyCodes_.end() && it->prefix == key) ? it->code : 0;
}

const DxccTables& TheDxccTables() {
  // A function-local static is built on the first call, and C++ makes that first construction
  // thread-safe.
  static const DxccTables tables;
  return tables;
}

std::string BandText(BandIndex band) {
  const DxccBand* row = TheDxccTables().Band(band);
  if (row == nullptr) return "unknown band";
  std::string text;
  std::size_t unit = 0;
  // The leading run of digits and dots is the number, and the rest is lowered as the unit: "1.25M"
  // gives "1.25 m" and "70CM" gives "70 cm"; a name with no leading number comes back only
  // lowered.
  while (unit < row->name.size() && (IsDigit(row->name[unit]) || row->name[unit] == '.')) {
    ++unit;
  }
  text = row->name.substr(0, unit);
  std::string rest = row->name.substr(unit);
  for (char& c : rest) c = AsciiLower(c);
  return text.empty() ? rest : text + " " + rest;
}

}  // namespace bazvik
