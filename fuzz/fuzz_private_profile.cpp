// SPDX-License-Identifier: MIT
// The settings-file service on arbitrary file bytes, in memory: a read, a write of an arbitrary
// entry, and reads after it. A write that is accepted must read back (blanks trimmed, cut to the
// room), must leave every other entry reading as before, and must change nothing when made again.
// Two entries written in one go must give the bytes of the two single writes in turn, and be
// refused exactly when one of those is, and several values read in one go must read as single
// reads do.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ascii_text.h"
#include "core/private_profile.h"
#include "fuzz/fuzz_failure.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr std::size_t kLongestName = 24;
constexpr std::size_t kLongestValue = 40;
// Room enough for any value the target writes, and the room Bazvik asks for.
constexpr std::size_t kLargeRoom = 256;
constexpr std::size_t kBazvikRoom = 16;

bool SameName(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(kLongestName);
  const std::string key = input.ConsumeRandomLengthString(kLongestName);
  const std::string value = input.ConsumeRandomLengthString(kLongestValue);
  const std::string otherSection = input.ConsumeRandomLengthString(kLongestName);
  const std::string otherKey = input.ConsumeRandomLengthString(kLongestName);
  const std::string otherValue = input.ConsumeRandomLengthString(kLongestValue);
  const std::string file = input.ConsumeRemainingBytesAsString();

  GetProfileStringFromText(file, section, key, "default", kBazvikRoom);
  const std::string otherBefore =
      GetProfileStringFromText(file, otherSection, otherKey, "missing", kLargeRoom);

  const Result<std::string> written = WriteProfileStringToText(file, section, key, value);

  const ProfileEntry pair[] = {{key, value}, {otherKey, otherValue}};
  const Result<std::string> inTurn =
      written ? WriteProfileStringToText(*written, section, otherKey, otherValue) : written;
  const Result<std::string> together = WriteProfileStringsToText(file, section, pair);
  if (together.ok() != inTurn.ok() || (together && *together != *inTurn)) {
    FuzzFailure("two entries in one write differ from two writes in turn");
  }
  const ProfileRead reads[] = {{key, "default", kBazvikRoom}, {otherKey, "missing", kLargeRoom}};
  const std::vector<std::string> readTogether = GetProfileStringsFromText(file, section, reads);
  if (readTogether.size() != 2 ||
      readTogether[0] != GetProfileStringFromText(file, section, key, "default", kBazvikRoom) ||
      readTogether[1] != GetProfileStringFromText(file, section, otherKey, "missing", kLargeRoom)) {
    FuzzFailure("values read together differ from single reads");
  }

  if (!written) return 0;
  if (GetProfileStringFromText(*written, section, key, "missing", kLargeRoom) !=
      TrimBlanks(value)) {
    FuzzFailure("a written value does not read back");
  }
  const bool sameEntry = SameName(section, otherSection) && SameName(key, otherKey);
  if (!sameEntry && GetProfileStringFromText(*written, otherSection, otherKey, "missing",
                                             kLargeRoom) != otherBefore) {
    FuzzFailure("a write changed another entry");
  }
  const Result<std::string> again = WriteProfileStringToText(*written, section, key, value);
  if (!again || *again != *written) {
    FuzzFailure("writing the same entry again changed the file");
  }
  return 0;
}
