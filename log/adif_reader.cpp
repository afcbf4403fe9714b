// SPDX-License-Identifier: MIT
#include "log/adif_reader.h"

#include <cstring>
#include <utility>

#include "core/ascii_text.h"

namespace bazvik {

namespace {

// Index i is the AdifField of value i, as AdifFieldName reads it, and bit i of a record's present
// mask; FieldOfName compares names against these upper-case spellings.
constexpr std::array<std::string_view, kAdifFieldCount> kFieldNames = {
    "CALL",       "QSO_DATE", "TIME_ON",       "BAND",          "FREQ",
    "MODE",       "SUBMODE",  "DXCC",          "CQZ",           "GRIDSQUARE",
    "VUCC_GRIDS", "QSL_RCVD", "LOTW_QSL_RCVD", "EQSL_QSL_RCVD", "NAME"};

// Longest tag looked for between '<' and '>': an ADI field's name, length and type, or an ADX
// element with its attributes. A '<' without a '>' this close is text.
constexpr std::size_t kMaxTagBytes = 4096;
// Bytes of a new block first added to what the last one left, doubled until that is read.
constexpr std::size_t kCompletionStep = 1024;
// A UTF-8 code point is at most this many bytes.
constexpr std::size_t kMaxCodePointBytes = 4;

// The six ASCII white space bytes, tested without the C locale functions so neither the locale nor
// the sign of char matters.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A hash of a field name (any case) from its length and its first and last letters, and the
// deciding field of each hash; -1: none. The names' hashes differ (checked below).
constexpr std::size_t kNameHashes = 256;

// Needs a nonempty name (FieldOfName checks its length first). Letters are folded to upper case,
// so "call" and "CALL" agree: 4 * 37 + 'C' (67) * 5 + 'L' (76) = 559, and 559 % 256 = 47.
constexpr std::size_t NameHash(std::string_view name) {
  const auto upper = [](char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  };
  return (name.size() * 37 + upper(name.front()) * 5u + upper(name.back())) % kNameHashes;
}

// Built at compile time: every slot starts at -1 and each name writes its index into its hash's
// slot, so a later name on a taken slot would overwrite an earlier one.
constexpr std::array<std::int8_t, kNameHashes> kFieldByHash = [] {
  std::array<std::int8_t, kNameHashes> byHash{};
  for (std::int8_t& slot : byHash) slot = -1;
  for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
    byHash[NameHash(kFieldNames[i])] = static_cast<std::int8_t>(i);
  }
  return byHash;
}();

// Fails when a name's slot holds another index, which is what an overwrite in kFieldByHash leaves,
// so the static_assert below stops a colliding table from compiling.
constexpr bool EveryNameHasItsOwnHash() {
  for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
    if (kFieldByHash[NameHash(kFieldNames[i])] != static_cast<std::int8_t>(i)) return false;
  }
  return true;
}
static_assert(EveryNameHasItsOwnHash(), "two field names on one hash: choose another hash");

// The deciding field of a name (any case), or -1.
int FieldOfName(std::string_view name) {
  // 3 and 13 are the lengths of the shortest and longest names ("CQZ", "LOTW_QSL_RCVD"); the check
  // also keeps NameHash off an empty name.
  if (name.size() < 3 || name.size() > 13) return -1;
  const int field = kFieldByHash[NameHash(name)];
  if (field < 0) return -1;
  const std::string_view known = kFieldNames[static_cast<std::size_t>(field)];
  // The hash sees only the length and the end letters, so a name sharing them must still fail here
  // or below: "CELL" hashes to 47 like "CALL" and is refused at its second letter.
  if (known.size() != name.size()) return -1;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (AsciiUpper(name[i]) != known[i]) return -1;
  }
  return field;
}

// Windows-1252's characters for 0x80-0x9F; 0 where it has none (read as the C1 control).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes cp as one to four UTF-8 bytes by its size alone; callers give at most 0x10FFFF and no
// surrogate. For example 0x20AC takes the three-byte branch: 0xE0|2, 0x80|0x02, 0x80|0x2C, that is
// E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    // Lead bytes 0xC0, 0xC1 and 0xF5 upward fall to the refusal below, as do stray continuation
    // bytes; 0xC2 is the lowest lead whose two-byte form is not overlong.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07u;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text makes the whole text invalid.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Overlong three- and four-byte forms, UTF-16 surrogates and values past 0x10FFFF are refused
    // after decoding, so ED A0 80 (0xD800) fails here.
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    i += length;
  }
  return true;
}

