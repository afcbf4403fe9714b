// SPDX-License-Identifier: MIT
// The fields of one answer line of bazvik-cli's commands: as TSV (columns between tabs, the line
// ended by a line feed) or as one JSON object on a line of its own. call, spots, sun, need and log
// write their answers with these, so that a text, a number and a missing value read alike in each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bazvik {

// "36.40": degrees to two decimals, as sun and spots write a position.
std::string DegreesText(double degrees);

// One TSV line appended to `out`: every column after the first begins with a tab.
class TsvLine {
 public:
  explicit TsvLine(std::string& out) : out_(out) {}
  // Columns that go on a line begun elsewhere: the first written begins with a tab as well. A
  // piece of a line made once and copied into many (the columns of one entity) is written so.
  struct Continuing {};
  TsvLine(std::string& out, Continuing) : out_(out), first_(false) {}

  // The next column. A control byte of the text is written as '?': a tab, CR or LF of a typed
  // text would break the line into other columns or lines.
  TsvLine& Text(std::string_view text);
  TsvLine& Number(std::int64_t value);
  // `count` empty columns.
  TsvLine& Empty(std::size_t count);
  // More of the last column, written as Text writes it.
  TsvLine& More(std::string_view text);
  // The line feed that ends the line.
  void End();

 private:
  void NextColumn();

  std::string& out_;
  bool first_ = true;
};

// One JSON object appended to `out`, its keys in the order written.
class JsonLine {
 public:
  explicit JsonLine(std::string& out);
  // Members that go on an object begun elsewhere: no opening brace, and a comma before the first.
  struct Continuing {};
  JsonLine(std::string& out, Continuing) : out_(out), first_(false) {}

  JsonLine& Text(std::string_view key, std::string_view text);  // AppendJsonString
  JsonLine& Number(std::string_view key, std::int64_t value);
  // A number in JSON's form already ("-23.70").
  JsonLine& NumberText(std::string_view key, std::string_view number);
  // A number as cty.dat and the reference files write it ("+5", "05.50"): AppendJsonNumber.
  JsonLine& Decimal(std::string_view key, std::string_view written);
  JsonLine& Boolean(std::string_view key, bool value);
  JsonLine& Null(std::string_view key);
  JsonLine& TextArray(std::string_view key, std::span<const std::string> texts);
  // `write(key)` when the value is `known`, else null: the values of an answer that may lack
  // them, such as everything of an entity when a call has none.
  template <typename Write>
  JsonLine& KnownOrNull(std::string_view key, bool known, Write write) {
    if (known) {
      write(key);
    } else {
      Null(key);
    }
    return *this;
  }
  // The closing brace and the line feed.
  void End();

 private:
  void Key(std::string_view key);

  std::string& out_;
  bool first_ = true;
};

}  // namespace bazvik
