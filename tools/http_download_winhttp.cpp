// SPDX-License-Identifier: MIT
// The download of update-cty on Windows, through the system's own HTTP(S) stack (WinHTTP): its
// certificate store and proxy settings, the same limits as the libcurl download on other systems.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/os/system_error.h"
#include "tools/http_download.h"

namespace bazvik {

namespace {

constexpr DWORD kMaxRedirects = 10;
constexpr std::size_t kProgressBarWidth = 40;  // characters between the brackets
constexpr std::uint64_t kBytesPerKiB = 1024;
constexpr DWORD kFirstErrorStatus = 400;  // HTTP statuses from here on carry no data
constexpr int kMillisecondsPerSecond = 1000;

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { ::WinHttpCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
  return text;
}

// What the user reads for a failure of WinHTTP: the reasons that a download meets most, in the
// words the libcurl download uses where they agree, else the system's own text.
std::string Describe(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
      return "the server did not answer in time";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "Could not connect to server";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "Could not resolve host name";
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
      return "the server's certificate was not accepted";
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      return "no secure connection could be made (the certificate or the TLS handshake was "
             "refused)";
    case ERROR_WINHTTP_REDIRECT_FAILED:
      return "a redirect was refused";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
    case ERROR_WINHTTP_INVALID_URL:
      return "the address is not an HTTP or HTTPS address";
    default: {
      // WinHTTP's own texts live in its module, not the system's table.
      wchar_t* text = nullptr;
      const DWORD length =
          ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                               FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           ::GetModuleHandleW(L"winhttp.dll"), error, 0,
                           reinterpret_cast<wchar_t*>(&text), 0, nullptr);
      std::wstring_view wide(text != nullptr ? text : L"", length);
      while (!wide.empty() &&
             (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.')) {
        wide.remove_suffix(1);
      }
      std::string described = Narrow(wide);
      if (text != nullptr) ::LocalFree(text);
      return described.empty() ? "the download failed (error " + std::to_string(error) + ")"
                               : described;
    }
  }
}

Error Failed() {
  return Error{Describe(::GetLastError())};
}

void ShowProgress(std::uint64_t received, std::uint64_t total) {
  if (total > 0) {
    const auto filled =
        static_cast<std::size_t>(std::min(received, total) * kProgressBarWidth / total);
    const std::string bar = std::string(filled, '#') + std::string(kProgressBarWidth - filled, ' ');
    std::fprintf(stderr, "\r[%s] %llu of %llu KiB", bar.c_str(),
                 static_cast<unsigned long long>(received / kBytesPerKiB),
                 static_cast<unsigned long long>(total / kBytesPerKiB));
  } else {
    std::fprintf(stderr, "\r%llu KiB", static_cast<unsigned long long>(received / kBytesPerKiB));
  }
  std::fflush(stderr);
}

std::wstring QueryHeader(HINTERNET request, DWORD which) {
  DWORD bytes = 0;
  ::WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &bytes, WINHTTP_NO_HEADER_INDEX);
  if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (!::WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &bytes,
                             WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
  value.resize(bytes / sizeof(wchar_t));
  return value;
}

// The parts of an http:// or https:// address that WinHTTP asks for one by one.
struct Address {
  bool secure = false;
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path;  // with the query, "/" at least
};

Result<Address> CrackAddress(const std::string& url) {
  const std::wstring wideUrl = Wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!::WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
    return Error{"the address is not an HTTP or HTTPS address"};
  }
  Address address;
  address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  address.port = parts.nPort;
  address.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  address.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (address.path.empty()) address.path = L"/";
  return address;
}

// A request on its way: the handles live as long as it is read.
struct OpenRequest {
  InternetHandle session;
  InternetHandle connection;
  InternetHandle request;
};

