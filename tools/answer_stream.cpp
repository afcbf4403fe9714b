// SPDX-License-Identifier: MIT
// The block output and the answering loop of bazvik-cli lookup and call.
#include "tools/answer_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/exit_status.h"
#include "core/os/system_error.h"
#include "tools/command.h"
#include "tools/error_line.h"
#include "tools/line_reader.h"

namespace bazvik {

AnswerOutput::AnswerOutput() {
  out_.reserve(kBlockBytes + kBlockBytes / 4);
}

bool AnswerOutput::Flush() {
  errno = 0;
  if (!out_.empty() && std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size()) Failed();
  out_.clear();
  if (std::fflush(stdout) != 0) Failed();
  return error_ == 0;
}

void AnswerOutput::Failed() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

int AnswerEach(std::string_view command, std::span<const std::string_view> operands,
               std::size_t kept, AnswerOutput& output,
               const std::function<void(std::string_view text, bool cut)>& answer) {
  int status = kExitOk;
  if (!operands.empty()) {
    for (const std::string_view operand : operands) answer(operand, false);
  } else {
    LineReader reader(kept, [&output] { output.Flush(); });
    std::string_view line;
    while (reader.Next(line)) answer(line, reader.cut());
    if (reader.failed()) {
      std::fprintf(stderr, "bazvik-cli %.*s: cannot read standard input: %s\n",
                   static_cast<int>(command.size()), command.data(),
                   SystemErrorText(reader.error()).c_str());
      status = kExitIoFailed;
    }
  }
  if (!output.Flush()) {
    status = OutputError(command, output.error());
  }
  return status;
}

}  // namespace bazvik
