// SPDX-License-Identifier: MIT
#include "tools/cty_loading.h"

#include <cstdlib>

#include "tools/command.h"
#include "tools/command_line.h"
#include "tools/cty_import.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCtyFileName = "cty.dat";
constexpr std::string_view kDebianCtyDat = "/usr/share/hamradio-files/cty.dat";

// The folder of the running program, for the share folder next to it; empty when unknown.
fs::path ProgramFolder() {
  std::error_code status;
  const fs::path self = fs::read_symlink("/proc/self/exe", status);
  return status ? fs::path() : self.parent_path();
}

}  // namespace

std::vector<fs::path> DefaultCtyFiles() {
  std::vector<fs::path> files;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    files.push_back(fs::path(dataHome) / "bazvik" / kCtyFileName);
  } else if (home != nullptr && home[0] != '\0') {
    files.push_back(fs::path(home) / ".local/share/bazvik" / kCtyFileName);
  }
  if (const fs::path folder = ProgramFolder(); !folder.empty()) {
    files.push_back((folder / BAZVIK_DATA_FROM_BIN / kCtyFileName).lexically_normal());
  }
  files.emplace_back(kDebianCtyDat);
  return files;
}

std::optional<int> LoadCty(std::string_view command, const std::optional<std::string>& ctyFile,
                           std::optional<CallResolver>& resolver) {
  fs::path chosen;
  if (ctyFile) {
    chosen = *ctyFile;
  } else {
    const std::vector<fs::path> tried = DefaultCtyFiles();
    for (const fs::path& file : tried) {
      std::error_code status;
      if (fs::is_regular_file(file, status)) {
        chosen = file;
        break;
      }
    }
    if (chosen.empty()) {
      std::string list;
      for (const fs::path& file : tried) list += "\n  " + file.string();
      CommandError(command, "no cty.dat found (give one with --cty); tried:" + list);
      return kExitLoadFailed;
    }
  }
  std::string text;
  if (!ReadWholeFile(chosen, text)) {
    CommandError(command, "cannot read '" + chosen.string() + "'");
    return kExitLoadFailed;
  }
  CtyParseResult parsed = ParseCtyFile(text);
  if (!parsed.ok()) {
    CommandError(command, chosen.string() + ", " + parsed.error->Text());
    return kExitBadData;
  }
  resolver.emplace(std::move(parsed.file));
  return std::nullopt;
}
