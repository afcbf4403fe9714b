// SPDX-License-Identifier: MIT
// The exit statuses of bazvik-cli, bazvik-map and the window program, each named once. A step that
// decides one carries it in its Error's status (core/result.h); from 64 on they are sysexits'.
#pragma once

namespace bazvik {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffer = 1;  // check-cty: some callsign got another country than cty.dat
inline constexpr int kExitMainWindowFailed = 1;  // the window program's main window was not made
inline constexpr int kExitNoDisplay = 1;         // no desktop to show the window program on
inline constexpr int kExitLoadFailed = 2;        // a reference file or cty.dat could not be read
inline constexpr int kExitUsage = 64;            // a bad command line (EX_USAGE)
inline constexpr int kExitDataError = 65;        // malformed input data, data that do not fit, or a
                                                 // target that is no known place (EX_DATAERR)
inline constexpr int kExitNoInput = 66;      // an input file or folder cannot be read (EX_NOINPUT)
inline constexpr int kExitUnavailable = 69;  // a download or the rotator failed (EX_UNAVAILABLE)
inline constexpr int kExitCannotWrite = 73;  // an output file cannot be made (EX_CANTCREAT)
inline constexpr int kExitIoFailed = 74;     // reading input or writing results failed (EX_IOERR)
// The run-time error stop for exhausted memory (core/reporter.h): its error number, "Runtime error
// 203 at 0000:0000.", and the exit status it ends the program with.
inline constexpr int kOutOfMemoryRuntimeError = 203;

}  // namespace bazvik
