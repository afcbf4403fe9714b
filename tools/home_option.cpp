// SPDX-License-Identifier: MIT
// The reader of --home.
#include "tools/home_option.h"

#include <optional>
#include <string>

#include "core/exit_status.h"
#include "core/os/system_file.h"
#include "core/os/utf8_path.h"
#include "core/private_profile.h"
#include "tools/command.h"
#include "tools/error_line.h"

namespace bazvik {

Result<HomeLocation> ReadHomeOption(std::string_view value) {
  Result<HomeLocation> home = ParseHomeLocation(value);
  if (home) return home;
  return Error{"--home: " + home.error().message, 0, 0, kExitUsage};
}

namespace {

// The system's error of a failed read of the settings file's first byte; 0 when it reads or is
// missing (a missing file is the first start's, and gives the defaults without a word).
SystemErrorCode SettingsReadError(const std::string& settings) {
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::OpenForReading(Utf8Path(settings), error);
  if (!file.is_open()) return IsNoSuchFileError(error) ? 0 : error;
  char first = 0;
  return file.Read(&first, 1) < 0 ? LastSystemError() : 0;
}

}  // namespace

HomeLocation SavedHome(std::string_view command) {
  const std::string settings = PrivateProfilePath(kSettingsFileName);
  if (const SystemErrorCode error = settings.empty() ? 0 : SettingsReadError(settings);
      error != 0) {
    CommandError(command, "cannot read the settings file '" + settings +
                              "': " + SystemErrorText(error) + "; using the default home location");
  }
  HomeLocation home;
  LoadHomeLocation(home);
  return home;
}

HomeLocation GivenOrSavedHome(std::string_view command, const std::optional<HomeLocation>& given) {
  if (given) return *given;
  return SavedHome(command);
}

}  // namespace bazvik
