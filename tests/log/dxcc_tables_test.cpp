// SPDX-License-Identifier: MIT
// The DXCC tables built in: every entity of the bundled cty.dat has an ADIF code (WAE-only ones
// their DXCC entity's), deleted entities are there by their own names, and bands and modes are
// found as logs write them.
#include "log/dxcc_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/whole_file.h"

namespace bazvik {
namespace {

TEST(DxccTablesTest, EveryBundledCtyEntityHasACode) {
  // BAZVIK_CTY_DAT supplies the bundled file's path at build time. kCtyFileMaxBytes caps how much
  // is read.
  const Result<std::string> bytes = ReadFileBytes(BAZVIK_CTY_DAT, kCtyFileMaxBytes);
  ASSERT_TRUE(bytes.ok()) << bytes.error().Text();
  const Result<CtyFile> cty = ParseCtyFile(*bytes);
  ASSERT_TRUE(cty.ok()) << cty.error().Text();
  const DxccTables& tables = TheDxccTables();
  // Guards against an empty or cut file, which would let the loop below pass without checking
  // anything.
  ASSERT_GT(cty->entities.size(), 300u);
  for (const CtyEntity& entity : cty->entities) {
    SCOPED_TRACE(entity.name);
    const int code = tables.CodeOfCtyEntity(entity);
    // Every entity must map to a code the tables know, and no entity may map to a deleted one.
    ASSERT_NE(tables.Entity(code), nullptr) << code;
    EXPECT_FALSE(tables.Entity(code)->deleted);
  }
}

TEST(DxccTablesTest, WaeOnlyEntitiesShareTheirDxccEntitysCode) {
  const struct {
    const char* prefix;
    bool wae;
    int code;
  } cases[] = {
      {"IT9", true, 248},                                             // Sicily: Italy
      {"I", false, 248},   {"GM", false, 279},  {"GM/s", true, 279},  // Shetland: Scotland
      {"4U1V", true, 206},                                            // Vienna Intl Ctr: Austria
      {"DL", false, 230},  {"XX9XX", false, 0}, {"IT9", false, 0},    // not without its '*'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    CtyEntity entity;
    entity.primaryPrefix = c.prefix;
    entity.waeOnly = c.wae;
    EXPECT_EQ(TheDxccTables().CodeOfCtyEntity(entity), c.code);
  }
}

TEST(DxccTablesTest, KeepsDeletedEntitiesByTheirOwnNames) {
  const DxccTables& tables = TheDxccTables();
  int deleted = 0;
  for (const DxccEntity& entity : tables.entities()) {
    if (entity.deleted) {
      ++deleted;
      EXPECT_FALSE(entity.validUntil.empty()) << entity.name;
    }
  }
  // These counts pin the built-in table: 402 entities, of which 62 are deleted. Every deleted one
  // must carry the date it ended.
  EXPECT_EQ(tables.entities().size(), 402u);
  EXPECT_EQ(deleted, 62);
  ASSERT_NE(tables.Entity(229), nullptr);
  EXPECT_EQ(tables.Entity(229)->name, "GERMAN DEMOCRATIC REPUBLIC (DELETED)");
  EXPECT_EQ(tables.Entity(229)->validUntil, "1990-10-03");
  // Code 0, negative codes and codes beyond the table all yield nullptr instead of an entity.
  EXPECT_EQ(tables.Entity(0), nullptr);
  EXPECT_EQ(tables.Entity(-1), nullptr);
  EXPECT_EQ(tables.Entity(100000), nullptr);
}

TEST(DxccTablesTest, FindsBandsByNameAndFrequency) {
  const DxccTables& tables = TheDxccTables();
  const struct {
    double kHz;
    const char* band;  // empty: none
  } cases[] = {
      {14074, "20M"}, {14000, "20M"}, {14350, "20M"}, {13999.9, ""},    {1840, "160M"},
      {136, "2190M"}, {50313, "6M"},  {144174, "2M"}, {432065, "70CM"}, {10368100, "3CM"},
      {27555, ""},    {0, ""},        {-7074, ""},    {NAN, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kHz);
    const BandIndex band = tables.BandOfFrequency(c.kHz);
    // An empty band string means no band, so the answer must be kUnknownBand. Otherwise it must be
    // the band of that name.
    EXPECT_EQ(band, *c.band ? tables.BandOfName(c.band) : kUnknownBand);
    if (*c.band) {
      ASSERT_NE(tables.Band(band), nullptr);
      EXPECT_EQ(tables.Band(band)->name, c.band);
    }
  }
  // Names are matched after trimming blanks and ignoring case. Empty or unknown names give
  // kUnknownBand.
  EXPECT_EQ(tables.BandOfName(" 20m "), tables.BandOfName("20M"));
  EXPECT_EQ(tables.BandOfName("???"), kUnknownBand);
  EXPECT_EQ(tables.BandOfName(""), kUnknownBand);
  EXPECT_EQ(BandText(tables.BandOfName("20M")), "20 m");
  EXPECT_EQ(BandText(tables.BandOfName("70cm")), "70 cm");
  EXPECT_EQ(BandText(tables.BandOfName("1.25m")), "1.25 m");
  EXPECT_EQ(BandText(kUnknownBand), "unknown band");
  // From the longest wave to the shortest.
  for (std::size_t i = 1; i < tables.bands().size(); ++i) {
    // The bands ascend: each band's upper edge stays below the next band's lower edge plus 1 kHz.
    EXPECT_LT(tables.bands()[i - 1].highKHz, tables.bands()[i].lowKHz + 1);
  }
}

TEST(DxccTablesTest, GroupsModesAndSubmodes) {
  const DxccTables& tables = TheDxccTables();
  const struct {
    const char* mode;
    const char* submode;
    ModeGroup group;
  } cases[] = {
      {"MFSK", "FT4", ModeGroup::kData}, {"FT8", "", ModeGroup::kData},
      {"SSB", "USB", ModeGroup::kPhone}, {"USB", "", ModeGroup::kPhone},
      {"LSB", "", ModeGroup::kPhone},    {"ssb", "", ModeGroup::kPhone},
      {"CW", "", ModeGroup::kCw},        {"CW", "PCW", ModeGroup::kCw},
      {"SSTV", "", ModeGroup::kImage},   {"PSK", "PSK31", ModeGroup::kData},
      {"MFSK", "", ModeGroup::kData},    {"", "FT4", ModeGroup::kData},
      {"XYZ", "", ModeGroup::kUnknown},  {"", "", ModeGroup::kUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + "/" + c.submode);
    EXPECT_EQ(tables.GroupOfMode(c.mode, c.submode), c.group);
  }
}

}  // namespace
}  // namespace bazvik
