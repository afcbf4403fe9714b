// SPDX-License-Identifier: MIT
// bazvik-cli install-data SOURCE [--out DIR]: installs the reference files of SOURCE into DIR as
// one set when SOURCE's edition is newer than DIR's, or when DIR shows no reference files yet. A
// folder without EDITION.TXT counts as older than any edition; a newer edition in DIR stays.
#include "tools/install_data_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data_edition.h"
#include "core/whole_file.h"
#include "datafolder/data_set.h"
#include "datafolder/user_data_folder.h"
#include "tools/command.h"
#include "tools/error_line.h"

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
    "DIR's or DIR has no reference files yet. A folder without EDITION.TXT counts as older; a\n"
    "newer edition in DIR is never replaced. The set replaced is kept in DIR/previous/.\n"
    "bazvik-launch runs it with the installed files at every start.\n"
    "\n"
    "  --out DIR   the data folder (default: $XDG_DATA_HOME/bazvik, or ~/.local/share/bazvik)\n"
    "\n"
    "Exit status: 0 installed or already current, 66 SOURCE cannot be read, 73 DIR cannot be\n"
    "written, 64 bad command line.\n";

void Fail(std::string_view message) {
  CommandError(kInstallDataName, message);
}

bool ShowsReferenceFiles(const fs::path& folder) {
  std::error_code ignored;
  return fs::exists(folder / kPrefixFileName, ignored) ||
         fs::exists(folder / kCountryFileName, ignored);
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

  const std::string offered = ReadDataEdition(source);
  const std::string installed = ReadDataEdition(*folder);
  if (ShowsReferenceFiles(*folder) && !IsNewerEdition(offered, installed)) {
    std::printf("Country data are current (%s)\n",
                installed.empty() ? "no edition" : installed.c_str());
    return kExitOk;
  }

  // The two tables must come together; the edition and the cty.dat come when they are there.
  std::vector<DataSetFile> files;
  for (const std::string_view name : kDataSetFiles) {
    DataSetFile file{name, {}};
    const bool required = name == kPrefixFileName || name == kCountryFileName;
    std::error_code ignored;
    if (!required && !fs::exists(source / name, ignored)) continue;
    Result<std::string> read = ReadFileBytes(source / name, kCtyFileMaxBytes);
    if (!read) {
      Fail(read.error().message + "; nothing changed");
      return kExitNoInput;
    }
    file.bytes = std::move(*read);
    files.push_back(std::move(file));
  }
  if (const Result<void> swapped = InstallDataSet(*folder, files); !swapped) {
    Fail(swapped.error().message + "; the data folder keeps its old set");
    return kExitCannotWrite;
  }
  std::printf("Installed country data %s into %s\n",
              offered.empty() ? "without an edition" : offered.c_str(), folder->string().c_str());
  return kExitOk;
}

}  // namespace

const Command kInstallDataCommand{
    {kInstallDataName, kInstallDataSummary, kUsage, kOptions, kOperands}, RunInstallData};

}  // namespace bazvik
