// SPDX-License-Identifier: MIT
// Standard input, output and error as the command-line program uses them: bytes as they are (no
// line-end translation on Windows, so that the output is the same bytes everywhere), reads of
// standard input in blocks, and whether a read would have to wait.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bazvik {

// Puts standard input, output and error into binary mode (Windows; nothing on POSIX). Called
// once, first thing in main.
void UseBinaryStandardStreams();

// Reads up to `size` bytes of standard input into `buffer`: the bytes read, 0 at its end, -1 on
// failure (LastSystemError says why). Waits until something is there.
std::int64_t ReadStandardInput(char* buffer, std::size_t size);

// True when a read of standard input would return at once (bytes waiting, its end, or a file);
// false when it may wait, or when that cannot be told.
bool StandardInputReady();

// True when standard error is a terminal (a console window on Windows).
bool StandardErrorIsTerminal();

}  // namespace bazvik
