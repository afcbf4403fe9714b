// SPDX-License-Identifier: MIT
#include "log/need_index.h"

#include <bit>

namespace bazvik {

namespace {

// Bit of a mode group in the one-byte group masks: group value n sets bit n. The cast keeps only
// the low eight bits, so only group values 0 to 7 get a bit of their own.
std::uint8_t GroupBit(ModeGroup group) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(group));
}

// Bit of a band index in the 64-bit band masks. For example, band 3 gives binary 1000.
std::uint64_t BandBit(BandIndex band) {
  return std::uint64_t{1} << band;
}

// FNV-1a over the call, then mixed so that every bit counts in the slot chosen.
std::uint64_t HashCall(std::string_view call) {
  // Each byte of the call is XORed in and then multiplied by the prime on the next lines, so every
  // character changes every later step of the hash.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : call) {
    // The cast through unsigned char keeps bytes above 127 from sign-extending into the high bits
    // of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The alternating shifts and multiplications spread every input bit over the whole word. This
// matters because the dupe table indexes by the low bits only, while SlotKey puts the band at bit
// 8 and up, which a small table's mask would otherwise ignore.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

// Turns a stored date, kept as one eight-digit number, into the text 4-2-2 digits joined by
// dashes. Zero, which QsoLog::Add stores for a missing or unreadable date, reads as "an unknown
// day". A value with leading zeros loses them in to_string, so it is shown as its bare digits.
std::string DateText(std::uint32_t date) {
  if (date == 0) return "an unknown day";
  std::string digits = std::to_string(date);
  if (digits.size() != 8) return digits;
  return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
}

// Names only the sources that the QSO holds and the rule counts, in the fixed order LoTW, card,
// eQSL. For example, a card and a LoTW confirmation, both counted, give "confirmed by LoTW and QSL
// card".
std::string ConfirmationText(std::uint8_t confirmations, std::uint8_t mask) {
  std::string by;
  const auto add = [&by](std::string_view name) {
    if (!by.empty()) by += " and ";
    by += name;
  };
  if (confirmations & mask & kConfirmedByLotw) add("LoTW");
  if (confirmations & mask & kConfirmedByCard) add("QSL card");
  if (confirmations & mask & kConfirmedByEqsl) add("eQSL");
  return by.empty() ? "not confirmed" : "confirmed by " + by;
}

}  // namespace

// kUnknown breaks out to the shared fallback, so an enum value outside the listed cases also reads
// "unknown".
std::string_view NeedStatusText(NeedStatus status) {
  switch (status) {
    case NeedStatus::kNewOne:
      return "new one";
    case NeedStatus::kNewBand:
      return "new band";
    case NeedStatus::kNewMode:
      return "new mode";
    case NeedStatus::kNewSlot:
      return "new slot";
    case NeedStatus::kUnconfirmed:
      return "unconfirmed";
    case NeedStatus::kConfirmed:
      return "confirmed";
    case NeedStatus::kDupe:
      return "dupe";
    case NeedStatus::kUnknown:
      break;
  }
  return "unknown";
}

// ORs the bit of each source the rule enables. With the default rule an eQSL-only QSO counts as
// worked but not confirmed.
std::uint8_t ConfirmationRule::Mask() const {
  return static_cast<std::uint8_t>((card ? kConfirmedByCard : 0) | (lotw ? kConfirmedByLotw : 0) |
                                   (eqsl ? kConfirmedByEqsl : 0));
}

