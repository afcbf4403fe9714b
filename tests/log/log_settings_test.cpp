// SPDX-License-Identifier: MIT
// The log's settings in BAZVIK.INI: the files named by File1, File2, ... in the order of their
// keys, gaps and blanks passed over, and the confirmations that count with their default.
#include "log/log_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/settings_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using LogSettingsTest = SettingsFolderTest;

TEST_F(LogSettingsTest, WithoutAFileThereIsNoLogAndLotwAndCardCount) {
  const LogSettings settings = LoadLogSettings();
  EXPECT_TRUE(settings.files.empty());
  EXPECT_TRUE(settings.confirmations.lotw);
  EXPECT_TRUE(settings.confirmations.card);
  EXPECT_FALSE(settings.confirmations.eqsl);
  EXPECT_FALSE(ReadSettings().has_value()) << "a load creates no file";
}

TEST_F(LogSettingsTest, FilesComeInTheOrderOfTheirKeys) {
  const struct {
    const char* section;  // the [Log] section's lines
    std::vector<std::string> files;
  } cases[] = {
      {"File1=/logs/main.adi\n", {"/logs/main.adi"}},
      {"File2=b.adx\nFile1=a.adi\n", {"a.adi", "b.adx"}},
      {"File1=a.adi\nFile3= c.adi \n", {"a.adi", "c.adi"}},  // a gap, blanks dropped
      {"file1=a.adi\nFILE2=b.adi\n", {"a.adi", "b.adi"}},    // keys in any case
      {"File1=\nFile2=b.adi\n", {"b.adi"}},                  // an empty value
      {"File16=last.adi\nFile17=beyond.adi\n", {"last.adi"}},
      {"Log=a.adi\nFile=b.adi\nFile0=c.adi\n", {}},
      {"File1=C:\\Logs\\my log.adi\n", {"C:\\Logs\\my log.adi"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    WriteSettings(std::string("[Bazvik]\nOwnLatitude=1\n[Log]\n") + c.section +
                  "[Other]\nFile1=x\n");
    EXPECT_EQ(LoadLogSettings().files, c.files);
  }
}

TEST_F(LogSettingsTest, TheConfirmationsThatCount) {
  const struct {
    const char* value;
    bool card, lotw, eqsl;
  } cases[] = {
      {"LoTW", false, true, false},         {"card, eqsl", true, false, true},
      {"LOTW,Card,eQSL", true, true, true}, {"", true, true, false},  // the default
      {"LoTW,fax", true, true, false},  // an unknown word: the default
      {"LoTW,", true, true, false},     // an empty word: the default
      {"none", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    WriteSettings(std::string("[Log]\nConfirmations=") + c.value + "\n");
    const ConfirmationRule rule = LoadLogSettings().confirmations;
    EXPECT_EQ(rule.card, c.card);
    EXPECT_EQ(rule.lotw, c.lotw);
    EXPECT_EQ(rule.eqsl, c.eqsl);
  }
}

}  // namespace
