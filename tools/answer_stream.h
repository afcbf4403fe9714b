// SPDX-License-Identifier: MIT
// The answering loop of the commands that answer text by text (bazvik-cli lookup and call): each
// operand, or else each line of standard input, is answered into one output that goes to standard
// output in large blocks, and what is answered goes out before every read that may wait, so that
// someone typing, or a program waiting for each answer, gets it at once.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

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

// Hands each of `operands`, or when there are none each line of standard input cut to `kept`
// characters, to `answer` together with whether it was cut; flushes `output` at the end. Returns
// 0, or 74 after a message on standard error that names `command` when reading or writing failed.
int AnswerEach(std::string_view command, std::span<const std::string_view> operands,
               std::size_t kept, AnswerOutput& output,
               const std::function<void(std::string_view text, bool cut)>& answer);

}  // namespace bazvik
