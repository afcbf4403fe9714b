// SPDX-License-Identifier: MIT
// Block reads of standard input, lines found with memchr; the platform layer tells whether a read
// may wait.
#include "tools/line_reader.h"

#include <cstring>

#include "core/os/standard_streams.h"
#include "core/os/system_error.h"

namespace bazvik {

namespace {

constexpr std::size_t kBlockBytes = 1 << 16;  // bytes asked for by one read

}  // namespace

LineReader::LineReader(std::size_t kept, std::function<void()> beforeWait)
    : kept_(kept), beforeWait_(std::move(beforeWait)), buffer_(kBlockBytes) {}

bool LineReader::Fill() {
  if (ended_ || error_ != 0) return false;
  // Only a read that finds nothing ready may wait (or the system cannot say): a file or a full
  // pipe is read on without a pause, and the answers go out in large blocks.
  if (beforeWait_ && !StandardInputReady()) beforeWait_();
  const std::int64_t got = ReadStandardInput(buffer_.data(), buffer_.size());
  if (got < 0) {
    error_ = LastSystemError();
    return false;
  }
  if (got == 0) {
    ended_ = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(got);
  return true;
}

bool LineReader::Next(std::string_view& line) {
  line_.clear();
  std::size_t length = 0;  // of the whole line, kept or not
  bool any = false;
  while (true) {
    if (begin_ == end_ && !Fill()) break;
    any = true;
    const char* start = buffer_.data() + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    const std::size_t piece =
        newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - begin_;
    if (length < kept_) line_.append(start, std::min(piece, kept_ - length));
    length += piece;
    begin_ += piece;
    if (newline != nullptr) {
      ++begin_;
      break;
    }
  }
  if (!any || error_ != 0) return false;
  cut_ = length > kept_;
  // The CR of a CRLF ending is the last character kept only when the line fitted.
  if (!cut_ && !line_.empty() && line_.back() == '\r') line_.pop_back();
  line = line_;
  return true;
}

}  // namespace bazvik
