// SPDX-License-Identifier: MIT
// cty.dat reading: lines, header fields, entries and their overrides, with the position of the
// first fault.
#include "cty/cty_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/ascii_text.h"
#include "core/data_edition.h"
#include "core/exit_status.h"
#include "core/whole_file.h"

namespace bazvik {

namespace {

// The colon also tells a header line from a list line: ReadList takes a ':' found before the ';'
// to mean that the next entity's header began while the list was still open.
constexpr char kFieldSeparator = ':';  // ends each field of an entity's header line
constexpr char kListEnd = ';';         // ends an entity's list of entries
constexpr char kEntrySeparator = ',';
constexpr char kExactMark = '=';          // the entry is one call, not a prefix
constexpr char kWaeMark = '*';            // primary prefix of an entity that counts only for WAE/CQ
// Read cuts the text at the first of these, so nothing after it is read, not even a broken line.
constexpr char kCtrlZ = '\x1a';           // ends the data of a DOS text file
constexpr char kPositionSeparator = '/';  // between latitude and longitude in <lat/lon>
constexpr std::size_t kHeaderFields = 8;  // name, CQ, ITU, continent, lat, lon, UTC, prefix
constexpr std::array<std::string_view, 7> kContinents = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

// Index of each field on the header line.
enum HeaderField : std::size_t {
  // Indexes into the fields array that ReadHeader fills, in the order the colons split the line;
  // the field lambda reads by them.
  kName = 0,
  kCqZone = 1,
  kItuZone = 2,
  kContinent = 3,
  kLatitude = 4,
  kLongitude = 5,
  kUtcOffset = 6,
  kPrimaryPrefix = 7,
};

// Empty text is not a number, and no sign is allowed, so "-5" fails here. ReadZone relies on that
// to refuse negative zones.
bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// A decimal number as cty.dat writes coordinates and offsets: optional sign, digits, optional
// fraction.
bool IsDecimalNumber(std::string_view text) {
  // One sign is dropped and each side of the point may be empty, but not both. So "-.5" and "12."
  // pass, while "." and "+" fail. "1.2.3" fails because its fraction "2.3" holds a non-digit.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return IsWholeNumber(text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  return (!whole.empty() || !fraction.empty()) &&
         std::all_of(whole.begin(), whole.end(), IsDigit) &&
         std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

bool IsContinent(std::string_view text) {
  return std::find(kContinents.begin(), kContinents.end(), text) != kContinents.end();
}

// A zone: a whole number that fits an int (cty.dat's go up to 90).
std::optional<int> ReadZone(std::string_view text) {
  // IsWholeNumber runs first, so from_chars never sees a sign. A value too large for int, such as
  // "99999999999", gives result_out_of_range and is refused.
  int value = 0;
  if (!IsWholeNumber(text)) return std::nullopt;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The closing character of each override cty.dat knows.
char OverrideCloser(char opener) {
  // ReadEntry ends the call at the first character for which this gives something other than '\0'.
  // Every other character belongs to the call or is an error. '~' both opens and closes its
  // override.
  switch (opener) {
    case '(':
      return ')';  // CQ zone
    case '[':
      return ']';  // ITU zone
    case '<':
      return '>';  // latitude/longitude
    case '{':
      return '}';  // continent
    case '~':
      return '~';  // UTC offset
    default:
      return '\0';
  }
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// The reader of one input: the text, split into lines as it goes, and the first fault.
class Reader {
 public:
  // A Reader is made for one Read: line_, inList_ and file_ carry over from line to line and are
  // never reset.
  explicit Reader(std::string_view text) : text_(text) {}

  Result<CtyFile> Read();

 private:
  // `at` points into the current line.
  void Fail(const char* at, std::string message) {
    // Only the first fault is kept, because later checks test error_ and stop. The column is
    // 1-based from the current line's start: `at` four bytes in gives column 5.
    if (error_) return;
    error_ = Error{std::move(message), line_, static_cast<int>(at - lineStart_) + 1};
  }

  void ReadHeader(std::string_view content);
  void ReadList(std::string_view content);
  void ReadEntry(std::string_view item, CtyEntity& entity);
  void ReadOverride(char opener, std::string_view value, const char* at, CtyEntry& entry);

  // Read narrows this to the text before any Ctrl-Z; ReadHeader later searches it for the list's
  // ';'.
  std::string_view text_;
  const char* lineStart_ = nullptr;
  int line_ = 0;
  CtyFile file_;
  // True from a header line until the ';' that ends its list; it decides whether the next
  // non-blank line is a header or part of a list.
  bool inList_ = false;
  std::optional<Error> error_;
};

Result<CtyFile> Reader::Read() {
  const std::size_t ctrlZ = text_.find(kCtrlZ);
  if (ctrlZ != std::string_view::npos) text_ = text_.substr(0, ctrlZ);
  std::string_view rest = text_;
  while (!rest.empty() && !error_) {
    ++line_;
    lineStart_ = rest.data();
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A line with no '\n' can only be the last. Even a complete-looking entry there is a fault,
    // while a text ending in '\n' leaves rest empty and ends the loop cleanly.
    if (end == std::string_view::npos) {
      Fail(line.data() + line.size(), "the last line has no line end: the file is truncated");
      break;
    }
    rest.remove_prefix(end + 1);
    // A CRLF line loses its '\r' before trimming, so column numbers count from the same start in
    // both line endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = TrimBlanks(line);
    if (content.empty()) continue;
    if (inList_) {
      ReadList(content);
    } else {
      ReadHeader(content);
    }
  }
  // A list still open at the end is reported one line past the last line, at column 1, naming the
  // entity's own header line.
  if (!error_ && inList_) {
    const CtyEntity& entity = file_.entities.back();
    ++line_;
    lineStart_ = text_.data() + text_.size();
    Fail(lineStart_, "the list of " + Quoted(entity.name) + " (line " +
                         std::to_string(entity.line) +
                         ") has no ';' before the end of the file: the file is truncated");
  }
  if (!error_ && file_.entities.empty()) {
    line_ = 1;
    lineStart_ = text_.data();
    Fail(lineStart_, "no entities: this is not a cty.dat file");
  }
  if (error_) return std::move(*error_);
  return std::move(file_);
}

// The eight fields are split on ':' and each must end with one. Any text after the eighth colon
// fails, so a list always begins on the next line.
void Reader::ReadHeader(std::string_view content) {
  std::array<std::string_view, kHeaderFields> fields;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t colon = content.find(kFieldSeparator); colon != std::string_view::npos;
       colon = content.find(kFieldSeparator, start)) {
    // A ninth colon is reported at that colon, before any field is checked.
    if (count == kHeaderFields) {
      Fail(content.data() + colon,
           "an entity line has more than " + std::to_string(kHeaderFields) + " fields");
      return;
    }
    fields[count++] = TrimBlanks(content.substr(start, colon - start));
    start = colon + 1;
  }
  if (count != kHeaderFields || !TrimBlanks(content.substr(start)).empty()) {
    Fail(content.data() + start, "expected an entity line of " + std::to_string(kHeaderFields) +
                                     " fields, each ending in ':'");
    return;
  }
  const auto field = [&fields](HeaderField which) { return fields[which]; };
  CtyEntity entity;
  entity.line = line_;
  entity.name = field(kName);
  entity.cqZone = field(kCqZone);
  entity.ituZone = field(kItuZone);
  entity.continent = field(kContinent);
  entity.latitude = field(kLatitude);
  entity.longitude = field(kLongitude);
  entity.utcOffset = field(kUtcOffset);
  std::string_view primary = field(kPrimaryPrefix);
  // The '*' is not kept in primaryPrefix; it only sets waeOnly, which the resolver reads when an
  // entry is listed twice.
  if (!primary.empty() && primary.front() == kWaeMark) {
    entity.waeOnly = true;
    primary.remove_prefix(1);
  }
  entity.primaryPrefix = primary;
  // The fields are checked in line order and only the first bad one is reported; Fail returns
  // void, so `return Fail(...)` both records and leaves.
  if (entity.name.empty()) return Fail(field(kName).data(), "the entity has no name");
  if (!ReadZone(entity.cqZone)) {
    return Fail(field(kCqZone).data(),
                "CQ zone " + Quoted(entity.cqZone) + " is not a whole number");
  }
  if (!ReadZone(entity.ituZone)) {
    return Fail(field(kItuZone).data(),
                "ITU zone " + Quoted(entity.ituZone) + " is not a whole number");
  }
  if (!IsContinent(entity.continent)) {
    return Fail(field(kContinent).data(),
                "continent " + Quoted(entity.continent) + " is none of AF AN AS EU NA OC SA");
  }
  if (!IsDecimalNumber(entity.latitude)) {
    return Fail(field(kLatitude).data(),
                "latitude " + Quoted(entity.latitude) + " is not a number");
  }
  if (!IsDecimalNumber(entity.longitude)) {
    return Fail(field(kLongitude).data(),
                "longitude " + Quoted(entity.longitude) + " is not a number");
  }
  if (!IsDecimalNumber(entity.utcOffset)) {
    return Fail(field(kUtcOffset).data(),
                "UTC offset " + Quoted(entity.utcOffset) + " is not a number");
  }
  if (entity.primaryPrefix.empty()) {
    return Fail(field(kPrimaryPrefix).data(), "the entity has no primary prefix");
  }
  // Room for the whole list at once: the entries up to the ';' that ends it, one more than the
  // commas (a guess when the list is malformed, which only costs room).
  const std::size_t listStart =
      static_cast<std::size_t>(content.data() + content.size() - text_.data());
  // Without any ';' left, listEnd is npos and substr takes the rest of the text. Example:
  // "DL,DA,DB;" has two commas, so it reserves three entries.
  const std::size_t listEnd = text_.find(kListEnd, listStart);
  const std::string_view list = text_.substr(listStart, listEnd - listStart);
  entity.entries.reserve(
      static_cast<std::size_t>(std::count(list.begin(), list.end(), kEntrySeparator)) + 1);
  file_.entities.push_back(std::move(entity));
  inList_ = true;
}

void Reader::ReadList(std::string_view content) {
  // The list always belongs to the entity ReadHeader pushed last; inList_ is only true after such
  // a push.
  CtyEntity& entity = file_.entities.back();
  std::string_view list = content;
  const std::size_t end = list.find(kListEnd);
  // Text after the ';' on the same line is refused, so the next header must start on a line of its
  // own.
  if (end != std::string_view::npos) {
    const std::string_view after = TrimBlanks(list.substr(end + 1));
    if (!after.empty()) return Fail(after.data(), "text after the ';' that ends the list");
    list = list.substr(0, end);
    inList_ = false;
  }
  if (const std::size_t colon = list.find(kFieldSeparator); colon != std::string_view::npos) {
    return Fail(list.data() + colon, "the list of " + Quoted(entity.name) + " (line " +
                                         std::to_string(entity.line) +
                                         ") does not end with ';' before the next entity");
  }
  // Lines of the list end after a comma; a comma before the ';' ends nothing more.
  list = TrimBlanks(list);
  // "DL,DA," becomes "DL,DA". A line holding only ";" leaves nothing and adds no entry.
  if (!list.empty() && list.back() == kEntrySeparator) list.remove_suffix(1);
  if (list.empty()) return;
  std::size_t start = 0;
  while (!error_) {
    const std::size_t comma = list.find(kEntrySeparator, start);
    // When comma is npos, substr takes the rest of the list. An empty item, as between ",,",
    // reaches ReadEntry empty and fails there.
    ReadEntry(TrimBlanks(list.substr(start, comma - start)), entity);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

void Reader::ReadEntry(std::string_view item, CtyEntity& entity) {
  const char* const at = item.data();
  CtyEntry entry;
  entry.line = line_;
  // The column is where the trimmed item starts, before any '=', so it matches the position Fail
  // would report for the entry.
  entry.column = static_cast<int>(at - lineStart_) + 1;
  std::string_view text = item;
  if (!text.empty() && text.front() == kExactMark) {
    entry.exact = true;
    text.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < text.size() && OverrideCloser(text[i]) == '\0') ++i;
  // Example: "=W1AW(5)[8]" is exact, its call "W1AW", and the scan stops at '('.
  const std::string_view call = text.substr(0, i);
  if (call.empty()) return Fail(at, "an entry has no prefix or call: " + Quoted(item));
  if (const std::size_t blank = call.find_first_of(" \t"); blank != std::string_view::npos) {
    return Fail(call.data() + blank, "entry " + Quoted(item) + " holds a blank");
  }
  entry.call = call;
  // Overrides must follow each other with nothing between: "K(5)x" fails at 'x'. An opener without
  // its closer, as "K(5", fails at the '('.
  while (i < text.size() && !error_) {
    const char opener = text[i];
    const char closer = OverrideCloser(opener);
    if (closer == '\0') {
      return Fail(text.data() + i, "entry " + Quoted(item) + " has text after its overrides");
    }
    const std::size_t close = text.find(closer, i + 1);
    if (close == std::string_view::npos) {
      return Fail(text.data() + i,
                  "entry " + Quoted(item) + " has an unclosed '" + std::string(1, opener) + "'");
    }
    ReadOverride(opener, text.substr(i + 1, close - i - 1), text.data() + i, entry);
    i = close + 1;
  }
  // An entry whose override failed is not added to the entity.
  if (error_) return;
  // The exact entry =VERyyyymmdd dates the file.
  if (entry.exact && IsDataEdition(entry.call)) {
    // A later dating entry replaces an earlier one, so the last one in the file sets the edition.
    file_.edition = entry.call;
  }
  entity.entries.push_back(std::move(entry));
}

void Reader::ReadOverride(char opener, std::string_view value, const char* at, CtyEntry& entry) {
  CtyOverrides& overrides = entry.overrides;
  // Each kind of override may appear at most once per entry; the position kind is detected through
  // a non-empty latitude.
  const auto twice = [&] { Fail(at, "entry " + Quoted(entry.call) + " repeats an override"); };
  switch (opener) {
    case '(':
    case '[': {
      // '(' and '[' share one path and differ only in which optional they fill.
      std::optional<int>& zone = opener == '(' ? overrides.cqZone : overrides.ituZone;
      if (zone) return twice();
      // On a bad value the optional is left empty before Fail, but the fault stops the read, so
      // that entry is never kept.
      zone = ReadZone(value);
      if (!zone) return Fail(at, "zone " + Quoted(value) + " is not a whole number");
      return;
    }
    case '<': {
      if (!overrides.latitude.empty()) return twice();
      // Example: "<52.5/-13.4>" gives "52.5" and "-13.4". With no '/', longitude stays empty and
      // fails IsDecimalNumber.
      const std::size_t slash = value.find(kPositionSeparator);
      const std::string_view latitude = value.substr(0, slash);
      const std::string_view longitude =
          slash == std::string_view::npos ? std::string_view() : value.substr(slash + 1);
      if (!IsDecimalNumber(latitude) || !IsDecimalNumber(longitude)) {
        return Fail(at, "position " + Quoted(value) + " is not <latitude/longitude>");
      }
      overrides.latitude = latitude;
      overrides.longitude = longitude;
      return;
    }
    case '{':
      if (!overrides.continent.empty()) return twice();
      if (!IsContinent(value)) {
        return Fail(at, "continent " + Quoted(value) + " is none of AF AN AS EU NA OC SA");
      }
      overrides.continent = std::string(value);  // a copy: GCC 12 sees a false overlap otherwise
      return;
    // Only '~' reaches here: ReadEntry calls with an opener only after OverrideCloser has given it
    // a closer.
    default:  // '~'
      if (!overrides.utcOffset.empty()) return twice();
      if (!IsDecimalNumber(value))
        return Fail(at, "UTC offset " + Quoted(value) + " is not a number");
      overrides.utcOffset = value;
      return;
  }
}

}  // namespace

Result<CtyFile> ParseCtyFile(std::string_view text) {
  // A fresh Reader for each call, so no state carries from one text to the next.
  return Reader(text).Read();
}

// Reads the file with the cap kCtyFileMaxBytes and parses it. A read failure is returned as
// ReadFileBytes made it, so an oversized file keeps kExitDataError. A parse failure becomes one
// message, the path followed by the parse error's Text(), with status kExitDataError and line and
// column 0, since Text() already names the position.
Result<CtyFile> ReadCtyFile(const std::filesystem::path& file) {
  const Result<std::string> bytes = ReadFileBytes(file, kCtyFileMaxBytes);
  if (!bytes) return bytes.error();
  Result<CtyFile> parsed = ParseCtyFile(*bytes);
  if (!parsed) {
    return Error{file.string() + ", " + parsed.error().Text(), 0, 0, kExitDataError};
  }
  return parsed;
}

}  // namespace bazvik
