// SPDX-License-Identifier: MIT
// How a fuzz target reports a broken rule: a message on standard error and an abort, which
// libFuzzer reports as a crash with the input saved. Shared by every target in this folder.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace bazvik {

[[noreturn]] inline void FuzzFailure(const char* what) {
  std::fprintf(stderr, "bazvik fuzz: %s\n", what);
  std::abort();
}

}  // namespace bazvik
