// SPDX-License-Identifier: MIT
// One subcommand of bazvik-cli: its grammar (name, summary, help, options and operands) and the
// function that does its work on a command line read by that grammar and returns the exit
// status. Each command's file defines one; the dispatcher's table lists them all.
#pragma once

#include "core/exit_status.h"
#include "core/result.h"
#include "tools/command_line.h"

namespace bazvik {

struct Command {
  CommandGrammar grammar;
  // Runs on a command line that asks for the command's own work; returns the exit status.
  int (*run)(const ParsedCommandLine& line);
};

}  // namespace bazvik
