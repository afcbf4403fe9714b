// SPDX-License-Identifier: MIT
// The local time at a DX station: the zone of real calls of the bundled cty.dat by each rule,
// local times with and without daylight saving (tzdata's, read through the date library),
// every entity of cty.dat mapped to a zone tzdata knows, the fallback to cty.dat's offset, bare
// locators and positions, zone.tab's format, and the refusals.
#include "cty/entity_time_zone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "cty/entity_zone_table.h"

namespace {

using namespace std::chrono;
// GeoPoint, CallResolver and the cty.dat types: global today, in namespace bazvik once every
// part of the tree is.
using namespace bazvik;  // NOLINT

std::unique_ptr<CallResolver> ResolverOf(std::string_view text) {
  Result<CtyFile> parsed = ParseCtyFile(text);
  EXPECT_TRUE(parsed.ok()) << (parsed ? "" : parsed.error().Text());
  return std::make_unique<CallResolver>(parsed ? std::move(*parsed) : CtyFile{});
}

const CallResolver& Bundled() {
  static const std::unique_ptr<CallResolver> resolver = [] {
    std::ifstream in(BAZVIK_CTY_DAT, std::ios::binary);
    return ResolverOf(std::string(std::istreambuf_iterator<char>(in), {}));
  }();
  return *resolver;
}

const DxTimeZones& Zones() {
  static const Result<DxTimeZones> zones = DxTimeZones::Load();
  EXPECT_TRUE(zones.ok()) << zones.error().message;
  return *zones;
}

// "2025-07-01 12:00", UTC.
sys_seconds Utc(const char* text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  EXPECT_EQ(std::sscanf(text, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi), 5) << text;
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi};
}

struct ZoneRow {
  const char* call;
  const char* locator;
  const char* zone;
  ZoneRule rule;
};

TEST(DxTimeZones, ZoneOfRealCallsByEachRule) {
  const ZoneRow rows[] = {
      // The country keeps one zone.
      {"JA1ABC", "", "Asia/Tokyo", ZoneRule::kOnlyZone},
      {"LA1ABC", "", "Europe/Oslo", ZoneRule::kOnlyZone},
      {"4S7AB", "", "Asia/Colombo", ZoneRule::kOnlyZone},
      {"4U1ITU", "", "Europe/Zurich", ZoneRule::kOnlyZone},  // an entity mapped to a zone
      {"4U1UN", "", "America/New_York", ZoneRule::kOnlyZone},
      // A locator: the country's zone nearest it, before the call area.
      {"W6ABC", "CM87", "America/Los_Angeles", ZoneRule::kLocator},
      {"W6ABC", "FN31", "America/New_York", ZoneRule::kLocator},
      {"VK6ABC", "QF56", "Australia/Sydney", ZoneRule::kLocator},
      {"RA9ABC", "MO65", "Asia/Omsk", ZoneRule::kLocator},
      {"BY1ABC", "MN83", "Asia/Urumqi", ZoneRule::kLocator},
      // The call area.
      {"W6ABC", "", "America/Los_Angeles", ZoneRule::kCallArea},
      {"K5ABC", "", "America/Chicago", ZoneRule::kCallArea},
      {"W1AW/6", "", "America/Los_Angeles", ZoneRule::kCallArea},  // moved to area 6
      {"VK6ABC", "", "Australia/Perth", ZoneRule::kCallArea},
      {"VK8AB", "", "Australia/Darwin", ZoneRule::kCallArea},
      {"VK3ABC/P", "", "Australia/Melbourne", ZoneRule::kCallArea},
      {"VE3ABC", "", "America/Toronto", ZoneRule::kCallArea},
      {"VE7ABC", "", "America/Vancouver", ZoneRule::kCallArea},
      {"VA7XYZ", "", "America/Vancouver", ZoneRule::kCallArea},
      {"VO1AA", "", "America/St_Johns", ZoneRule::kCallArea},
      {"VY1AA", "", "America/Whitehorse", ZoneRule::kCallArea},
      {"UA3ABC", "", "Europe/Moscow", ZoneRule::kCallArea},
      {"PY7ABC", "", "America/Recife", ZoneRule::kCallArea},
      // The entity's position, or the zone our table names for the entity.
      {"KH6ABC", "", "Pacific/Honolulu", ZoneRule::kEntityPosition},
      {"KL7ABC", "", "America/Anchorage", ZoneRule::kEntityPosition},
      {"DL1ABC", "", "Europe/Berlin", ZoneRule::kEntityPosition},
      {"EA8ABC", "", "Atlantic/Canary", ZoneRule::kEntityPosition},
      {"CU2ABC", "", "Atlantic/Azores", ZoneRule::kEntityPosition},
      {"HC8ABC", "", "Pacific/Galapagos", ZoneRule::kEntityPosition},
      {"ZL7ABC", "", "Pacific/Chatham", ZoneRule::kEntityPosition},
      {"T32ABC", "", "Pacific/Kiritimati", ZoneRule::kEntityPosition},
      {"BY1ABC", "", "Asia/Shanghai", ZoneRule::kEntityPosition},
      {"KC4AAA", "", "Antarctica/McMurdo", ZoneRule::kEntityPosition},
      {"UA4ABC", "", "Europe/Moscow", ZoneRule::kEntityPosition},  // area 4 spans zones
  };
  for (const ZoneRow& row : rows) {
    SCOPED_TRACE(std::string(row.call) + " " + row.locator);
    const CallAnswer answer = Bundled().Resolve(row.call);
    const auto zone = Zones().ZoneOfCall(answer, row.locator);
    ASSERT_TRUE(zone.ok()) << zone.error().message;
    EXPECT_EQ(zone->name, row.zone);
    EXPECT_EQ(zone->rule, row.rule) << zone->RuleText();
  }
}

