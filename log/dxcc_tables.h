// SPDX-License-Identifier: MIT
// The DXCC list as data, built into the program: the entities with their ADIF codes, names,
// deleted flags and dates of validity; the ADIF modes and submodes with their award mode groups;
// the amateur bands with their edges; and the ADIF code of each cty.dat entity. The log reader,
// the need index and the commands that name entities use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cty/cty_file.h"

namespace bazvik {

// The award mode groups a mode counts in.
enum class ModeGroup : std::uint8_t { kUnknown, kCw, kPhone, kData, kImage };
inline constexpr int kModeGroupCount = 5;  // kUnknown included

// "CW", "PHONE", "DATA", "IMAGE"; "unknown".
std::string_view ModeGroupName(ModeGroup group);
// The group of a name as ModeGroupName gives it (any case); kUnknown for anything else.
ModeGroup ModeGroupOfName(std::string_view name);

// A band as an index into DxccTables::bands(), counting from 1; 0 is the unknown band.
using BandIndex = std::uint8_t;
inline constexpr BandIndex kUnknownBand = 0;

struct DxccEntity {
  int code = 0;            // ADIF DXCC code, 1 and up
  std::string name;        // as the list writes it, e.g. "FEDERAL REPUBLIC OF GERMANY"
  bool deleted = false;    // no longer counts for new contacts
  std::string validFrom;   // YYYY-MM-DD
  std::string validUntil;  // YYYY-MM-DD; empty while it counts
};

struct DxccBand {
  std::string name;           // ADIF's name, upper case: "20M", "70CM"
  std::uint64_t lowKHz = 0;   // lower edge, kHz
  std::uint64_t highKHz = 0;  // upper edge, kHz
};

class DxccTables {
 public:
  // The entity of an ADIF code; null for 0 and for codes the list does not have.
  const DxccEntity* Entity(int code) const;
  const std::vector<DxccEntity>& entities() const { return entities_; }

  // Bands from the longest wave to the shortest, index 1 first.
  const std::vector<DxccBand>& bands() const { return bands_; }
  const DxccBand* Band(BandIndex band) const;
  // The band of an ADIF name (any case, "20m", "70CM"); kUnknownBand for anything else.
  BandIndex BandOfName(std::string_view name) const;
  // The band a frequency in kHz lies in, edges included; kUnknownBand outside all, at 0 and for
  // a number that is not finite.
  BandIndex BandOfFrequency(double kHz) const;

  // The group of an ADIF mode and submode (any case). A submode the list knows decides; else the
  // mode; a mode the list knows only as a submode (old logs write MODE=USB) counts as that
  // submode. kUnknown where neither is known.
  ModeGroup GroupOfMode(std::string_view mode, std::string_view submode) const;

  // The ADIF code of a cty.dat entity, by its primary prefix ('*' for WAE-only ones sharing
  // their DXCC entity's code); 0 where the list has none.
  int CodeOfCtyEntity(const CtyEntity& entity) const;

 private:
  friend const DxccTables& TheDxccTables();
  DxccTables();

  struct ModeRow {
    std::string mode;     // upper case
    std::string submode;  // upper case; empty for the mode alone
    ModeGroup group = ModeGroup::kUnknown;
  };
  struct CodeRow {
    std::string prefix;  // with '*' for WAE-only entities
    int code = 0;
  };

  std::vector<DxccEntity> entities_;
  std::vector<int> entityByCode_;  // index + 1 into entities_, by code; 0: none
  std::vector<DxccBand> bands_;
  std::vector<ModeRow> modes_;     // sorted by mode, then submode
  std::vector<CodeRow> ctyCodes_;  // sorted by prefix
};

// The tables built into the program, read once at first use.
const DxccTables& TheDxccTables();

// A band's name for people: "20 m", "70 cm", "1.25 m"; "unknown band" for kUnknownBand.
std::string BandText(BandIndex band);

}  // namespace bazvik
