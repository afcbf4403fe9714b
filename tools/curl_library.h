// SPDX-License-Identifier: MIT
// libcurl, opened when a download is about to start rather than when bazvik-cli starts. libcurl
// brings some thirty libraries of its own (TLS, Kerberos, LDAP, ...), about 6 MB of memory in
// every process; only update-cty downloads, so the other commands start without them. Used by
// tools/http_download.cpp.
#pragma once

#include <curl/curl.h>

#include "core/result.h"

namespace bazvik {

// The file the dynamic linker opens: Debian's libcurl4, the library the headers belong to.
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// The functions of libcurl that the download calls.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_perform) easyPerform;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_easy_cleanup) easyCleanup;
};

// The library, opened on the first call and kept open (the same object every time); or why it
// cannot be opened or lacks a function.
Result<const CurlLibrary*> OpenCurlLibrary();

}  // namespace bazvik
