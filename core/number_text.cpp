// SPDX-License-Identifier: MIT
// Number texts: reading works on the accepted characters and hands the digits to a correctly
// rounded conversion; writing works on the exact decimal expansion of the double, so the digit
// rules (12 digits taken, at most 11 kept, rounding on the next digit) apply to the value the
// double really holds and never to a value some library already rounded.
//
// Both directions use <charconv>, which ignores the C locale: a desktop that sets a locale with
// a decimal comma must not change how coordinates are written or read.
#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "core/ascii_text.h"

namespace bazvik {

namespace {

// Longest text that ParseReal reads; characters past it are not looked at, as with any text of
// the program's 255-character string type.
constexpr std::size_t kParseTextMax = 255;

// Exponents written after E/e must lie within this range.
constexpr int kExponentLimit = 63;

// Significant digits taken from the expansion, and at most retained in the written text.
constexpr int kDigitsTaken = 12;
constexpr int kDigitsRetained = 11;

// Largest number of decimals that RealToText writes.
constexpr int kDecimalsMax = 11;

// Exact expansion of any double: at most 767 significant digits, plus sign, point and exponent.
constexpr int kExactDigitsMax = 767;
constexpr std::size_t kExpansionBufferSize = kExactDigitsMax + 16;

struct Cursor {
  std::string_view text;
  std::size_t at = 0;

  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return AtEnd() ? '\0' : text[at]; }
  bool IsDigit() const { return !AtEnd() && bazvik::IsDigit(text[at]); }
  // 1-based position of the character under the cursor (one past the end when the text ended).
  std::int16_t Position() const { return static_cast<std::int16_t>(at + 1); }

  std::string_view TakeDigits() {
    const std::size_t start = at;
    while (IsDigit()) ++at;
    return text.substr(start, at - start);
  }
};

ParsedReal Failure(std::int16_t position) {
  return ParsedReal{0, position};
}

// The first 12 significant digits of |value|, dropped past the twelfth (not rounded), and the
// decimal exponent of the first of them. Zero gives twelve zeros and exponent 0.
struct TruncatedDigits {
  std::array<char, kDigitsTaken> digits{};
  int exponent = 0;
};

TruncatedDigits LeadingDigits(double magnitude) {
  TruncatedDigits result;
  result.digits.fill('0');
  if (magnitude == 0) return result;

  // Precision large enough that the scientific text is the exact expansion: a double m * 2^q
  // with q < 0 has -q fraction digits, so integer digits + fraction digits bound the count.
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);
  constexpr int kMantissaBits = 53;
  const int fractionDigits = std::max(0, kMantissaBits - binaryExponent);
  const int integerDigits = std::max(0, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
  const int precision = std::min(kExactDigitsMax, fractionDigits + integerDigits);

  std::array<char, kExpansionBufferSize> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::scientific, precision);
  const std::string_view expansion(buffer.data(),
                                   static_cast<std::size_t>(written.ptr - buffer.data()));

  // "d.ddddde+XX": digits before the 'e', skipping the point.
  const std::size_t exponentMark = expansion.find('e');
  std::size_t taken = 0;
  for (std::size_t i = 0; i < exponentMark && taken < result.digits.size(); ++i) {
    if (expansion[i] != '.') result.digits[taken++] = expansion[i];
  }
  const std::string_view exponentText = expansion.substr(exponentMark + 1);
  const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
  std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), result.exponent);
  return result;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

