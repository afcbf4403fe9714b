// SPDX-License-Identifier: MIT
// The need statuses of targets against a small log that holds each case: an entity never
// worked, new band, new mode, new slot, unconfirmed at each level, confirmed, the call worked
// already, unknown bands, modes and entities (never "new"), a deleted entity, CQ zones, the
// confirmations that count as a setting, and the words that say why.
#include "log/need_index.h"

#include <gtest/gtest.h>

#include <string>

namespace bazvik {
namespace {

constexpr std::string_view kLog =
    "<EOH>\n"
    "<CALL:6>DL1ABC<DXCC:3>230<CQZ:2>14<BAND:3>40M<MODE:2>CW<QSO_DATE:8>20240302"
    "<LOTW_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:6>DL2XYZ<DXCC:3>230<CQZ:2>14<BAND:3>20M<MODE:3>FT8<QSO_DATE:8>20240410<EOR>\n"
    "<CALL:5>K1ABC<DXCC:3>291<CQZ:1>5<BAND:3>20M<MODE:3>SSB<SUBMODE:3>USB<QSO_DATE:8>20230101"
    "<QSL_RCVD:1>Y<EOR>\n"
    "<CALL:4>W1AW<DXCC:3>291<CQZ:1>5<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20230202"
    "<EQSL_QSL_RCVD:1>Y<EOR>\n"
    "<CALL:6>JA1XYZ<DXCC:3>339<CQZ:2>25<BAND:3>?\?\?<FREQ:1>0<MODE:2>CW<QSO_DATE:8>20220505<EOR>\n"
    "<CALL:6>I2ABCD<DXCC:3>248<BAND:3>20M<MODE:3>XYZ<QSO_DATE:8>20220606<EOR>\n"
    "<CALL:5>Y21AB<DXCC:3>229<BAND:3>20M<MODE:2>CW<QSO_DATE:8>19880101<QSL_RCVD:1>Y<EOR>\n";

class NeedIndexTest : public ::testing::Test {
 protected:
  NeedIndexTest() {
    // The whole log goes to the reader in a single Feed, and Finish hands out the last record
    // before any test runs.
    AdifReader reader([this](const AdifRecord& record) { log_.Add(record, nullptr); });
    reader.Feed(kLog);
    reader.Finish();
  }

  // The zone defaults to 0, which gives no zone. A band name of "" gives kUnknownBand.
  static NeedTarget Target(const char* call, int entity, const char* band, ModeGroup group,
                           int zone = 0) {
    // Fields are set in member order: call, entity, zone, band, mode group.
    return {call, entity, zone, TheDxccTables().BandOfName(band), group};
  }

