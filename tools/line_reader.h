// SPDX-License-Identifier: MIT
// Lines of standard input read in large blocks, for commands that answer line by
// line: fast on a file or pipe of many lines, and still answering each line before waiting for
// the next when someone types. The answering loop of bazvik-cli lookup and call reads through it.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bazvik {

class LineReader {
 public:
  // `kept`: characters of a line handed out; the rest of a longer line is read and dropped, so a
  // line that never ends cannot take all the memory there is. `beforeWait` runs before every
  // read that may wait for input (it flushes the answers given so far).
  LineReader(std::size_t kept, std::function<void()> beforeWait);

  // The next line without its LF or CRLF; false at the end of the input or when a read failed.
  // The view, into the block read or into the reader's copy of a line that crossed blocks, stays
  // valid until the next call.
  bool Next(std::string_view& line) {
    // Most lines lie whole in the block read: they are handed out where they lie.
    if (begin_ < end_) {
      const char* start = buffer_.data() + begin_;
      const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
      if (newline != nullptr) {
        const auto length = static_cast<std::size_t>(newline - start);
        begin_ += length + 1;
        line = Kept(start, length);
        return true;
      }
    }
    return NextAcrossBlocks(line);
  }

  bool cut() const { return cut_; }  // the last line was longer than `kept`
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }  // the system's error of the failed read

 private:
  bool Fill();
  // The kept part of a line of `length` bytes at `start` (only its first `kept_` when longer);
  // sets cut_.
  std::string_view Kept(const char* start, std::size_t length) {
    cut_ = length > kept_;
    // The CR of a CRLF ending is the last character kept only when the line fitted.
    if (cut_) return {start, kept_};
    if (length > 0 && start[length - 1] == '\r') --length;
    return {start, length};
  }
  // Next for a line that goes on past the block read, or when the block is used up.
  bool NextAcrossBlocks(std::string_view& line);

  std::size_t kept_;
  std::function<void()> beforeWait_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool cut_ = false;
  int error_ = 0;
  std::string line_;
};

}  // namespace bazvik