ParsedReal ParseReal(std::string_view text) {
  Cursor cursor{text.substr(0, kParseTextMax)};

  while (cursor.Peek() == ' ' && !cursor.AtEnd()) ++cursor.at;
  if (cursor.AtEnd()) return Failure(cursor.Position());

  bool negative = false;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    negative = cursor.Peek() == '-';
    ++cursor.at;
  }

  const std::string_view integerDigits = cursor.TakeDigits();
  std::string_view fractionDigits;
  if (integerDigits.empty() && cursor.Peek() != '.') return Failure(cursor.Position());
  if (cursor.Peek() == '.' && !cursor.AtEnd()) {
    ++cursor.at;
    fractionDigits = cursor.TakeDigits();
  }

  int exponent = 0;
  if (!cursor.AtEnd() && (cursor.Peek() == 'E' || cursor.Peek() == 'e')) {
    ++cursor.at;
    bool exponentNegative = false;
    if (!cursor.AtEnd() && (cursor.Peek() == '+' || cursor.Peek() == '-')) {
      exponentNegative = cursor.Peek() == '-';
      ++cursor.at;
    }
    const std::string_view exponentDigits = cursor.TakeDigits();
    if (exponentDigits.empty()) return Failure(cursor.Position());
    // Saturate: any run of digits past the limit fails the same way, however long.
    for (const char digit : exponentDigits) {
      exponent = std::min(exponent * 10 + (digit - '0'), kExponentLimit + 1);
    }
    if (exponentNegative) exponent = -exponent;
    if (exponent < -kExponentLimit || exponent > kExponentLimit) {
      return Failure(cursor.Position());
    }
  }

  if (!cursor.AtEnd()) return Failure(cursor.Position());

  // The value is all mantissa digits as one whole number times ten to (exponent - decimals).
  // A text of them with an exponent goes through from_chars, which rounds correctly.
  const std::size_t firstSignificant = [&] {
    const std::size_t inInteger = integerDigits.find_first_not_of('0');
    if (inInteger != std::string_view::npos) return inInteger;
    const std::size_t inFraction = fractionDigits.find_first_not_of('0');
    if (inFraction != std::string_view::npos) return integerDigits.size() + inFraction;
    return std::string_view::npos;
  }();
  if (firstSignificant == std::string_view::npos) return ParsedReal{0, 0};

  const int scale = exponent - static_cast<int>(fractionDigits.size());
  std::array<char, kParseTextMax + 16> number{};
  char* out = std::copy(integerDigits.begin(), integerDigits.end(), number.data());
  out = std::copy(fractionDigits.begin(), fractionDigits.end(), out);
  *out++ = 'e';
  out = std::to_chars(out, number.data() + number.size(), scale).ptr;

  double value = 0;
  const auto parsed = std::from_chars(number.data(), out, value, std::chars_format::scientific);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Decimal exponent of the first significant digit tells overflow from underflow: the
    // two lie hundreds of powers of ten apart.
    const std::size_t digitCount = integerDigits.size() + fractionDigits.size();
    const long leadingExponent = static_cast<long>(digitCount - 1 - firstSignificant) + scale;
    if (leadingExponent > 0) return Failure(static_cast<std::int16_t>(cursor.text.size() + 1));
    return ParsedReal{0, 0};
  }
  if (value == 0) return ParsedReal{0, 0};
  return ParsedReal{negative ? -value : value, 0};
}

double TextToReal(std::string_view text) {
  return ParseReal(text).value;
}

std::string RealToText(double value, std::int16_t width, std::int16_t decimals) {
  const std::size_t padTo = static_cast<std::size_t>(std::clamp<int>(width, 0, kNumberTextMax));
  std::string text;
  if (!std::isfinite(value)) {
    text = NonFiniteText(value);
  } else {
    // A negative count of decimals is never asked for; it writes as 0 decimals.
    const int places = std::clamp<int>(decimals, 0, kDecimalsMax);
    TruncatedDigits taken = LeadingDigits(std::fabs(value));
    int exponent = taken.exponent;

    // Retained digits, then rounding by the first digit not retained.
    const int reach = std::min(exponent + 1 + places, kDigitsRetained);
    std::string retained;
    if (reach >= 0) {
      retained.assign(taken.digits.data(), static_cast<std::size_t>(reach));
      if (taken.digits[static_cast<std::size_t>(reach)] >= '5') {
        int i = reach - 1;
        while (i >= 0 && retained[static_cast<std::size_t>(i)] == '9') {
          retained[static_cast<std::size_t>(i)] = '0';
          --i;
        }
        if (i >= 0) {
          ++retained[static_cast<std::size_t>(i)];
        } else {
          retained = "1";
          ++exponent;
        }
      }
    }
    // Digit of the place with decimal exponent p: retained digit e - p, else 0.
    const auto digitAt = [&](int place) {
      const int index = exponent - place;
      if (index < 0 || index >= static_cast<int>(retained.size())) return '0';
      return retained[static_cast<std::size_t>(index)];
    };

    // Digits past the longest text would be cut off below; they are not written at all.
    text.reserve(kNumberTextMax + 1);
    const auto full = [&text] { return text.size() >= kNumberTextMax; };
    if (value < 0) text += '-';
    if (exponent < 0) {
      text += '0';
    } else {
      for (int place = exponent; place >= 0 && !full(); --place) text += digitAt(place);
    }
    if (places > 0) {
      text += '.';
      for (int place = -1; place >= -places && !full(); --place) text += digitAt(place);
    }
  }

  if (text.size() < padTo) text.insert(0, padTo - text.size(), ' ');
  if (text.size() > kNumberTextMax) text.resize(kNumberTextMax);
  return text;
}

std::string LongToText(std::int32_t value) {
  std::array<char, 12> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), written.ptr);
}

}  // namespace bazvik
