// SPDX-License-Identifier: MIT
// bazvik-cli install-data SOURCE [--out DIR]: installs the reference files of SOURCE into DIR as
// one set when SOURCE's edition is newer than DIR's, or when DIR shows no whole set (neither
// table, or one alone). A folder without EDITION.TXT counts as older than any edition; an equal
// or newer edition in DIR stays. SOURCE is read whole first, whatever DIR holds.
#include "tools/install_data_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data_edition.h"
#include "core/exit_status.h"
#include "core/whole_file.h"
#include "datafolder/data_set.h"
#include "datafolder/edition_rule.h"
#include "datafolder/user_data_folder.h"
#include "tools/command.h"
#include "tools/error_line.h"
#include "tools/output_folder.h"

namespace bazvik {

namespace {

namespace fs = std::filesystem;

constexpr OptionRule kOptions[] = {{"--out", OptionKind::kValued}};
constexpr OperandRule kOperands{.fewest = 1, .most = 1, .wanted = "needs one SOURCE folder"};

constexpr std::string_view kUsage =
    "Usage: bazvik-cli install-data SOURCE [--out DIR]\n"
    "\n"
    "Installs the reference files of the folder SOURCE (TOLMAR.TXT, WINCTY.TXT, EDITION.TXT and,\n"
    "when there, cty.dat) into the data folder DIR as one set, when their edition is newer than\n"
    "DIR's or DIR holds no whole set (neither table, or only one of the two: repaired). A folder\n"
    "without EDITION.TXT counts as older; an equal or newer edition in DIR is never replaced.\n"
    "The set replaced is kept in DIR/previous/. bazvik-launch runs it with the installed files\n"
    "at every start.\n"
    "\n"
    "  --out DIR   the data folder (default: $XDG_DATA_HOME/bazvik, or ~/.local/share/bazvik)\n"
    "\n"
    "Exit status: 0 installed or already current, 64 bad command line, 65 SOURCE names no\n"
    "edition, 66 SOURCE cannot be read (whatever DIR holds), 73 DIR cannot be written,\n"
    "74 the output could not be written.\n";

void Fail(std::string_view message) {
  CommandError(kInstallDataName, message);
}

int RunInstallData(const ParsedCommandLine& line) {
  const fs::path source(std::string(line.operands[0]));
  std::optional<fs::path> folder;
  for (const GivenOption& option : line.options) {
    folder = fs::path(std::string(option.value));  // --out, its only option
  }
  if (source.empty()) return UsageError(kInstallDataName, "name the folder to install from");
  if (!folder) folder = UserDataFolder();
  if (!folder)
    return UsageError(kInstallDataName, "HOME is not set: name the data folder with --out DIR");

  // SOURCE is read whole before DIR is looked at: a source that cannot be read is a failure
  // whatever DIR holds. The two tables must come together; the cty.dat comes when it is there.
  std::vector<DataSetFile> files;
  for (const std::string_view name : kDataSetFiles) {
    DataSetFile file{name, {}};
    std::error_code ignored;
    if (name == kCtyFileName && !fs::exists(source / name, ignored)) continue;
    Result<std::string> read = ReadFileBytes(source / name, kCtyFileMaxBytes);
    if (!read) {
      Fail(read.error().message + "; nothing changed");
      return kExitNoInput;
    }
    file.bytes = std::move(*read);
    files.push_back(std::move(file));
  }
  const std::string offered = ReadDataEdition(source);
  if (offered.empty()) {
    Fail("'" + (source / kEditionFileName).string() +
         "' names no edition (VERyyyymmdd); nothing changed");
    return kExitDataError;
  }

  const std::string installed = InstalledEdition(*folder);
  if (StandingOf(offered, installed) != EditionStanding::kNewer) {
    std::printf("Country data are current (%s)\n",
                installed.empty() ? "no edition" : installed.c_str());
    return kExitOk;
  }
  if (const Result<void> made = MakeOutputFolder(*folder); !made) {
    Fail(made.error().message + "; nothing changed");
    return made.error().status;
  }
  if (const Result<void> swapped = InstallDataSet(*folder, files); !swapped) {
    Fail(swapped.error().message + "; the data folder keeps its old set");
    return kExitCannotWrite;
  }
  std::printf("Installed country data %s into %s\n", offered.c_str(), folder->string().c_str());
  return kExitOk;
}

}  // namespace

const Command kInstallDataCommand{
    {kInstallDataName, kInstallDataSummary, kUsage, kOptions, kOperands}, RunInstallData};

}  // namespace bazvik
