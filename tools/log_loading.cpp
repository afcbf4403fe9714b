// SPDX-License-Identifier: MIT
#include "tools/log_loading.h"

#include "core/exit_status.h"
#include "core/os/utf8_path.h"
#include "tools/error_line.h"

namespace bazvik {

// Reads the files in order and stops at the first one that cannot be read. The QSOs of earlier
// files stay in `log`, and their records stay in `reads`. nullopt means every file was read.
std::optional<int> LoadLogs(std::string_view command, const std::vector<std::string>& files,
                            const CallResolver& resolver, QsoLog& log,
                            std::vector<LogFileRead>* reads, const QsoFunction& onQso) {
  if (files.empty()) return UsageError(command, "needs the log: --log FILE");
  for (const std::string& file : files) {
    Result<LogFileRead> read = ReadLogFile(Utf8Path(file), log, &resolver, onQso);
    if (!read) {
      CommandError(command, read.error().message);
      return kExitNoInput;
    }
    if (reads != nullptr) reads->push_back(std::move(*read));
  }
  return std::nullopt;
}

}  // namespace bazvik