// The bytes of `count` code points from the start of `text` (a byte that is no continuation,
// with at most three continuation bytes after it), or npos where the text ends first.
std::size_t CodePointBytes(std::string_view text, std::size_t count) {
  // Counts lead bytes without validating them: for "Zoë<" and a count of 3, Z and o take one byte
  // each and ë (C3 AB) two, giving 4. A run of more than three continuation bytes starts a new
  // code point.
  std::size_t i = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (i >= text.size()) return std::string_view::npos;
    ++i;
    for (std::size_t k = 1; k < kMaxCodePointBytes && i < text.size() &&
                            (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
         ++k) {
      ++i;
    }
  }
  return i;
}

// The position of "<EOR>" (any case) in `text`, or npos.
std::size_t FindRecordEnd(std::string_view text) {
  std::size_t at = 0;
  while (true) {
    // memchr jumps from '<' to '<', and five bytes are compared, case folded, only at each one.
    const void* lt = std::memchr(text.data() + at, '<', text.size() - at);
    if (lt == nullptr) return std::string_view::npos;
    at = static_cast<std::size_t>(static_cast<const char*>(lt) - text.data());
    if (StartsWithNoCase(text.substr(at), "<EOR>")) return at;
    ++at;
  }
}

// XML text with its character and entity references replaced.
std::string DecodeXmlText(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return DecodeAdifText(text);
  std::string raw;
  raw.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      raw.append(text.substr(i));
      break;
    }
    raw.append(text.substr(i, amp - i));
    const std::size_t semi = text.find(';', amp);
    // A ';' more than ten bytes on, or none at all, leaves the name empty, which is no known
    // reference, so the '&' is kept as text.
    const std::string_view name = semi == std::string_view::npos || semi - amp > 10
                                      ? std::string_view{}
                                      : text.substr(amp + 1, semi - amp - 1);
    std::uint32_t cp = 0;
    bool known = true;
    if (name == "lt") {
      cp = '<';
    } else if (name == "gt") {
      cp = '>';
    } else if (name == "amp") {
      cp = '&';
    } else if (name == "quot") {
      cp = '"';
    } else if (name == "apos") {
      cp = '\'';
    } else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      known = !digits.empty();
      for (char c : digits) {
        int value = -1;
        if (IsDigit(c)) value = c - '0';
        if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
        // Stopping once cp passes 0x10FFFF, before the next multiply, keeps cp below 2^32: the
        // most it can reach is 0x10FFFF * 16 + 15.
        if (value < 0 || cp > 0x10FFFF) {
          known = false;
          break;
        }
        cp = cp * (hex ? 16u : 10u) + static_cast<std::uint32_t>(value);
      }
      // Zero, a value beyond Unicode or a surrogate is unknown even with valid digits, so
      // AppendUtf8 is never asked for one.
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) known = false;
    } else {
      known = false;
    }
    if (known) {
      AppendUtf8(raw, cp);
      i = semi + 1;
    } else {
      raw += '&';
      i = amp + 1;
    }
  }
  // The replaced text goes through the same encoding check as text without any reference.
  return DecodeAdifText(raw);
}

}  // namespace

std::string_view AdifFieldName(AdifField field) {
  return kFieldNames[static_cast<std::size_t>(field)];
}

// Kept as is when ASCII or valid UTF-8; otherwise the whole text is read one byte per character as
// Windows-1252, so a lone 0xE9 becomes U+00E9 (C3 A9), and bytes 0x80-0x9F go through
// kWindows1252High.
std::string DecodeAdifText(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii || IsValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    std::uint32_t cp = b;
    if (b >= 0x80 && b <= 0x9F && kWindows1252High[b - 0x80] != 0) cp = kWindows1252High[b - 0x80];
    AppendUtf8(text, cp);
  }
  return text;
}