// Opens the session with the limits' time-outs, connects, and sends the GET; on success the
// response's headers have come.
Result<OpenRequest> SendRequest(const Address& address, const DownloadLimits& limits) {
  OpenRequest open;
  open.session.reset(::WinHttpOpen(Wide(limits.userAgent).c_str(),
                                   WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0));
  if (!open.session) return Failed();
  // The stall time bounds every wait for the server's bytes.
  const int connectTimeout =
      static_cast<int>(limits.connectTimeoutSeconds) * kMillisecondsPerSecond;
  const int stallTimeout = static_cast<int>(limits.stallSeconds) * kMillisecondsPerSecond;
  ::WinHttpSetTimeouts(open.session.get(), connectTimeout, connectTimeout, stallTimeout,
                       stallTimeout);
  open.connection.reset(
      ::WinHttpConnect(open.session.get(), address.host.c_str(), address.port, 0));
  if (!open.connection) return Failed();
  open.request.reset(::WinHttpOpenRequest(open.connection.get(), L"GET", address.path.c_str(),
                                          nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                          address.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!open.request) return Failed();
  // A secure address is never given up for a plain one (WinHTTP's own rule, said again here).
  DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  ::WinHttpSetOption(open.request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
  DWORD redirects = kMaxRedirects;
  ::WinHttpSetOption(open.request.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                     sizeof redirects);
  if (!::WinHttpSendRequest(open.request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !::WinHttpReceiveResponse(open.request.get(), nullptr)) {
    return Failed();
  }
  return open;
}

Error TooLarge(const DownloadLimits& limits) {
  return Error{"the file is larger than " +
               std::to_string(limits.maxBytes / kBytesPerKiB / kBytesPerKiB) + " MiB"};
}

// The length the response announces (0: none), once its status and that length are acceptable.
Result<std::uint64_t> AcceptedLength(HINTERNET request, const DownloadLimits& limits) {
  DWORD status = 0;
  DWORD statusBytes = sizeof status;
  ::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusBytes,
                        WINHTTP_NO_HEADER_INDEX);
  if (status >= kFirstErrorStatus) {
    return Error{"the server answered HTTP status " + std::to_string(status)};
  }
  std::uint64_t announced = 0;
  if (const std::wstring length = QueryHeader(request, WINHTTP_QUERY_CONTENT_LENGTH);
      !length.empty()) {
    announced = std::wcstoull(length.c_str(), nullptr, 10);
    if (announced > limits.maxBytes) return TooLarge(limits);
  }
  return announced;
}

// Reads the body as it arrives, never more than the limit, with the progress bar when asked.
Result<std::string> ReadBody(HINTERNET request, const DownloadLimits& limits,
                             std::uint64_t announced) {
  std::string body;
  bool progressShown = false;
  const auto fail = [&](Error error) -> Result<std::string> {
    if (progressShown) std::fputc('\n', stderr);
    return error;
  };
  std::string block;
  while (true) {
    DWORD waiting = 0;
    if (!::WinHttpQueryDataAvailable(request, &waiting)) return fail(Failed());
    if (waiting == 0) break;
    if (waiting > limits.maxBytes - body.size()) return fail(TooLarge(limits));
    block.resize(waiting);
    DWORD got = 0;
    if (!::WinHttpReadData(request, block.data(), waiting, &got)) return fail(Failed());
    body.append(block, 0, got);
    if (limits.showProgress) {
      ShowProgress(body.size(), announced);
      progressShown = true;
    }
  }
  if (progressShown) std::fputc('\n', stderr);
  return body;
}

}  // namespace

Result<Download> HttpGet(const std::string& url, const DownloadLimits& limits) {
  Result<Address> address = CrackAddress(url);
  if (!address) return address.error();
  Result<OpenRequest> open = SendRequest(*address, limits);
  if (!open) return open.error();
  const HINTERNET request = open->request.get();
  const Result<std::uint64_t> announced = AcceptedLength(request, limits);
  if (!announced) return announced.error();
  Download result;
  result.contentType = Narrow(QueryHeader(request, WINHTTP_QUERY_CONTENT_TYPE));
  Result<std::string> body = ReadBody(request, limits, *announced);
  if (!body) return body.error();
  result.body = std::move(*body);
  return result;
}

}  // namespace bazvik
