// SPDX-License-Identifier: MIT
// DX-cluster text from arbitrary bytes, in memory: the bytes are cut into lines as the cluster
// transport cuts them (in reads of varying size), and each line read as a spot. A spot read must
// have its fields in their shapes: a frequency in range, a four-digit time, a spotter locator of
// four or six characters, and no control byte in any text.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_failure.h"
#include "live/cluster_session.h"
#include "live/dx_spot.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

void CheckText(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) FuzzFailure("a control byte in a spot");
  }
}

void CheckLine(std::string_view line) {
  if (line.size() > kSpotLineMaxBytes) FuzzFailure("a line longer than the longest was handed on");
  const std::optional<DxSpot> spot = ReadSpotLine(line);
  (void)AsksForLogin(line);
  if (!spot) return;
  if (!(spot->frequencyKHz > 0)) FuzzFailure("a spot without a frequency");
  if (spot->time.size() != 4) FuzzFailure("a spot time not of four digits");
  if (!spot->spotterLocator.empty() && spot->spotterLocator.size() != 4 &&
      spot->spotterLocator.size() != 6) {
    FuzzFailure("a spotter locator of another length");
  }
  for (const std::string_view text :
       {std::string_view(spot->spotter), std::string_view(spot->dxCall),
        std::string_view(spot->comment), std::string_view(spot->date)}) {
    CheckText(text);
  }
  if (spot->dxCall.empty() || spot->spotter.empty()) FuzzFailure("a spot without its calls");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The whole input as one line, as standard input's reader hands a line on.
  (void)ReadSpotLine(text);
  // And cut into lines through reads whose size the first byte chooses.
  const std::size_t chunk = size > 0 ? 1 + data[0] % 64 : 1;
  LineSplitter splitter;
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    splitter.Add(text.substr(at, chunk), CheckLine);
  }
  splitter.EndLine(CheckLine);
  return 0;
}
