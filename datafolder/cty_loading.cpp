// SPDX-License-Identifier: MIT
// Finding, reading and parsing a cty.dat in one step.
#include "datafolder/cty_loading.h"

#include <string>

#include "core/exit_status.h"
#include "datafolder/cty_places.h"

namespace bazvik {

Result<LoadedCty> ReadCty(const std::filesystem::path& file) {
  Result<CtyFile> parsed = ReadCtyFile(file);
  if (!parsed) {
    // A status of 0 means the reader set none, so kExitLoadFailed is given; a status the reader
    // did set, such as kExitDataError, is kept.
    Error error = parsed.error();
    if (error.status == 0) error.status = kExitLoadFailed;
    return error;
  }
  return LoadedCty{file, std::move(parsed).value()};
}

Result<LoadedCty> ReadNewestCty(const std::vector<std::filesystem::path>& places) {
  const std::filesystem::path newest = NewestCtyFile(places);
  if (newest.empty()) {
    std::string message(kNoCtyFound);
    message += "; tried:";
    // With three places A, B and C this gives "no cty.dat found; tried: A, B, C".
    for (std::size_t i = 0; i < places.size(); ++i) {
      message += (i == 0 ? " " : ", ") + places[i].string();
    }
    return Error{message, 0, 0, kExitLoadFailed};
  }
  return ReadCty(newest);
}

Result<LoadedCty> FindAndReadCty(const std::optional<std::filesystem::path>& given) {
  return given ? ReadCty(*given) : ReadNewestCty(DefaultCtyFiles());
}

bool FoundNoCty(const Error& error) {
  // Both the status and the message's start must match, so other failures with kExitLoadFailed are
  // not taken for a search that found nothing.
  return error.status == kExitLoadFailed && error.message.starts_with(kNoCtyFound);
}

}  // namespace bazvik
