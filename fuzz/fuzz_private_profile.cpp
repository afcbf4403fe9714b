// The settings-file service on arbitrary file bytes: a read, a write of an arbitrary entry, and
// reads after it. A write that succeeds must read back (blanks trimmed, cut to the room), must
// leave every other entry reading as before, and a write that fails must leave the file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "core/private_profile.h"
#include "fuzz/scratch_folder.h"

namespace {

constexpr std::size_t kLongestName = 24;
constexpr std::size_t kLongestValue = 40;
// Room enough for any value the target writes, and the room Bazvik asks for.
constexpr std::size_t kLargeRoom = 256;
constexpr std::size_t kBazvikRoom = 16;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
    if (upper(a[i]) != upper(b[i])) return false;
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
  const std::string file = input.ConsumeRemainingBytesAsString();

  const std::string path = (ScratchFolder() / "BAZVIK.INI").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

  GetPrivateProfileString(section, key, "default", kBazvikRoom, path);
  const std::string otherBefore =
      GetPrivateProfileString(otherSection, otherKey, "missing", kLargeRoom, path);

  if (WritePrivateProfileString(section, key, value, path)) {
    if (GetPrivateProfileString(section, key, "missing", kLargeRoom, path) != TrimBlanks(value)) {
      FuzzFailure("a written value does not read back");
    }
    const bool sameEntry = SameName(section, otherSection) && SameName(key, otherKey);
    if (!sameEntry && GetPrivateProfileString(otherSection, otherKey, "missing", kLargeRoom,
                                              path) != otherBefore) {
      FuzzFailure("a write changed another entry");
    }
  } else if (ReadBytes(path) != file) {
    FuzzFailure("a failed write changed the file");
  }
  return 0;
}
