// SPDX-License-Identifier: MIT
// Number texts: reading with error positions, writing with the digit, rounding, width and length
// rules, and whole numbers.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace bazvik;  // NOLINT(google-build-using-namespace)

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

// ---- RealToText against exact decimal arithmetic ----
// The reference below knows nothing of the conversion's code: it expands the double exactly with
// big-integer arithmetic (m * 2^q is m * 5^-q / 10^-q), then applies the digit rules to that
// string of digits: 12 significant digits taken, at most 11 kept, rounding half away from zero
// on the first digit not kept, zeros past the kept ones, blanks in front up to the width, cut to
// 15 characters.

// Decimal digits of m * 2^q2 * 5^q5 (q2, q5 >= 0), most significant first.
std::string BigDecimalDigits(std::uint64_t m, int q2, int q5) {
  constexpr std::uint32_t kBase = 1000000000;  // limbs of nine decimal digits, least first
  std::vector<std::uint32_t> limbs;
  for (; m != 0; m /= kBase) limbs.push_back(static_cast<std::uint32_t>(m % kBase));
  if (limbs.empty()) return "0";
  const auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
  };
  for (; q2 > 0; --q2) multiply(2);
  for (; q5 > 0; --q5) multiply(5);
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    digits += std::string(9 - part.size(), '0') + part;
  }
  return digits;
}

std::string ExactReference(double value, int width, int decimals) {
  // The exact expansion: |value| = digits * 10^-scale.
  int binaryExponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binaryExponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int q = binaryExponent - 53;
  const std::string all =
      q >= 0 ? BigDecimalDigits(mantissa, q, 0) : BigDecimalDigits(mantissa, 0, -q);
  const int scale = q >= 0 ? 0 : -q;
  const std::size_t first = all.find_first_not_of('0');

  const int d = std::clamp(decimals, 0, 11);
  std::string taken(12, '0');  // the first 12 significant digits, the first at 10^e
  int e = 0;
  if (first != std::string::npos) {
    e = static_cast<int>(all.size() - first) - 1 - scale;
    const std::string significant = all.substr(first, 12);
    taken.replace(0, significant.size(), significant);
  }
  std::string kept;  // the retained digits after rounding
  const int k = e + 1 + d;
  if (k >= 0) {
    const int retained = std::min(k, 11);
    kept = taken.substr(0, static_cast<std::size_t>(retained));
    if (taken[static_cast<std::size_t>(retained)] >= '5') {
      int at = retained - 1;
      while (at >= 0 && kept[static_cast<std::size_t>(at)] == '9')
        kept[static_cast<std::size_t>(at--)] = '0';
      if (at >= 0) {
        ++kept[static_cast<std::size_t>(at)];
      } else {
        kept = "1";
        ++e;
      }
    }
  }
  const auto digitAt = [&](int power) {  // the written digit for the place 10^power
    const int index = e - power;
    return index >= 0 && index < static_cast<int>(kept.size())
               ? kept[static_cast<std::size_t>(index)]
               : '0';
  };
  std::string text = value < 0 ? "-" : "";
  if (e < 0) {
    text += '0';
  } else {
    for (int power = e; power >= 0; --power) text += digitAt(power);
  }
  if (d > 0) {
    text += '.';
    for (int power = -1; power >= -d; --power) text += digitAt(power);
  }
  const int w = std::min(width, 15);
  if (static_cast<int>(text.size()) < w)
    text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
  return text.substr(0, 15);
}

// Values where the rules bite: random magnitudes over the whole written range, exact binary
// halves at every decimal place (x.5, x.25, x.125, x.0625 ...), decimal halves just above and
// below, runs of nines that carry, and values with more than 12 significant digits.
std::vector<double> SweepValues() {
  std::vector<double> values{0.0, -0.0, 0.0005, -0.0005, 9.9996, 99999999999.5, 1e-300, 5e-324};
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-14, 16);
  for (int i = 0; i < 3000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    values.push_back(i % 2 == 0 ? v : -v);
  }
  for (int places = 1; places <= 14; ++places) {
    for (int n = 0; n < 40; ++n) {
      const double half = std::ldexp(2 * n + 1, -places);  // exact in binary, a 5 at the end
      values.push_back(half + n);
      values.push_back(-(half + 3 * n));
      const double decimalHalf = (2 * n + 1) * 0.5 * std::pow(10.0, -places);
      values.push_back(std::nextafter(decimalHalf, 0.0));
      values.push_back(std::nextafter(decimalHalf, 1.0));
    }
  }
  for (int nines = 1; nines <= 15; ++nines) {
    const double run = std::pow(10.0, nines) - std::pow(10.0, -4);
    values.push_back(run);
    values.push_back(-run);
  }
  return values;
}

TEST(RealToText, AgreesWithExactDecimalArithmetic) {
  const std::vector<double> values = SweepValues();
  for (const double value : values) {
    for (int decimals = -1; decimals <= 12; ++decimals) {
      for (const int width : {-1, 0, 6, 9, 15, 16}) {
        const std::string expected = ExactReference(value, width, decimals);
        const std::string actual = RealToText(value, static_cast<std::int16_t>(width),
                                              static_cast<std::int16_t>(decimals));
        ASSERT_EQ(actual, expected) << std::hexfloat << value << std::defaultfloat << " (" << value
                                    << ") width " << width << " decimals " << decimals;
      }
    }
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
