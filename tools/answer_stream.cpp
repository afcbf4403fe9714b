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

namespace bazvik {

AnswerOutput::AnswerOutput() {
  // Room for a block and a quarter more: AnswerDone flushes only once a whole block is held, so
  // the last answer can run past it.
  out_.reserve(kBlockBytes + kBlockBytes / 4);
}

bool AnswerOutput::Flush() {
  // errno is cleared so that Failed can tell whether fwrite or fflush set it; when neither did, it
  // falls back to EIO.
  errno = 0;
  if (!out_.empty() && std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size()) Failed();
  out_.clear();
  if (std::fflush(stdout) != 0) Failed();
  return error_ == 0;
}

void AnswerOutput::Failed() {
  // Only the first failure's errno is kept.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

int AnswersEnded(std::string_view command, int readError, AnswerOutput& output) {
  int status = kExitOk;
  if (readError != 0) {
    std::fprintf(stderr, "bazvik-cli %.*s: cannot read standard input: %s\n",
                 static_cast<int>(command.size()), command.data(),
                 SystemErrorText(readError).c_str());
    status = kExitIoFailed;
  }
  // A failed flush's status replaces that of a failed read.
  if (!output.Flush()) {
    status = OutputError(command, output.error());
  }
  return status;
}

}  // namespace bazvik
