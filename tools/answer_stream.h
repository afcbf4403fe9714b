// SPDX-License-Identifier: MIT
// The answering loop of the commands that answer text by text (bazvik-cli lookup and call): each
// operand, or else each line of standard input, is answered into one output that goes to standard
// output in large blocks, and what is answered goes out before every read that may wait, so that
// someone typing, or a program waiting for each answer, gets it at once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tools/line_reader.h"

namespace bazvik {

// Answers held in memory and written to standard output in blocks.
class AnswerOutput {
 public:
  AnswerOutput();

  // Where an answer is written; call AnswerDone after each one.
  std::string& text() { return out_; }
  void AnswerDone() {
    if (out_.size() >= kBlockBytes) Flush();
  }

  // False when writing failed, now or before; error() is then the errno of the first failure.
  bool Flush();
  int error() const { return error_; }

 private:
  static constexpr std::size_t kBlockBytes = 1 << 16;  // answers held before they are written

  void Failed();

  std::string out_;
  int error_ = 0;
};

// The end of AnswerEach: the message about a failed read (`readError`, the system's error, 0
// when none), the last flush of `output`, and the exit status.
int AnswersEnded(std::string_view command, int readError, AnswerOutput& output);

// Hands each of `operands`, or when there are none each line of standard input cut to `kept`
// characters, to `answer(std::string_view text, bool cut)` together with whether it was cut;
// flushes `output` at the end. Returns 0, or 74 after a message on standard error that names
// `command` when reading or writing failed. A template, so that the answer of a line is a plain
// call in the loop over the lines.
template <typename Answer>
int AnswerEach(std::string_view command, std::span<const std::string_view> operands,
               std::size_t kept, AnswerOutput& output, Answer&& answer) {
  int readError = 0;
  if (!operands.empty()) {
    for (const std::string_view operand : operands) answer(operand, false);
  } else {
    LineReader reader(kept, [&output] { output.Flush(); });
    std::string_view line;
    while (reader.Next(line)) answer(line, reader.cut());
    readError = reader.error();
  }
  return AnswersEnded(command, readError, output);
}

}  // namespace bazvik
