// SPDX-License-Identifier: MIT
// The one parser of bazvik-cli's command lines.
#include "tools/command_line.h"

#include <algorithm>
#include <string>

#include "core/ascii_text.h"
#include "core/exit_status.h"
#include "tools/command.h"

namespace bazvik {

namespace {

// Every command-line refusal carries kExitUsage, so the dispatcher can answer all of them the same
// way.
Error UsageProblem(std::string reason) {
  return Error{std::move(reason), 0, 0, kExitUsage};
}

// Matches the whole name with its dashes, so a caller must cut "=value" off first.
const OptionRule* FindOption(const CommandGrammar& grammar, std::string_view name) {
  const auto found = std::find_if(grammar.options.begin(), grammar.options.end(),
                                  [name](const OptionRule& rule) { return rule.name == name; });
  return found == grammar.options.end() ? nullptr : &*found;
}

// Refuses too few or too many operands, in the words of the command's own rule.
Result<void> CheckOperandCount(const OperandRule& rule,
                               const std::vector<std::string_view>& operands) {
  const std::size_t count = operands.size();
  // Too many is checked before too few. Example: with most 2 and operands "a b c", the message
  // adds "; got also 'c'", naming the first extra operand.
  if (count > rule.most) {
    return UsageProblem(std::string(rule.wanted) + "; got also '" +
                        std::string(operands[rule.most]) + "'");
  }
  if (count < rule.fewest) {
    // With no operands at all, only the rule's own words are given.
    return UsageProblem(std::string(rule.wanted) +
                        (count == 0 ? "" : "; got only " + std::to_string(count)));
  }
  return Done();
}

}  // namespace

bool LooksLikeOption(std::string_view arg) {
  // Only a second character of '-' or a letter makes an option, so "-5", "-.5" and a lone "-" stay
  // operands.
  if (arg.size() < 2 || arg[0] != '-') return false;
  const char c = arg[1];
  return c == '-' || IsLetter(c);
}

Result<ParsedCommandLine> ParseCommandLine(std::span<const std::string_view> args,
                                           const CommandGrammar& grammar) {
  ParsedCommandLine line;
  // Without negativeNumbers, any argument of two or more characters starting with '-' counts as an
  // option, so "-151.2" is refused as an unknown option.
  const auto isOption = [&grammar](std::string_view arg) {
    if (grammar.operands.negativeNumbers) return LooksLikeOption(arg);
    return arg.size() >= 2 && arg[0] == '-';
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      // Everything after "--" is an operand, even "--help".
      line.operands.insert(line.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           args.end());
      break;
    }
    if (!isOption(arg)) {
      line.operands.push_back(arg);
      continue;
    }
    // Help and version return at once, before the operand count or any later argument is checked.
    if (arg == "-h" || arg == "--help") {
      line.asked = Asked::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.asked = Asked::kVersion;
      return line;
    }
    // The cut is at the first '=', so "--data=a=b" gives the value "a=b".
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionRule* rule = FindOption(grammar, name);
    if (rule == nullptr) return UsageProblem("unknown option '" + std::string(arg) + "'");
    if (rule->kind == OptionKind::kFlag) {
      if (equals != std::string_view::npos) {
        return UsageProblem(std::string(name) + " takes no value");
      }
      line.options.push_back({name, {}});
      continue;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    // Every value names something (a folder, a file, a place); none is empty.
    if (value.empty()) return UsageProblem(std::string(name) + " needs a value");
    line.options.push_back({name, value});
  }
  // The count is checked only once every argument has been read.
  if (Result<void> counted = CheckOperandCount(grammar.operands, line.operands); !counted) {
    return counted.error();
  }
  return line;
}

}  // namespace bazvik
