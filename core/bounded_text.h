// SPDX-License-Identifier: MIT
// BoundedText: a text of single-byte characters with a fixed maximum length, the field type of the
// reference tables and of the query results. Storing a longer text keeps its first N bytes and
// drops the rest; nothing is trimmed, case-changed or converted.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bazvik {

template <std::size_t N>
class BoundedText {
  static_assert(N > 0 && N <= 255, "BoundedText holds 1 to 255 characters");

 public:
  static constexpr std::size_t kCapacity = N;

  constexpr BoundedText() = default;
  // Keeps the first N bytes of `text` (all of it when shorter).
  BoundedText(std::string_view text) { Assign(text); }  // NOLINT: implicit by design

  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    // copy_n, not memcpy: an empty view may carry a null pointer, which memcpy must not see.
    std::copy_n(text.data(), length_, bytes_.data());
  }

  std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  // Equal only when both hold the same length and the same bytes.
  friend bool operator==(const BoundedText& a, const BoundedText& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const BoundedText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> bytes_{};
  std::uint8_t length_ = 0;
};

}  // namespace bazvik
