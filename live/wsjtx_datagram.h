// SPDX-License-Identifier: MIT
// The UDP datagrams that WSJT-X sends to a listening program (its Network/NetworkMessage.hpp),
// read as a pure function of their bytes: heartbeat, status, decode, clear, QSO logged, close,
// logged ADIF.
// The spots window and the fuzz target read datagrams through ReadWsjtxDatagram.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "core/result.h"

namespace bazvik {

// The first four bytes of every datagram, big-endian.
inline constexpr std::uint32_t kWsjtxMagic = 0xadbccbda;
// The schema numbers read: 2 (Qt 5.2's stream format) and 3 (Qt 5.4's); both write the fields
// read here alike.
inline constexpr std::uint32_t kWsjtxFirstSchema = 2;
inline constexpr std::uint32_t kWsjtxLastSchema = 3;
// Longest datagram read, in bytes: far above any message WSJT-X sends (a few hundred bytes),
// and the most one UDP datagram holds.
inline constexpr std::size_t kWsjtxDatagramMaxBytes = std::size_t{64} * 1024;
// Bytes of the header: magic number, schema number, message type.
inline constexpr std::size_t kWsjtxHeaderBytes = 12;

// The message types read; others (Reply, Replay, Halt Tx, ... sent to WSJT-X, and types of
// later versions) are WsjtxUnknown.
enum class WsjtxType : std::uint32_t {
  kHeartbeat = 0,
  kStatus = 1,
  kDecode = 2,
  kClear = 3,
  kQsoLogged = 5,
  kClose = 6,
  kLoggedAdif = 12,
};

// Texts arrive as UTF-8 bytes and are kept as such. A null text (length 0xffffffff), which WSJT-X
// writes for a field it has no value for, reads as empty.

struct WsjtxHeartbeat {
  std::uint32_t maxSchema = 0;  // the highest schema number the sender knows
  std::string version;
  std::string revision;
};

struct WsjtxStatus {
  std::uint64_t dialFrequencyHz = 0;
  std::string mode;
  std::string dxCall;  // the station being worked, or empty
  std::string report;
  std::string txMode;
  bool txEnabled = false;
  bool transmitting = false;
  bool decoding = false;
  std::uint32_t rxDfHz = 0;  // receive offset in the passband
  std::uint32_t txDfHz = 0;  // transmit offset in the passband
  std::string deCall;        // the operator's own call
  std::string deGrid;        // the operator's own locator
  std::string dxGrid;        // the DX station's locator, when known: its position for annotation
  // Fields of later versions; their defaults when a sender ends before them.
  bool txWatchdog = false;
  std::string subMode;
  bool fastMode = false;
  std::uint8_t specialOperationMode = 0;
  std::uint32_t frequencyToleranceHz = 0;
  std::uint32_t trPeriodSeconds = 0;
  std::string configurationName;
  std::string txMessage;
};

struct WsjtxDecode {
  bool isNew = false;        // false for decodes replayed from before
  std::uint32_t timeMs = 0;  // UTC, milliseconds since midnight
  std::int32_t snrDb = 0;
  double deltaTimeSeconds = 0;
  std::uint32_t deltaFrequencyHz = 0;
  std::string mode;
  std::string message;  // "CQ VP8LP GD18", "W1AW VP8LP -12", ...
  // Fields of later versions; false when a sender ends before them.
  bool lowConfidence = false;
  bool offAir = false;
};

struct WsjtxClear {
  std::uint8_t window = 0;  // which window to clear; 0 when the sender gives none
};

// Qt's QDateTime as the stream writes it.
struct WsjtxDateTime {
  std::int64_t julianDay = 0;
  std::uint32_t msOfDay = 0;
  std::uint8_t timeBasis = 0;      // 0 local, 1 UTC, 2 offset from UTC, 3 a time zone
  std::int32_t offsetSeconds = 0;  // for timeBasis 2
};

struct WsjtxQsoLogged {
  WsjtxDateTime timeOff;
  std::string dxCall;
  std::string dxGrid;
  std::uint64_t txFrequencyHz = 0;
  std::string mode;
  std::string reportSent;
  std::string reportReceived;
  std::string txPower;
  std::string comments;
  std::string name;
  WsjtxDateTime timeOn;
  // Fields of later versions; empty when a sender ends before them.
  std::string operatorCall;
  std::string myCall;
  std::string myGrid;
  std::string exchangeSent;
  std::string exchangeReceived;
  std::string propagationMode;
};

struct WsjtxClose {};

// The QSO just logged as one ADIF text (a header and one record), sent beside QSO Logged.
struct WsjtxLoggedAdif {
  std::string adif;
};

// A type not read here: ignored by whoever receives it, as the format asks.
struct WsjtxUnknown {
  std::uint32_t type = 0;
};

using WsjtxPayload = std::variant<WsjtxHeartbeat, WsjtxStatus, WsjtxDecode, WsjtxClear,
                                  WsjtxQsoLogged, WsjtxClose, WsjtxLoggedAdif, WsjtxUnknown>;

struct WsjtxMessage {
  std::uint32_t schema = 0;
  std::uint32_t type = 0;
  std::string id;  // the sending program's instance, "WSJT-X" or the name of a second instance
  WsjtxPayload payload;
};

// A QSO Logged as one ADIF record (CALL, GRIDSQUARE, FREQ in MHz, MODE, QSO_DATE and TIME_ON of
// its start in UTC), for a sender that sends no Logged ADIF. Empty without a DX call.
std::string WsjtxQsoAdif(const WsjtxQsoLogged& logged);

// Reads one datagram. Bytes after the last field read, and the fields of later versions that a
// sender leaves off, are ignored. An Error (status kExitDataError) for a datagram shorter than its
// header, longer than kWsjtxDatagramMaxBytes, with another magic or schema number, with a length
// that runs past its end, or that ends inside a field. Nothing is allocated for a text before its
// length is known to fit in what is left of the datagram.
Result<WsjtxMessage> ReadWsjtxDatagram(std::span<const std::uint8_t> datagram);

}  // namespace bazvik