TEST(DxTimeZones, RuleTextSaysWhatDecided) {
  EXPECT_EQ(Zones().ZoneOfCall(Bundled().Resolve("LA1ABC"))->RuleText(), "one zone for NO");
  EXPECT_EQ(Zones().ZoneOfCall(Bundled().Resolve("W6ABC"), "cm87")->RuleText(), "locator cm87");
  EXPECT_EQ(Zones().ZoneOfCall(Bundled().Resolve("VE7ABC"))->RuleText(), "call area VE7");
  EXPECT_EQ(Zones().ZoneOfCall(Bundled().Resolve("W1AW/6"))->RuleText(), "call area W6");
  EXPECT_EQ(Zones().ZoneOfCall(Bundled().Resolve("KL7ABC"))->RuleText(),
            "position of the entity KL");
}

struct LocalRow {
  const char* call;
  const char* instant;  // UTC
  const char* zone;
  int offsetMinutes;  // local time minus UTC
  bool daylightSaving;
  const char* abbreviation;
};

TEST(DxTimeZones, LocalTimeWithTheZonesDaylightSaving) {
  const LocalRow rows[] = {
      {"LA1ABC", "2025-07-01 12:00", "Europe/Oslo", 120, true, "CEST"},
      {"LA1ABC", "2025-01-15 12:00", "Europe/Oslo", 60, false, "CET"},
      // The last Sunday of March 2025 is the 30th; the change is at 01:00 UTC.
      {"LA1ABC", "2025-03-30 00:59", "Europe/Oslo", 60, false, "CET"},
      {"LA1ABC", "2025-03-30 01:00", "Europe/Oslo", 120, true, "CEST"},
      {"VK6ABC", "2025-01-15 12:00", "Australia/Perth", 480, false, "AWST"},
      {"VK2ABC", "2025-01-15 12:00", "Australia/Sydney", 660, true, "AEDT"},
      {"VK2ABC", "2025-07-15 12:00", "Australia/Sydney", 600, false, "AEST"},
      {"VO1AA", "2025-07-01 12:00", "America/St_Johns", -150, true, "NDT"},
      {"4S7AB", "2025-07-01 12:00", "Asia/Colombo", 330, false, "+0530"},
      {"9N1AA", "2025-07-01 12:00", "Asia/Kathmandu", 345, false, "+0545"},
      {"W6ABC", "2025-07-01 12:00", "America/Los_Angeles", -420, true, "PDT"},
      // After the compiled transitions end in 2037, daylight saving goes on by today's rules.
      {"W6ABC", "2090-07-01 12:00", "America/Los_Angeles", -420, true, "PDT"},
      {"W6ABC", "2090-12-01 12:00", "America/Los_Angeles", -480, false, "PST"},
      {"VK2ABC", "2095-07-15 12:00", "Australia/Sydney", 600, false, "AEST"},
      {"VK2ABC", "2100-12-31 12:00", "Australia/Sydney", 660, true, "AEDT"},
      // Before daylight saving was thought of.
      {"W6ABC", "1900-07-01 12:00", "America/Los_Angeles", -480, false, "PST"},
  };
  for (const LocalRow& row : rows) {
    SCOPED_TRACE(std::string(row.call) + " " + row.instant);
    const sys_seconds instant = Utc(row.instant);
    const auto time = Zones().LocalTimeOfCall(Bundled().Resolve(row.call), "", instant);
    ASSERT_TRUE(time.ok()) << time.error().message;
    EXPECT_EQ(time->zone, row.zone);
    EXPECT_EQ(time->utcOffset, minutes{row.offsetMinutes});
    EXPECT_EQ(time->daylightSaving, row.daylightSaving);
    EXPECT_EQ(time->abbreviation, row.abbreviation);
    EXPECT_EQ(time->localTime.time_since_epoch(),
              instant.time_since_epoch() + minutes{row.offsetMinutes});
  }
}

