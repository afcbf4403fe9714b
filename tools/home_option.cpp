// SPDX-License-Identifier: MIT
// The reader of --home.
#include "tools/home_option.h"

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

HomeLocation SavedHome(std::string_view command) {
  const std::string settings = PrivateProfilePath(kSettingsFileName);
  if (!settings.empty() && ::access(settings.c_str(), F_OK) == 0 &&
      ::access(settings.c_str(), R_OK) != 0) {
    CommandError(command, "cannot read the settings file '" + settings +
                              "': " + std::strerror(errno) + "; using the default home location");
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
