// SPDX-License-Identifier: MIT
// The country file cty.dat as read into memory: its entities with their header fields, their
// alias prefixes and exact calls with per-entry overrides, and the file's edition. The one reader
// of cty.dat: import-cty, update-cty's check of a download and the whole-call resolver use it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace bazvik {

// The country file's name, wherever it is looked for or installed.
inline constexpr std::string_view kCtyFileName = "cty.dat";

// Longest cty.dat that is read: the real file is about 1 MB, so anything beyond this is not one,
// and refusing it keeps a wrong file from taking the memory of twenty real ones.
inline constexpr std::size_t kCtyFileMaxBytes = std::size_t{16} * 1024 * 1024;

// The overrides an entry may carry after its call, each written at most once. Empty when the
// entry does not carry that override; the entity's own value then holds.
struct CtyOverrides {
  std::optional<int> cqZone;   // (n)
  std::optional<int> ituZone;  // [n]
  std::string latitude;        // <lat/lon>: degrees as written, positive north
  std::string longitude;       //            degrees as written, positive WEST
  std::string continent;       // {XX}: AF, AN, AS, EU, NA, OC or SA
  std::string utcOffset;       // ~hours~ as written (cty.dat's sign: 5.0 for UTC-5)
  bool any() const {
    return cqZone || ituZone || !latitude.empty() || !continent.empty() || !utcOffset.empty();
  }
};

// One entry of an entity's list, as cty.dat writes it between the commas: a prefix ("DL",
// "KG4") or, marked '=', one exact call ("=W1AW/KG4"), with its overrides.
struct CtyEntry {
  std::string call;  // without '=' and without overrides
  bool exact = false;
  CtyOverrides overrides;
  int line = 0;    // line of cty.dat, counting from 1
  int column = 0;  // column of the entry's first character, counting from 1
};

// One entity (DXCC country, or a place that counts only for WAE/CQ): the header line and its
// entries. The header texts are kept as written, so that what is made from them (WINCTY.TXT)
// holds the file's own texts; the numbers are those texts read.
struct CtyEntity {
  std::string name;
  std::string cqZone;         // text as written, e.g. "05"
  std::string ituZone;        // text as written, e.g. "08"
  std::string continent;      // AF, AN, AS, EU, NA, OC or SA
  std::string latitude;       // degrees as written, positive north
  std::string longitude;      // degrees as written, positive WEST
  std::string utcOffset;      // hours as written, cty.dat's sign (5.0 for UTC-5)
  std::string primaryPrefix;  // without the leading '*'
  bool waeOnly = false;       // the primary prefix carried '*': counts only for WAE/CQ
  int line = 0;               // line of the header
  std::vector<CtyEntry> entries;
};

struct CtyFile {
  std::vector<CtyEntity> entities;  // in file order
  std::string edition;              // "VER20250930", from the =VERyyyymmdd entry; may be empty
};

// Reads the bytes of a cty.dat: CRLF or LF line ends, the data ending at the end of the input or
// at a Ctrl-Z; bytes kept as they are (Latin-1 or ASCII). Refused, with the first fault's line and
// column: a header that is not eight fields each ending in ':', a zone, coordinate or offset that
// is not a number, an unknown continent, an empty or unclosed entry, text after the ';' that ends
// a list, and a truncated file (a list without its ';', or a last line without its line end).
// The error's line and column count from 1 (its Text() reads "line 12, column 5: <message>"); an
// error about the end of the input names the position just past its last character. Nothing
// half-read is handed out.
Result<CtyFile> ParseCtyFile(std::string_view text);

// Reads the cty.dat at `file` (at most kCtyFileMaxBytes) and parses it. A file that cannot be read
// gives the reader's error (its message names the file); a file that does not parse gives
// "FILE, line L, column C: <message>" with status kExitDataError.
Result<CtyFile> ReadCtyFile(const std::filesystem::path& file);

}  // namespace bazvik
