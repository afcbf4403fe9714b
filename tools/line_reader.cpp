// SPDX-License-Identifier: MIT
// Block reads of standard input, lines found with memchr in the block read; the platform layer
// tells whether a read may wait.
#include "tools/line_reader.h"

#include <algorithm>
#include <cstring>

#include "core/os/standard_streams.h"
#include "core/os/system_error.h"

namespace bazvik {

namespace {

constexpr std::size_t kBlockBytes = 1 << 17;  // bytes asked for by one read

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

bool LineReader::NextAcrossBlocks(std::string_view& line) {
  // A line that goes on past the block is gathered, as much of it as is kept.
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
  line = Kept(line_.data(), length);
  return true;
}

}  // namespace bazvik
