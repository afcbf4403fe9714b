// Number texts: reading with error positions, writing with the digit, rounding, width and length
// rules, and whole numbers.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ParseRow {
  std::string text;
  double value;
  std::int16_t errorPosition;
};

TEST(ParseReal, WorkedExamples) {
  const ParseRow rows[] = {
      {"34.517", 34.517, 0},
      {" 5.5", 5.5, 0},
      {"+7", 7, 0},
      {"-118.017", -118.017, 0},
      {"00034.517", 34.517, 0},
      {"12.", 12, 0},
      {".5", 0.5, 0},
      {".", 0, 0},
      {"-0", 0, 0},
      {"1e3", 1000, 0},
      {"1.5E2", 150, 0},
      {"5e-3", 0.005, 0},
      {"", 0, 1},
      {"   ", 0, 4},
      {"-", 0, 2},
      {"abc", 0, 1},
      {"\t5", 0, 1},
      {" - 5", 0, 3},
      {"34.517 ", 0, 7},
      {"34,517", 0, 3},
      {"1.5.2", 0, 4},
      {"N34.517", 0, 1},
      {"1E", 0, 3},
      {"1E+", 0, 4},
      {"1Ex", 0, 3},
      {"1e-64", 0, 6},
  };
  for (const ParseRow& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    const ParsedReal parsed = ParseReal(row.text);
    EXPECT_EQ(parsed.value, row.value);
    if (row.value == 0) {
      EXPECT_FALSE(std::signbit(parsed.value)) << "negative zero";
    }
    EXPECT_EQ(parsed.errorPosition, row.errorPosition);
    EXPECT_EQ(TextToReal(row.text), row.value);
  }
}

// Positions and values around the mantissa and exponent forms that the worked examples leave out.
TEST(ParseReal, FormsAndPositions) {
  const ParseRow rows[] = {
      {"-.", 0, 0},                   // a lone point reads as 0 with a sign too
      {"+.25", 0.25, 0},              //
      {"  -5", -5, 0},                // blanks only before the sign
      {"5-", 0, 2},                   //
      {"+-5", 0, 2},                  //
      {"-e5", 0, 2},                  // an exponent needs a mantissa
      {"1e63", 1e63, 0},              // the limits of the exponent
      {"1e-63", 1e-63, 0},            //
      {"1e64", 0, 5},                 //
      {"1e0000000000063", 1e63, 0},   // leading zeros in the exponent do not count against it
      {"1e00000000000099", 0, 17},    // a long exponent fails after its last digit
      {"1e99x", 0, 5},                // the exponent's range is judged before what follows
      {"2.5e-1", 0.25, 0},            //
      {"1e+2", 100, 0},               //
      {"12 5", 0, 3},                 //
      {std::string("5\0", 2), 0, 2},  // a NUL inside the text is a character like any other
  };
  for (const ParseRow& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    const ParsedReal parsed = ParseReal(row.text);
    EXPECT_EQ(parsed.value, row.value);
    EXPECT_EQ(parsed.errorPosition, row.errorPosition);
  }
}

TEST(ParseReal, ValueIsTheNearestDouble) {
  // Digit-by-digit accumulation would miss the nearest double for these.
  EXPECT_EQ(ParseReal("0.1").value, 0.1);
  EXPECT_EQ(ParseReal("118.017").value, 118.017);
  EXPECT_EQ(ParseReal("-33.9").value, -33.9);
  EXPECT_EQ(ParseReal("123456789012345678901234567890").value, 123456789012345678901234567890.0);
  EXPECT_EQ(ParseReal("9007199254740993").value, 9007199254740992.0);  // halfway: to even
  EXPECT_EQ(ParseReal("0." + std::string(41, '0') + "1e-20").value, 1e-62);
}

TEST(ParseReal, TooLargeFailsJustAfterTheNumber) {
  // 10^313 needs more than the exponent can give: a long run of mantissa digits.
  const std::string huge = "1" + std::string(250, '0') + "e63";
  const ParsedReal parsed = ParseReal(huge);
  EXPECT_EQ(parsed.value, 0);
  EXPECT_EQ(parsed.errorPosition, static_cast<std::int16_t>(huge.size() + 1));

  // Leading blanks count in the position.
  const std::string negativeHuge = "  -" + std::string(246, '9') + "e63";
  const ParsedReal negative = ParseReal(negativeHuge);
  EXPECT_EQ(negative.value, 0);
  EXPECT_EQ(negative.errorPosition, 253);

  // Just inside the range still reads.
  EXPECT_EQ(ParseReal("1" + std::string(245, '0') + "e63").value, 1e308);
}

TEST(ParseReal, TinyValuesNeverFail) {
  // 10^-313 lies below the normal range of doubles but is still held, with fewer digits.
  const ParsedReal tiny = ParseReal("." + std::string(249, '0') + "1e-63");
  EXPECT_EQ(tiny.errorPosition, 0);
  EXPECT_EQ(tiny.value, 1e-313);
  const ParsedReal negative = ParseReal("-." + std::string(248, '0') + "1e-63");
  EXPECT_EQ(negative.errorPosition, 0);
  EXPECT_EQ(negative.value, -1e-312);
}

TEST(ParseReal, ReadsOnlyTheFirst255Characters) {
  // The text type holds 255 characters; what lies beyond is never seen, so positions fit.
  const std::string digits(255, '1');
  EXPECT_EQ(ParseReal(digits + "x").errorPosition, 0);
  EXPECT_EQ(ParseReal(std::string(300, ' ')).errorPosition, 256);
}

