// SPDX-License-Identifier: MIT
// One line of the spots window: a DX cluster's spot or a CQ decode of WSJT-X (the latest of a
// station's repeated spots on a band, with their count), with its annotation (entity, zone,
// heading, distance, sun at the DX station) as texts and numbers ready to show and to sort by,
// and its need status against the operator's log. The live hub makes them; the spot list model
// keeps them.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/geo_point.h"
#include "log/need_index.h"

namespace bazvik {

enum class SpotSource : std::uint8_t {
  kCluster,  // a DX cluster's spot line
  kWsjtx,    // a decode of WSJT-X
};

struct SpotEntry {
  std::uint64_t sequence = 0;  // order of arrival, counted from 1; the newest has the largest
  int count = 1;               // spots of the station on the band folded into this one (repeats)
  QString firstTime;           // the time of the first of them; empty while there is one
  SpotSource source = SpotSource::kCluster;
  QString time;                   // "12:34" of a spot (UTC), "12:34:15" of a decode
  QString band;                   // "20m"; empty outside the bands or without a frequency
  double frequencyKHz = 0;        // 0 when unknown (a decode before WSJT-X's first status)
  QString frequency;              // "14025.0"; empty when unknown
  QString dxCall;                 // the station spotted or calling CQ
  QString dxLocator;              // the DX station's own locator (from a decode); never a spotter's
  QString entity;                 // cty.dat's entity; empty when the call is in none
  int cqZone = 0;                 // 0 without an entity
  std::optional<int> heading;     // short path, whole degrees from true north, 0..360
  std::optional<int> distance;    // short path, whole statute miles
  bool placedByLocator = false;   // heading and distance to dxLocator, not the entity
  std::optional<GeoPoint> place;  // where heading and distance go; none when not placed
  QString sun;                    // "day", "grey line", "night"; empty when unknown
  std::chrono::sys_seconds arrived{};  // when it came: the instant of the sun column
  QString spotterOrSnr;                // the spotter's call, or a decode's "-12 dB"
  QString comment;                     // the spot's comment, or the decoded message

  // What the operator's log is asked about it (call, entity, zone, band, mode group), and its
  // answer; nullopt while there is no log to answer from.
  NeedTarget needTarget;
  std::optional<NeedAnswer> need;
};

// Whether the log says the entry is needed: new one, band, mode or slot, or not confirmed.
inline bool IsNeeded(const SpotEntry& entry) {
  return entry.need && entry.need->status <= NeedStatus::kUnconfirmed;
}

}  // namespace bazvik
