// SPDX-License-Identifier: MIT
// A bounded reader over the datagram's bytes: every read checks what is left first, so no field,
// however its length reads, takes a byte beyond the datagram's end.
#include "live/wsjtx_datagram.h"

#include "core/exit_status.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace bazvik {

namespace {

// The length QDataStream writes for a null text.
constexpr std::uint32_t kNullTextLength = 0xffffffff;
// The QDateTime time basis after which an offset from UTC follows, and the one after which a time
// zone follows.
constexpr std::uint8_t kTimeBasisOffset = 2;
constexpr std::uint8_t kTimeBasisZone = 3;
// The Julian day number of 1970-01-01.
constexpr std::int64_t kJulianDayOfUnixEpoch = 2440588;
constexpr std::int64_t kSecondsPerDay = 86400;
// Divides the QSO's transmit frequency in Hz into the MHz an ADIF FREQ field holds.
constexpr double kHzPerMHz = 1e6;

// Datagram errors carry no line or column, hence the zeros, and end with the data-error exit
// status.
Error Malformed(std::string message) {
  return Error{std::move(message), 0, 0, kExitDataError};
}

// A cursor `at_` walks forward over `bytes_`, and every read returns false on failure. `problem_`
// keeps the reason for the first failure, which Finish and ReadWsjtxDatagram report.
class WireReader {
 public:
  explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The message readers test this between fields, to stop before the fields that later schemas
  // added.
  bool AtEnd() const { return at_ == bytes_.size(); }
  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // Every integer is read big-endian, the byte order QDataStream writes by default.
  bool U8(std::uint8_t& value) { return Big(value); }
  bool U32(std::uint32_t& value) { return Big(value); }
  bool U64(std::uint64_t& value) { return Big(value); }
  bool I32(std::int32_t& value) { return Signed(value); }
  bool I64(std::int64_t& value) { return Signed(value); }

  // Any nonzero byte reads as true.
  bool Bool(bool& value) {
    std::uint8_t byte = 0;
    if (!U8(byte)) return false;
    value = byte != 0;
    return true;
  }

  bool Double(double& value) {
    std::uint64_t bits = 0;
    if (!U64(bits)) return false;
    // The stream writes a double as its 64 IEEE bits, big-endian, so the bits read as a U64 are
    // reinterpreted unchanged.
    value = std::bit_cast<double>(bits);
    return true;
  }

  // A quint32 length and that many bytes; a null text reads as empty.
  bool Text(std::string& value) {
    std::uint32_t length = 0;
    if (!U32(length)) return false;
    if (length == kNullTextLength) {
      value.clear();
      return true;
    }
    // A length checked against the bytes left. For example, a length of 100 with 40 bytes left
    // fails without reading anything. The null length 0xffffffff was handled above, so it never
    // reaches this check.
    if (length > Left()) {
      return Fail("a text of " + std::to_string(length) + " bytes runs past the end, " +
                  std::to_string(Left()) + " bytes after its length");
    }
    value.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return true;
  }

  bool DateTime(WsjtxDateTime& value) {
    // Julian day, milliseconds of the day and time basis come in this order. Then basis 2 adds an
    // offset in seconds, basis 3 adds a zone text, bases 0 and 1 add nothing, and any higher basis
    // fails.
    if (!I64(value.julianDay) || !U32(value.msOfDay) || !U8(value.timeBasis)) return false;
    if (value.timeBasis == kTimeBasisOffset) return I32(value.offsetSeconds);
    if (value.timeBasis == kTimeBasisZone) {
      // The zone's id, a length-prefixed block of its own: passed over, since no field read
      // here depends on it.
      std::string zone;
      return Text(zone);
    }
    if (value.timeBasis > kTimeBasisZone) {
      return Fail("a date and time with the unknown time basis " + std::to_string(value.timeBasis));
    }
    return true;
  }

 private:
  std::size_t Left() const { return bytes_.size() - at_; }

  bool Fail(std::string why) {
    // Only the first reason is kept, so a later failure cannot hide where the reading first went
    // wrong.
    if (problem_.empty()) problem_ = std::move(why);
    return false;
  }

  template <typename T>
  bool Big(T& value) {
    // The check comes before any byte is read, so on failure the cursor stays where it was.
    if (sizeof(T) > Left()) {
      return Fail("the datagram ends inside a field, at byte " + std::to_string(bytes_.size()));
    }
    T read = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      // Most significant byte first. For example, the bytes 00 00 08 BD read as 0x08BD, which is
      // 2237.
      read = static_cast<T>((read << 8) | bytes_[at_ + i]);
    }
    at_ += sizeof(T);
    value = read;
    return true;
  }

