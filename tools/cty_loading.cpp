// SPDX-License-Identifier: MIT
#include "tools/cty_loading.h"

#include <filesystem>
#include <vector>

#include "core/exit_status.h"
#include "datafolder/cty_places.h"
#include "tools/command.h"
#include "tools/error_line.h"

namespace bazvik {

std::optional<int> LoadCty(std::string_view command, const std::optional<std::string>& ctyFile,
                           std::optional<CallResolver>& resolver, std::filesystem::path* read) {
  namespace fs = std::filesystem;
  fs::path chosen;
  if (ctyFile) {
    chosen = *ctyFile;
  } else {
    chosen = NewestDefaultCtyFile();
    if (chosen.empty()) {
      std::string list;
      for (const fs::path& file : DefaultCtyFiles()) list += "\n  " + file.string();
      CommandError(command, "no cty.dat found (give one with --cty); tried:" + list);
      return kExitLoadFailed;
    }
  }
  Result<CtyFile> parsed = ReadCtyFile(chosen);
  if (!parsed) {
    CommandError(command, parsed.error().message);
    return parsed.error().status != 0 ? parsed.error().status : kExitLoadFailed;
  }
  resolver.emplace(std::move(*parsed));
  if (read != nullptr) *read = chosen;
  return std::nullopt;
}

}  // namespace bazvik
