// SPDX-License-Identifier: MIT
// The reader of --home.
#include "tools/home_option.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "core/private_profile.h"
#include "tools/command.h"
#include "tools/error_line.h"

namespace bazvik {

Result<HomeLocation> ReadHomeOption(std::string_view value) {
  const std::optional<HomeLocation> home = ParseHomeLocation(value);
  if (home) return *home;
  return Error{"--home: " + HomeLocationProblem(value), 0, 0, kExitUsage};
}

namespace {

// The errno of a failed read of the settings file's first byte; 0 when it reads or is missing
// (a missing file is the first start's, and gives the defaults without a word).
int SettingsReadError(const std::string& settings) {
  const int fd = ::open(settings.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  char first = 0;
  const int error = ::read(fd, &first, 1) < 0 ? errno : 0;
  ::close(fd);
  return error;
}

}  // namespace

HomeLocation SavedHome(std::string_view command) {
  const std::string settings = PrivateProfilePath(kSettingsFileName);
  if (const int error = settings.empty() ? 0 : SettingsReadError(settings); error != 0) {
    CommandError(command, "cannot read the settings file '" + settings +
                              "': " + std::strerror(error) + "; using the default home location");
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
