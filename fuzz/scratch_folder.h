// A folder of the fuzz target's own for the files it writes, made once per process: in memory
// (/dev/shm) where there is one, so that the flushes of the settings service cost nothing.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Made once per process, removed again when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    Folder() {
      std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                       ? std::filesystem::path("/dev/shm")
                                       : std::filesystem::temp_directory_path();
      std::string pattern = (base / "bazvik-fuzz-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bazvik fuzz: no scratch folder");
        std::abort();
      }
      path = pattern;
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}
