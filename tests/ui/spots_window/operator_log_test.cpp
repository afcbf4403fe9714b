// SPDX-License-Identifier: MIT
// The Spots window's operator log re-reading its files on the event loop: what a logger appends
// is read alone (the bytes read are counted through the log file slot), a file rewritten is read
// whole again, and a file missing at the start is read once it appears, written in place or
// renamed into place.
#include "ui/spots_window/operator_log.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "log/qso_log.h"
#include "tests/support/scoped_override.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/event_loop_wait.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

constexpr int kFalklands = 141;
constexpr const char* kFalklandsQso =
    "<CALL:5>VP8LP<DXCC:3>141<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20250101<EOR>\n";

// `count` QSOs with Germany on 40 m CW: more than one block of the file reader.
std::string GermanLog(int count) {
  std::string adi = "<ADIF_VER:5>3.1.4<EOH>\n";
  for (int i = 0; i < count; ++i) {
    adi += "<CALL:6>DL" + std::to_string(1000 + i % 9000) +
           "<DXCC:3>230<BAND:3>40M<MODE:2>CW<QSO_DATE:8>20240302<LOTW_QSL_RCVD:1>Y<EOR>\n";
  }
  return adi;
}

std::optional<NeedStatus> FalklandsNeed(const OperatorLog& log) {
  NeedTarget target;
  target.call = "VP8ABC";
  target.entity = kFalklands;
  target.band = TheDxccTables().BandOfName("20m");
  target.group = ModeGroup::kCw;
  const std::optional<NeedAnswer> answer = log.Need(target);
  if (!answer) return std::nullopt;
  return answer->status;
}

bool WaitForNeed(const OperatorLog& log, std::optional<NeedStatus> status) {
  return QTest::qWaitFor([&] { return FalklandsNeed(log) == status; }, kWaitMs);
}

LogSettings SettingsFor(const std::filesystem::path& file) {
  LogSettings settings;
  settings.files.push_back(file.string());
  return settings;
}

TEST(OperatorLogTest, WhatALoggerAppendsIsReadAloneAndARewrittenFileWhole) {
  ScratchFolder folder;
  const std::string german = GermanLog(6000);
  ASSERT_GT(german.size(), kLogReadBlockBytes);
  folder.Write("log.adi", german);
  OperatorLog log;
  log.Start(SettingsFor(folder / "log.adi"), nullptr);
  ASSERT_TRUE(WaitForNeed(log, NeedStatus::kNewOne));

  // The bytes each read of the file reads, counted on the reading thread.
  std::atomic<std::uint64_t> largestRead{0};
  const ScopedOverride<LogFileSlots> counting(
      TheLogFileSlots(), {[&](std::uint64_t bytes) {
        std::uint64_t seen = largestRead.load();
        while (seen < bytes && !largestRead.compare_exchange_weak(seen, bytes)) {
        }
      }});
  {
    std::ofstream out(folder / "log.adi", std::ios::binary | std::ios::app);
    out << kFalklandsQso;
  }
  EXPECT_TRUE(WaitForNeed(log, NeedStatus::kUnconfirmed));
  // From the end of the last <EOR> read: its line end, then the record appended.
  EXPECT_EQ(largestRead.load(), 1 + std::string(kFalklandsQso).size());

  // Rewritten: the Falklands' QSO gone, the file read from its start again.
  largestRead = 0;
  const std::string rewritten = GermanLog(5999);
  folder.Write("log.adi", rewritten);
  EXPECT_TRUE(WaitForNeed(log, NeedStatus::kNewOne));
  EXPECT_EQ(largestRead.load(), rewritten.size());
  EXPECT_EQ(log.State(), "Log: 5999 QSOs from 1 files.");
}

TEST(OperatorLogTest, AFileMissingAtTheStartIsReadWhenItAppears) {
  const struct {
    const char* name;
    void (*put)(const ScratchFolder& folder);
  } cases[] = {
      {"written in place",
       [](const ScratchFolder& folder) { folder.Write("log.adi", kFalklandsQso); }},
      {"renamed into place",
       [](const ScratchFolder& folder) {
         folder.Write("log.tmp", kFalklandsQso);
         std::filesystem::rename(folder / "log.tmp", folder / "log.adi");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    OperatorLog log;
    log.Start(SettingsFor(folder / "log.adi"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Unreadable(); }, kWaitMs));
    EXPECT_TRUE(log.State().contains("cannot be read")) << log.State().toStdString();
    EXPECT_EQ(FalklandsNeed(log), std::nullopt);  // never "new" without the log
    c.put(folder);
    EXPECT_TRUE(WaitForNeed(log, NeedStatus::kUnconfirmed));
    EXPECT_FALSE(log.Unreadable());
  }
}

}  // namespace
