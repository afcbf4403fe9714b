// SPDX-License-Identifier: MIT
// Links as link files: "!<symlink>" and the target in UTF-8, marked with the system attribute.
// A file is taken for a link by its first bytes alone, so that a copy that lost the attribute
// still leads where it led.
#include "core/os/file_link.h"

#include <windows.h>

#include <string>

#include "core/os/system_file.h"
#include "core/os/windows/link_files.h"

namespace bazvik {

namespace {

// Longest link file read; a larger file is not a link.
constexpr std::uint64_t kLinkFileMaxBytes = 4096;
// Links followed on one path at most; more is a circle.
constexpr int kLinkDepthMax = 16;

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path, int depth) {
  if (depth > kLinkDepthMax) return std::nullopt;
  std::filesystem::path walked;
  for (auto element = path.begin(); element != path.end(); ++element) {
    walked /= *element;
    if (element->empty() || *element == "." || *element == ".." || walked == path.root_path() ||
        walked == path.root_name()) {
      continue;
    }
    if (const std::optional<std::filesystem::path> target = LinkFileTarget(walked)) {
      std::filesystem::path next = target->is_absolute() ? *target : walked.parent_path() / *target;
      // Element by element: appending an empty path would add a separator at the end.
      for (auto after = std::next(element); after != path.end(); ++after) next /= *after;
      return Resolve(next.lexically_normal(), depth + 1);
    }
  }
  return path;
}

}  // namespace

std::optional<std::filesystem::path> LinkFileTarget(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) ||
      (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      attributes.nFileSizeHigh != 0 || attributes.nFileSizeLow > kLinkFileMaxBytes ||
      attributes.nFileSizeLow <= kLinkFileMark.size()) {
    return std::nullopt;
  }
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(kLinkFileMaxBytes, '\0');
  DWORD got = 0;
  const bool read =
      ::ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) != 0;
  ::CloseHandle(handle);
  bytes.resize(got);
  if (!read || !bytes.starts_with(kLinkFileMark)) return std::nullopt;
  const std::string target = bytes.substr(kLinkFileMark.size());
  return std::filesystem::path(std::u8string(target.begin(), target.end()));
}

std::optional<std::filesystem::path> ResolveLinkFiles(const std::filesystem::path& path) {
  return Resolve(path, 0);
}

SystemErrorCode MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  SystemErrorCode error = 0;
  SystemFile file = SystemFile::CreateExclusive(link, 0, error);
  if (error != 0) return error;
  const std::u8string text = target.generic_u8string();
  error = file.WriteAll(std::string(kLinkFileMark) + std::string(text.begin(), text.end()));
  if (error == 0) error = file.Flush();
  if (const SystemErrorCode closed = file.Close(); error == 0) error = closed;
  if (error == 0) ::SetFileAttributesW(link.c_str(), FILE_ATTRIBUTE_SYSTEM);
  return error;
}

std::optional<std::filesystem::path> ReadLink(const std::filesystem::path& link) {
  return LinkFileTarget(link);
}

bool IsLink(const std::filesystem::path& path) {
  return LinkFileTarget(path).has_value();
}

std::optional<std::filesystem::path> FollowLink(const std::filesystem::path& path) {
  if (!IsLink(path)) return path;
  return ResolveLinkFiles(path);
}

}  // namespace bazvik