struct WriteRow {
  double value;
  std::int16_t width;
  std::int16_t decimals;
  std::string text;
};

TEST(RealToText, WorkedExamples) {
  const WriteRow rows[] = {
      {34.517, 6, 3, "34.517"},
      {118.017, 6, 3, "118.017"},
      {5.5, 6, 3, " 5.500"},
      {0, 6, 3, " 0.000"},
      {-7.25, 6, 3, "-7.250"},
      {90, 6, 3, "90.000"},
      {-180, 6, 3, "-180.000"},
      {0.0004, 6, 3, " 0.000"},
      {-0.0004, 6, 3, "-0.000"},
      {0.0006, 6, 3, " 0.001"},
      {34.5176, 6, 3, "34.518"},
      {0.0996, 6, 3, " 0.100"},
      {9.9996, 6, 3, "10.000"},
      {-9.9996, 6, 3, "-10.000"},
      {1234.5678, 6, 3, "1234.568"},
      {34.517, 6, 0, "    35"},
      {34.517, 10, 3, "    34.517"},
      {5.5, 20, 3, "          5.500"},
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {123456789.123, 0, 3, "123456789.120"},
      {999999999999, 6, 3, "1000000000000.0"},
      {1e20, 6, 3, "100000000000000"},
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.value << " width " << row.width << " decimals " << row.decimals);
    EXPECT_EQ(RealToText(row.value, row.width, row.decimals), row.text);
  }
}

// Rounding happens on the digits, halves away from zero, never by the library's own rounding
// (which sends exact binary halves to even).
TEST(RealToText, RoundsOnTheDigitsHalfAwayFromZero) {
  const WriteRow rows[] = {
      {0.125, 0, 2, "0.13"},                   // exact in binary: a true half
      {0.375, 0, 2, "0.38"},                   //
      {-0.125, 0, 2, "-0.13"},                 //
      {0.5, 0, 0, "1"},                        // no digit retained: the first digit decides
      {0.4999, 0, 0, "0"},                     //
      {999.9995, 0, 3, "1000.000"},            // 999.99950000000001...: carry through every digit
      {0.00004, 0, 3, "0.000"},                // first digit two places past the last decimal
      {123456789.125, 0, 3, "123456789.130"},  // the 12th digit rounds the 11th
      {1.23456789012345, 0, 11, "1.23456789010"},  // 11 digits retained, the rest 0
      {99999999999.5, 0, 0, "100000000000"},       // carry past 11 digits adds a place
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.value << " width " << row.width << " decimals " << row.decimals);
    EXPECT_EQ(RealToText(row.value, row.width, row.decimals), row.text);
  }
}

// Widths and decimal counts outside the used range, and values the program never holds.
TEST(RealToText, OutOfRangeArguments) {
  const WriteRow rows[] = {
      {0.5, 0, 20, "0.50000000000"},     // decimals act as 11
      {2.5, 0, -1, "3"},                 // a negative count writes no decimals
      {5.5, -4, 3, "5.500"},             // a negative width pads nothing
      {-1e9, 6, 3, "-1000000000.000"},   // exactly 15 characters: kept whole
      {-1e10, 6, 3, "-10000000000.00"},  // cut to 15
      {-0.0, 6, 3, " 0.000"},            // negative zero is not a negative value
      {1e308, 0, 3, "100000000000000"},  //
      {5e-324, 6, 3, " 0.000"},          // smallest double
      {std::numeric_limits<double>::infinity(), 6, 3, "   Inf"},
      {-std::numeric_limits<double>::infinity(), 0, 3, "-Inf"},
      {std::numeric_limits<double>::quiet_NaN(), 0, 3, "NaN"},
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.value << " width " << row.width << " decimals " << row.decimals);
    EXPECT_EQ(RealToText(row.value, row.width, row.decimals), row.text);
  }
}

TEST(RealToText, NeverLongerThan15Characters) {
  for (const double value : {1e15, -1e15, 123456789012345.0, -std::numeric_limits<double>::max()}) {
    for (const std::int16_t decimals :
         {std::int16_t{0}, std::int16_t{3}, std::int16_t{11}, std::int16_t{100}}) {
      SCOPED_TRACE(testing::Message() << value << " decimals " << decimals);
      EXPECT_EQ(RealToText(value, 6, decimals).size(), kNumberTextMax);
    }
  }
}

// What the settings file and the dialog rely on: a coordinate written at 3 decimals reads back
// to a value that writes the same text again.
TEST(RealToText, ThreeDecimalTextsReadBackUnchanged) {
  for (int i = -400000; i <= 400000; i += 37) {
    const double value = i / 1000.0 + i * 1e-9;  // off the 3-decimal grid, both signs
    const std::string text = RealToText(value, 6, 3);
    const ParsedReal parsed = ParseReal(text);
    ASSERT_EQ(parsed.errorPosition, 0) << text;
    ASSERT_EQ(RealToText(parsed.value, 6, 3), text) << value;
  }
}

TEST(LongToText, WholeNumbers) {
  const struct {
    std::int32_t value;
    const char* text;
  } rows[] = {
      {0, "0"},
      {123, "123"},
      {-7, "-7"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      {2147483647, "2147483647"},
      {12428, "12428"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(LongToText(row.value), row.text);
  }
}

}  // namespace
