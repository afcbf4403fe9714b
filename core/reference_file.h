// SPDX-License-Identifier: MIT
// ReferenceFile: reads the reference files TOLMAR.TXT and WINCTY.TXT line by line, by the one set
// of line rules both share, and keeps the I/O status of the whole open-read-close sequence. Used
// by the prefix table and the country table while they load.
//
// Line rules: a line runs up to a carriage return (13), a Ctrl-Z (26) or the end of the file; only
// its first kReferenceLineMax characters are used. After a line everything up to and including the
// next carriage return is skipped, and one line feed directly after that carriage return too; a
// line feed anywhere else is an ordinary character. The data end at the end of the file or at the
// first Ctrl-Z, so a final line end gives no extra, empty line, while every other empty line
// counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/os/system_error.h"
#include "core/os/system_file.h"
#include "core/result.h"

namespace bazvik {

// Characters of a line that are used; the rest of a longer line is skipped.
inline constexpr std::size_t kReferenceLineMax = 255;

class ReferenceFile {
 public:
  // Opens `file` read-only, as given (a bare name is looked for in the current folder). A failed
  // open is not reported here: the file then reads as ended and Close says why.
  explicit ReferenceFile(const std::filesystem::path& file);
  // The same line rules over a file's content already in memory, `bytes`, which must outlive the
  // object; reading it never fails.
  struct InMemory {};
  ReferenceFile(InMemory, std::string_view bytes);
  ~ReferenceFile();
  ReferenceFile(const ReferenceFile&) = delete;
  ReferenceFile& operator=(const ReferenceFile&) = delete;

  // True at the end of the file, before a Ctrl-Z, and after a failed open or read.
  bool DataEnded();

  // The next line (at most kReferenceLineMax characters), after which the file stands at the
  // start of the following line. Call it only while DataEnded is false. The view stays valid
  // until the next ReadLine. Nullopt when a read failed before the used part of the line was
  // complete: such a fragment is not a line of the file.
  std::optional<std::string_view> ReadLine();

  // Closes the file. Its Error, when the open, a read or the close failed, names the file and the
  // step that failed, with the system's reason where it gave one ("cannot open 'TOLMAR.TXT': No
  // such file or directory").
  Result<void> Close();

 private:
  // The next byte without taking it, or nullopt at the end of the data or after a failure.
  std::optional<unsigned char> Peek();
  void Refill();

  // The step that failed first, and the system's error then (0: none named).
  enum class Failure : std::uint8_t { kNone, kOpen, kRead, kClose };
  bool failed() const { return failure_ != Failure::kNone; }
  void Fail(Failure failure, SystemErrorCode error);

  SystemFile file_;
  std::string name_;         // the file as given, for Close's message
  std::string_view memory_;  // the content when it was given in memory
  bool inMemory_ = false;
  const char* data_ = nullptr;  // buffer_, or memory_ once it is read
  Failure failure_ = Failure::kNone;
  SystemErrorCode error_ = 0;
  bool atFileEnd_ = false;  // the underlying file has no more bytes
  std::size_t bytesRead_ = 0;
  std::size_t next_ = 0;    // next unread byte of buffer_
  std::size_t filled_ = 0;  // bytes of buffer_ that hold file data
  std::array<char, 4096> buffer_{};
  std::array<char, kReferenceLineMax> line_{};
};

// What a test may replace (see HACKING.md, "Test seams"): the failures that a test cannot
// otherwise bring about.
struct ReferenceFileSlots {
  std::optional<std::size_t> readLimit;  // the read that would go beyond this many bytes fails
  bool closeFails = false;               // closing a reference file fails (after really closing it)
};
ReferenceFileSlots& TheReferenceFileSlots();

}  // namespace bazvik