// Every entity of the bundled cty.dat has a row of ours, and every zone it can be given is one
// tzdata knows: a country with zones in zone.tab, or a zone the tz database finds.
TEST(EntityZoneTable, MapsEveryEntityOfTheBundledFile) {
  std::set<std::string_view> prefixes;
  for (const EntityZoneRow& row : EntityZoneRows()) {
    EXPECT_TRUE(prefixes.insert(row.primaryPrefix).second) << "twice: " << row.primaryPrefix;
    EXPECT_FALSE(row.country.empty() && row.zone.empty()) << row.primaryPrefix;
    if (!row.country.empty()) {
      EXPECT_FALSE(Zones().ZonesOfCountry(row.country).empty())
          << row.primaryPrefix << ": zone.tab lists no zone for " << row.country;
    }
  }
  for (const CtyEntity& entity : Bundled().file().entities) {
    SCOPED_TRACE(entity.primaryPrefix + " " + entity.name);
    EXPECT_TRUE(prefixes.count(entity.primaryPrefix)) << "no row for this entity";
    CallAnswer answer;
    answer.call = "X";
    answer.entity = &entity;
    answer.rule = CallRule::kPrefix;
    const auto zone = Zones().ZoneOfCall(answer);
    ASSERT_TRUE(zone.ok()) << zone.error().message;
    EXPECT_NE(zone->rule, ZoneRule::kCtyOffset);
    ASSERT_NE(zone->zone, nullptr);
    EXPECT_TRUE(DxTimeZones::LocalTime(*zone, Utc("2025-06-01 00:00")).ok());
    // A zone our table names for the entity is the one it gets.
    for (const EntityZoneRow& row : EntityZoneRows()) {
      if (row.primaryPrefix == entity.primaryPrefix && !row.zone.empty()) {
        EXPECT_EQ(zone->name, row.zone);
      }
    }
  }
}

// A call of each call area of our table gets that area's zone: the zone is one the tz database
// knows, and the area's letters and digit reach it.
TEST(EntityZoneTable, GivesEachCallAreaItsZone) {
  for (const CallAreaZoneRow& area : CallAreaZoneRows()) {
    const std::string call =
        std::string(area.letters.empty() ? area.primaryPrefix : area.letters) + area.digit + "ZZ";
    SCOPED_TRACE(call);
    const CallAnswer answer = Bundled().Resolve(call);
    ASSERT_NE(answer.entity, nullptr);
    ASSERT_EQ(answer.entity->primaryPrefix, area.primaryPrefix);
    const auto zone = Zones().ZoneOfCall(answer);
    ASSERT_TRUE(zone.ok()) << zone.error().message;
    EXPECT_EQ(zone->name, area.zone);
    EXPECT_EQ(zone->rule, ZoneRule::kCallArea);
  }
}

// A fixture cty.dat: an entity of ours with an exact entry carrying its own position, and two
// entities our table has never heard of, east and west.
constexpr const char* kFixture =
    "Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:\n"
    "    UA9,=RK0XYZ<62.03/-129.73>;\n"
    "Atlantis:                 05:  08:  NA:   30.00:    40.00:     5.0:  QQ1:\n"
    "    QQ1;\n"
    "Lemuria:                  22:  41:  AS:   10.00:   -75.00:    -5.5:  QQ2:\n"
    "    QQ2;\n";