// lines_ counts the line ends passed; starting it at firstLine - 1 makes LineAt report firstLine
// for the first byte.
AdifReader::AdifReader(RecordFunction onRecord, int firstLine)
    : onRecord_(std::move(onRecord)), lines_(firstLine - 1) {}

void AdifReader::Feed(std::string_view bytes) {
  // After Finish or an APP_LOTW_EOF marker, further bytes are dropped.
  if (format_ == Format::kEnded) return;
  // blockStart is the stream offset of this block's first byte; viewStart_ plus a position gives
  // the offsets that MarkWhole reports.
  const std::uint64_t blockStart = fed_;
  fed_ += bytes.size();
  // Bytes already read go, their line ends counted first.
  if (pos_ > 0) {
    // Line ends in the dropped prefix are counted before it goes, and bufferStart_ and lineAt_
    // shift with it, so offsets and line counting stay continuous.
    view_ = buffer_;
    LineAt(pos_);
    buffer_.erase(0, pos_);
    bufferStart_ += pos_;
    lineAt_ -= pos_;
    pos_ = 0;
  }
  // Until a format is decided, and throughout ADX, every byte is kept in buffer_ and parsed there.
  if (format_ != Format::kAdi) {
    buffer_.append(bytes);
    view_ = buffer_;
    viewStart_ = bufferStart_;
    Parse(false);
    return;
  }
  // ADI is read where the block lies. What the last block left is completed first, with as
  // little of this one as it needs.
  const std::size_t left = buffer_.size();
  std::size_t taken = 0;
  for (std::size_t step = kCompletionStep; left > 0; step *= 2) {
    const std::size_t more = std::min(step, bytes.size() - taken);
    buffer_.append(bytes.substr(taken, more));
    taken += more;
    view_ = buffer_;
    viewStart_ = bufferStart_;
    ParseAdi(false);
    if (format_ != Format::kAdi) return;
    if (pos_ >= left) break;            // the rest lies in this block alone
    if (taken == bytes.size()) return;  // all of it waits in the buffer
  }
  std::size_t start = 0;
  // The buffer position becomes a position in this block: with 300 bytes left over and pos_ at
  // 340, reading resumes at byte 40 of the block. Line ends up to there are counted before the
  // buffer is cleared.
  if (left > 0) {
    LineAt(pos_);
    start = pos_ - left;
    buffer_.clear();
  }
  view_ = bytes;
  viewStart_ = blockStart;
  pos_ = start;
  lineAt_ = start;
  ParseAdi(false);
  if (format_ != Format::kAdi) return;
  // The unread tail, such as a tag or field cut by the block's end, is copied after its earlier
  // line ends are counted, and view_ is moved to buffer_ so that nothing refers to the caller's
  // bytes once Feed returns.
  LineAt(pos_);
  buffer_.assign(bytes.substr(pos_));
  bufferStart_ = blockStart + pos_;
  view_ = buffer_;
  viewStart_ = bufferStart_;
  pos_ = 0;
  lineAt_ = 0;
}

// Reading with final set lets a tag or field end at the last byte, and a record still open then
// counts as skipped. Afterwards the reader holds nothing, and further Feed and Finish calls do
// nothing.
void AdifReader::Finish() {
  if (format_ == Format::kEnded) return;
  view_ = buffer_;
  viewStart_ = bufferStart_;
  Parse(true);
  // A record already being skipped was counted when it broke, so it is not counted again.
  if (format_ == Format::kAdx && adxInRecord_ && !skipping_) {
    Broken(buffer_.size(), "the last record has no end");
  } else if (format_ == Format::kAdi && inRecord_ && !skipping_) {
    Broken(buffer_.size(), "the last record has no <EOR>");
  }
  format_ = Format::kEnded;
  buffer_.clear();
  buffer_.shrink_to_fit();
  view_ = {};
  pos_ = 0;
  lineAt_ = 0;
}

// Counts line ends between lineAt_ and at, so each byte is scanned once; an at before lineAt_
// counts nothing and returns the current line. With lines_ at 0 and view_ "a\nb", LineAt(2) passes
// one '\n' and returns 2.
int AdifReader::LineAt(std::size_t at) {
  while (lineAt_ < at) {
    const void* nl = std::memchr(view_.data() + lineAt_, '\n', at - lineAt_);
    if (nl == nullptr) {
      lineAt_ = at;
      break;
    }
    ++lines_;
    lineAt_ = static_cast<std::size_t>(static_cast<const char*>(nl) - view_.data()) + 1;
  }
  return lines_ + 1;
}

