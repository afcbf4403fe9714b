// SPDX-License-Identifier: MIT
// Finding and reading a cty.dat in one step: the newest edition among the places wins, and a
// failure names every place tried, or the file and the fault, with the exit status it decides.
#include "datafolder/cty_loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exit_status.h"
#include "tests/support/scratch_folder.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// One entity of one edition; its name tells which file was read.
std::string CtyText(std::string_view name, std::string_view edition) {
  // The entity's name is the first field of the header line, so ReadName can later tell which of
  // several files was read; every other header field is the same in each file.
  std::string text(name);
  text += ":  05:  08:  NA:   37.53:    91.67:     5.0:  K:\r\n    K,W";
  // An empty edition adds nothing and gives a file without an edition; otherwise the edition
  // becomes one more entry of the prefix list, written with a leading "=", so "VER20250930" makes
  // the list "K,W,=VER20250930" before the closing ";".
  if (!edition.empty()) text += ",=" + std::string(edition);
  return text + ";\r\n";
}

// Yields "" both for a failed load and for content with no entities, so a comparison with the
// expected name fails cleanly instead of reading an error's value or indexing an empty vector.
std::string ReadName(const Result<LoadedCty>& loaded) {
  return loaded && !loaded->content.entities.empty() ? loaded->content.entities[0].name : "";
}

TEST(CtyLoading, TheNewestEditionAmongThePlacesIsRead) {
  struct Case {
    const char* what;
    // A null edition means no file is written at that place at all, while an empty edition writes
    // a file that has no edition.
    std::vector<std::pair<const char*, const char*>> files;  // name (also the entity), edition
    const char* read;
  };
  const Case cases[] = {
      {"a later place with a newer edition", {{"a", "VER20240101"}, {"b", "VER20250930"}}, "b"},
      {"an earlier place with a newer edition", {{"a", "VER20250930"}, {"b", "VER20240101"}}, "a"},
      {"equal editions: the earlier place", {{"a", "VER20250930"}, {"b", "VER20250930"}}, "a"},
      {"a file without an edition is older than any", {{"a", ""}, {"b", "VER19990101"}}, "b"},
      {"a missing place is passed over", {{"missing", nullptr}, {"b", ""}}, "b"},
  };
  // Each case gets a fresh ScratchFolder, so no file of one case is seen by another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder;
    std::vector<fs::path> places;
    for (const auto& [name, edition] : c.files) {
      // Every place is listed, written or not, and in the order of files; the tie case needs "a"
      // before "b", and the missing case needs an absent place ahead of a present one.
      places.push_back(folder / name / "cty.dat");
      if (edition != nullptr) folder.Write(fs::path(name) / "cty.dat", CtyText(name, edition));
    }
    const Result<LoadedCty> loaded = ReadNewestCty(places);
    // On failure the error's message is streamed, so the trace shows why no file was read.
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(ReadName(loaded), c.read);
    // The reported file must be the chosen place's path, not just the right content.
    EXPECT_EQ(loaded->file, folder / c.read / "cty.dat");
  }
}

TEST(CtyLoading, NoFileAtAnyPlaceNamesEveryPlaceTried) {
  const ScratchFolder folder;
  // Writing a file beneath "not-a-file/cty.dat" makes that path a folder, so a place that exists
  // but is no file must count as not found.
  folder.Write("not-a-file/cty.dat/inner", "a folder where the file would be");
  const std::vector<fs::path> places{folder / "user" / "cty.dat", folder / "not-a-file" / "cty.dat",
                                     folder / "shipped" / "cty.dat"};
  const Result<LoadedCty> loaded = ReadNewestCty(places);
  ASSERT_FALSE(loaded);
  // Places are named in the order given, joined by ", ", after a fixed lead-in.
  EXPECT_EQ(loaded.error().message, "no cty.dat found; tried: " + places[0].string() + ", " +
                                        places[1].string() + ", " + places[2].string());
  EXPECT_EQ(loaded.error().status, kExitLoadFailed);
  // FoundNoCty must hold here, telling "nothing found" apart from "found but unusable".
  EXPECT_TRUE(FoundNoCty(loaded.error()));
}

TEST(CtyLoading, AFileThatCannotBeUsedIsNamedWithItsFault) {
  struct Case {
    const char* what;
    // An empty string means the file is never written, which is how the "missing" case is made.
    std::string bytes;  // empty: no file
    const char* message;
    int status;
  };
  const Case cases[] = {
      {"missing", "", "cannot read", kExitLoadFailed},
      {"a bad continent on line 1", "X:  05:  08:  QQ:   1.0:   2.0:   0.0:  X:\r\n  X;\r\n",
       ", line 1, column ", kExitDataError},
      {"cut off in its list", "X:  05:  08:  NA:   1.0:   2.0:   0.0:  X:\r\n  X,Y\r\n", ", line ",
       kExitDataError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder;
    const fs::path file = folder / "cty.dat";
    if (!c.bytes.empty()) folder.Write("cty.dat", c.bytes);
    // Both ReadCty and FindAndReadCty given this one path must fail alike: the message names the
    // file and the fault, the status matches, and it is not a "found none" error.
    for (const Result<LoadedCty>& loaded : {ReadCty(file), FindAndReadCty(file)}) {
      ASSERT_FALSE(loaded);
      EXPECT_THAT(loaded.error().message, HasSubstr(file.string()));
      EXPECT_THAT(loaded.error().message, HasSubstr(c.message));
      EXPECT_EQ(loaded.error().status, c.status);
      EXPECT_FALSE(FoundNoCty(loaded.error())) << "a file was found";
    }
  }
  // The newest of the places is the one read, and its fault is told, not a search that failed.
  const ScratchFolder folder;
  folder.Write("cty.dat", "X:  05:  08:  QQ:   1.0:   2.0:   0.0:  X:\r\n  X;\r\n");
  // The absent place comes first, so only the second exists; its parse fault is reported with
  // kExitDataError rather than a search that found nothing.
  const Result<LoadedCty> loaded = ReadNewestCty({folder / "absent.dat", folder / "cty.dat"});
  ASSERT_FALSE(loaded);
  EXPECT_THAT(loaded.error().message, HasSubstr((folder / "cty.dat").string() + ", line 1"));
  EXPECT_EQ(loaded.error().status, kExitDataError);
}

TEST(CtyLoading, AGivenFileIsReadWhateverTheDefaultPlacesHold) {
  const ScratchFolder folder;
  folder.Write("given.dat", CtyText("Given", ""));
  // Given a path, FindAndReadCty reads that file, and the reported file is that path.
  const Result<LoadedCty> loaded = FindAndReadCty(folder / "given.dat");
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(ReadName(loaded), "Given");
  EXPECT_EQ(loaded->file, folder / "given.dat");
}

}  // namespace