// One pass over the log fills the per-entity and per-zone tallies and the dupe hash table, so each
// later query is a few array reads and at most one probe. QSOs whose entity code lies beyond
// entities_ feed no entity tally.
NeedIndex::NeedIndex(const QsoLog& log, ConfirmationRule rule) : log_(log), mask_(rule.Mask()) {
  // Starts at 1 so the vector holds at least index 0 even with no entities. Index 0 is never
  // filled, because code 0 means unknown.
  std::size_t codes = 1;
  for (const DxccEntity& entity : TheDxccTables().entities()) {
    codes = std::max(codes, static_cast<std::size_t>(entity.code) + 1);
  }
  entities_.resize(codes);
  // Zones index the vector directly from 1 to 40; element 0 stays unused.
  zones_.resize(kMaxZone + 1);
  // The table size is the smallest power of two, from 16, that is at least twice the QSO count.
  // For example, 100 QSOs step 16, 32, 64, 128 and stop at 256. This keeps the table at most half
  // full, so a probe always meets an empty slot, and the power of two lets "& (size - 1)" replace
  // a modulo.
  std::size_t slots = 16;
  while (slots < log.size() * 2) slots *= 2;
  dupes_.assign(slots, 0);
  for (const Qso& qso : log.qsos()) {
    // Entity and zone 0 mean unknown and are skipped, as are codes outside the vectors.
    if (qso.entity != 0 && qso.entity < entities_.size()) Count(entities_[qso.entity], qso);
    if (qso.cqZone != 0 && qso.cqZone <= kMaxZone) Count(zones_[qso.cqZone], qso);
    // A QSO with an unknown band or mode group has still been counted in the tallies above, which
    // marks unknownBand or unknownMode. It gets no dupe key, because its slot is not known.
    if (qso.band == kUnknownBand || qso.group == ModeGroup::kUnknown) continue;
    const std::uint64_t key = SlotKey(log.Call(qso), qso.band, qso.group);
    // Linear probing: start at the key's low bits and step by one, wrapping around. Stopping on an
    // equal key means a repeated call/band/group triple takes no second slot.
    std::size_t at = static_cast<std::size_t>(key) & (dupes_.size() - 1);
    while (dupes_[at] != 0 && dupes_[at] != key) at = (at + 1) & (dupes_.size() - 1);
    dupes_[at] = key;
  }
}

// Folds one QSO into a tally. Flags and masks only ever gain bits, so the order of the QSOs makes
// no difference. A band index of kMaxBands or more counts as unknown, which keeps it out of the
// 64-bit masks and the slot arrays.
void NeedIndex::Count(Tally& tally, const Qso& qso) const {
  // A QSO counts as confirmed when any of its sources is one the rule's mask includes.
  const bool confirmed = (qso.confirmations & mask_) != 0;
  tally.worked = true;
  tally.confirmed = tally.confirmed || confirmed;
  const bool bandKnown = qso.band != kUnknownBand && qso.band < kMaxBands;
  const bool groupKnown = qso.group != ModeGroup::kUnknown;
  tally.unknownBand = tally.unknownBand || !bandKnown;
  tally.unknownMode = tally.unknownMode || !groupKnown;
  if (bandKnown) {
    tally.bandsWorked |= BandBit(qso.band);
    if (confirmed) tally.bandsConfirmed |= BandBit(qso.band);
  }
  if (groupKnown) {
    tally.groupsWorked |= GroupBit(qso.group);
    if (confirmed) tally.groupsConfirmed |= GroupBit(qso.group);
  }
  // Slots need both a band and a group; a QSO that lacks either one leaves the slot arrays
  // untouched.
  if (bandKnown && groupKnown) {
    tally.slotsWorked[qso.band] |= GroupBit(qso.group);
    if (confirmed) tally.slotsConfirmed[qso.band] |= GroupBit(qso.group);
  }
}

// The band is shifted to bit 8 and up so it does not overlap the group value XORed into the low
// byte. Zero marks an empty cell in dupes_, so a key that mixes to 0 is stored as 1. Distinct
// triples that end in the same key are not told apart.
std::uint64_t NeedIndex::SlotKey(std::string_view call, BandIndex band, ModeGroup group) {
  const std::uint64_t key =
      Mix(HashCall(call) ^ (std::uint64_t{band} << 8) ^ static_cast<std::uint64_t>(group));
  return key == 0 ? 1 : key;
}

// Probes from the key's home cell until an empty cell: meeting the key means the call was worked
// on that band and group, and meeting 0 means it was not. The loop ends because the constructor
// keeps the table at most half full.
bool NeedIndex::CallWorked(std::string_view call, BandIndex band, ModeGroup group) const {
  const std::uint64_t key = SlotKey(call, band, group);
  std::size_t at = static_cast<std::size_t>(key) & (dupes_.size() - 1);
  while (dupes_[at] != 0) {
    if (dupes_[at] == key) return true;
    at = (at + 1) & (dupes_.size() - 1);
  }
  return false;
}

