// SPDX-License-Identifier: MIT
// libcurl through the dynamic linker: dlopen once, then each function by name.
#include "tools/curl_library.h"

#include <dlfcn.h>

#include <string>

namespace bazvik {

namespace {

// The function `name` of `library` into `function`; or why the library lacks it.
template <typename Function>
Result<void> Find(void* library, const char* name, Function& function) {
  void* symbol = ::dlsym(library, name);
  if (symbol == nullptr) return Error{std::string(kCurlLibraryFile) + " has no " + name};
  // dlsym yields a void*; the cast gives it the type of the matching curl declaration so it can be
  // called.
  function = reinterpret_cast<Function>(symbol);
  return Done();
}

Result<CurlLibrary> Open() {
  // RTLD_NOW resolves every symbol at once, so a missing dependency fails here rather than midway
  // through a download; RTLD_LOCAL keeps libcurl's symbols out of the global namespace for later
  // loads.
  void* library = ::dlopen(kCurlLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    // dlerror gives the loader's own reason; the fallback text covers it returning null.
    return Error{why != nullptr ? why : std::string("cannot open ") + kCurlLibraryFile};
  }
  CurlLibrary curl{};
  // All seven lookups run while the initializer list is built, before the loop checks any of them;
  // the loop then returns the first failure in the listed order.
  for (const Result<void>& found : {Find(library, "curl_global_init", curl.globalInit),
                                    Find(library, "curl_easy_init", curl.easyInit),
                                    Find(library, "curl_easy_setopt", curl.easySetopt),
                                    Find(library, "curl_easy_perform", curl.easyPerform),
                                    Find(library, "curl_easy_getinfo", curl.easyGetinfo),
                                    Find(library, "curl_easy_strerror", curl.easyStrerror),
                                    Find(library, "curl_easy_cleanup", curl.easyCleanup)}) {
    if (!found) {
      ::dlclose(library);
      return found.error();
    }
  }
  return curl;
}

}  // namespace

Result<const CurlLibrary*> OpenCurlLibrary() {
  // A function-local static, so Open runs once, on the first call, and C++ makes that start-up
  // thread-safe; a failure is kept as well, so later calls return the same error without trying
  // again.
  static const Result<CurlLibrary> library = Open();
  if (!library) return library.error();
  // Points into the static, which stays valid for the rest of the program.
  return &*library;
}

}  // namespace bazvik
