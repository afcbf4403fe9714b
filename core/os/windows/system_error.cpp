// SPDX-License-Identifier: MIT
// System errors as GetLastError() values, their texts from FormatMessageW.
#include "core/os/system_error.h"

#include <windows.h>

#include <string_view>

namespace bazvik {

SystemErrorCode LastSystemError() {
  return static_cast<SystemErrorCode>(::GetLastError());
}

std::string SystemErrorText(SystemErrorCode code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring_view wide(text != nullptr ? text : L"", length);
  // The system ends its texts with a full stop and a line end; a message of ours goes on after it.
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.' ||
                           wide.back() == L' ')) {
    wide.remove_suffix(1);
  }
  std::string utf8;
  if (!wide.empty()) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
  }
  if (text != nullptr) ::LocalFree(text);
  if (utf8.empty()) utf8 = "system error " + std::to_string(code);
  return utf8;
}

bool IsNotFoundError(SystemErrorCode code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

bool IsNoSuchFileError(SystemErrorCode code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

SystemErrorCode NoRoomError() {
  return ERROR_DISK_FULL;
}

}  // namespace bazvik