// Checks the statuses in NeedStatus order and returns at the first one that applies, so the order
// of the checks is the priority. For example, an entity worked only on 40 m CW, asked about on 20
// m CW, with no QSO of unknown band, misses the 20 m band bit and gives kNewBand.
NeedAnswer NeedIndex::Answer(const Tally* tally, const NeedTarget& target, bool zone) const {
  NeedAnswer answer;
  answer.zone = zone;
  // Sets both fields and returns a copy, so each return below is a one-liner.
  const auto is = [&answer](NeedStatus status, NeedScope scope = NeedScope::kNone) {
    answer.status = status;
    answer.scope = scope;
    return answer;
  };
  // A null tally comes from an entity or zone that is unknown or out of range.
  if (tally == nullptr) return is(NeedStatus::kUnknown, NeedScope::kEntity);
  // This is checked before the target's band and mode, so a never-worked entity is a new one even
  // when the band or mode heard is unknown.
  if (!tally->worked) return is(NeedStatus::kNewOne);
  // A band of kMaxBands or more is treated as unknown, the same way Count treats it.
  const bool bandKnown = target.band != kUnknownBand && target.band < kMaxBands;
  if (!bandKnown) return is(NeedStatus::kUnknown, NeedScope::kBand);
  if (target.group == ModeGroup::kUnknown) return is(NeedStatus::kUnknown, NeedScope::kMode);
  // A QSO of an unknown band (mode) may have been on this one: never "new" for it.
  if (!(tally->bandsWorked & BandBit(target.band))) {
    // For example, if the only QSO of the entity has an unreadable band, the 20 m bit is missing,
    // but that QSO may have been on 20 m, so the answer is unknown (band) and not new band.
    return tally->unknownBand ? is(NeedStatus::kUnknown, NeedScope::kBand)
                              : is(NeedStatus::kNewBand);
  }
  if (!(tally->groupsWorked & GroupBit(target.group))) {
    return tally->unknownMode ? is(NeedStatus::kUnknown, NeedScope::kMode)
                              : is(NeedStatus::kNewMode);
  }
  // Either unknown flag could hide this slot; the band is reported first when both are set.
  if (!(tally->slotsWorked[target.band] & GroupBit(target.group))) {
    if (tally->unknownBand) return is(NeedStatus::kUnknown, NeedScope::kBand);
    if (tally->unknownMode) return is(NeedStatus::kUnknown, NeedScope::kMode);
    return is(NeedStatus::kNewSlot);
  }
  // The confirmation checks go from the widest (entity) to the narrowest (slot), so the scope
  // names the broadest thing still lacking a confirmation.
  if (!tally->confirmed) return is(NeedStatus::kUnconfirmed, NeedScope::kEntity);
  if (!(tally->bandsConfirmed & BandBit(target.band))) {
    return is(NeedStatus::kUnconfirmed, NeedScope::kBand);
  }
  if (!(tally->groupsConfirmed & GroupBit(target.group))) {
    return is(NeedStatus::kUnconfirmed, NeedScope::kMode);
  }
  if (!(tally->slotsConfirmed[target.band] & GroupBit(target.group))) {
    return is(NeedStatus::kUnconfirmed, NeedScope::kSlot);
  }
  // A dupe is reported only once the slot is confirmed, so a needed slot stays needed even if this
  // call was worked there. An empty call skips the probe.
  if (!target.call.empty() && CallWorked(target.call, target.band, target.group)) {
    return is(NeedStatus::kDupe);
  }
  return is(NeedStatus::kConfirmed);
}

// A code must lie inside entities_ and also be known to the DXCC tables; otherwise the tally is
// null and the answer is an unknown entity.
NeedAnswer NeedIndex::EntityNeed(const NeedTarget& target) const {
  const bool known = target.entity > 0 &&
                     static_cast<std::size_t>(target.entity) < entities_.size() &&
                     TheDxccTables().Entity(target.entity) != nullptr;
  return Answer(known ? &entities_[static_cast<std::size_t>(target.entity)] : nullptr, target,
                false);
}

