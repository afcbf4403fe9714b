// SPDX-License-Identifier: MIT
#include "tools/field_writer.h"

#include <charconv>
#include <cstdio>

#include "tools/json_text.h"

namespace bazvik {

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
  // 24 bytes hold any int64 (at most 19 digits and a minus sign), so to_chars always has room and
  // its result is not checked for an error.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, written.ptr);
}

}  // namespace

std::string DegreesText(double degrees) {
  char text[32];
  // Rounds to two decimals, e.g. 36.404 gives "36.40"; output too long for 32 bytes would be cut
  // off rather than overflow.
  std::snprintf(text, sizeof text, "%.2f", degrees);
  return text;
}

void TsvLine::NextColumn() {
  // first_ is the only state: the first column gets no tab and every later one is preceded by a
  // tab, so Empty(3) on a fresh line writes two tabs.
  if (!first_) out_ += '\t';
  first_ = false;
}

TsvLine& TsvLine::Text(std::string_view text) {
  NextColumn();
  return More(text);
}

TsvLine& TsvLine::Number(std::int64_t value) {
  NextColumn();
  AppendNumber(out_, value);
  return *this;
}

TsvLine& TsvLine::Empty(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) NextColumn();
  return *this;
}

TsvLine& TsvLine::More(std::string_view text) {
  // Runs of plain bytes go out whole.
  const auto isControl = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are not treated as controls, so UTF-8 text passes through unchanged.
    return byte < 0x20 || byte == 0x7f;
  };
  // run marks the start of the pending plain bytes; each control byte flushes them and is replaced
  // by '?', e.g. "a\tb" becomes "a?b".
  auto run = text.begin();
  for (auto c = text.begin(); c != text.end(); ++c) {
    if (!isControl(*c)) continue;
    out_.append(run, c);
    out_ += '?';
    run = c + 1;
  }
  // The tail after the last control byte, or the whole text when there is none.
  out_.append(run, text.end());
  return *this;
}

void TsvLine::End() {
  out_ += '\n';
}

JsonLine::JsonLine(std::string& out) : out_(out) {
  out_ += '{';
}

void JsonLine::Key(std::string_view key) {
  // A comma goes before every key but the first; the Continuing constructor starts with first_
  // false, so even its first key gets one.
  if (!first_) out_ += ',';
  first_ = false;
  AppendJsonString(out_, key);
  out_ += ':';
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view text) {
  Key(key);
  AppendJsonString(out_, text);
  return *this;
}

JsonLine& JsonLine::Number(std::string_view key, std::int64_t value) {
  Key(key);
  AppendNumber(out_, value);
  return *this;
}

JsonLine& JsonLine::NumberText(std::string_view key, std::string_view number) {
  Key(key);
  // Appended as given, with no check that it is valid JSON.
  out_ += number;
  return *this;
}

JsonLine& JsonLine::Decimal(std::string_view key, std::string_view written) {
  Key(key);
  AppendJsonNumber(out_, written);
  return *this;
}

JsonLine& JsonLine::Boolean(std::string_view key, bool value) {
  Key(key);
  out_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Null(std::string_view key) {
  Key(key);
  out_ += "null";
  return *this;
}

JsonLine& JsonLine::TextArray(std::string_view key, std::span<const std::string> texts) {
  Key(key);
  out_ += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out_ += ',';
    AppendJsonString(out_, texts[i]);
  }
  out_ += ']';
  return *this;
}

void JsonLine::End() {
  // Writes the brace whether or not this object wrote the opening one, so a Continuing line closes
  // the object begun elsewhere.
  out_ += "}\n";
}

}  // namespace bazvik
