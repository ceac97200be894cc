/*
 * Tests how the per-user data folder is chosen from XDG_DATA_HOME and HOME, and how entering that
 * folder sets the global progress store. The fixture creates a unique scratch folder and records
 * the working directory; each test enters a folder inside it. TearDown moves back to the recorded
 * directory, restores owner permissions so everything can be removed, and resets gProgressStore so
 * no state leaks into the next test.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(DataFolder, FollowsTheXdgRules) {
  // XDG_DATA_HOME is used only when it is set, non-empty and absolute; otherwise HOME is used with
  // .local/share appended. An unset or relative HOME gives an empty path.
  const struct {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/x/data", "/home/ada", "/x/data/quillby"},
      {nullptr, "/home/ada", "/home/ada/.local/share/quillby"},
      {"", "/home/ada", "/home/ada/.local/share/quillby"},
      {"relative/data", "/home/ada", "/home/ada/.local/share/quillby"},  // invalid: ignored
      {nullptr, nullptr, ""},
      {nullptr, "not/absolute", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EXPECT_EQ(UserDataFolder(c.xdg, c.home), c.folder);
  }
}

// Each case moves the process into a scratch folder; the fixture moves it back.
class EnterDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "qbdataXXXXXX").string();
    root = mkdtemp(pattern.data());
    previous = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(previous);
    // A test may leave the root without write permission, and remove_all needs it to delete the
    // contents.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
    gProgressStore = {};
  }
  fs::path root, previous;
};

TEST_F(EnterDataFolderTest, MakesTheFolderAndMovesIntoIt) {
  EnterDataFolder((root / "data/quillby").string());
  EXPECT_EQ(gProgressStore.kind, ProgressStore::kFile);
  EXPECT_EQ(gProgressStore.problem, "");
  EXPECT_EQ(fs::current_path(), root / "data/quillby");
  // Entering the same folder again must succeed, because the folder already exists.
  EnterDataFolder((root / "data/quillby").string());  // already there
  EXPECT_EQ(gProgressStore.kind, ProgressStore::kFile);
}

TEST_F(EnterDataFolderTest, AFolderThatCannotBeMadeKeepsProgressInMemory) {
  // A file named data blocks creating the folder below it. The store falls back to memory and the
  // working directory is left unchanged.
  std::ofstream(root / "data") << "a file where the folder should be";
  EnterDataFolder((root / "data/quillby").string());
  EXPECT_EQ(gProgressStore.kind, ProgressStore::kMemory);
  EXPECT_EQ(gProgressStore.problem.rfind("Progress will not be saved: the folder " +
                                             (root / "data/quillby").string() + " cannot be made (",
                                         0),
            0u)
      << gProgressStore.problem;
  EXPECT_EQ(fs::current_path(), previous);
  // An empty path, which UserDataFolder gives when no usable variable is set, also keeps progress
  // in memory.
  EnterDataFolder("");
  EXPECT_EQ(gProgressStore.kind, ProgressStore::kMemory);
  EXPECT_NE(gProgressStore.problem.find("neither XDG_DATA_HOME nor HOME"), std::string::npos);
}

TEST_F(EnterDataFolderTest, AReadOnlyFolderIsReadButNotWritten) {
  // Permission bits do not stop root from writing, so the read-only case cannot happen under root.
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere (the e2e test checks as nobody)";
  fs::create_directories(root / "quillby");
  fs::permissions(root / "quillby", fs::perms::owner_read | fs::perms::owner_exec);
  EnterDataFolder((root / "quillby").string());
  EXPECT_EQ(gProgressStore.kind, ProgressStore::kReadOnly);
  EXPECT_NE(gProgressStore.problem.find("cannot be written"), std::string::npos);
  EXPECT_EQ(fs::current_path(), root / "quillby");
  // The subfolder's own permissions are restored here because TearDown only adds them back on the
  // root.
  fs::current_path(previous);
  fs::permissions(root / "quillby", fs::perms::owner_all);
}

}  // namespace