// Ignores band and mode. "Confirmed" follows the rule's mask through tally.confirmed. Unlike
// EntityNeed, it does not consult the DXCC tables.
EntityStanding NeedIndex::Standing(int entity) const {
  if (entity <= 0 || static_cast<std::size_t>(entity) >= entities_.size()) {
    return EntityStanding::kNotWorked;
  }
  const Tally& tally = entities_[static_cast<std::size_t>(entity)];
  if (tally.confirmed) return EntityStanding::kConfirmed;
  return tally.worked ? EntityStanding::kWorked : EntityStanding::kNotWorked;
}

// A zone outside 1 to 40, including 0, gives a null tally and so an unknown zone.
NeedAnswer NeedIndex::ZoneNeed(const NeedTarget& target) const {
  const bool known = target.cqZone >= 1 && target.cqZone <= kMaxZone;
  return Answer(known ? &zones_[static_cast<std::size_t>(target.cqZone)] : nullptr, target, true);
}

// Scans the whole log. The weights are 4 for the same band, 2 for the same group and 1 for a
// counted confirmation, so a same-band QSO (4) outranks any QSO without it, such as one with the
// same group and a confirmation (3).
std::int64_t NeedIndex::Evidence(const NeedTarget& target, const NeedAnswer& answer) const {
  // The QSO of the entity (zone) that comes closest to the target's slot, confirmed before not,
  // the latest of equals.
  std::int64_t best = -1;
  int bestScore = -1;
  const auto& qsos = log_.qsos();
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const Qso& qso = qsos[i];
    if (answer.zone ? qso.cqZone != target.cqZone : qso.entity != target.entity) continue;
    // With a target of 0, the QSOs of unknown entity or zone would match; skipping them all yields
    // -1.
    if (answer.zone ? target.cqZone == 0 : target.entity == 0) continue;
    const bool sameBand = qso.band == target.band && qso.band != kUnknownBand;
    const bool sameGroup = qso.group == target.group && qso.group != ModeGroup::kUnknown;
    int score = (sameBand ? 4 : 0) + (sameGroup ? 2 : 0) + ((qso.confirmations & mask_) ? 1 : 0);
    if (answer.status == NeedStatus::kUnknown &&
        ((answer.scope == NeedScope::kBand && qso.band == kUnknownBand) ||
         (answer.scope == NeedScope::kMode && qso.group == ModeGroup::kUnknown))) {
      // The extra 8 outranks every other score (at most 7), so the QSO that explains the unknown
      // is the one shown.
      score += 8;  // the QSO that makes it unknown
    }
    if (score > bestScore ||
        (score == bestScore && qso.date >= qsos[static_cast<std::size_t>(best)].date)) {
      best = static_cast<std::int64_t>(i);
      bestScore = score;
    }
  }
  return best;
}

