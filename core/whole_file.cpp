// SPDX-License-Identifier: MIT
// Whole files read through the platform layer's files, so that a missing file, a folder in its
// place and a failing read are told apart and the size is known before anything is kept.
#include "core/whole_file.h"

#include "core/exit_status.h"
#include "core/os/system_file.h"

namespace bazvik {

WholeFile ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  WholeFile file;
  SystemErrorCode error = 0;
  SystemFile opened = SystemFile::OpenForReading(path, error);
  if (!opened.is_open()) {
    file.outcome = IsNotFoundError(error) ? WholeFileOutcome::kMissing : WholeFileOutcome::kFailed;
    return file;
  }
  const std::optional<SystemFile::Status> status = opened.Stat();
  bool ok = status && status->regular;
  if (ok) file.permissions = status->permissions;
  if (ok && status->size > maxBytes) {
    file.outcome = WholeFileOutcome::kTooLarge;
    return file;
  }
  if (ok) file.bytes.reserve(static_cast<std::size_t>(status->size));
  char buffer[8192];
  while (ok) {
    const std::int64_t got = opened.Read(buffer, sizeof buffer);
    if (got < 0) ok = false;
    if (got <= 0) break;
    // A file that grows while it is read is held to the cap as well.
    if (file.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      file.bytes.clear();
      file.outcome = WholeFileOutcome::kTooLarge;
      return file;
    }
    file.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ok = (opened.Close() == 0) && ok;
  file.outcome = ok ? WholeFileOutcome::kRead : WholeFileOutcome::kFailed;
  if (!ok) file.bytes.clear();
  return file;
}

Result<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  WholeFile file = ReadWholeFile(path, maxBytes);
  if (file.outcome == WholeFileOutcome::kRead) return std::move(file.bytes);
  if (file.outcome == WholeFileOutcome::kTooLarge) {
    constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
    return Error{
        "'" + path.string() + "' is larger than " + std::to_string(maxBytes / kMebibyte) + " MiB",
        0, 0, kExitDataError};
  }
  return Error{"cannot read '" + path.string() + "'"};
}

}  // namespace bazvik
