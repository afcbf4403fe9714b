// SPDX-License-Identifier: MIT
// RowIndex: a hash from short byte texts (up to kRowIndexKeyMax bytes) to row numbers of a
// reference table, built once when the table loads so that a lookup visits a few slots instead of
// every row. The prefix table and the country table keep one each, in their own storage.
//
// Open addressing with linear probing over a power-of-two number of 16-byte slots, which the
// table zero-fills (all slots empty). A key is compared as a whole, length included, so
// any byte (NUL, blanks, bytes above 127) may stand in it. Beside the slots, a small filter
// of the keys' beginnings tells a search by prefixes when no longer key can match.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bazvik {

// Longest key an index holds, in bytes: the width of a prefix.
inline constexpr std::size_t kRowIndexKeyMax = 10;

class RowIndex {
 public:
  // One key and its row. `tail` holds key bytes 8 and 9, the length and a mark that the slot is
  // taken, so an empty slot (all zero) never equals a key.
  struct Slot {
    std::uint64_t head;  // key bytes 0 to 7, unused bytes zero
    std::uint32_t tail;
    std::int32_t row;
  };
  static_assert(sizeof(Slot) == 16);

  // Which row a key keeps when several rows have it.
  enum class Duplicates { kFirstWins, kLastWins };

  // An index that holds nothing and finds nothing.
  RowIndex() = default;
  // An index over `slotCount` zero-filled slots (a power of two), owned by the caller.
  RowIndex(Slot* slots, std::size_t slotCount) : slots_(slots), mask_(slotCount - 1) {}

