/*
 * Checks the resource-file layer against libraries built by peLibrary. The tests cover how opening
 * reports errors and how resources load, lock and unlock. They also cover the fallback to the
 * program's own table when no file is loaded, resources that outlive their file, and sorted id
 * enumeration. Streams are read whole and in chunks, damaged or self-referencing trees must end
 * quietly, and termination must clear shared state. OMResFile::resFileList is shared, so several
 * checks expect it to be empty once every file in scope is gone.
 */
#include "res/res_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/init_term.h"
#include "res/fixtures.h"
#include "res/istream_res.h"
#include "res/pe_fixture.h"

using namespace restest;

namespace {

class ResFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four resources of type 10, which the remap test shows RCDATA becomes, with ids 5, 2, a name
    // and 1, plus id 7 under the named type WAVE; the 6000-byte one is larger than one stream
    // chunk.
    writeBytes("lib.dll", peLibrary({{10, "", 5, "", pattern(20)},
                                     {10, "", 2, "", pattern(6000)},
                                     {0, "WAVE", 7, "", pattern(9)},
                                     {10, "", 0, "NAMED", pattern(4)},
                                     {10, "", 1, "", pattern(3)}}));
  }
  TempDir dir;
};

// Upper-case standard names should come back as small numbers cast to a pointer; anything else,
// lower case and the empty string included, as the very pointer passed in.
TEST(ResRemap, StandardNamesBecomeNumbers) {
  const struct {
    const char* name;
    std::uintptr_t number;  // 0: the text comes back
  } cases[] = {{"CURSOR", 12},     {"BITMAP", 2},  {"ICON", 14},   {"MENU", 4},
               {"DIALOG", 5},      {"STRING", 6},  {"FONTDIR", 7}, {"FONT", 8},
               {"ACCELERATOR", 9}, {"RCDATA", 10}, {"WAVE", 0},    {"rcdata", 0},
               {"FONTS", 0},       {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* got = OMResRemapResType(c.name);
    if (c.number)
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(got), c.number);
    else
      EXPECT_EQ(got, c.name);
  }
}

TEST_F(ResFileTest, OpeningReportsWhyALibraryIsMissing) {
  writeBytes("text.dll", text("not a library"));
  const std::string absolute = dir.path() + "/lib.dll";
  const struct {
    const char* label;
    std::string name;
    bool nullName;
    int error;
    std::string path;
  } cases[] = {
      {"null name", "", true, kResNoError, ""},
      {"empty name", "", false, kResNoError, ""},
      {"found in the current folder", "lib.dll", false, kResNoError, absolute},
      {"absolute name", absolute, false, kResNoError, absolute},
      {"missing", "none.dll", false, kResFileNotFound, ""},
      {"name of 144 characters", std::string(144, 'a'), false, kResFileNotFound, ""},
      {"not a library", "text.dll", false, kResLoadFailed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    {
      // Each file lives in an inner scope so that its removal from resFileList can be checked
      // right after; a null or empty name opens nothing yet reports no error.
      OMResFile file(c.nullName ? nullptr : c.name.c_str());
      EXPECT_EQ(file.error, c.error);
      EXPECT_EQ(file.path, c.path);
      EXPECT_EQ(file.module != nullptr, !c.path.empty());
      EXPECT_TRUE(OMResFile::resFileList.contains(&file));
    }
    EXPECT_EQ(OMResFile::resFileList.count(), 0);
  }
}

TEST_F(ResFileTest, ResourcesLockAndUnlockWithStatusCodes) {
  OMResFile file("lib.dll");
  OMRes found(5, "RCDATA", &file);
  EXPECT_EQ(found.error, kResNoError);
  EXPECT_EQ(found.size, 20);
  EXPECT_TRUE(found.isLock());  // loading takes the first lock
  void* data = nullptr;
  EXPECT_EQ(found.lock(&data), kResNoError);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(0, std::memcmp(data, pattern(20).data(), 20));
  // Two unlocks match the load's lock and the lock() call; a third is reported as unmatched.
  EXPECT_EQ(found.unlock(), kResNoError);
  EXPECT_EQ(found.unlock(), kResNoError);
  EXPECT_FALSE(found.isLock());
  EXPECT_EQ(found.unlock(), kResUnlockUnmatched);

  OMRes named(7, "WAVE", &file);
  EXPECT_EQ(named.error, kResNoError);
  OMRes missing(6, "RCDATA", &file);
  EXPECT_EQ(missing.error, kResNotFound);
  EXPECT_EQ(missing.lock(&data), kResNotLoaded);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(missing.unlock(), kResUnlockUnmatched);
  // Each OMRes made on the file counts, the one that was not found included.
  EXPECT_EQ(file.count(), 3);

  const OMStreamInfo info = OMRes::getInfo(2, "RCDATA", &file);
  EXPECT_EQ(info.found, 1);
  EXPECT_EQ(info.size, 6000);
  // getInfo reports size without keeping a resource attached, so the count stays at 3.
  EXPECT_EQ(file.count(), 3);
}

TEST_F(ResFileTest, WithoutALoadedFileTheProgramsOwnResourcesAnswer) {
  OMResFile empty("");
  OMResFile broken("none.dll");
  // Adds id 3 of type 10 to the program's own table; a null file or one opened with an empty name
  // falls back to it, and the entries are cleared before the checks so later tests do not see
  // them.
  OMResProgramModule().entries.push_back({10, "", 3, "", pattern(8)});
  OMRes own(3, "RCDATA", nullptr);
  OMRes viaEmpty(3, "RCDATA", &empty);
  OMRes viaBroken(3, "RCDATA", &broken);  // a file that failed to load has nothing
  OMResProgramModule().entries.clear();
  EXPECT_EQ(own.error, kResNoError);
  EXPECT_EQ(viaEmpty.error, kResNoError);
  EXPECT_EQ(viaBroken.error, kResNotFound);
  EXPECT_EQ(OMRes::getInfo(3, "RCDATA", nullptr).found, 0);
}

TEST_F(ResFileTest, ResourcesOutliveTheirFile) {
  auto file = std::make_unique<OMResFile>("lib.dll");
  OMRes res(5, "RCDATA", file.get());
  // Destroying the file clears res.file, yet the bytes already loaded stay readable.
  file.reset();
  EXPECT_EQ(res.file, nullptr);
  void* data = nullptr;
  ASSERT_EQ(res.lock(&data), kResNoError);
  EXPECT_EQ(0, std::memcmp(data, pattern(20).data(), 20));
}

TEST_F(ResFileTest, EnumerationIsSortedAndNumericOnly) {
  OMResFile file("lib.dll");
  short* ids = nullptr;
  int count = 0;
  OMIStream::enumResIDs(&file, "RCDATA", &ids, &count);
  // The named type-10 entry is skipped, and ids 5, 2 and 1 come back sorted.
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::vector<short>(ids, ids + count), (std::vector<short>{1, 2, 5}));
  OMResFile::enumResIDs(&file, "ICON", &ids, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ids, nullptr);
}

