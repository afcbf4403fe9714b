// SPDX-License-Identifier: MIT
// The line reader of the reference files. It reads in blocks and keeps failures to itself until
// Close, because a load examines the I/O status once, after closing, and shows one message at most.
#include "core/reference_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "core/os/utf8_path.h"

namespace bazvik {

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kEndOfData = 26;  // Ctrl-Z

}  // namespace

ReferenceFile::ReferenceFile(const std::filesystem::path& file) : name_(PathUtf8(file)) {
  SystemErrorCode error = 0;
  file_ = SystemFile::OpenForReading(file, error);
  if (!file_.is_open()) Fail(Failure::kOpen, error);
}

ReferenceFile::ReferenceFile(InMemory, std::string_view bytes) : memory_(bytes), inMemory_(true) {}

ReferenceFile::~ReferenceFile() = default;

void ReferenceFile::Refill() {
  next_ = 0;
  filled_ = 0;
  if (failed() || atFileEnd_) return;
  if (inMemory_) {
    data_ = memory_.data();
    filled_ = memory_.size();
    atFileEnd_ = true;
    return;
  }
  data_ = buffer_.data();
  std::size_t wanted = buffer_.size();
  if (const std::optional<std::size_t> limit = TheReferenceFileSlots().readLimit) {
    if (bytesRead_ >= *limit) {
      Fail(Failure::kRead, 0);
      return;
    }
    wanted = std::min(wanted, *limit - bytesRead_);
  }
  // Reads until the block is full, as a buffered read would, so that a pipe that hands over its
  // bytes in pieces reads as a file does.
  while (filled_ < wanted) {
    const std::int64_t got = file_.Read(buffer_.data() + filled_, wanted - filled_);
    if (got < 0) {
      Fail(Failure::kRead, LastSystemError());
      break;
    }
    if (got == 0) {
      atFileEnd_ = true;
      break;
    }
    filled_ += static_cast<std::size_t>(got);
  }
  bytesRead_ += filled_;
}

std::optional<unsigned char> ReferenceFile::Peek() {
  if (next_ == filled_) Refill();
  if (next_ == filled_) return std::nullopt;
  return static_cast<unsigned char>(data_[next_]);
}

bool ReferenceFile::DataEnded() {
  const std::optional<unsigned char> next = Peek();
  return !next || *next == kEndOfData;
}

std::optional<std::string_view> ReferenceFile::ReadLine() {
  std::size_t length = 0;
  std::optional<unsigned char> c = Peek();
  while (c && *c != kCarriageReturn && *c != kEndOfData && length < line_.size()) {
    line_[length++] = static_cast<char>(*c);
    ++next_;
    c = Peek();
  }
  if (!c && failed() && length < line_.size()) return std::nullopt;
  const std::string_view line(line_.data(), length);

  // Skip the unused rest of the line and its carriage return; a Ctrl-Z ends the data, so it is
  // left in place for DataEnded to see.
  while (c && *c != kCarriageReturn && *c != kEndOfData) {
    ++next_;
    c = Peek();
  }
  if (c && *c == kCarriageReturn) {
    ++next_;
    c = Peek();
    if (c && *c == kLineFeed) ++next_;
  }
  return line;
}

void ReferenceFile::Fail(Failure failure, SystemErrorCode error) {
  if (failed()) return;
  failure_ = failure;
  error_ = error;
}

Result<void> ReferenceFile::Close() {
  if (file_.is_open()) {
    const SystemErrorCode closed = file_.Close();
    if (closed != 0 || TheReferenceFileSlots().closeFails) Fail(Failure::kClose, closed);
  }
  if (!failed()) return Done();
  const char* const step = failure_ == Failure::kOpen   ? "cannot open"
                           : failure_ == Failure::kRead ? "cannot read"
                                                        : "cannot close";
  std::string message = std::string(step) + " '" + name_ + "'";
  if (error_ != 0) message += ": " + SystemErrorText(error_);
  return Error{std::move(message)};
}

ReferenceFileSlots& TheReferenceFileSlots() {
  static ReferenceFileSlots slots;
  return slots;
}

}  // namespace bazvik
