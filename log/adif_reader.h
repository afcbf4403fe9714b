// SPDX-License-Identifier: MIT
// The ADIF reader: ADI (<NAME:LEN[:TYPE]>data ... <EOR>) and ADX (XML) read as a stream of
// blocks on raw bytes, in bounded memory whatever the input, handing out each whole record's
// deciding fields. Broken records are skipped and counted with their line. The log library reads
// every log through it; the fuzz target and the benchmark drive it directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bazvik {

// The fields a record is read for; every other field is skipped.
enum class AdifField : std::uint8_t {
  kCall,
  kQsoDate,
  kTimeOn,
  kBand,
  kFreq,
  kMode,
  kSubmode,
  kDxcc,
  kCqz,
  kGridsquare,
  kVuccGrids,
  kQslRcvd,
  kLotwQslRcvd,
  kEqslQslRcvd,
  kName,  // the operator worked: not deciding, but shown in words
};
inline constexpr std::size_t kAdifFieldCount = 15;

// ADIF's name of a field, upper case: "CALL", "LOTW_QSL_RCVD".
std::string_view AdifFieldName(AdifField field);

// The longest field value kept: a longer one breaks its record. Real values are a few bytes.
inline constexpr std::size_t kAdifMaxFieldBytes = std::size_t{64} * 1024;
// Problems kept with their text; all of them are counted.
inline constexpr std::size_t kAdifProblemsKept = 100;

// One record's deciding fields, as UTF-8 text.
struct AdifRecord {
  std::array<std::string, kAdifFieldCount> values;  // empty where absent
  std::uint32_t present = 0;                        // bit (1 << field) for each field given
  int line = 0;                                     // line its first field is on, from 1

  bool Has(AdifField field) const { return (present >> static_cast<unsigned>(field)) & 1u; }
  std::string_view Get(AdifField field) const { return values[static_cast<std::size_t>(field)]; }
};

// A record skipped, or something else read past, with the line it is on.
struct AdifProblem {
  int line = 0;  // from 1
  std::string what;
};

// What a read met.
struct AdifTally {
  std::uint64_t records = 0;          // whole records handed out
  std::uint64_t skipped = 0;          // broken records skipped
  std::vector<AdifProblem> problems;  // the first kAdifProblemsKept problems, in order
  bool adx = false;                   // the input is ADX
  bool endMarker = false;             // LoTW's <APP_LoTW_EOF> ended it
  // ADI: the bytes of the input up to the end of its last <EOR> (of a whole or a skipped record)
  // or <EOH>, and the line that end is on, from the first line given; 0 where it has none, and
  // for ADX. What a logger appends is read from there.
  std::uint64_t wholeBytes = 0;
  int wholeLine = 0;
};

// Reads ADI or ADX (told apart by the first bytes: "<?xml" or "<ADX" make ADX) fed in blocks of
// any size. ADI: names and types in any case, the header optional (fields before <EOH> are
// dropped), text between fields ignored, <APP_LoTW_EOF> ends the input. A field's length counts
// bytes where what follows them is '<', white space or the end; otherwise UTF-8 code points where
// that count ends there; otherwise bytes. A record with a field without a name, a length that is
// not a number, a value longer than kAdifMaxFieldBytes, a length that runs past the next <EOR>
// or the end, or without its <EOR> at the end is skipped to its <EOR>. Values are decoded as
// UTF-8, or as Windows-1252 where they are not valid UTF-8.
class AdifReader {
 public:
  using RecordFunction = std::function<void(const AdifRecord&)>;
  // `firstLine`: the line the input begins on, for an input that goes on from where an earlier
  // one ended.
  explicit AdifReader(RecordFunction onRecord, int firstLine = 1);

  void Feed(std::string_view bytes);
  // The end of the input: what is left is read, a last record without its end is skipped.
  void Finish();

  const AdifTally& tally() const { return tally_; }
  // Bytes held between blocks: bounded whatever the input.
  std::size_t bufferedBytes() const { return buffer_.capacity() + adxText_.capacity(); }

 private:
  enum class Format : std::uint8_t { kUndecided, kAdi, kAdx, kEnded };

  void Parse(bool final);
  bool Decide(bool final);
  void ParseAdi(bool final);
  void ParseAdx(bool final);
  bool SkipToRecordEnd(bool final);
  void AdxElement(std::string_view tag);
  void AppendAdxText(std::string_view piece, bool cdata);
  void EndRecord();
  void Broken(std::size_t at, std::string what);
  void Problem(std::size_t at, std::string what);
  void StoreField(int field, std::string_view raw);
  int LineAt(std::size_t at);
  void StartRecord(std::size_t at);
  void MarkWhole();

  RecordFunction onRecord_;
  AdifTally tally_;
  Format format_ = Format::kUndecided;
  std::string buffer_;             // what a block left unread, or (ADX) the blocks fed
  std::string_view view_;          // the bytes being read: buffer_, or an ADI block where it lies
  std::size_t pos_ = 0;            // next byte of view_ to read
  std::uint64_t fed_ = 0;          // bytes fed so far
  std::uint64_t bufferStart_ = 0;  // where buffer_ begins in the input (ADI)
  std::uint64_t viewStart_ = 0;    // where view_ begins in the input (ADI)
  std::size_t lineAt_ = 0;         // lines_ counts the line ends of view_ before this
  int lines_ = 0;                  // line ends before lineAt_ in the whole input
  AdifRecord record_;
  bool inRecord_ = false;  // a field of the record being read has been seen
  bool skipping_ = false;  // a broken record is skipped up to its end

  // ADX only.
  bool adxInRecords_ = false;
  bool adxInRecord_ = false;
  int adxField_ = -1;  // the deciding field whose text is being read; -1: none
  int adxDepth_ = 0;   // elements open inside the record
  bool adxFieldTooLong_ = false;
  std::string adxText_;
};

// Text of an ADIF value: valid UTF-8 as it is, otherwise each byte read as Windows-1252.
std::string DecodeAdifText(std::string_view bytes);

}  // namespace bazvik