void AdifReader::Problem(std::size_t at, std::string what) {
  // Only the first kAdifProblemsKept problems are kept; skipped still counts every broken record.
  if (tally_.problems.size() < kAdifProblemsKept) {
    tally_.problems.push_back({LineAt(at), std::move(what)});
  }
}

// skipping_ makes ParseAdi skip to the next <EOR> or <EOH>, and in ADX it keeps fields from being
// stored until </RECORD>; adxField_ -1 stops gathering the current ADX field.
void AdifReader::Broken(std::size_t at, std::string what) {
  ++tally_.skipped;
  Problem(at, "record skipped: " + std::move(what));
  skipping_ = true;
  inRecord_ = false;
  adxField_ = -1;
}

void AdifReader::StartRecord(std::size_t at) {
  // Called for every field; only the first field of a record clears the values and records the
  // line of its tag.
  if (inRecord_) return;
  inRecord_ = true;
  record_.present = 0;
  for (std::string& value : record_.values) value.clear();
  record_.line = LineAt(at);
}

void AdifReader::MarkWhole() {
  // The stream offset just past the last <EOR> or <EOH> read, and its line.
  tally_.wholeBytes = viewStart_ + pos_;
  tally_.wholeLine = LineAt(pos_);
}

void AdifReader::EndRecord() {
  // An <EOR> with no field before it, or one ending a skipped record, delivers nothing; both flags
  // reset so that the next field starts a new record.
  if (inRecord_ && !skipping_) {
    ++tally_.records;
    onRecord_(record_);
  }
  inRecord_ = false;
  skipping_ = false;
}

void AdifReader::StoreField(int field, std::string_view raw) {
  // Unknown names (-1) are dropped; a repeated field replaces the earlier value, and ASCII bytes
  // skip DecodeAdifText.
  if (field < 0) return;
  const auto index = static_cast<std::size_t>(field);
  bool ascii = true;
  for (char c : raw) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    record_.values[index].assign(raw);
  } else {
    record_.values[index] = DecodeAdifText(raw);
  }
  record_.present |= 1u << index;
}

void AdifReader::Parse(bool final) {
  if (format_ == Format::kUndecided && !Decide(final)) return;
  if (format_ == Format::kAdi) ParseAdi(final);
  if (format_ == Format::kAdx) ParseAdx(final);
}

bool AdifReader::Decide(bool final) {
  std::size_t at = pos_;
  // A UTF-8 byte order mark is passed over for deciding; pos_ stays before it unless only white
  // space follows, so in ADI it is read as text ahead of the first tag.
  if (StartsWithNoCase(std::string_view(buffer_).substr(at), "\xEF\xBB\xBF")) at += 3;
  while (at < buffer_.size() && IsSpace(buffer_[at])) ++at;
  const std::string_view start = std::string_view(buffer_).substr(at);
  // Five bytes are the length of "<?xml" and "<ADX>"; fewer wait for more, unless final, when they
  // decide ADI.
  if (start.size() < 5 && !final) {
    // White space alone says nothing yet; it need not be kept.
    if (start.empty()) {
      LineAt(at);
      pos_ = at;
    }
    return false;
  }
  // Only an XML declaration or an ADX element (the name, then '>' or white space) chooses ADX;
  // anything else, an empty stream at the end included, is ADI.
  const bool adx = StartsWithNoCase(start, "<?xml") || StartsWithNoCase(start, "<ADX>") ||
                   (StartsWithNoCase(start, "<ADX") && start.size() > 4 && IsSpace(start[4]));
  format_ = adx ? Format::kAdx : Format::kAdi;
  tally_.adx = adx;
  return true;
}

