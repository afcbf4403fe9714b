// SPDX-License-Identifier: MIT
// One table of band edges in kHz, searched in order: a few rows, no index needed.
#include "live/amateur_band.h"

namespace bazvik {

namespace {

struct Band {
  double lowKHz;   // lowest frequency of the band, kHz
  double highKHz;  // highest, kHz
  std::string_view name;
};

constexpr Band kBands[] = {
    {135.7, 137.8, "2200m"},   {472, 479, "630m"},       {1800, 2000, "160m"},
    {3500, 4000, "80m"},       {5250, 5450, "60m"},      {7000, 7300, "40m"},
    {10100, 10150, "30m"},     {14000, 14350, "20m"},    {18068, 18168, "17m"},
    {21000, 21450, "15m"},     {24890, 24990, "12m"},    {28000, 29700, "10m"},
    {50000, 54000, "6m"},      {70000, 71000, "4m"},     {144000, 148000, "2m"},
    {219000, 225000, "1.25m"}, {420000, 450000, "70cm"}, {1240000, 1300000, "23cm"},
};

}  // namespace

std::string_view BandOfFrequency(double kHz) {
  for (const Band& band : kBands) {
    if (kHz >= band.lowKHz && kHz <= band.highKHz) return band.name;
  }
  return {};  // NaN compares false with every edge
}

std::vector<std::string_view> AmateurBandNames() {
  std::vector<std::string_view> names;
  for (const Band& band : kBands) names.push_back(band.name);
  return names;
}

}  // namespace bazvik
