// SPDX-License-Identifier: MIT
// The line reader of the reference files. It reads in blocks and keeps failures to itself until
// Close, because a load examines the I/O status once, after closing, and shows one message at most.
#include "core/reference_file.h"

#include <algorithm>
#include <string>

namespace bazvik {

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kEndOfData = 26;  // Ctrl-Z

}  // namespace

ReferenceFile::ReferenceFile(std::string_view fileName) {
  const std::string name(fileName);
  file_ = std::fopen(name.c_str(), "rb");
  failed_ = file_ == nullptr;
}

ReferenceFile::ReferenceFile(InMemory, std::string_view bytes) : memory_(bytes), inMemory_(true) {}

ReferenceFile::~ReferenceFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ReferenceFile::Refill() {
  next_ = 0;
  filled_ = 0;
  if (failed_ || atFileEnd_) return;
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
      failed_ = true;
      return;
    }
    wanted = std::min(wanted, *limit - bytesRead_);
  }
  filled_ = std::fread(buffer_.data(), 1, wanted, file_);
  bytesRead_ += filled_;
  if (filled_ < wanted) {
    if (std::ferror(file_) != 0) {
      failed_ = true;
    } else {
      atFileEnd_ = true;
    }
  }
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
  if (!c && failed_ && length < line_.size()) return std::nullopt;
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

bool ReferenceFile::Close() {
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0 || TheReferenceFileSlots().closeFails) failed_ = true;
    file_ = nullptr;
  }
  return !failed_;
}

ReferenceFileSlots& TheReferenceFileSlots() {
  static ReferenceFileSlots slots;
  return slots;
}

}  // namespace bazvik