TEST_F(ResFileTest, ResourceStreamsInBothModes) {
  OMResFile file("lib.dll");
  const std::vector<std::uint8_t> bytes = pattern(6000);
  // Mode -1 reads the whole resource: getData returns its size once, then 0.
  OMIStreamRes whole(2, "RCDATA", &file, -1, nullptr);
  EXPECT_EQ(whole.size(), 6000);
  EXPECT_EQ(whole.getData(), 6000);
  EXPECT_EQ(0, std::memcmp(whole.data(), bytes.data(), 6000));
  EXPECT_EQ(whole.getData(), 0);

  std::vector<std::uint8_t> buffer(6000);
  OMIStreamRes copied(2, "RCDATA", &file, -1, buffer.data());
  EXPECT_EQ(copied.getData(), 6000);
  EXPECT_EQ(copied.data(), buffer.data());
  EXPECT_EQ(file.count(), 1);  // only the whole stream without a buffer keeps its resource

  // Mode 0 reads in 4096-byte chunks, so 6000 bytes come as 4096, then 1904, then 0.
  OMIStreamRes chunked(2, "RCDATA", &file, 0, nullptr);
  EXPECT_EQ(chunked.getData(), 4096);
  // A copy taken after the first chunk is expected to report chunk offset 0 and hold the first
  // 4096 bytes.
  std::unique_ptr<OMIStream> copy(chunked.copy());
  EXPECT_EQ(chunked.getData(), 1904);
  EXPECT_EQ(0, std::memcmp(chunked.data(), bytes.data() + 4096, 1904));
  EXPECT_EQ(copy->chunkOffset(), 0);
  EXPECT_EQ(0, std::memcmp(copy->data(), bytes.data(), 4096));
  EXPECT_EQ(chunked.getData(), 0);

  OMIStreamRes missing(9, "RCDATA", &file, -1, nullptr);
  EXPECT_EQ(missing.getData(), 0);
}

TEST_F(ResFileTest, DamagedLibrariesAreSafe) {
  const std::vector<std::uint8_t> whole =
      peLibrary({{10, "", 5, "", pattern(40)}, {0, "X", 0, "N", {1}}});
  // Every third prefix length, starting from an empty file, must give the resource or not found,
  // never any other error.
  for (std::size_t cut = 0; cut < whole.size(); cut += 3) {
    writeBytes("cut.dll",
               std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    OMResFile file("cut.dll");
    OMRes res(5, "RCDATA", &file);
    EXPECT_TRUE(res.error == kResNoError || res.error == kResNotFound);
  }
  // A directory that names itself as its own child ends instead of looping.
  std::vector<std::uint8_t> loop = whole;
  // Byte 0x200+16+4 is the offset field of the root's first entry, which held 0x20 with the high
  // bit; clearing its low byte leaves a subdirectory at offset 0, the root itself.
  loop[0x200 + 16 + 4] = 0;
  loop[0x200 + 16 + 7] = 0x80;
  writeBytes("loop.dll", loop);
  OMResFile file("loop.dll");
  EXPECT_EQ(file.error, kResNoError);
  OMRes res(5, "RCDATA", &file);
  EXPECT_EQ(res.error, kResNotFound);
}

TEST_F(ResFileTest, TerminationEmptiesTheLibraryListAndCaches) {
  OMResFile file("lib.dll");
  // Sets the cache flag so the test can see runTerms reset it as well as emptying resFileList.
  OMIStreamDLL16::infoCaching = 1;
  OMAppInitTerm::runTerms();
  EXPECT_EQ(OMResFile::resFileList.count(), 0);
  EXPECT_EQ(OMIStreamDLL16::infoCaching, 0);
}

}  // namespace
