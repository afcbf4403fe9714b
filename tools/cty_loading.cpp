// SPDX-License-Identifier: MIT
#include "tools/cty_loading.h"

#include <filesystem>

#include "datafolder/cty_loading.h"
#include "datafolder/cty_places.h"
#include "tools/error_line.h"

namespace bazvik {

Result<void> LoadCty(std::string_view command, const std::optional<std::string>& ctyFile,
                     std::optional<CallResolver>& resolver, std::filesystem::path* read) {
  namespace fs = std::filesystem;
  // An absent --cty passes nullopt, so FindAndReadCty picks the file itself; a given one is passed
  // on as that path.
  Result<LoadedCty> loaded =
      FindAndReadCty(ctyFile ? std::optional<fs::path>(*ctyFile) : std::nullopt);
  if (!loaded) {
    Error error = loaded.error();
    // Only the not-found error has its message rewritten, listing every default path on its own
    // indented line; other errors keep their own words and status.
    if (FoundNoCty(error)) {
      error.message = "no cty.dat found (give one with --cty); tried:";
      for (const fs::path& file : DefaultCtyFiles()) error.message += "\n  " + file.string();
    }
    CommandError(command, error.message);
    return error;
  }
  if (read != nullptr) *read = loaded->file;
  // The resolver is set only on success, from the parsed content moved out of `loaded`; on failure
  // it keeps whatever it held before.
  resolver.emplace(std::move(loaded->content));
  return Done();
}

}  // namespace bazvik
