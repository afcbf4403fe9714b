// SPDX-License-Identifier: MIT
// "Do I need it?": the statuses of a target (call, DXCC entity, CQ zone, band, mode group)
// against the operator's log, for entities and for CQ zones, answered from tallies built once
// per log (a few array reads and one hash probe), and the words that say why. The Spots window,
// the map window and bazvik-cli need ask it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/dxcc_tables.h"
#include "log/qso_log.h"

namespace bazvik {

// In order of need: the first that applies is the answer.
enum class NeedStatus : std::uint8_t {
  kNewOne,       // the entity (zone) was never worked
  kNewBand,      // never worked on this band
  kNewMode,      // never worked in this mode group
  kNewSlot,      // never worked on this band in this mode group
  kUnconfirmed,  // worked, but the entity, the band or the slot is not confirmed
  kConfirmed,    // worked and confirmed on this slot
  kDupe,         // confirmed, and this call was worked on this band and mode group already
  kUnknown,      // the entity, band or mode is unknown: never "new"
};

// "new one", "new band", "new mode", "new slot", "unconfirmed", "confirmed", "dupe", "unknown".
std::string_view NeedStatusText(NeedStatus status);

// What is not confirmed, for kUnconfirmed; and what was unknown, for kUnknown.
enum class NeedScope : std::uint8_t { kNone, kEntity, kBand, kMode, kSlot };

// The confirmations that count: a setting, by default LoTW and QSL card (eQSL does not count
// for DXCC).
struct ConfirmationRule {
  bool card = true;
  bool lotw = true;
  bool eqsl = false;
  std::uint8_t Mask() const;
};

// What is asked about: a station heard, on a band, in a mode group.
struct NeedTarget {
  std::string call;  // upper case
  int entity = 0;    // ADIF DXCC code; 0: unknown
  int cqZone = 0;    // 1-40; 0: unknown
  BandIndex band = kUnknownBand;
  ModeGroup group = ModeGroup::kUnknown;
  bool entityFromCty = true;  // the entity is the call resolved through cty.dat
};

// How far an entity (zone) stands in the log, whatever the band and mode: the map's marks.
enum class EntityStanding : std::uint8_t { kNotWorked, kWorked, kConfirmed };

struct NeedAnswer {
  NeedStatus status = NeedStatus::kUnknown;
  NeedScope scope = NeedScope::kNone;
  bool zone = false;  // the answer is about the CQ zone, not the entity
};

class NeedIndex {
 public:
  // The index over `log`, which must outlive it and not change while it is used.
  NeedIndex(const QsoLog& log, ConfirmationRule rule = {});

  NeedAnswer EntityNeed(const NeedTarget& target) const;
  NeedAnswer ZoneNeed(const NeedTarget& target) const;
  // Worked at all, and confirmed by the rule on any band and mode; kNotWorked for an unknown code.
  EntityStanding Standing(int entity) const;

  // The answer in words, e.g. "new band: 20 m; worked on 40 m CW on 2024-03-02, confirmed by
  // LoTW". Looks through the QSOs of the entity (zone), so it is slower than the answer.
  std::string Why(const NeedTarget& target, const NeedAnswer& answer) const;

  // Entities (zones) worked, and confirmed by the rule, on a band in a mode group; kUnknownBand
  // and ModeGroup::kUnknown stand for any.
  int CountEntities(BandIndex band, ModeGroup group, bool confirmed) const;
  int CountZones(BandIndex band, ModeGroup group, bool confirmed) const;

  // Bytes the index holds beside the log.
  std::size_t MemoryBytes() const;

  static constexpr std::size_t kMaxBands = 64;
  static constexpr int kMaxZone = 40;

 private:
  struct Tally {
    std::uint64_t bandsWorked = 0;  // bit per band index
    std::uint64_t bandsConfirmed = 0;
    std::uint8_t groupsWorked = 0;  // bit per mode group
    std::uint8_t groupsConfirmed = 0;
    bool worked = false;
    bool confirmed = false;
    bool unknownBand = false;                           // a QSO of it has an unknown band
    bool unknownMode = false;                           // a QSO of it has an unknown mode group
    std::array<std::uint8_t, kMaxBands> slotsWorked{};  // group bits by band index
    std::array<std::uint8_t, kMaxBands> slotsConfirmed{};
  };

  void Count(Tally& tally, const Qso& qso) const;
  NeedAnswer Answer(const Tally* tally, const NeedTarget& target, bool zone) const;
  bool CallWorked(std::string_view call, BandIndex band, ModeGroup group) const;
  static std::uint64_t SlotKey(std::string_view call, BandIndex band, ModeGroup group);
  // The QSO that best shows `answer`, or -1.
  std::int64_t Evidence(const NeedTarget& target, const NeedAnswer& answer) const;
  int Count(const std::vector<Tally>& tallies, BandIndex band, ModeGroup group,
            bool confirmed) const;

  const QsoLog& log_;
  std::uint8_t mask_ = 0;
  std::vector<Tally> entities_;       // by ADIF code
  std::vector<Tally> zones_;          // by CQ zone
  std::vector<std::uint64_t> dupes_;  // open addressing; 0: empty
};

}  // namespace bazvik
