// SPDX-License-Identifier: MIT
// One HTTP(S) download into memory, with the limits that update-cty promises: certificate checks,
// a connect time-out, a give-up when the server stalls, a size cap enforced while the bytes
// arrive, redirects only to HTTP(S). Only update-cty uses it; libcurl does the transfer.
#pragma once

#include <cstddef>
#include <string>

#include "core/result.h"

namespace bazvik {

struct DownloadLimits {
  std::size_t maxBytes = 0;        // the transfer stops as soon as more arrive
  long connectTimeoutSeconds = 0;  // to reach the server
  long stallSeconds = 0;           // no byte for this long ends the transfer
  bool showProgress = false;       // a progress bar on standard error
  std::string userAgent;
};

struct Download {
  std::string body;
  std::string contentType;  // as the server named it, may be empty
};

// Fetches `url` (http:// or https://; redirects followed, an https:// address only to https://).
// A status of 400 or more is an error, not a body; the error says why there is no body.
Result<Download> HttpGet(const std::string& url, const DownloadLimits& limits);

}  // namespace bazvik
