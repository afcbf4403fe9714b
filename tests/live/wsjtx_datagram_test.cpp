// SPDX-License-Identifier: MIT
// WSJT-X datagrams built here field by field as the published format describes them (QDataStream:
// big-endian numbers, texts as a quint32 length and UTF-8 bytes), by a writer of the test's own,
// then read back: every message type read, unknown types, trailing fields, truncations at every
// byte, lengths that lie, null and empty texts.
#include "live/wsjtx_datagram.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exit_status.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Every datagram must begin with these four bytes; the header cases show the same bytes in reverse
// order are refused.
constexpr std::uint32_t kMagic = 0xadbccbda;
// QDataStream writes this length for a null string, with no bytes after it; the reader must treat
// it as an empty text.
constexpr std::uint32_t kNull = 0xffffffff;

// Writes fields as QDataStream does.
class Datagram {
 public:
  Datagram& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // Most significant byte first: shifts of 24, 16, 8 and 0 write 0x01020304 as 01 02 03 04.
  Datagram& U32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    return *this;
  }
  // High half first, then low half, so the eight bytes are big-endian as a whole.
  Datagram& U64(std::uint64_t v) {
    U32(static_cast<std::uint32_t>(v >> 32));
    return U32(static_cast<std::uint32_t>(v));
  }
  // The cast keeps the two's-complement bit pattern, so -17 is written as 0xffffffef and must read
  // back as -17.
  Datagram& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  Datagram& I64(std::int64_t v) { return U64(static_cast<std::uint64_t>(v)); }
  Datagram& Bool(bool v) { return U8(v ? 1 : 0); }
  // bit_cast sends the double's bits, not a converted value, so 0.3 comes back exactly and the
  // exact equality check on deltaTimeSeconds holds.
  Datagram& Double(double v) { return U64(std::bit_cast<std::uint64_t>(v)); }
  // The length counts bytes, not characters, and no terminator follows; callers pass UTF-8 bytes
  // as they are.
  Datagram& Text(const std::string& text) {
    U32(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Datagram& NullText() { return U32(kNull); }
  // Magic, schema, type, then the sender's id as a text. The default schema is 2 because the
  // reader takes 2 and 3 and refuses 1 and 4.
  Datagram& Header(std::uint32_t type, const std::string& id = "WSJT-X", std::uint32_t schema = 2) {
    return U32(kMagic).U32(schema).U32(type).Text(id);
  }

  // Public so that tests can cut, resize and append raw bytes past what the writer methods
  // produce.
  std::vector<std::uint8_t> bytes;
};

Result<WsjtxMessage> Read(const Datagram& d) {
  return ReadWsjtxDatagram(d.bytes);
}

// The fields of a status through the DX grid, the part every version sends.
Datagram StatusBase(const std::string& dxCall, const std::string& dxGrid) {
  Datagram d;
  // Type 1, in the order the status test reads the fields back: dial frequency, mode, DX call,
  // report, TX mode, the enabled, transmitting and decoding flags, RX and TX offsets, own call and
  // grid, then the DX grid.
  d.Header(1)
      .U64(14074000)
      .Text("FT8")
      .Text(dxCall)
      .Text("-12")
      .Text("FT8")
      .Bool(true)
      .Bool(false)
      .Bool(true)
      .U32(1234)
      .U32(1500)
      .Text("N0CALL")
      .Text("FN31")
      .Text(dxGrid);
  return d;
}

Datagram Decode(const std::string& message) {
  Datagram d;
  // Type 2: new flag, time in milliseconds, SNR, time offset, frequency offset, mode, message. It
  // stops before the two trailing flags, which the truncation test shows a decode may leave out.
  d.Header(2).Bool(true).U32(45015000).I32(-17).Double(0.3).U32(1234).Text("~").Text(message);
  return d;
}

TEST(WsjtxDatagram, HeartbeatCarriesItsSchemaAndVersion) {
  Datagram d;
  // The schema in the header and the highest schema the sender offers are both 3, so each must be
  // read from its own field.
  d.Header(0, "WSJT-X", 3).U32(3).Text("2.6.1").Text("abc123");
  const Result<WsjtxMessage> m = Read(d);
  ASSERT_TRUE(m.ok()) << m.error().message;
  EXPECT_EQ(m->schema, 3u);
  EXPECT_EQ(m->type, 0u);
  EXPECT_EQ(m->id, "WSJT-X");
  const auto& beat = std::get<WsjtxHeartbeat>(m->payload);
  EXPECT_EQ(beat.maxSchema, 3u);
  EXPECT_EQ(beat.version, "2.6.1");
  EXPECT_EQ(beat.revision, "abc123");
}

TEST(WsjtxDatagram, StatusOfEveryVersionReadsItsFieldsAndDefaultsTheRest) {
  Datagram whole = StatusBase("VP8LP", "GD18");
  // The fields after the DX grid: watchdog, sub-mode, fast mode, special operation mode as a
  // single byte, frequency tolerance, T/R period, configuration name and TX message.
  whole.Bool(true).Text("A").Bool(true).U8(4).U32(50).U32(15).Text("Default").Text(
      "VP8LP N0CALL FN31");
  const Result<WsjtxMessage> m = Read(whole);
  ASSERT_TRUE(m.ok()) << m.error().message;
  const auto& s = std::get<WsjtxStatus>(m->payload);
  EXPECT_EQ(s.dialFrequencyHz, 14074000u);
  EXPECT_EQ(s.mode, "FT8");
  EXPECT_EQ(s.dxCall, "VP8LP");
  EXPECT_EQ(s.report, "-12");
  EXPECT_TRUE(s.txEnabled);
  EXPECT_FALSE(s.transmitting);
  EXPECT_TRUE(s.decoding);
  EXPECT_EQ(s.rxDfHz, 1234u);
  EXPECT_EQ(s.txDfHz, 1500u);
  EXPECT_EQ(s.deCall, "N0CALL");
  EXPECT_EQ(s.deGrid, "FN31");
  EXPECT_EQ(s.dxGrid, "GD18");
  EXPECT_TRUE(s.txWatchdog);
  EXPECT_EQ(s.subMode, "A");
  EXPECT_TRUE(s.fastMode);
  EXPECT_EQ(s.specialOperationMode, 4);
  EXPECT_EQ(s.frequencyToleranceHz, 50u);
  EXPECT_EQ(s.trPeriodSeconds, 15u);
  EXPECT_EQ(s.configurationName, "Default");
  EXPECT_EQ(s.txMessage, "VP8LP N0CALL FN31");

  // An older sender ends after the DX grid: the later fields keep their defaults.
  const Result<WsjtxMessage> old = Read(StatusBase("VP8LP", "GD18"));
  ASSERT_TRUE(old.ok()) << old.error().message;
  const auto& o = std::get<WsjtxStatus>(old->payload);
  EXPECT_EQ(o.dxGrid, "GD18");
  EXPECT_FALSE(o.txWatchdog);
  EXPECT_EQ(o.configurationName, "");
}

TEST(WsjtxDatagram, DecodeCarriesTimeSnrOffsetsAndMessage) {
  Datagram d = Decode("CQ VP8LP GD18");
  // The low-confidence and off-air flags come after the message; set to true and false so that
  // swapping them would show.
  d.Bool(true).Bool(false);
  const Result<WsjtxMessage> m = Read(d);
  ASSERT_TRUE(m.ok()) << m.error().message;
  const auto& decode = std::get<WsjtxDecode>(m->payload);
  EXPECT_TRUE(decode.isNew);
  EXPECT_EQ(decode.timeMs, 45015000u);
  EXPECT_EQ(decode.snrDb, -17);
  EXPECT_EQ(decode.deltaTimeSeconds, 0.3);
  EXPECT_EQ(decode.deltaFrequencyHz, 1234u);
  EXPECT_EQ(decode.mode, "~");
  EXPECT_EQ(decode.message, "CQ VP8LP GD18");
  EXPECT_TRUE(decode.lowConfidence);
  EXPECT_FALSE(decode.offAir);
}

TEST(WsjtxDatagram, ClearWithAndWithoutItsWindowAndClose) {
  Datagram bare;
  // No window byte follows the header, so the window falls back to 0.
  bare.Header(3);
  const Result<WsjtxMessage> clear = Read(bare);
  ASSERT_TRUE(clear.ok()) << clear.error().message;
  EXPECT_EQ(std::get<WsjtxClear>(clear->payload).window, 0);

  Datagram withWindow;
  withWindow.Header(3).U8(2);
  const Result<WsjtxMessage> both = Read(withWindow);
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(std::get<WsjtxClear>(both->payload).window, 2);

  Datagram close;
  // Type 6 carries no fields of its own; the id shows that a sender's name with spaces is kept
  // whole.
  close.Header(6, "WSJT-X - rig2");
  const Result<WsjtxMessage> closed = Read(close);
  ASSERT_TRUE(closed.ok());
  EXPECT_TRUE(std::holds_alternative<WsjtxClose>(closed->payload));
  EXPECT_EQ(closed->id, "WSJT-X - rig2");
}

TEST(WsjtxDatagram, QsoLoggedReadsBothTimesInEachTimeBasis) {
  Datagram d;
  // Time basis 1 is followed directly by the next text, while basis 2 is followed by a 32-bit
  // offset in seconds, so the reader must choose the layout by basis. A null text among the fields
  // reads as empty.
  d.Header(5)
      .I64(2461388)
      .U32(45000000)
      .U8(1)  // off: UTC
      .Text("VP8LP")
      .Text("GD18")
      .U64(14074500)
      .Text("FT8")
      .Text("-12")
      .Text("-08")
      .Text("100")
      .NullText()
      .Text("")
      .I64(2461388)
      .U32(44900000)
      .U8(2)
      .I32(-18000)  // on: an offset from UTC
      .Text("N0CALL")
      .Text("N0CALL")
      .Text("FN31")
      .Text("")
      .Text("")
      .Text("");
  const Result<WsjtxMessage> m = Read(d);
  ASSERT_TRUE(m.ok()) << m.error().message;
  const auto& q = std::get<WsjtxQsoLogged>(m->payload);
  EXPECT_EQ(q.timeOff.julianDay, 2461388);
  EXPECT_EQ(q.timeOff.msOfDay, 45000000u);
  EXPECT_EQ(q.timeOff.timeBasis, 1);
  EXPECT_EQ(q.dxCall, "VP8LP");
  EXPECT_EQ(q.dxGrid, "GD18");
  EXPECT_EQ(q.txFrequencyHz, 14074500u);
  EXPECT_EQ(q.reportReceived, "-08");
  EXPECT_EQ(q.comments, "");
  EXPECT_EQ(q.timeOn.timeBasis, 2);
  EXPECT_EQ(q.timeOn.offsetSeconds, -18000);
  EXPECT_EQ(q.myGrid, "FN31");

  // A time zone's id after time basis 3 is passed over; the fields after it still read.
  Datagram zoned;
  // Basis 3 is followed by a zone id text that must be stepped over. The datagram ends right after
  // the time-on basis and still reads, so the fields after it are optional.
  zoned.Header(5)
      .I64(2461388)
      .U32(0)
      .U8(3)
      .Text("Europe/Oslo")
      .Text("LA1ABC")
      .Text("JO59")
      .U64(7074000)
      .Text("FT8")
      .Text("")
      .Text("")
      .Text("")
      .Text("")
      .Text("")
      .I64(2461388)
      .U32(0)
      .U8(0);
  const Result<WsjtxMessage> z = Read(zoned);
  ASSERT_TRUE(z.ok()) << z.error().message;
  EXPECT_EQ(std::get<WsjtxQsoLogged>(z->payload).dxCall, "LA1ABC");

  Datagram badBasis;
  // An unknown basis leaves no way to know the next field's layout, so the whole datagram is
  // refused.
  badBasis.Header(5).I64(0).U32(0).U8(9);
  EXPECT_FALSE(Read(badBasis).ok());
}

TEST(WsjtxDatagram, LoggedAdifCarriesTheRecordAsItCame) {
  const std::string adif =
      "\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n<call:5>VP8LP <gridsquare:4>GD18 "
      "<mode:3>FT8 <band:3>20m <freq:9>14.075500 <EOR>";
  Datagram d;
  // Type 12 carries the whole ADIF text, header included, and it must come back unchanged.
  d.Header(12).Text(adif);
  const Result<WsjtxMessage> m = Read(d);
  ASSERT_TRUE(m.ok()) << m.error().message;
  EXPECT_EQ(m->type, 12u);
  EXPECT_EQ(std::get<WsjtxLoggedAdif>(m->payload).adif, adif);

  // Cut inside its text it is refused; a null text reads as empty.
  std::vector<std::uint8_t> cut = d.bytes;
  // Dropping the last byte leaves the length claiming one byte more than remains.
  cut.pop_back();
  EXPECT_FALSE(ReadWsjtxDatagram(cut).ok());
  Datagram null;
  null.Header(12).NullText();
  const Result<WsjtxMessage> empty = Read(null);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(std::get<WsjtxLoggedAdif>(empty->payload).adif, "");
}

TEST(WsjtxDatagram, QsoLoggedAsAdifForSendersWithoutLoggedAdif) {
  WsjtxQsoLogged logged;
  logged.dxCall = "VP8LP";
  logged.dxGrid = "GD18";
  logged.txFrequencyHz = 14075512;
  logged.mode = "FT8";
  // 2024-03-02 (Julian day 2460372) 23:59:30 UTC.
  logged.timeOn = {2460372, (23 * 3600 + 59 * 60 + 30) * 1000, 1, 0};
  EXPECT_EQ(WsjtxQsoAdif(logged),
            "<CALL:5>VP8LP <GRIDSQUARE:4>GD18 <FREQ:9>14.075512 <MODE:3>FT8 "
            "<QSO_DATE:8>20240302 <TIME_ON:6>235930 <EOR>");
  // Given at an offset of one hour east of UTC, 00:30 on the 3rd is 23:30 on the 2nd.
  logged.timeOn = {2460373, 30 * 60 * 1000, 2, 3600};
  // With no grid and a zero frequency, those fields are left out of the record rather than written
  // empty or as zero.
  logged.dxGrid.clear();
  logged.txFrequencyHz = 0;
  EXPECT_EQ(WsjtxQsoAdif(logged),
            "<CALL:5>VP8LP <MODE:3>FT8 <QSO_DATE:8>20240302 <TIME_ON:6>233000 <EOR>");
  logged.dxCall.clear();
  // Without a call no record is made at all.
  EXPECT_EQ(WsjtxQsoAdif(logged), "");
}

TEST(WsjtxDatagram, UnknownTypesAndTrailingBytesAreIgnored) {
  // Four, seven, eight and thirteen lie between known types, so unknown types are not simply those
  // above a bound; each one's fields are left unread.
  for (const std::uint32_t type : {4u, 7u, 8u, 13u, 99u, 0xffffffffu}) {
    Datagram d;
    d.Header(type).U32(123).Text("whatever a later version sends");
    const Result<WsjtxMessage> m = Read(d);
    ASSERT_TRUE(m.ok()) << type;
    EXPECT_EQ(std::get<WsjtxUnknown>(m->payload).type, type);
  }
  Datagram trailing;
  // A close followed by fields it does not define still reads, so newer senders are not refused.
  trailing.Header(6).Text("a field of a version to come").U64(1);
  EXPECT_TRUE(Read(trailing).ok());
}

TEST(WsjtxDatagram, NullAndEmptyTextsReadAsEmpty) {
  Datagram d;
  // The header is written by hand so that the id itself can be a null text.
  d.U32(kMagic).U32(2).U32(2).NullText();
  // A type 2 decode with a null mode and an empty message, which must read alike.
  d.Bool(false).U32(0).I32(0).Double(0).U32(0).NullText().Text("");
  const Result<WsjtxMessage> m = Read(d);
  ASSERT_TRUE(m.ok()) << m.error().message;
  EXPECT_EQ(m->id, "");
  EXPECT_EQ(std::get<WsjtxDecode>(m->payload).mode, "");
  EXPECT_EQ(std::get<WsjtxDecode>(m->payload).message, "");
}

TEST(WsjtxDatagram, HeadersThatWillNotDoAreRefused) {
  const struct {
    const char* what;
    Datagram datagram;
  } cases[] = {
      {"empty", Datagram{}},
      {"magic only", Datagram{}.U32(kMagic)},
      {"no id", Datagram{}.U32(kMagic).U32(2).U32(0)},
      {"wrong magic", Datagram{}.U32(0xdacbbcad).U32(2).U32(6).Text("WSJT-X")},
      {"schema 1", Datagram{}.U32(kMagic).U32(1).U32(6).Text("WSJT-X")},
      {"schema 4", Datagram{}.U32(kMagic).U32(4).U32(6).Text("WSJT-X")},
      {"id longer than the datagram", Datagram{}.U32(kMagic).U32(2).U32(6).U32(7).Text("ab")},
      {"id of 4 GiB less 2", Datagram{}.U32(kMagic).U32(2).U32(6).U32(0xfffffffe)},
  };
  for (const auto& c : cases) {
    const Result<WsjtxMessage> m = Read(c.datagram);
    EXPECT_FALSE(m.ok()) << c.what;
    // A refusal must carry a message and report a data error as its exit status.
    if (!m.ok()) {
      EXPECT_FALSE(m.error().message.empty());
      EXPECT_EQ(m.error().status, kExitDataError);
    }
  }
}

// Every message cut short at every byte inside its fields is refused, never read past its end;
// cut between two fields of a later version it reads.
TEST(WsjtxDatagram, EveryTruncationIsRefusedOrEndsBetweenLaterFields) {
  Datagram status = StatusBase("VP8LP", "GD18");
  // The status is complete at this point; the watchdog flag and sub-mode appended next are
  // later-version fields.
  const std::size_t baseEnd = status.bytes.size();
  status.Bool(true).Text("A");
  Datagram decode = Decode("CQ DX JA1XYZ PM95");
  const std::size_t decodeEnd = decode.bytes.size();
  decode.Bool(false).Bool(true);
  Datagram heartbeat;
  heartbeat.Header(0).U32(3).Text("2.6.1").Text("r");
  const struct {
    Datagram whole;
    std::size_t requiredEnd;
  } cases[] = {{status, baseEnd}, {decode, decodeEnd}, {heartbeat, heartbeat.bytes.size()}};
  for (const auto& c : cases) {
    for (std::size_t size = 0; size < c.whole.bytes.size(); ++size) {
      // A copy of exactly `size` bytes, so a read past it is a fault the sanitizers see.
      const std::vector<std::uint8_t> cut(c.whole.bytes.begin(),
                                          c.whole.bytes.begin() + static_cast<long>(size));
      const Result<WsjtxMessage> m = ReadWsjtxDatagram(cut);
      if (size < c.requiredEnd) {
        EXPECT_FALSE(m.ok()) << "cut at " << size;
      }
    }
    EXPECT_TRUE(ReadWsjtxDatagram(c.whole.bytes).ok());
  }
  // Between the later fields: after the watchdog flag the status reads, inside the sub-mode not.
  std::vector<std::uint8_t> afterWatchdog(status.bytes.begin(),
                                          status.bytes.begin() + static_cast<long>(baseEnd + 1));
  EXPECT_TRUE(ReadWsjtxDatagram(afterWatchdog).ok());
  afterWatchdog.push_back(0);
  EXPECT_FALSE(ReadWsjtxDatagram(afterWatchdog).ok());
}

TEST(WsjtxDatagram, OverlongDatagramsAreRefusedAndTheLargestReads) {
  Datagram largest;
  largest.Header(6);
  // The zeros after the close's header are trailing bytes, which are ignored, so only the size is
  // being tested.
  largest.bytes.resize(kWsjtxDatagramMaxBytes, 0);
  EXPECT_TRUE(Read(largest).ok());
  largest.bytes.push_back(0);
  const Result<WsjtxMessage> m = Read(largest);
  ASSERT_FALSE(m.ok());
  EXPECT_NE(m.error().message.find("longer"), std::string::npos);
}

// A text whose length claims more than is left is refused, however little or much it claims.
TEST(WsjtxDatagram, TextLengthsBeyondTheEndAreRefused) {
  for (const std::uint32_t claimed : {14u, 15u, 1000u, 65536u, 0x7fffffffu, 0xfffffffeu}) {
    // The empty message's 4-byte zero length is the last field, so it is replaced by the claimed
    // length and 13 bytes follow: even the smallest claim, 14, is one byte more than remains.
    Datagram d = Decode("");
    d.bytes.resize(d.bytes.size() - 4);  // the message's length replaced
    d.U32(claimed);
    d.bytes.insert(d.bytes.end(), 13, 'x');
    EXPECT_FALSE(Read(d).ok()) << claimed;
  }
}

}  // namespace
