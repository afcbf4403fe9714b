// SPDX-License-Identifier: MIT
// Standard streams as Windows handles. A read of a pipe may wait unless PeekNamedPipe sees bytes
// (or the writer gone); a file never waits; a console always may.
#include "core/os/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace bazvik {

namespace {

// A console's end of input: Ctrl-Z typed at the start of a line.
constexpr char kConsoleEnd = '\x1a';

HANDLE Input() {
  return ::GetStdHandle(STD_INPUT_HANDLE);
}

}  // namespace

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::int64_t ReadStandardInput(char* buffer, std::size_t size) {
  const HANDLE input = Input();
  DWORD got = 0;
  if (!::ReadFile(input, buffer, static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30)), &got,
                  nullptr)) {
    return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  if (got > 0 && buffer[0] == kConsoleEnd && ::GetFileType(input) == FILE_TYPE_CHAR) return 0;
  return static_cast<std::int64_t>(got);
}

bool StandardInputReady() {
  const HANDLE input = Input();
  switch (::GetFileType(input)) {
    case FILE_TYPE_DISK:
      return true;
    case FILE_TYPE_PIPE: {
      DWORD waiting = 0;
      if (!::PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr)) {
        return ::GetLastError() == ERROR_BROKEN_PIPE;
      }
      return waiting > 0;
    }
    default:
      return false;
  }
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace bazvik
