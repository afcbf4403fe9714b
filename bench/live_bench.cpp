// SPDX-License-Identifier: MIT
// Speed of the live library: reading DX-cluster spot lines (a mix of the forms a cluster sends
// and of lines that are no spot), annotating a spot on the bundled cty.dat, and reading WSJT-X
// decode datagrams. Items per second are lines, spots or datagrams.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "live/dx_spot.h"
#include "live/spot_annotation.h"
#include "live/wsjtx_datagram.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// A cluster's stream as it comes: mostly DX de lines, some with locators, skimmer spots, colour,
// a listing line, and announcements, talk and prompts that are no spot.
const std::vector<std::string> kLines = {
    "DX de W3LPL:     14025.0  VP8LP        CW 12 dB 25 WPM CQ             1234Z FN20",
    "DX de DL1ABC-#:  7003.5  JA1XYZ       CW    18 dB  22 WPM  CQ      0001Z",
    "DX de G4ABC:     21074.0  PY1AA        FT8 -12 dB 1520 Hz             2359Z IO91",
    "\x1b[1;33mDX de K1TTT:\x1b[0m    3525.0  VK2ABC       up 2           1234Z\a\a",
    "DX de OH2BH:     50313.0  ZS6ABC       FT8 TNX QSO                    1111Z KP20",
    "14025.0  VP8LP       13-Dec-2026 1234Z  CW 599                      <W3LPL>",
    "DX de VE3ABC-#:  28074.0  EA8AA        FT8   -5 dB  1234 Hz        0815Z",
    "WWV de W0MU <18>:   SFI=150, A=5, K=1, No Storms -> No Storms",
    "To ALL de G4ABC: anyone on 6m?",
    "N0CALL de W3LPL-2  13-Dec-2026 1234Z dxspider >",
};
const std::vector<std::string> kCalls = {"VP8LP",  "JA1XYZ", "PY1AA",  "VK2ABC", "ZS6ABC",
                                         "EA8AA",  "DL1ABC", "KH6XYZ", "RA9UJ",  "W1AW/4",
                                         "IT9ABC", "4X1AB",  "OH2BH",  "KG4ABC", "G4ABC/P"};

void BM_ReadSpotLine(benchmark::State& state) {
  std::size_t spots = 0;
  for (auto _ : state) {
    for (const std::string& line : kLines) {
      const std::optional<DxSpot> spot = ReadSpotLine(line);
      if (spot) ++spots;
      benchmark::DoNotOptimize(spot);
    }
  }
  if (spots == 0) std::abort();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLines.size()));
}
BENCHMARK(BM_ReadSpotLine);

const CallResolver& Resolver() {
  static const std::unique_ptr<CallResolver> resolver = [] {
    std::ifstream in(BAZVIK_CTY_DAT, std::ios::binary);
    Result<CtyFile> parsed = ParseCtyFile(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!parsed.ok()) std::abort();
    return std::make_unique<CallResolver>(std::move(parsed).value());
  }();
  return *resolver;
}

// One spot's whole annotation: resolution, position, both paths and the sun now.
void BM_AnnotateSpot(benchmark::State& state) {
  const SpotAnnotator annotator(Resolver(), HomeLocation{39.0, 77.0});
  std::vector<DxSpot> spots;
  for (const std::string& call : kCalls) {
    spots.push_back(*ReadSpotLine("DX de W3LPL: 14025.0 " + call + " CW 1234Z"));
  }
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  for (auto _ : state) {
    for (const DxSpot& spot : spots) {
      const SpotAnnotation annotation = annotator.Annotate(spot, now);
      benchmark::DoNotOptimize(annotation);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(spots.size()));
}
BENCHMARK(BM_AnnotateSpot);

void BM_ReadDecodeDatagram(benchmark::State& state) {
  std::vector<std::uint8_t> d;
  const auto u32 = [&d](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) d.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  const auto text = [&](const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    d.insert(d.end(), s.begin(), s.end());
  };
  u32(kWsjtxMagic);
  u32(2);
  u32(2);
  text("WSJT-X");
  d.push_back(1);
  u32(45015000);
  u32(static_cast<std::uint32_t>(-17));
  u32(0x3fd33333);
  u32(0x33333333);
  u32(1234);
  text("~");
  text("CQ DX JA1XYZ PM95");
  d.push_back(0);
  d.push_back(0);
  for (auto _ : state) {
    Result<WsjtxMessage> message = ReadWsjtxDatagram(d);
    if (!message) std::abort();
    benchmark::DoNotOptimize(message);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadDecodeDatagram);

}  // namespace