  template <typename T>
  bool Signed(T& value) {
    std::make_unsigned_t<T> bits = 0;
    if (!Big(bits)) return false;
    // The conversion wraps the unsigned value: the I32 bits 0xFFFFFFF6 become -10, as a negative
    // SNR is written.
    value = static_cast<T>(bits);  // two's complement, as the stream writes it
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string problem_;
};

// Each reader returns false when a field is missing or malformed; the fields of later versions
// stop the reading quietly where the datagram ends between two of them.

bool ReadHeartbeat(WireReader& in, WsjtxHeartbeat& m) {
  // A heartbeat has no optional fields: all three must be there.
  return in.U32(m.maxSchema) && in.Text(m.version) && in.Text(m.revision);
}

bool ReadStatus(WireReader& in, WsjtxStatus& m) {
  if (!(in.U64(m.dialFrequencyHz) && in.Text(m.mode) && in.Text(m.dxCall) && in.Text(m.report) &&
        in.Text(m.txMode) && in.Bool(m.txEnabled) && in.Bool(m.transmitting) &&
        in.Bool(m.decoding) && in.U32(m.rxDfHz) && in.U32(m.txDfHz) && in.Text(m.deCall) &&
        in.Text(m.deGrid) && in.Text(m.dxGrid))) {
    return false;
  }
  // A datagram that ends exactly between two of these fields is accepted, with the remaining
  // fields left at their defaults. One that ends inside a field fails.
  if (in.AtEnd()) return true;
  if (!in.Bool(m.txWatchdog)) return false;
  if (in.AtEnd()) return true;
  if (!in.Text(m.subMode)) return false;
  if (in.AtEnd()) return true;
  if (!in.Bool(m.fastMode)) return false;
  if (in.AtEnd()) return true;
  if (!in.U8(m.specialOperationMode)) return false;
  if (in.AtEnd()) return true;
  if (!in.U32(m.frequencyToleranceHz)) return false;
  if (in.AtEnd()) return true;
  if (!in.U32(m.trPeriodSeconds)) return false;
  if (in.AtEnd()) return true;
  if (!in.Text(m.configurationName)) return false;
  if (in.AtEnd()) return true;
  return in.Text(m.txMessage);
}

bool ReadDecode(WireReader& in, WsjtxDecode& m) {
  // The fields every schema's decode carries. Only lowConfidence and offAir may be missing.
  if (!(in.Bool(m.isNew) && in.U32(m.timeMs) && in.I32(m.snrDb) && in.Double(m.deltaTimeSeconds) &&
        in.U32(m.deltaFrequencyHz) && in.Text(m.mode) && in.Text(m.message))) {
    return false;
  }
  if (in.AtEnd()) return true;
  if (!in.Bool(m.lowConfidence)) return false;
  if (in.AtEnd()) return true;
  return in.Bool(m.offAir);
}

// A Clear may have no body at all; `window` then keeps its default.
bool ReadClear(WireReader& in, WsjtxClear& m) {
  if (in.AtEnd()) return true;
  return in.U8(m.window);
}

bool ReadQsoLogged(WireReader& in, WsjtxQsoLogged& m) {
  // The QSO's required fields in wire order: timeOff first and timeOn last.
  if (!(in.DateTime(m.timeOff) && in.Text(m.dxCall) && in.Text(m.dxGrid) &&
        in.U64(m.txFrequencyHz) && in.Text(m.mode) && in.Text(m.reportSent) &&
        in.Text(m.reportReceived) && in.Text(m.txPower) && in.Text(m.comments) && in.Text(m.name) &&
        in.DateTime(m.timeOn))) {
    return false;
  }
  // The optional tail in wire order. This list has to keep that order, since each text is read
  // straight after the one before.
  for (std::string* text : {&m.operatorCall, &m.myCall, &m.myGrid, &m.exchangeSent,
                            &m.exchangeReceived, &m.propagationMode}) {
    if (in.AtEnd()) return true;
    if (!in.Text(*text)) return false;
  }
  return true;
}

bool ReadLoggedAdif(WireReader& in, WsjtxLoggedAdif& m) {
  return in.Text(m.adif);
}

template <typename Message>
Result<WsjtxMessage> Finish(WireReader& in, WsjtxMessage message,
                            bool (*read)(WireReader&, Message&)) {
  Message body;
  // On failure the partly filled body is dropped, and the reader's first reason becomes the error.
  if (!read(in, body)) return Malformed(in.problem());
  message.payload = std::move(body);
  return message;
}

}  // namespace

