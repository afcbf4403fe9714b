// SPDX-License-Identifier: MIT
// The download of update-cty on libcurl.
#include "tools/http_download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kStallBytesPerSecond = 1;  // slower than this for stallSeconds counts as a stall
constexpr std::size_t kProgressBarWidth = 40;  // characters between the brackets
constexpr curl_off_t kBytesPerKiB = 1024;
constexpr long kFirstErrorStatus = 400;  // HTTP statuses from here on carry no data

struct Transfer {
  const DownloadLimits* limits;
  std::string body;
  bool tooLarge = false;
  bool progressShown = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer->limits->maxBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int ShowProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t /*upTotal*/,
                 curl_off_t /*upSent*/) {
  auto* transfer = static_cast<Transfer*>(user);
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

std::string Describe(CURLcode code, const char* detail) {
  return *detail != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
}

}  // namespace

Download HttpGet(const std::string& url, const DownloadLimits& limits) {
  Download result;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 curl_easy_cleanup);
  if (!curl) {
    result.error = "the download library could not start";
    return result;
  }
  Transfer transfer{&limits, {}};
  char detail[CURL_ERROR_SIZE] = "";
  CURL* handle = curl.get();
  // A secure address is never given up for a plain one, and nothing but HTTP(S) is ever spoken.
  const bool secure = url.starts_with("https://");
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, limits.userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  if (limits.showProgress) {
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ShowProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  }

  const CURLcode code = curl_easy_perform(handle);
  if (transfer.progressShown) std::fputc('\n', stderr);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the file is larger than " +
                   std::to_string(limits.maxBytes / static_cast<std::size_t>(kBytesPerKiB) /
                                  static_cast<std::size_t>(kBytesPerKiB)) +
                   " MiB";
  } else if (code == CURLE_HTTP_RETURNED_ERROR || status >= kFirstErrorStatus) {
    result.error = "the server answered HTTP status " + std::to_string(status);
  } else if (code != CURLE_OK) {
    result.error = Describe(code, detail);
  } else {
    char* type = nullptr;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &type);
    if (type != nullptr) result.contentType = type;
    result.body = std::move(transfer.body);
  }
  return result;
}
