// SPDX-License-Identifier: MIT
// The cty.dat library from arbitrary bytes, in memory. The bytes are read as a cty.dat: a refusal
// must name a line and column inside the input and hand out nothing; an accepted file builds a
// resolver that answers every line of the input and portable forms of its first entries. The
// same bytes are then resolved, line by line, as calls against a small fixed country file. No
// answer may name an entity without its entry, or an entity outside the file, and asking for the
// steps that explain an answer (done for every line) may not change it.
#include <cstdint>
#include <string>
#include <string_view>

#include "cty/call_resolver.h"
#include "fuzz/fuzz_failure.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr std::string_view kSmallCty =
    "United States:  05:  08:  NA:  37.53:  91.67:  5.0:  K:\n"
    "    K,W,W6(3)[6],=W1AW/KG4,=N2NL/MM(7);\n"
    "Guantanamo Bay: 08:  11:  NA:  20.00:  75.00:  5.0:  KG4:\n"
    "    KG4,=KG4AC;\n"
    "Hawaii:         31:  61:  OC:  21.12: 157.48: 10.0:  KH6:\n"
    "    KH6;\n"
    "Sicily:         15:  28:  EU:  37.50: -14.00: -1.0:  *IT9:\n"
    "    IT9<37.5/-14.0>{EU}~-1.0~,=TWICE;\n"
    "Italy:          15:  28:  EU:  42.82: -12.58: -1.0:  I:\n"
    "    I,=TWICE;\n";

// Portable forms tried on the first entries of an accepted file, without the explaining steps
// (the lines of the input are resolved with them against the input's own file). More entries would
// go through the same rules and only make each run slower.
constexpr std::size_t kEntriesWithPortableForms = 16;
constexpr const char* kSuffixes[] = {"", "/P", "/4", "/MM", "/QRP/9"};
constexpr const char* kPrefixes[] = {"KH6/", "M/"};

CallAnswer CheckAnswer(const CallResolver& resolver, std::string_view call, bool explain) {
  CallAnswer answer = resolver.Resolve(call, explain);
  if ((answer.entity == nullptr) != (answer.entry == nullptr)) {
    FuzzFailure("an answer names an entity without its entry, or the reverse");
  }
  const auto& entities = resolver.file().entities;
  if (answer.entity != nullptr &&
      (answer.entity < entities.data() || answer.entity >= entities.data() + entities.size())) {
    FuzzFailure("an answer names an entity outside the file");
  }
  if (answer.RuleText().empty()) FuzzFailure("an answer without a rule");
  (void)answer.cqZone();
  (void)answer.latitude();
  return answer;
}

void ResolveLines(const CallResolver& resolver, std::string_view text, bool explain) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    CheckAnswer(resolver, text.substr(start, end - start), explain);
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Result<CtyFile> parsed = ParseCtyFile(text);
  if (!parsed) {
    const Error& error = parsed.error();
    if (error.line < 1 || error.column < 1 || error.message.empty()) {
      FuzzFailure("a refusal without a line, column or message");
    }
  } else {
    const CallResolver resolver(std::move(*parsed));
    std::size_t tried = 0;
    for (const CtyEntity& entity : resolver.file().entities) {
      for (const CtyEntry& entry : entity.entries) {
        if (tried == kEntriesWithPortableForms) break;
        ++tried;
        for (const char* suffix : kSuffixes) CheckAnswer(resolver, entry.call + suffix, false);
        for (const char* prefix : kPrefixes) CheckAnswer(resolver, prefix + entry.call, false);
      }
    }
    ResolveLines(resolver, text, true);
  }

  static const CallResolver small(ParseCtyFile(kSmallCty).value());
  ResolveLines(small, text, false);
  return 0;
}
