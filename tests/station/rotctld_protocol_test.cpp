// SPDX-License-Identifier: MIT
// rotctld's protocol without a daemon: the request lines, and every kind of answer as it arrives
// in pieces, whole, wrong or with an error code.
#include "station/rotctld_protocol.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using Kind = RotctldAnswer::Kind;

// Two decimals are always written, so 359.999 rounds up to 360.00 rather than wrapping to 0.00;
// the test checks only the text, not the range.
TEST(RotctldProtocol, RequestsAreSingleLinesWithAPointWhateverTheLocale) {
  EXPECT_EQ(SetPositionRequest(34, 0), "P 34.00 0.00\n");
  EXPECT_EQ(SetPositionRequest(359.999, 0), "P 360.00 0.00\n");
  EXPECT_EQ(SetPositionRequest(123.456, 12.5), "P 123.46 12.50\n");
  EXPECT_EQ(kGetPositionRequest, "p\n");
  EXPECT_EQ(kStopRequest, "S\n");
  // The window program runs in the user's locale, where the decimal sign may be a comma.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(SetPositionRequest(123.5, 0), "P 123.50 0.00\n");
    // The C locale is put back so that later tests in the same process format with a point.
    std::setlocale(LC_ALL, "C");
  }
}

TEST(RotctldProtocol, ReportAnswerIsOneRprtLine) {
  struct Row {
    const char* received;
    Kind kind;
    int report;
  } rows[] = {
      {"", Kind::kIncomplete, 0},
      {"RPRT", Kind::kIncomplete, 0},
      {"RPRT 0", Kind::kIncomplete, 0},  // no line end yet
      {"RPRT 0\n", Kind::kReport, 0},
      {"RPRT 0\r\n", Kind::kReport, 0},
      {"RPRT -1\n", Kind::kReport, -1},
      {"RPRT -9\nsomething after\n", Kind::kReport, -9},
      {"RPRT -22\n", Kind::kReport, -22},
      {"RPRT\n", Kind::kMalformed, 0},
      {"RPRT x\n", Kind::kMalformed, 0},
      {"RPRT 0 \n", Kind::kMalformed, 0},
      {"HTTP/1.1 400 Bad Request\r\n", Kind::kMalformed, 0},
      {"\n", Kind::kMalformed, 0},
  };
  // The rows run in order from nothing received up to a whole line, so each prefix of "RPRT 0\n"
  // is shown to wait rather than be rejected.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.received);
    const RotctldAnswer answer = ReadReportAnswer(row.received);
    EXPECT_EQ(answer.kind, row.kind);
    // The report number is compared only for kReport rows, since the other kinds carry no code
    // worth checking.
    if (row.kind == Kind::kReport) {
      EXPECT_EQ(answer.report, row.report);
    }
  }
  // A malformed answer keeps the line it got, with its CR LF taken off, so it can be shown to the
  // user.
  EXPECT_EQ(ReadReportAnswer("HTTP/1.1 400 Bad Request\r\n").line, "HTTP/1.1 400 Bad Request");
}

TEST(RotctldProtocol, PositionAnswerIsTwoNumberLinesOrAnError) {
  struct Row {
    const char* received;
    Kind kind;
    double azimuth;
    double elevation;
    int report;
  } rows[] = {
      {"", Kind::kIncomplete, 0, 0, 0},
      {"15.60", Kind::kIncomplete, 0, 0, 0},
      {"15.60\n", Kind::kIncomplete, 0, 0, 0},  // the elevation is still to come
      {"15.60\n0.0", Kind::kIncomplete, 0, 0, 0},
      {"15.60\n0.00\n", Kind::kPosition, 15.6, 0, 0},
      {"-12.5\r\n45\r\n", Kind::kPosition, -12.5, 45, 0},
      {"359,99\n0,00\n", Kind::kPosition, 359.99, 0, 0},  // a daemon in a comma locale
      {"RPRT -5\n", Kind::kReport, 0, 0, -5},
      {"abc\n", Kind::kMalformed, 0, 0, 0},
      {"15.60\nabc\n", Kind::kMalformed, 0, 0, 0},
      {"nan\n0\n", Kind::kMalformed, 0, 0, 0},
      {"\n\n", Kind::kMalformed, 0, 0, 0},
  };
  // A position needs both lines ended; "RPRT" in place of the azimuth gives a report instead of a
  // position.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.received);
    const RotctldAnswer answer = ReadPositionAnswer(row.received);
    EXPECT_EQ(answer.kind, row.kind);
    if (row.kind == Kind::kPosition) {
      // EXPECT_DOUBLE_EQ allows a few units in the last place, so the parsed "15.60" matches the
      // literal 15.6.
      EXPECT_DOUBLE_EQ(answer.azimuth, row.azimuth);
      EXPECT_DOUBLE_EQ(answer.elevation, row.elevation);
    }
    if (row.kind == Kind::kReport) {
      EXPECT_EQ(answer.report, row.report);
    }
  }
}

TEST(RotctldProtocol, ErrorCodesGetHamlibsNames) {
  struct Row {
    int report;
    const char* described;
  } rows[] = {
      {-1, "RPRT -1 (RIG_EINVAL: Invalid parameter)"},
      {1, "RPRT 1 (RIG_EINVAL: Invalid parameter)"},
      {-5, "RPRT -5 (RIG_ETIMEOUT: Communication timed out)"},
      {-9, "RPRT -9 (RIG_ERJCTED: Command rejected by the rig)"},
      {-11, "RPRT -11 (RIG_ENAVAIL: Feature not available)"},
      {-20, "RPRT -20 (RIG_EPOWER: Rig is not powered on)"},
      {-22, "RPRT -22 (RIG_EACCESS: Access denied)"},
      {-23, "RPRT -23"},
      {-2147483647 - 1, "RPRT -2147483648"},
      {0, "RPRT 0"},
  };
  // The row for 1 expects the name of -1, so a positive code is named like its negation, while
  // -2147483647 - 1 stays an int and is printed bare.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.report);
    EXPECT_EQ(DescribeReport(row.report), row.described);
  }
  // Zero is success and has no Hamlib error name, which is why its description is just "RPRT 0".
  EXPECT_FALSE(HamlibErrorOf(0).has_value());
}

}  // namespace