// Builds "status: detail", then the dupe note, the evidence QSO and the resolution note, each
// after "; ".
std::string NeedIndex::Why(const NeedTarget& target, const NeedAnswer& answer) const {
  const DxccTables& tables = TheDxccTables();
  std::string subject;
  if (answer.zone) {
    subject = target.cqZone == 0 ? "CQ zone unknown" : "CQ zone " + std::to_string(target.cqZone);
  } else if (const DxccEntity* entity = tables.Entity(target.entity)) {
    subject =
        entity->name +
        (entity->deleted && entity->name.find("DELETED") == std::string::npos ? " (deleted)" : "");
  } else {
    subject = "entity unknown";
  }
  const std::string slot = BandText(target.band) + " " + std::string(ModeGroupName(target.group));
  std::string text(NeedStatusText(answer.status));
  switch (answer.status) {
    case NeedStatus::kNewOne:
      text += ": " + subject;
      break;
    case NeedStatus::kNewBand:
      text += ": " + BandText(target.band) + " (" + subject + ")";
      break;
    case NeedStatus::kNewMode:
      text += ": " + std::string(ModeGroupName(target.group)) + " (" + subject + ")";
      break;
    case NeedStatus::kNewSlot:
    case NeedStatus::kConfirmed:
    case NeedStatus::kDupe:
      text += ": " + slot + " (" + subject + ")";
      break;
    case NeedStatus::kUnconfirmed:
      text += ": " + subject;
      if (answer.scope == NeedScope::kBand) text += " on " + BandText(target.band);
      if (answer.scope == NeedScope::kMode)
        text += " in " + std::string(ModeGroupName(target.group));
      if (answer.scope == NeedScope::kSlot) text += " on " + slot;
      break;
    case NeedStatus::kUnknown:
      if (answer.scope == NeedScope::kEntity) {
        text += answer.zone ? ": CQ zone unknown" : ": entity unknown";
      } else if (target.band == kUnknownBand && answer.scope == NeedScope::kBand) {
        text += ": band unknown";
      } else if (target.group == ModeGroup::kUnknown && answer.scope == NeedScope::kMode) {
        text += ": mode unknown";
      } else {
        text += answer.scope == NeedScope::kBand ? ": a QSO of " + subject + " has no known band"
                                                 : ": a QSO of " + subject + " has no known mode";
      }
      break;
  }
  if (answer.status == NeedStatus::kDupe) text += "; " + target.call + " worked on it already";
  const std::int64_t evidence =
      answer.status == NeedStatus::kNewOne ? -1 : Evidence(target, answer);
  if (evidence >= 0) {
    const Qso& qso = log_[static_cast<std::size_t>(evidence)];
    text += "; worked " + std::string(log_.Call(qso)) + " on " + BandText(qso.band) + " " +
            std::string(log_.ModeName(qso).empty() ? "unknown mode" : log_.ModeName(qso)) + " on " +
            DateText(qso.date) + ", " + ConfirmationText(qso.confirmations, mask_);
    if (!answer.zone && qso.entitySource == EntitySource::kCty) text += " (entity from cty.dat)";
  }
  // Notes that the target's entity came from resolving the call, except for zone answers and
  // unknown entities.
  if (!answer.zone && target.entityFromCty && target.entity != 0) {
    text += "; " + (target.call.empty() ? std::string("the call") : target.call) +
            " resolved through cty.dat";
  }
  return text;
}

// kUnknownBand and ModeGroup::kUnknown act as wildcards and choose which mask is tested. For
// example, 20 m with any group counts the tallies whose band mask has the 20 m bit set.
int NeedIndex::Count(const std::vector<Tally>& tallies, BandIndex band, ModeGroup group,
                     bool confirmed) const {
  int count = 0;
  for (const Tally& tally : tallies) {
    bool counts = false;
    if (band == kUnknownBand && group == ModeGroup::kUnknown) {
      counts = confirmed ? tally.confirmed : tally.worked;
    } else if (group == ModeGroup::kUnknown) {
      counts = ((confirmed ? tally.bandsConfirmed : tally.bandsWorked) & BandBit(band)) != 0;
    } else if (band == kUnknownBand) {
      counts = ((confirmed ? tally.groupsConfirmed : tally.groupsWorked) & GroupBit(group)) != 0;
    } else {
      counts =
          ((confirmed ? tally.slotsConfirmed : tally.slotsWorked)[band] & GroupBit(group)) != 0;
    }
    if (counts) ++count;
  }
  return count;
}

int NeedIndex::CountEntities(BandIndex band, ModeGroup group, bool confirmed) const {
  return Count(entities_, band, group, confirmed);
}

int NeedIndex::CountZones(BandIndex band, ModeGroup group, bool confirmed) const {
  return Count(zones_, band, group, confirmed);
}

// Counts vector capacities, not sizes, so the figure is the heap held by the three vectors,
// without the log or the object itself.
std::size_t NeedIndex::MemoryBytes() const {
  return (entities_.capacity() + zones_.capacity()) * sizeof(Tally) +
         dupes_.capacity() * sizeof(std::uint64_t);
}

}  // namespace bazvik