  // Adds `key` (at most kRowIndexKeyMax bytes) for `row`, or settles it with the row it already
  // has. The slots must be more than the keys added.
  void Insert(std::string_view key, std::int32_t row, Duplicates duplicates) {
    const Key k = MakeKey(key);
    lengths_ |= 1u << key.size();
    for (std::size_t used = 0; used < key.size(); ++used)
      MarkBeginning(MakeKey(key.substr(0, used)));
    for (std::size_t i = Home(k);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.tail == 0) {
        slot = {k.head, k.tail, row};
        return;
      }
      if (slot.head == k.head && slot.tail == k.tail) {
        if (duplicates == Duplicates::kLastWins) slot.row = row;
        return;
      }
    }
  }

  // The row kept for `key`, or -1 when no row has it (always -1 for an empty index and for a key
  // longer than kRowIndexKeyMax).
  std::int32_t Find(std::string_view key) const {
    // A length that no key has is settled without a probe: a prefix lookup asks for every
    // length of the text, and a table holds prefixes of only a few lengths.
    if (key.size() > kRowIndexKeyMax || (lengths_ >> key.size() & 1u) == 0) return -1;
    return Probe(MakeKey(key));
  }

  // The highest row of the keys that begin `text` (its first 0, 1, 2, ... characters), or -1
  // when none does: Find of every beginning, but the search ends at the first beginning that no
  // longer key begins with, however long the text.
  std::int32_t HighestRowOfBeginnings(std::string_view text) const {
    // The key's bytes gathered in registers, byte by byte: a wide load of bytes just stored one
    // by one would stall the processor.
    const std::size_t length = std::min(text.size(), kRowIndexKeyMax);
    std::uint64_t head = 0;
    std::uint16_t rest = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (i < sizeof head) {
        head |= std::uint64_t{byte} << (8 * i);
      } else {
        rest = static_cast<std::uint16_t>(rest | byte << (8 * (i - sizeof head)));
      }
    }
    std::int32_t found = -1;
    for (std::size_t used = 0;; ++used) {
      const Key k = BeginningKey(text, head, rest, used);
      if ((lengths_ >> used & 1u) != 0) found = std::max(found, Probe(k));
      if (used == length || !MayBeginLonger(k, used)) return found;
    }
  }

 private:
  struct Key {
    std::uint64_t head;
    std::uint32_t tail;
  };

  static constexpr std::uint32_t kTakenMark = 1u << 24;
  static constexpr unsigned kLengthShift = 16;
  // Odd 64-bit constants of the golden ratio and of a splitmix step: multiplying by them spreads
  // every key byte over the high bits that pick the slot.
  static constexpr std::uint64_t kHeadFactor = 0x9E3779B97F4A7C15u;
  static constexpr std::uint64_t kTailFactor = 0xBF58476D1CE4E5B9u;

  // Bits of the filter of beginnings for each length of a beginning, 0 to kRowIndexKeyMax - 1.
  static constexpr std::size_t kBeginningBits = 4096;
  static constexpr std::size_t kWordBits = 64;
  static constexpr unsigned kBeginningHashShift = 52;  // the hash's top 12 bits pick the bit
  static_assert(kBeginningBits == std::size_t{1} << (64 - kBeginningHashShift));

  std::int32_t Probe(const Key& k) const {
    for (std::size_t i = Home(k);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.tail == 0) return -1;
      if (slot.head == k.head && slot.tail == k.tail) return slot.row;
    }
  }

  // The key of the first `used` bytes of `text`, whose first kRowIndexKeyMax bytes (zero-padded)
  // are `head` and `rest` in little-endian order: MakeKey of that beginning, on a little-endian
  // machine without going over its bytes again.
  static Key BeginningKey(std::string_view text, std::uint64_t head, std::uint16_t rest,
                          std::size_t used) {
    if constexpr (std::endian::native != std::endian::little) {
      return MakeKey(text.substr(0, used));
    } else {
      constexpr std::size_t kHeadBytes = sizeof head;
      const auto low = [](std::size_t bytes) {
        return bytes >= kHeadBytes ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
      };
      const std::uint64_t restKept = low(used > kHeadBytes ? used - kHeadBytes : 0);
      return {head & low(used), static_cast<std::uint32_t>(rest & restKept) |
                                    static_cast<std::uint32_t>(used) << kLengthShift | kTakenMark};
    }
  }

  // The filter's bit for a beginning of `used` bytes.
  static std::size_t BeginningBit(const Key& k, std::size_t used) {
    const std::uint64_t mixed = (k.head ^ (k.tail * kTailFactor)) * kHeadFactor;
    return used * kBeginningBits + static_cast<std::size_t>(mixed >> kBeginningHashShift);
  }
  void MarkBeginning(const Key& k) {
    const std::size_t bit = BeginningBit(k, (k.tail >> kLengthShift) & 0xFFu);
    beginnings_[bit / kWordBits] |= std::uint64_t{1} << (bit % kWordBits);
  }
  // False only when no key longer than `used` bytes begins with this beginning; now and then
  // true when none does (two beginnings may share a bit).
  bool MayBeginLonger(const Key& k, std::size_t used) const {
    const std::size_t bit = BeginningBit(k, used);
    return (beginnings_[bit / kWordBits] >> (bit % kWordBits) & 1u) != 0;
  }

  static Key MakeKey(std::string_view key) {
    char bytes[kRowIndexKeyMax] = {};
    // Byte by byte rather than memcpy of the view: an empty view may carry a null pointer.
    for (std::size_t i = 0; i < key.size(); ++i) bytes[i] = key[i];
    Key k{};
    std::memcpy(&k.head, bytes, sizeof k.head);
    std::uint16_t rest = 0;
    std::memcpy(&rest, bytes + sizeof k.head, sizeof rest);
    k.tail = rest | static_cast<std::uint32_t>(key.size()) << kLengthShift | kTakenMark;
    return k;
  }

  std::size_t Home(const Key& k) const {
    const std::uint64_t mixed = (k.head ^ (k.tail * kTailFactor)) * kHeadFactor;
    return static_cast<std::size_t>(mixed >> 32) & mask_;
  }

  Slot* slots_ = nullptr;
  std::size_t mask_ = 0;
  std::uint32_t lengths_ = 0;  // bit n set when a key of n bytes was added
  // Bit BeginningBit(b, n) set when a key added begins with the n bytes b and is longer.
  std::array<std::uint64_t, kRowIndexKeyMax * kBeginningBits / kWordBits> beginnings_{};
};

}  // namespace bazvik