std::string WsjtxQsoAdif(const WsjtxQsoLogged& logged) {
  // Without a DX call there is no record at all, not even "<EOR>".
  if (logged.dxCall.empty()) return {};
  std::string adif;
  // Empty values are left out. The length is the value's byte count, so the call "VP8LP" becomes
  // "<CALL:5>VP8LP ".
  const auto field = [&adif](std::string_view name, std::string_view value) {
    if (value.empty()) return;
    adif += '<';
    adif += name;
    adif += ':' + std::to_string(value.size()) + '>';
    adif += value;
    adif += ' ';
  };
  field("CALL", logged.dxCall);
  field("GRIDSQUARE", logged.dxGrid);
  if (logged.txFrequencyHz > 0) {
    char mhz[32];
    // Six decimals of MHz: 14074000 Hz gives "14.074000".
    std::snprintf(mhz, sizeof mhz, "%.6f", static_cast<double>(logged.txFrequencyHz) / kHzPerMHz);
    field("FREQ", mhz);
  }
  field("MODE", logged.mode);
  // The time in UTC: one with an offset is moved by it; local time is taken as it is.
  const WsjtxDateTime& on = logged.timeOn;
  // A Julian day of zero or less gives no QSO_DATE or TIME_ON.
  if (on.julianDay > 0) {
    // Seconds since 1970-01-01; the milliseconds are dropped. For example, day 2440589 with
    // msOfDay 3600500 gives 86400 + 3600 = 90000 s, which is 1970-01-02 01:00:00.
    std::int64_t seconds = (on.julianDay - kJulianDayOfUnixEpoch) * kSecondsPerDay +
                           static_cast<std::int64_t>(on.msOfDay / 1000);
    // Only basis 2 is moved: 13:00 at offset +3600 becomes 12:00 UTC. Bases 0, 1 and 3 are used
    // unchanged.
    if (on.timeBasis == kTimeBasisOffset) seconds -= on.offsetSeconds;
    const std::chrono::sys_seconds instant{std::chrono::seconds(seconds)};
    const auto day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{instant - day};
    // One buffer serves both texts; `field` has copied the date into `adif` before the time
    // overwrites it.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    field("QSO_DATE", text);
    std::snprintf(text, sizeof text, "%02d%02d%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    field("TIME_ON", text);
  }
  // Ends the record, after whatever fields were written.
  adif += "<EOR>";
  return adif;
}

Result<WsjtxMessage> ReadWsjtxDatagram(std::span<const std::uint8_t> datagram) {
  // Both size bounds are checked before a single byte is read.
  if (datagram.size() < kWsjtxHeaderBytes) {
    return Malformed("a datagram of " + std::to_string(datagram.size()) +
                     " bytes is shorter than the header");
  }
  if (datagram.size() > kWsjtxDatagramMaxBytes) {
    return Malformed("a datagram of " + std::to_string(datagram.size()) + " bytes is longer than " +
                     std::to_string(kWsjtxDatagramMaxBytes));
  }
  WireReader in(datagram);
  std::uint32_t magic = 0;
  WsjtxMessage message;
  // The magic is checked first, then the schema must lie between kWsjtxFirstSchema and
  // kWsjtxLastSchema, before the type and id are read.
  if (!in.U32(magic) || magic != kWsjtxMagic) return Malformed("not a WSJT-X datagram (magic)");
  if (!in.U32(message.schema) || message.schema < kWsjtxFirstSchema ||
      message.schema > kWsjtxLastSchema) {
    return Malformed("the unknown schema number " + std::to_string(message.schema));
  }
  // A header that ends inside the type or the id reports the reader's own reason.
  if (!in.U32(message.type) || !in.Text(message.id)) return Malformed(in.problem());
  // The raw type is cast to the enum, so a number that no case matches leaves the switch and
  // becomes WsjtxUnknown, keeping its number.
  switch (static_cast<WsjtxType>(message.type)) {
    case WsjtxType::kHeartbeat:
      return Finish<WsjtxHeartbeat>(in, std::move(message), ReadHeartbeat);
    case WsjtxType::kStatus:
      return Finish<WsjtxStatus>(in, std::move(message), ReadStatus);
    case WsjtxType::kDecode:
      return Finish<WsjtxDecode>(in, std::move(message), ReadDecode);
    case WsjtxType::kClear:
      return Finish<WsjtxClear>(in, std::move(message), ReadClear);
    case WsjtxType::kQsoLogged:
      return Finish<WsjtxQsoLogged>(in, std::move(message), ReadQsoLogged);
    // A Close has no body; any bytes after the header are not read.
    case WsjtxType::kClose:
      message.payload = WsjtxClose{};
      return message;
    case WsjtxType::kLoggedAdif:
      return Finish<WsjtxLoggedAdif>(in, std::move(message), ReadLoggedAdif);
  }
  message.payload = WsjtxUnknown{message.type};
  return message;
}

}  // namespace bazvik
