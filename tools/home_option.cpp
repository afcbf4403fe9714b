// SPDX-License-Identifier: MIT
// The reader of --home.
#include "tools/home_option.h"

#include <optional>
#include <string>

#include "tools/command.h"

namespace bazvik {

Result<HomeLocation> ReadHomeOption(std::string_view value) {
  const std::optional<HomeLocation> home = ParseHomeLocation(value);
  if (home) return *home;
  return Error{"--home: " + HomeLocationProblem(value), 0, 0, kExitUsage};
}

HomeLocation GivenOrSavedHome(const std::optional<HomeLocation>& given) {
  if (given) return *given;
  HomeLocation home;
  LoadHomeLocation(home);
  return home;
}

}  // namespace bazvik
