// SPDX-License-Identifier: MIT
// Standard streams as file descriptors 0, 1 and 2; poll(2) tells whether a read may wait.
#include "core/os/standard_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace bazvik {

void UseBinaryStandardStreams() {}

std::int64_t ReadStandardInput(char* buffer, std::size_t size) {
  while (true) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

bool StandardInputReady() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0;
}

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace bazvik
