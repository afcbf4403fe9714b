// SPDX-License-Identifier: MIT
// The download of update-cty on libcurl, which is opened only now (see tools/curl_library.h).
#include "tools/http_download.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "tools/curl_library.h"

namespace bazvik {

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kStallBytesPerSecond = 1;  // slower than this for stallSeconds counts as a stall
constexpr std::size_t kProgressBarWidth = 40;  // characters between the brackets
constexpr curl_off_t kBytesPerKiB = 1024;
constexpr long kFirstErrorStatus = 400;  // HTTP statuses from here on carry no data

using Clock = std::chrono::steady_clock;

struct Transfer {
  explicit Transfer(const DownloadLimits& given) : limits(&given) {}

  const DownloadLimits* limits;
  std::string body;
  bool tooLarge = false;
  bool progressShown = false;
  // libcurl's low-speed check averages over several seconds, so once bytes have come it gives
  // up seconds after the stall time; from the first byte on, the time since the last is watched
  // here instead. Before it, the low-speed check is on time.
  std::optional<Clock::time_point> lastBytes;
  bool stalled = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer->limits->maxBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  transfer->body.append(data, bytes);
  if (bytes > 0) transfer->lastBytes = Clock::now();
  return bytes;
}

bool Stalled(Transfer& transfer) {
  if (!transfer.lastBytes) return false;
  transfer.stalled =
      Clock::now() - *transfer.lastBytes >= std::chrono::seconds(transfer.limits->stallSeconds);
  return transfer.stalled;
}

int WatchTransfer(void* user, curl_off_t total, curl_off_t received, curl_off_t /*upTotal*/,
                  curl_off_t /*upSent*/) {
  auto* transfer = static_cast<Transfer*>(user);
  if (Stalled(*transfer)) return 1;  // ends the transfer with CURLE_ABORTED_BY_CALLBACK
  if (!transfer->limits->showProgress) return 0;
  if (received == 0 && !transfer->progressShown) return 0;
  transfer->progressShown = true;
  if (total > 0) {
    const auto filled = static_cast<std::size_t>(
        std::min(received, total) * static_cast<curl_off_t>(kProgressBarWidth) / total);
    const std::string bar = std::string(filled, '#') + std::string(kProgressBarWidth - filled, ' ');
    std::fprintf(stderr, "\r[%s] %lld of %lld KiB", bar.c_str(),
                 static_cast<long long>(received / kBytesPerKiB),
                 static_cast<long long>(total / kBytesPerKiB));
  } else {
    std::fprintf(stderr, "\r%lld KiB", static_cast<long long>(received / kBytesPerKiB));
  }
  std::fflush(stderr);
  return 0;
}

std::string Describe(const CurlLibrary& curl, CURLcode code, const char* detail) {
  return *detail != '\0' ? std::string(detail) : std::string(curl.easyStrerror(code));
}

}  // namespace

Result<Download> HttpGet(const std::string& url, const DownloadLimits& limits) {
  const Result<const CurlLibrary*> library = OpenCurlLibrary();
  if (!library) {
    return Error{"the download library could not be loaded: " + library.error().message};
  }
  const CurlLibrary& curl = **library;
  curl.globalInit(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<CURL, decltype(curl.easyCleanup)> easy(curl.easyInit(), curl.easyCleanup);
  if (!easy) return Error{"the download library could not start"};
  Transfer transfer(limits);
  char detail[CURL_ERROR_SIZE] = "";
  CURL* handle = easy.get();
  // A secure address is never given up for a plain one, and nothing but HTTP(S) is ever spoken.
  const bool secure = url.starts_with("https://");
  curl.easySetopt(handle, CURLOPT_URL, url.c_str());
  curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl.easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  curl.easySetopt(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
  curl.easySetopt(handle, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
  curl.easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl.easySetopt(handle, CURLOPT_FAILONERROR, 1L);
  curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(handle, CURLOPT_USERAGENT, limits.userAgent.c_str());
  curl.easySetopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, Receive);
  curl.easySetopt(handle, CURLOPT_WRITEDATA, &transfer);
  // Called about once a second even while nothing comes: the stall watch, and the progress.
  curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, WatchTransfer);
  curl.easySetopt(handle, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl.easyPerform(handle);
  if (transfer.progressShown) std::fputc('\n', stderr);
  long status = 0;
  curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return Error{"the file is larger than " +
                 std::to_string(limits.maxBytes / static_cast<std::size_t>(kBytesPerKiB) /
                                static_cast<std::size_t>(kBytesPerKiB)) +
                 " MiB"};
  }
  if (code == CURLE_HTTP_RETURNED_ERROR || status >= kFirstErrorStatus) {
    return Error{"the server answered HTTP status " + std::to_string(status)};
  }
  if (transfer.stalled) {
    return Error{"the server sent nothing for " + std::to_string(limits.stallSeconds) +
                 (limits.stallSeconds == 1 ? " second" : " seconds")};
  }
  if (code != CURLE_OK) return Error{Describe(curl, code, detail)};
  Download result;
  char* type = nullptr;
  curl.easyGetinfo(handle, CURLINFO_CONTENT_TYPE, &type);
  if (type != nullptr) result.contentType = type;
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace bazvik
