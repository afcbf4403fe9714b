// SPDX-License-Identifier: MIT
// libcurl through the dynamic linker: dlopen once, then each function by name.
#include "tools/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace bazvik {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& problem) {
  void* symbol = ::dlsym(library, name);
  if (symbol == nullptr) {
    problem = std::string(kCurlLibraryFile) + " has no " + name;
    return false;
  }
  function = reinterpret_cast<Function>(symbol);
  return true;
}

std::optional<CurlLibrary> Open(std::string& problem) {
  void* library = ::dlopen(kCurlLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    problem = why != nullptr ? why : std::string("cannot open ") + kCurlLibraryFile;
    return std::nullopt;
  }
  CurlLibrary curl{};
  if (Find(library, "curl_global_init", curl.globalInit, problem) &&
      Find(library, "curl_easy_init", curl.easyInit, problem) &&
      Find(library, "curl_easy_setopt", curl.easySetopt, problem) &&
      Find(library, "curl_easy_perform", curl.easyPerform, problem) &&
      Find(library, "curl_easy_getinfo", curl.easyGetinfo, problem) &&
      Find(library, "curl_easy_strerror", curl.easyStrerror, problem) &&
      Find(library, "curl_easy_cleanup", curl.easyCleanup, problem)) {
    return curl;
  }
  ::dlclose(library);
  return std::nullopt;
}

}  // namespace

const CurlLibrary* OpenCurlLibrary(std::string& problem) {
  static std::string openProblem;
  static const std::optional<CurlLibrary> library = Open(openProblem);
  if (!library) problem = openProblem;
  return library ? &*library : nullptr;
}

}  // namespace bazvik
