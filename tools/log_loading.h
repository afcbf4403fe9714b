// SPDX-License-Identifier: MIT
// Reading the operator's logs named with --log into one QsoLog, read-only: bazvik-cli need and
// log read them through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cty/call_resolver.h"
#include "log/qso_log.h"

namespace bazvik {

// Reads each of `files` into `log`, resolving calls without a DXCC field through `resolver`;
// `reads`, when given, receives what each read met. On failure, says "bazvik-cli COMMAND: cannot
// read 'FILE'" on standard error and gives kExitNoInput; with no file at all, a usage error.
std::optional<int> LoadLogs(std::string_view command, const std::vector<std::string>& files,
                            const CallResolver& resolver, QsoLog& log,
                            std::vector<LogFileRead>* reads = nullptr,
                            const QsoFunction& onQso = {});

}  // namespace bazvik
