/*
 * Tests which program paths count as installed. InstalledLibraryFolderOf gives the share/quillby
 * folder, with a trailing slash, only when the program sits in a bin folder whose parent also
 * holds a share/quillby directory, and gives an empty string otherwise.
 */
#include "res/install_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "res/fixtures.h"

using namespace restest;

namespace {

TEST(InstallFolder, OnlyAProgramInBinBesideShareQuillbyIsInstalled) {
  TempDir dir;
  const std::filesystem::path root = dir.path();
  std::filesystem::create_directories(root / "usr/share/quillby");
  std::filesystem::create_directories(root / "usr/bin");
  std::filesystem::create_directories(root / "build/RSC");
  // A share/quillby beside the build folder shows that build/quillby is rejected for not being in
  // bin, not for lacking the data folder.
  std::filesystem::create_directories(root / "share/quillby");  // beside the build folder
  const struct {
    const char* program;
    std::string folder;
  } cases[] = {
      {"usr/bin/quillby", dir.path() + "/usr/share/quillby/"},
      {"usr/bin/../bin/quillby", dir.path() + "/usr/share/quillby/"},
      {"opt/bin/quillby", ""},  // nothing installed beside it
      {"build/quillby", ""},    // a build folder is not a bin folder
      {"quillby", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(InstalledLibraryFolderOf(root / c.program), c.folder);
  }
  std::filesystem::remove_all(root / "usr/share/quillby");
  // A plain file in place of the folder is not enough.
  std::ofstream(root / "usr/share/quillby") << "a file, not a folder";
  EXPECT_EQ(InstalledLibraryFolderOf(root / "usr/bin/quillby"), "");
}

TEST(InstallFolder, TheTestProgramIsNotInstalled) {
  // The test binary is not laid out in such a bin folder, so the process itself counts as not
  // installed.
  EXPECT_EQ(InstalledLibraryFolder(), "");
}

}  // namespace
