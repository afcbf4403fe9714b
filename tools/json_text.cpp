// SPDX-License-Identifier: MIT
// JSON strings and numbers.
#include "tools/json_text.h"

#include <cstdio>

namespace bazvik {

// Walks the bytes once, holding back a run of plain bytes and copying it whole just before the
// next byte that needs rewriting, so plain text costs one append per run. A byte from 0x80 up
// becomes its two-byte UTF-8 form: 0xE9 gives 0xC3 0xA9.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Runs of printable ASCII other than the quote and the backslash go out whole.
  const auto isPlain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  };
  auto run = text.begin();
  for (auto next = text.begin(); next != text.end(); ++next) {
    const char c = *next;
    if (isPlain(c)) continue;
    // Flushes the plain run that ends here; the run then starts after the byte being rewritten.
    out.append(run, next);
    run = next + 1;
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
          out += escaped;
        } else {  // U+0080..U+00FF in UTF-8
          out += static_cast<char>(0xC0 | (byte >> 6));
          out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
  }
  // Plain bytes after the last rewritten one, or the whole text when none needed rewriting.
  out.append(run, text.end());
  out += '"';
}

// Traces: "+5" drops the plus and gives "5"; "05.50" strips one zero and gives "5.50"; "-.5" keeps
// the minus, writes the empty whole part as "0" and gives "-0.5"; "3." has an empty fraction, so
// no point is written and it gives "3".
void AppendJsonNumber(std::string& out, std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') out += '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  out += whole.empty() ? std::string_view("0") : whole;
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
}

}  // namespace bazvik