TEST(DxTimeZones, EntryPositionAndCtyOffsetFallback) {
  const auto resolver = ResolverOf(kFixture);
  const auto yakutsk = Zones().ZoneOfCall(resolver->Resolve("RK0XYZ"));
  ASSERT_TRUE(yakutsk.ok());
  EXPECT_EQ(yakutsk->name, "Asia/Yakutsk");
  EXPECT_EQ(yakutsk->rule, ZoneRule::kEntryPosition);
  EXPECT_EQ(yakutsk->RuleText(), "position of the entry =RK0XYZ");

  const struct {
    const char* call;
    int offsetMinutes;
    const char* abbreviation;
  } rows[] = {{"QQ1ABC", -300, "UTC-5"}, {"QQ2ABC", 330, "UTC+5:30"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    const auto time =
        Zones().LocalTimeOfCall(resolver->Resolve(row.call), "", Utc("2025-07-01 12:00"));
    ASSERT_TRUE(time.ok()) << time.error().message;
    EXPECT_EQ(time->rule, ZoneRule::kCtyOffset);
    EXPECT_EQ(time->ruleText, "standard time from cty.dat");
    EXPECT_EQ(time->zone, "");
    EXPECT_EQ(time->utcOffset, minutes{row.offsetMinutes});
    EXPECT_FALSE(time->daylightSaving);
    EXPECT_EQ(time->abbreviation, row.abbreviation);
  }
}

TEST(DxTimeZones, LocatorOrPositionAloneTakesTheNearestZoneOfAll) {
  const struct {
    const char* text;
    const char* zone;
  } rows[] = {
      {"JO59", "Europe/Oslo"},
      {"FN31pr", "America/New_York"},
      {"CM87", "America/Los_Angeles"},
      {"QF56od", "Australia/Sydney"},
      {"-33.87,-151.21", "Australia/Sydney"},
      {"51.5,0.1", "Europe/London"},
      {"64.15, 21.94", "Atlantic/Reykjavik"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto zone = Zones().ZoneAt(row.text);
    ASSERT_TRUE(zone.ok()) << zone.error().message;
    EXPECT_EQ(zone->name, row.zone);
    EXPECT_EQ(zone->rule, ZoneRule::kNearestZone);
  }
}

TEST(DxTimeZones, RefusesWhatIsNotThere) {
  // A locator that is not one, with a call and alone.
  const auto badLocator = Zones().ZoneOfCall(Bundled().Resolve("W6ABC"), "ZZ99");
  EXPECT_FALSE(badLocator.ok());
  EXPECT_NE(badLocator.error().message.find("ZZ99"), std::string::npos);
  for (const char* text : {"ZZ99", "FN3", "", "12.5", "abc,def", "91,0"}) {
    EXPECT_FALSE(Zones().ZoneAt(text).ok()) << text;
  }
  // A call with no entity.
  for (const char* call : {"G4ABC/MM", "", "DL1-ABC"}) {
    const auto zone = Zones().ZoneOfCall(Bundled().Resolve(call));
    EXPECT_FALSE(zone.ok()) << call;
    EXPECT_FALSE(zone.error().message.empty());
  }
  // Instants before 1900 and after 2100.
  const auto oslo = Zones().ZoneOfCall(Bundled().Resolve("LA1ABC"));
  ASSERT_TRUE(oslo.ok());
  EXPECT_FALSE(DxTimeZones::LocalTime(*oslo, Utc("1899-12-31 23:59")).ok());
  EXPECT_FALSE(DxTimeZones::LocalTime(*oslo, Utc("2101-01-01 00:00")).ok());
  EXPECT_TRUE(DxTimeZones::LocalTime(*oslo, Utc("2100-12-31 23:59")).ok());
  // A folder without zone.tab.
  EXPECT_FALSE(DxTimeZones::Load("/nonexistent-zoneinfo").ok());
}

TEST(ParseZoneTab, ReadsPlacesInBothFormsAndRefusesMalformedLines) {
  const auto rows = ParseZoneTab(
      "# comment\n"
      "\n"
      "NO\t+5955+01045\tEurope/Oslo\n"
      "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\r\n");
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].country, "NO");
  EXPECT_EQ((*rows)[0].zone, "Europe/Oslo");
  EXPECT_NEAR((*rows)[0].place.latitude, 59 + 55 / 60.0, 1e-9);
  EXPECT_NEAR((*rows)[0].place.longitude, -(10 + 45 / 60.0), 1e-9);  // east is negative
  EXPECT_EQ((*rows)[1].zone, "America/New_York");
  EXPECT_NEAR((*rows)[1].place.latitude, 40 + 42 / 60.0 + 51 / 3600.0, 1e-9);
  EXPECT_NEAR((*rows)[1].place.longitude, 74 + 0 / 60.0 + 23 / 3600.0, 1e-9);

  for (const char* bad :
       {"NO\t+5955+01045\n", "NOR\t+5955+01045\tEurope/Oslo\n", "NO\t5955+01045\tEurope/Oslo\n",
        "NO\t+5955+0104\tEurope/Oslo\n", "NO\t+5955+01045\t\n"}) {
    const auto refused = ParseZoneTab(std::string("# ok\n") + bad);
    EXPECT_FALSE(refused.ok()) << bad;
    EXPECT_NE(refused.error().message.find("line 2"), std::string::npos) << refused.error().message;
  }
}

}  // namespace