  QsoLog log_;
};

TEST_F(NeedIndexTest, AnswersEachStatusInOrderOfNeed) {
  // Every QSO of kLog must have been added before any status below can be trusted.
  ASSERT_EQ(log_.size(), 7u);
  const NeedIndex index(log_);
  const struct {
    const char* what;
    NeedTarget target;
    NeedStatus status;
    NeedScope scope;
  } cases[] = {
      {"never worked", Target("VK9XX", 35, "20M", ModeGroup::kCw), NeedStatus::kNewOne,
       NeedScope::kNone},
      {"band never worked", Target("DL5AA", 230, "15M", ModeGroup::kCw), NeedStatus::kNewBand,
       NeedScope::kNone},
      {"mode never worked", Target("DL5AA", 230, "40M", ModeGroup::kPhone), NeedStatus::kNewMode,
       NeedScope::kNone},
      {"band and mode worked, not together", Target("DL5AA", 230, "20M", ModeGroup::kCw),
       NeedStatus::kNewSlot, NeedScope::kNone},
      {"band not confirmed", Target("DL5AA", 230, "20M", ModeGroup::kData),
       NeedStatus::kUnconfirmed, NeedScope::kBand},
      {"mode confirmed by eQSL alone", Target("W9XY", 291, "20M", ModeGroup::kCw),
       NeedStatus::kUnconfirmed, NeedScope::kMode},
      {"confirmed", Target("DL9ZZ", 230, "40M", ModeGroup::kCw), NeedStatus::kConfirmed,
       NeedScope::kNone},
      {"this call on this slot already", Target("DL1ABC", 230, "40M", ModeGroup::kCw),
       NeedStatus::kDupe, NeedScope::kNone},
      {"worked on an unknown band (FREQ 0, BAND ?\?\?)",
       Target("JA2AA", 339, "20M", ModeGroup::kCw), NeedStatus::kUnknown, NeedScope::kBand},
      {"worked in an unknown mode", Target("I3XX", 248, "20M", ModeGroup::kCw),
       NeedStatus::kUnknown, NeedScope::kMode},
      {"target band unknown", Target("DL5AA", 230, "", ModeGroup::kCw), NeedStatus::kUnknown,
       NeedScope::kBand},
      {"target mode unknown", Target("DL5AA", 230, "20M", ModeGroup::kUnknown),
       NeedStatus::kUnknown, NeedScope::kMode},
      {"entity unknown", Target("G4ABC/MM", 0, "20M", ModeGroup::kCw), NeedStatus::kUnknown,
       NeedScope::kEntity},
      {"a code the list lacks", Target("X", 999, "20M", ModeGroup::kCw), NeedStatus::kUnknown,
       NeedScope::kEntity},
      {"deleted entity, kept", Target("Y22CD", 229, "20M", ModeGroup::kCw), NeedStatus::kConfirmed,
       NeedScope::kNone},
      {"unknown band but never worked: still a new one", Target("VK9XX", 35, "", ModeGroup::kCw),
       NeedStatus::kNewOne, NeedScope::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NeedAnswer answer = index.EntityNeed(c.target);
    // Statuses are compared as text, so a failure prints words instead of enum values.
    EXPECT_EQ(NeedStatusText(answer.status), NeedStatusText(c.status));
    EXPECT_EQ(answer.scope, c.scope);
    // Entity answers never carry the zone flag.
    EXPECT_FALSE(answer.zone);
  }
}

TEST_F(NeedIndexTest, ConfirmationsThatCountAreASetting) {
  const NeedTarget target = Target("W9XY", 291, "20M", ModeGroup::kCw);
  EXPECT_EQ(NeedIndex(log_).EntityNeed(target).status, NeedStatus::kUnconfirmed);
  // With eQSL counted, W9XY's 20M CW becomes confirmed through the W1AW QSO.
  EXPECT_EQ(NeedIndex(log_, {.card = true, .lotw = true, .eqsl = true}).EntityNeed(target).status,
            NeedStatus::kConfirmed);
  const NeedTarget germany = Target("DL9ZZ", 230, "40M", ModeGroup::kCw);
  // Germany's 40M CW is confirmed only by LoTW, so it falls back to unconfirmed when LoTW does not
  // count.
  EXPECT_EQ(
      NeedIndex(log_, {.card = true, .lotw = false, .eqsl = false}).EntityNeed(germany).status,
      NeedStatus::kUnconfirmed);
}

TEST_F(NeedIndexTest, ZonesHaveTheirOwnStatuses) {
  const NeedIndex index(log_);
  const struct {
    int zone;
    const char* band;
    ModeGroup group;
    NeedStatus status;
  } cases[] = {
      {3, "20M", ModeGroup::kCw, NeedStatus::kNewOne},
      {14, "20M", ModeGroup::kCw, NeedStatus::kNewSlot},
      {14, "15M", ModeGroup::kCw, NeedStatus::kNewBand},
      {14, "40M", ModeGroup::kCw, NeedStatus::kConfirmed},
      {25, "20M", ModeGroup::kCw, NeedStatus::kUnknown},
      {0, "20M", ModeGroup::kCw, NeedStatus::kUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    const NeedAnswer answer = index.ZoneNeed(Target("DL5AA", 230, c.band, c.group, c.zone));
    EXPECT_EQ(NeedStatusText(answer.status), NeedStatusText(c.status));
    // Zone answers always carry the zone flag, whatever their status.
    EXPECT_TRUE(answer.zone);
  }
}

TEST_F(NeedIndexTest, SaysWhy) {
  const NeedIndex index(log_);
  const struct {
    NeedTarget target;
    bool zone;
    const char* why;
  } cases[] = {
      {Target("DL5AA", 230, "20M", ModeGroup::kCw), false,
       "new slot: 20 m CW (FEDERAL REPUBLIC OF GERMANY); worked DL2XYZ on 20 m FT8 on 2024-04-10, "
       "not confirmed; DL5AA resolved through cty.dat"},
      {Target("DL5AA", 230, "15M", ModeGroup::kCw), false,
       "new band: 15 m (FEDERAL REPUBLIC OF GERMANY); worked DL1ABC on 40 m CW on 2024-03-02, "
       "confirmed by LoTW; DL5AA resolved through cty.dat"},
      {Target("VK9XX", 35, "20M", ModeGroup::kCw), false,
       "new one: CHRISTMAS ISLAND; VK9XX resolved through cty.dat"},
      {Target("JA2AA", 339, "20M", ModeGroup::kCw), false,
       "unknown: a QSO of JAPAN has no known band; worked JA1XYZ on unknown band CW on 2022-05-05, "
       "not confirmed; JA2AA resolved through cty.dat"},
      {Target("Y22CD", 229, "20M", ModeGroup::kCw), false,
       "confirmed: 20 m CW (GERMAN DEMOCRATIC REPUBLIC (DELETED)); worked Y21AB on 20 m CW on "
       "1988-01-01, confirmed by QSL card; Y22CD resolved through cty.dat"},
      {Target("DL1ABC", 230, "40M", ModeGroup::kCw, 14), true,
       "dupe: 40 m CW (CQ zone 14); DL1ABC worked on it already; worked DL1ABC on 40 m CW on "
       "2024-03-02, confirmed by LoTW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.call);
    const NeedAnswer answer = c.zone ? index.ZoneNeed(c.target) : index.EntityNeed(c.target);
    EXPECT_EQ(index.Why(c.target, answer), c.why);
  }
}

TEST_F(NeedIndexTest, CountsEntitiesAndZonesWorkedAndConfirmed) {
  const NeedIndex index(log_);
  const DxccTables& tables = TheDxccTables();
  // With kUnknownBand and kUnknown standing for any band and any mode: entities worked are 230,
  // 291, 339, 248 and 229, making 5. Confirmed are 230 (LoTW), 291 (card) and 229 (card), making
  // 3, since W1AW's eQSL does not count.
  EXPECT_EQ(index.CountEntities(kUnknownBand, ModeGroup::kUnknown, false), 5);
  EXPECT_EQ(index.CountEntities(kUnknownBand, ModeGroup::kUnknown, true), 3);
  // On 20M: 230, 291, 248 and 229 make 4; 339 has an unknown band. In CW: 230, 291, 339 and 229
  // make 4; 248's mode XYZ is unknown.
  EXPECT_EQ(index.CountEntities(tables.BandOfName("20M"), ModeGroup::kUnknown, false), 4);
  EXPECT_EQ(index.CountEntities(kUnknownBand, ModeGroup::kCw, false), 4);
  // On 20M CW, only 229 is confirmed (by card); 291's 20M CW has only its eQSL.
  EXPECT_EQ(index.CountEntities(tables.BandOfName("20M"), ModeGroup::kCw, true), 1);
  // The zones worked are 14, 5 and 25. Only 14 (LoTW) and 5 (the K1ABC card) are confirmed.
  EXPECT_EQ(index.CountZones(kUnknownBand, ModeGroup::kUnknown, false), 3);
  EXPECT_EQ(index.CountZones(kUnknownBand, ModeGroup::kUnknown, true), 2);
}

}  // namespace
}  // namespace bazvik