bool AdifReader::SkipToRecordEnd(bool final) {
  // Field lengths are not used while skipping, so the first "<EOR>" or "<EOH>" ends the skip, even
  // one inside a value.
  const std::string_view text(view_);
  while (true) {
    const void* lt = std::memchr(text.data() + pos_, '<', text.size() - pos_);
    if (lt == nullptr) {
      pos_ = text.size();
      return false;
    }
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lt) - text.data());
    const std::string_view rest = text.substr(at);
    // A '<' within five bytes of the view's end may begin the marker, so reading waits there for
    // more.
    if (rest.size() < 5 && !final) {
      pos_ = at;
      return false;
    }
    if (StartsWithNoCase(rest, "<EOR>") || StartsWithNoCase(rest, "<EOH>")) {
      pos_ = at + 5;
      inRecord_ = false;
      skipping_ = false;
      if (format_ == Format::kAdi) MarkWhole();
      return true;
    }
    pos_ = at + 1;
  }
}

void AdifReader::ParseAdi(bool final) {
  const std::string_view text(view_);
  const std::size_t end = text.size();
  // Each pass reads one tag, or one field with its value; on a return for more bytes, pos_ stands
  // at the tag to read again.
  while (format_ == Format::kAdi) {
    if (skipping_ && !SkipToRecordEnd(final)) return;
    // The next tag mostly follows at once or after a blank or a line end.
    std::size_t lt = pos_;
    while (lt < end && lt < pos_ + 3 && text[lt] != '<') ++lt;
    if (lt == end || text[lt] != '<') {
      const void* found = std::memchr(text.data() + lt, '<', end - lt);
      if (found == nullptr) {
        pos_ = end;
        return;
      }
      lt = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    }
    pos_ = lt;
    // The tag up to its '>', with its first ':'; a '<' before the '>' makes this one text.
    const std::size_t limit = lt + std::min(end - lt, kMaxTagBytes);
    std::size_t gt = lt + 1;
    std::size_t colon = std::string_view::npos;
    bool inText = false;
    for (; gt < limit; ++gt) {
      const char c = text[gt];
      if (c == '>') break;
      if (c == '<') {
        inText = true;
        break;
      }
      // colon is an offset within the tag, counted from the byte after the '<'.
      if (c == ':' && colon == std::string_view::npos) colon = gt - lt - 1;
    }
    if (inText) {
      // The first '<' was text; reading resumes at the second.
      pos_ = gt;
      continue;
    }
    if (gt == limit) {
      if (limit - lt < kMaxTagBytes && !final) return;  // the tag may end in the next block
      pos_ = lt + 1;                                    // a '<' in text
      continue;
    }
    const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    if (colon == std::string_view::npos) {
      pos_ = gt + 1;
      if (EqualNoCase(tag, "EOR")) {
        EndRecord();
        MarkWhole();
      } else if (EqualNoCase(tag, "EOH")) {
        inRecord_ = false;  // header fields are not a record
        MarkWhole();
      } else if (EqualNoCase(tag, "APP_LOTW_EOF")) {
        // APP_LOTW_EOF ends reading; bytes after it are never read.
        if (inRecord_) Broken(lt, "the last record has no <EOR>");
        tally_.endMarker = true;
        format_ = Format::kEnded;
      }
      continue;  // any other tag without a length is text
    }
    const std::string_view name = tag.substr(0, colon);
    // "<CALL:5:S>" gives the name CALL and the length text "5"; a data type after a second ':' is
    // dropped.
    std::string_view lengthText = tag.substr(colon + 1);
    lengthText = lengthText.substr(0, lengthText.find(':'));
    if (name.empty()) {
      pos_ = gt + 1;
      Broken(lt, "a field without a name");
      continue;
    }
    std::size_t length = 0;
    bool number = !lengthText.empty();
    for (char c : lengthText) {
      if (c < '0' || c > '9') {
        number = false;
        break;
      }
      // Digits stop adding once past kAdifMaxFieldBytes, so a long run of digits cannot overflow
      // and is still refused below.
      if (length <= kAdifMaxFieldBytes) length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    if (!number) {
      pos_ = gt + 1;
      Broken(lt, "field " + std::string(name.substr(0, 64)) + " has no length");
      continue;
    }
    if (length > kAdifMaxFieldBytes) {
      pos_ = gt + 1;
      Broken(lt, "field " + std::string(name.substr(0, 64)) + " is longer than 64 KiB");
      continue;
    }
    const std::size_t data = gt + 1;
    const std::size_t available = end - data;
    // A length may count code points of up to four bytes, and the byte after the value is needed
    // to see whether it ends there: a length of 5 waits for 21 bytes. Because of this wait, the
    // byte length always fits before the end, so span stays unset only when final.
    if (!final && available < length * kMaxCodePointBytes + 1) return;  // wait for more
    // The end of the bytes ends a value only when final.
    const auto delimits = [&](std::size_t at) {
      return at == end ? final : text[at] == '<' || IsSpace(text[at]);
    };
    std::size_t span = std::string_view::npos;
    // The length is taken as bytes when a '<' or white space follows, else as code points when
    // those end at one, else as bytes anyway. With "<NAME:3>Zoë <EOR>", byte 3 lies inside ë, but
    // three code points take 4 bytes and a blank follows, so span is 4.
    if (length <= available && delimits(data + length)) {
      span = length;
    } else {
      const std::size_t points = CodePointBytes(text.substr(data), length);
      if (points != std::string_view::npos && delimits(data + points)) {
        span = points;
      } else if (length <= available) {
        span = length;
      }
    }
    // Reached only when final and the length runs past the last byte; the rest is dropped.
    if (span == std::string_view::npos) {
      pos_ = end;
      Broken(lt, "the length of " + std::string(name.substr(0, 64)) + " runs past the end");
      continue;
    }
    const std::string_view value = text.substr(data, span);
    bool lessThan = false;
    for (char c : value) lessThan = lessThan || c == '<';
    // An <EOR> inside the value means its length ran into the next record: the record breaks and
    // reading resumes after the tag, so that <EOR> ends the skip.
    if (lessThan) {
      const std::size_t eor = FindRecordEnd(value);
      if (eor != std::string_view::npos) {
        pos_ = gt + 1;
        Broken(lt, "the length of " + std::string(name.substr(0, 64)) +
                       " runs past the record's <EOR>");
        continue;
      }
    }
    // StartRecord comes before StoreField, so the first field's value is not cleared with the
    // rest.
    StartRecord(lt);
    StoreField(FieldOfName(name), value);
    pos_ = data + span;
  }
}

void AdifReader::AdxElement(std::string_view tag) {
  // The tag is what lies between '<' and '>': "/NAME" closes, "NAME/" is empty, and the name ends
  // at the first white space, which drops any attributes.
  const bool closing = !tag.empty() && tag.front() == '/';
  const bool empty = !closing && !tag.empty() && tag.back() == '/';
  std::string_view name = tag.substr(closing ? 1 : 0);
  if (empty) name.remove_suffix(1);
  std::size_t nameEnd = 0;
  while (nameEnd < name.size() && !IsSpace(name[nameEnd])) ++nameEnd;
  name = name.substr(0, nameEnd);

  // Outside a record only RECORDS and RECORD count: header elements and anything before <RECORDS>
  // are passed over.
  if (!adxInRecord_) {
    if (EqualNoCase(name, "RECORDS")) adxInRecords_ = !closing;
    if (adxInRecords_ && !closing && !empty && EqualNoCase(name, "RECORD")) {
      adxInRecord_ = true;
      adxDepth_ = 0;
      StartRecord(pos_);
    }
    return;
  }
  if (closing) {
    // At depth 0 a closing tag either is </RECORD> or is ignored.
    if (adxDepth_ == 0) {
      if (EqualNoCase(name, "RECORD")) {
        adxInRecord_ = false;
        EndRecord();
      }
      return;
    }
    --adxDepth_;
    // Depth back at 0 closes a field, and its text is decoded only now, once every piece is
    // gathered.
    if (adxDepth_ == 0 && adxField_ >= 0 && !skipping_) {
      if (adxFieldTooLong_) {
        Broken(pos_, "field " + std::string(AdifFieldName(static_cast<AdifField>(adxField_))) +
                         " is longer than 64 KiB");
        adxInRecord_ = true;  // still inside the record, skipped to its end
      } else {
        const auto index = static_cast<std::size_t>(adxField_);
        record_.values[index] = DecodeXmlText(adxText_);
        record_.present |= 1u << index;
      }
    }
    adxField_ = -1;
    return;
  }
  if (empty) {
    // An empty element such as <NAME/> marks the field present with an empty value, the values
    // having been cleared when the record started.
    if (adxDepth_ == 0 && !skipping_) {
      const int field = FieldOfName(name);
      if (field >= 0) record_.present |= 1u << static_cast<unsigned>(field);
    }
    return;
  }
  // An opening element at depth 0 is a field, -1 when its name is unknown, so its text is dropped.
  if (adxDepth_ == 0) {
    adxField_ = FieldOfName(name);
    adxText_.clear();
    adxFieldTooLong_ = false;
  } else {
    adxField_ = -1;  // a field's value is text, not elements
  }
  ++adxDepth_;
}

void AdifReader::AppendAdxText(std::string_view piece, bool cdata) {
  if (adxField_ < 0 || adxFieldTooLong_) return;
  std::string escaped;
  if (cdata && piece.find('&') != std::string_view::npos) {
    // Kept apart from the references decoded later: CDATA is text as it stands.
    for (char c : piece) {
      if (c == '&') {
        escaped += "&amp;";
      } else {
        escaped += c;
      }
    }
    piece = escaped;
  }
  // The limit counts bytes before references are replaced (a CDATA '&' as five bytes); once it is
  // passed, the text is dropped and the field breaks the record when it closes.
  if (adxText_.size() + piece.size() > kAdifMaxFieldBytes) {
    adxFieldTooLong_ = true;
    adxText_.clear();
  } else {
    adxText_.append(piece);
  }
}

void AdifReader::ParseAdx(bool final) {
  // ParseAdx always reads buffer_, which holds every unread ADX byte.
  const std::string_view text(buffer_);
  const std::size_t end = text.size();
  while (format_ == Format::kAdx && pos_ < end) {
    const void* found = std::memchr(text.data() + pos_, '<', end - pos_);
    const std::size_t lt =
        found == nullptr ? end
                         : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    if (lt > pos_) AppendAdxText(text.substr(pos_, lt - pos_), false);
    pos_ = lt;
    if (lt == end) return;
    const std::string_view rest = text.substr(lt);
    // Comments, CDATA and processing instructions end with their own marks.
    std::string_view closeMark = ">";
    std::size_t open = 1;
    if (StartsWithNoCase(rest, "<!--")) {
      closeMark = "-->";
      open = 4;
    } else if (StartsWithNoCase(rest, "<![CDATA[")) {
      closeMark = "]]>";
      open = 9;
    } else if (StartsWithNoCase(rest, "<?")) {
      closeMark = "?>";
      open = 2;
    } else if (rest.size() < 9 && !final) {
      return;  // may be the start of one of them
    }
    // The search starts after the opening mark, so "<!-->" does not close itself.
    const std::size_t close = rest.find(closeMark, open);
    if (close == std::string_view::npos) {
      if (closeMark == ">") {
        if (!final && rest.size() < kMaxTagBytes) return;  // the tag may end in the next block
        pos_ = lt + 1;                                     // a '<' in text
        continue;
      }
      // At the end, an unclosed comment, CDATA section or processing instruction takes the rest of
      // the bytes with it.
      if (final) {
        pos_ = end;
        return;
      }
      // A comment or CDATA is read as it comes, keeping only its opening and the bytes that may
      // begin its closing mark.
      const std::size_t keep = closeMark.size() - 1;
      if (rest.size() <= open + keep) return;
      const std::size_t take = rest.size() - open - keep;
      if (closeMark == "]]>") AppendAdxText(rest.substr(open, take), true);
      // Line ends in the erased bytes are counted first, and lineAt_ moves back to where they
      // stood.
      LineAt(lt + open + take);
      buffer_.erase(lt + open, take);
      lineAt_ = lt + open;
      return;
    }
    const std::string_view inner = rest.substr(open, close - open);
    pos_ = lt + close + closeMark.size();
    if (closeMark == "]]>") {
      AppendAdxText(inner, true);
      continue;
    }
    // Declarations such as <!DOCTYPE ...> begin with '!' and are passed over, as are comments and
    // processing instructions.
    if (closeMark == ">" && !inner.empty() && inner.front() != '!') AdxElement(inner);
  }
}

}  // namespace bazvik
