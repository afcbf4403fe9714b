// SPDX-License-Identifier: MIT
// The two reference files from arbitrary bytes, loaded in memory as at start-up, then lookups and
// whole queries of arbitrary texts. Besides the sanitizers' findings, each answer is checked
// against the plain reading of the lookup rules over the loaded rows, and every batch answer
// against the single query's.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "core/ascii_text.h"
#include "core/country_table.h"
#include "core/number_text.h"
#include "core/prefix_query.h"
#include "core/prefix_table.h"
#include "core/reporter.h"
#include "fuzz/fuzz_failure.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Texts a lookup may be handed: up to 255 characters, a little more to see the cut.
constexpr std::size_t kLongestLookupText = 300;
// Heading and distance bounds of the great-circle computation.
constexpr double kMaxHeading = 360;
constexpr double kMaxDistance = 12428;

class SilentReporter : public Reporter {
 public:
  void ShowMessage(std::string_view, std::string_view, MessageIcon) override {}
  void FatalStop(int) override { FuzzFailure("fatal stop while loading"); }
};

void CheckLookups(std::string_view text) {
  const PrefixTable& prefixes = ThePrefixTable();
  const std::string upper = UpperCased(text);
  PrefixKey expectedKey;
  for (int row = prefixes.rowCount - 1; row >= 0; --row) {
    if (upper.starts_with(prefixes.rows[row].prefix.view())) {
      expectedKey = prefixes.rows[row].countryKey;
      break;
    }
  }
  if (!(LookupPrefix(text) == expectedKey)) FuzzFailure("LookupPrefix differs from the rule");

  const CountryTable& countries = TheCountryTable();
  CountryInfo expected;
  for (int row = 0; row < countries.rowCount; ++row) {
    if (countries.rows[row].countryKey.view() == text) {
      const CountryEntry& entry = countries.rows[row];
      expected = {entry.countryName, entry.cqZone, entry.latitudeText, entry.longitudeText};
      break;
    }
  }
  CountryInfo found = LookupCountry(text);
  if (!(found.countryName == expected.countryName) || !(found.cqZone == expected.cqZone) ||
      !(found.latitudeText == expected.latitudeText) ||
      !(found.longitudeText == expected.longitudeText)) {
    FuzzFailure("LookupCountry differs from the rule");
  }
}

void CheckQuery(std::string_view text, const HomeLocation& home, BatchQuery& batch) {
  QueryResult result = ComputeQueryResult(text, home);
  const QueryResult batched = batch.Compute(text);
  if (!(batched.countryKey == result.countryKey) || !(batched.countryName == result.countryName) ||
      !(batched.cqZone == result.cqZone) || !(batched.headingText == result.headingText) ||
      !(batched.distanceText == result.distanceText)) {
    FuzzFailure("BatchQuery differs from ComputeQueryResult");
  }
  if (result.countryKey.empty()) {
    if (!result.headingText.empty() || !result.distanceText.empty()) {
      FuzzFailure("heading or distance shown without a key");
    }
    return;
  }
  std::string_view heading = result.headingText.view();
  std::string_view distance = result.distanceText.view();
  if (!heading.ends_with(kHeadingUnit) || !distance.ends_with(kDistanceUnit)) {
    FuzzFailure("unit word missing");
  }
  heading.remove_suffix(kHeadingUnit.size());
  distance.remove_suffix(kDistanceUnit.size());
  ParsedReal degrees = ParseReal(heading);
  ParsedReal miles = ParseReal(distance);
  if (degrees.errorPosition != 0 || degrees.value < 0 || degrees.value > kMaxHeading ||
      miles.errorPosition != 0 || miles.value < 0 || miles.value > kMaxDistance) {
    FuzzFailure("heading or distance out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static SilentReporter reporter;
  SetReporter(&reporter);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string countryFile = input.ConsumeRandomLengthString();
  const std::string prefixFile = input.ConsumeRandomLengthString();
  const HomeLocation home{input.ConsumeFloatingPoint<double>(),
                          input.ConsumeFloatingPoint<double>()};
  const Result<TableLoad> countryLoad = LoadCountryTableFromBytes(countryFile);
  const Result<TableLoad> prefixLoad = LoadPrefixTableFromBytes(prefixFile);
  if (!countryLoad || !prefixLoad) FuzzFailure("load failed");
  BatchQuery batch(home);
  while (input.remaining_bytes() > 0) {
    const std::string text = input.ConsumeRandomLengthString(kLongestLookupText);
    CheckLookups(text);
    CheckQuery(text, home, batch);
  }
  // Keys that the tables hold are the texts most likely to find something.
  const PrefixTable& prefixes = ThePrefixTable();
  for (int row = 0; row < prefixes.rowCount && row < 8; ++row) {
    CheckLookups(prefixes.rows[row].countryKey.view());
    CheckQuery(prefixes.rows[row].prefix.view(), home, batch);
  }
  ReleasePrefixTable();
  ReleaseCountryTable();
  return 0;
}
