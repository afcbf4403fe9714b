// SPDX-License-Identifier: MIT
// Our two tables that lead from a cty.dat entity to its time zones: the entity's country (ISO
// 3166-1 code, whose zones tzdata's zone.tab lists) or the zone itself where the entity has no
// country of its own; and the call areas that name one region of a country with several zones.
// Used by the local time at a DX station (entity_time_zone.h).
#pragma once

#include <span>
#include <string_view>

namespace bazvik {

// One cty.dat entity, by its primary prefix as cty.dat writes it (without '*').
struct EntityZoneRow {
  std::string_view primaryPrefix;  // "DL", "3D2/c"
  std::string_view country;        // ISO 3166-1 code as zone.tab writes it; empty: none
  // A tz zone. Without a country, the entity's zone. With one, the zone that stands for the
  // whole entity where its listed position would pick a zone few of its stations keep (China's
  // centre is nearer Urumqi than Shanghai; cty.dat puts Antarctica at the South Pole).
  std::string_view zone;
};

// One call area. A call is in the area when it begins with `letters` (any letters when empty)
// followed by the digit `digit`; `letters` are matched against the call's own letters before
// its first digit, whole (VE3 and VA3, but not VY3 for "VE").
struct CallAreaZoneRow {
  std::string_view primaryPrefix;  // the entity the area belongs to
  std::string_view letters;
  char digit;
  std::string_view zone;
};

std::span<const EntityZoneRow> EntityZoneRows();
std::span<const CallAreaZoneRow> CallAreaZoneRows();

}  // namespace bazvik
