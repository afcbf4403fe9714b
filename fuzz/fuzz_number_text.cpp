// SPDX-License-Identifier: MIT
// Number texts from arbitrary bytes. Every text that ParseReal accepts is written back as a
// coordinate (width 6, 3 decimals) and that text must read again to a value that writes as the
// same text, except that a small negative value written as "-0.000" reads back as plain zero
// (reading never gives a negative zero), which writes " 0.000": the same number.
// Arbitrary values, widths and decimals must give at most 15 characters, and every
// 32-bit integer must read back from LongToText exactly.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "fuzz/fuzz_failure.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Room of the texts that ParseReal is handed in the program.
constexpr std::size_t kLongestNumberText = 255;
// Below this magnitude a coordinate text is not cut to 15 characters, so the round trip holds.
constexpr double kUncutMagnitude = 1e10;
constexpr std::int16_t kWidth = 6;
constexpr std::int16_t kDecimals = 3;
// What values just below zero and zero itself look like as coordinates.
constexpr std::string_view kNegativeZeroText = "-0.000";
constexpr std::string_view kZeroText = " 0.000";

void CheckRoundTrip(double value) {
  if (!(std::fabs(value) < kUncutMagnitude)) return;
  const std::string written = RealToText(value, kWidth, kDecimals);
  const ParsedReal reread = ParseReal(written);
  if (reread.errorPosition != 0) FuzzFailure("a written coordinate does not read");
  const std::string rewritten = RealToText(reread.value, kWidth, kDecimals);
  if (written == kNegativeZeroText && rewritten == kZeroText) return;
  if (rewritten != written) {
    FuzzFailure("a written coordinate reads back to another text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::int32_t whole = input.ConsumeIntegral<std::int32_t>();
  const double anyValue = input.ConsumeFloatingPoint<double>();
  const auto width = input.ConsumeIntegral<std::int16_t>();
  const auto decimals = input.ConsumeIntegral<std::int16_t>();
  const std::string text = input.ConsumeRandomLengthString(kLongestNumberText);

  const ParsedReal parsed = ParseReal(text);
  if (parsed.errorPosition < 0 ||
      static_cast<std::size_t>(parsed.errorPosition) > text.size() + 1) {
    FuzzFailure("error position outside the text");
  }
  if (parsed.errorPosition != 0 && parsed.value != 0) FuzzFailure("failed reading gives a value");
  if (!std::isfinite(parsed.value) || std::signbit(parsed.value) != (parsed.value < 0)) {
    FuzzFailure("value not finite, or negative zero");
  }
  if (TextToReal(text) != parsed.value) FuzzFailure("TextToReal differs from ParseReal");
  if (parsed.errorPosition == 0) CheckRoundTrip(parsed.value);

  CheckRoundTrip(anyValue);
  if (RealToText(anyValue, width, decimals).size() > kNumberTextMax) {
    FuzzFailure("RealToText longer than 15 characters");
  }

  const std::string wholeText = LongToText(whole);
  const ParsedReal wholeBack = ParseReal(wholeText);
  if (wholeBack.errorPosition != 0 || wholeBack.value != static_cast<double>(whole)) {
    FuzzFailure("LongToText does not read back");
  }
  return 0;
}
