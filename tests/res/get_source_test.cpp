/*
 * Tests resource lookup. getResourcePath sets the global gResPath from the CDDrive key of the
 * "[Quillby 1 - CD]" section in qb1.ini, and getSource with its shorthands looks in RSC/, then
 * under gResPath, then in the matching .dll. Every failure is reported as a message box that the
 * headless platform records. The fixture runs each test inside a fresh TempDir with caches off and
 * puts gResPath back to "RSC/" on both sides, since it is shared global state.
 */
#include "res/get_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/headless.h"
#include "res/fixtures.h"
#include "res/res_path.h"
#include "support/headless.h"

using namespace restest;

namespace {

class GetSourceTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    plat::headless::ClearMessageBoxes();
    gResPath = "RSC/";
  }
  void TearDown() override {
    gResPath = "RSC/";
    HeadlessTest::TearDown();
  }
  TempDir dir;
  CacheReset caches;
};

void writeIni(const std::string& body) {
  // The relative name puts the settings file in the TempDir, which is the current directory.
  std::ofstream("qb1.ini") << body;
}

TEST_F(GetSourceTest, ResourcePathComesFromTheSettingsFile) {
  const struct {
    const char* name;
    const char* ini;  // null: no settings file
    const char* path;
  } cases[] = {
      {"no settings file", nullptr, "RSC/"},
      {"key missing", "[Quillby 1 - CD]\nOther=x\n", "RSC/"},
      {"empty value", "[Quillby 1 - CD]\nCDDrive=\n", "RSC/"},
      {"other section", "[Elsewhere]\nCDDrive=/cd/RSC/\n", "RSC/"},
      {"folder with slash", "[Quillby 1 - CD]\nCDDrive=/media/cd/RSC/\n", "/media/cd/RSC/"},
      {"folder with backslash", "[Quillby 1 - CD]\r\nCDDrive=..\\cd\\RSC\\\r\n", "../cd/RSC/"},
      {"case and blanks", "; settings\n[quillby 1 - cd]\n  cddrive = /x/y/ \n", "/x/y/"},
      {"later section ignored", "[Quillby 1 - CD]\nCDDrive=/a/\n[Next]\nCDDrive=/b/\n", "/a/"},
      {"folder without separator", "[Quillby 1 - CD]\nCDDrive=/media/cd/RSC\n", "/media/cd/RSC/"},
      {"backslash folder without one", "[Quillby 1 - CD]\nCDDrive=..\\cd\n", "../cd/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("qb1.ini");
    if (c.ini) writeIni(c.ini);
    // A sentinel that no case expects, so each case proves getResourcePath wrote gResPath rather
    // than leaving it alone.
    gResPath = "unset";
    getResourcePath();
    EXPECT_EQ(gResPath, c.path);
  }
  // None of these settings, including the missing file, is worth a message box.
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(GetSourceTest, AnOverlongResourceFolderIsReportedOnceAndTheLocalOneUsed) {
  // The leading slash makes the folder one character longer than kMaxResPathLength.
  const std::string folder = "/" + std::string(kMaxResPathLength, 'd');
  writeIni("[Quillby 1 - CD]\nCDDrive=" + folder + "\n");
  writeBytes("RSC/game.rsc", library({res("ASEQ", 1, pattern(16))}));
  getResourcePath();
  EXPECT_EQ(gResPath, "RSC/");
  // The fallback to the local folder still finds only id 1 there, so asking for id 2 adds a second
  // box that names the local path.
  EXPECT_EQ(getSource(2, "ASEQ", "game.rsc", 0), nullptr);
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("qb1.ini is longer than 99 characters"), std::string::npos);
  EXPECT_EQ(boxes[1].text, "Can't find ASEQ  2, path = RSC/game.rsc");
}

// Makes a FIFO at path and watches it: if anything opens it for reading (which would block the
// game until a writer came), the watcher opens the other end, so the test fails instead of hanging.
class FifoWatch {
 public:
  explicit FifoWatch(const std::string& path) : path_(path) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    if (mkfifo(path.c_str(), 0600) != 0) std::abort();
    // Opening the write end with O_NONBLOCK succeeds only while a reader has the FIFO open; a
    // success both records that and releases the blocked reader.
    watcher_ = std::thread([this] {
      while (!done_) {
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          opened_ = true;
          close(fd);
        }
        std::this_thread::yield();
      }
    });
  }
  ~FifoWatch() { stop(); }
  // Whether a reader opened the FIFO while it was watched.
  bool stop() {
    // done_ is set before join so the watcher's loop can end; the FIFO is removed only after the
    // thread stops using the path.
    done_ = true;
    if (watcher_.joinable()) watcher_.join();
    std::filesystem::remove(path_);
    return opened_;
  }

 private:
  std::string path_;
  // Atomic because the watcher thread writes opened_ and reads done_ while the test thread does
  // the reverse.
  std::atomic<bool> done_{false}, opened_{false};
  std::thread watcher_;
};

TEST_F(GetSourceTest, FifosInPlaceOfDataFilesCountAsMissing) {
  const struct {
    const char* fifo;
    const char* cdDrive;  // null: no settings file
  } cases[] = {
      {"qb1.ini", nullptr},
      {"RSC/game.rsc", nullptr},
      {"cd/game.rsc", "cd/"},
      {"cd/game.dll", "cd/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fifo);
    plat::headless::ClearMessageBoxes();
    std::filesystem::remove("qb1.ini");
    if (c.cdDrive) writeIni(std::string("[Quillby 1 - CD]\nCDDrive=") + c.cdDrive + "\n");
    // The FIFO is made after the settings file and before getResourcePath, so it is in place for
    // every read the lookup makes.
    FifoWatch fifo(c.fifo);
    getResourcePath();
    // No real library exists in any case, so the lookup must skip the FIFO without opening it and
    // end with a single not-found box.
    EXPECT_EQ(getSource(1, "ASEQ", "game.rsc", 0), nullptr);
    EXPECT_FALSE(fifo.stop()) << "the FIFO was opened";
    EXPECT_EQ(plat::headless::MessageBoxes().size(), 1u);  // the "Can't find" line
  }
}

TEST_F(GetSourceTest, FallsBackFromLocalToResourcePathToDll) {
  // gResPath is set directly, without a settings file, to test the search order alone.
  gResPath = "cd/data.v2/";
  writeBytes("RSC/game.rsc", library({res("ASEQ", 1, pattern(16))}));
  writeBytes("cd/data.v2/game.rsc",
             library({res("ASEQ", 1, pattern(32)), res("ASEQ", 2, pattern(48))}));
  writeBytes("cd/data.v2/game.dll", library({res("ASEQ", 3, pattern(64))}));
  const struct {
    int id;
    long size;
  } cases[] = {{1, 16}, {2, 48}, {3, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<OMIStream> stream(getAnimSource(c.id, "game.rsc"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), c.size);
    // Animation sources are delivered whole, so the first getData returns the full size.
    EXPECT_EQ(stream->getData(), c.size);
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(GetSourceTest, DefaultPathLooksInRscThenAtTheDll) {
  // With the default path there is no game.rsc at all, and the dll of that name in RSC/ is used
  // instead.
  writeBytes("RSC/game.dll", library({res("ASEQ", 1, pattern(16))}));
  std::unique_ptr<OMIStream> stream(getAnimSource(1, "game.rsc"));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->size(), 16);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(GetSourceTest, MissingResourceWarnsAndGivesNull) {
  writeBytes("RSC/game.rsc", library({res("ASEQ", 1, pattern(16))}));
  EXPECT_EQ(getSource(7, "WAVE", "game.rsc", 0), nullptr);
  // gGetSource reads from signin.rsc, which this test never wrote, so it fails and names
  // RSC/signin.rsc.
  EXPECT_EQ(gGetSource(1, "ASEQ"), nullptr);
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Alert");
  EXPECT_EQ(boxes[0].text, "Can't find WAVE  7, path = RSC/game.rsc");
  EXPECT_EQ(boxes[1].text, "Can't find ASEQ  1, path = RSC/signin.rsc");
}

TEST_F(GetSourceTest, ShorthandsAskForTheirTypeAndMode) {
  writeBytes("RSC/sound.rsc",
             library({res("WAVE", 4, pattern(10000)), res("ASEQ", 4, pattern(20))}));
  writeBytes("RSC/signin.rsc", library({res("TEXT", 2, pattern(30))}));
  std::unique_ptr<OMIStream> whole(getSoundSource(4, "sound.rsc"));
  std::unique_ptr<OMIStream> chunked(getStreamedSoundSource(4, "sound.rsc"));
  std::unique_ptr<OMIStream> anim(getAnimSource(4, "sound.rsc"));
  std::unique_ptr<OMIStream> signin(gGetSource(2, "TEXT"));
  ASSERT_TRUE(whole && chunked && anim && signin);
  // The plain sound source delivers all 10000 bytes at once, while the streamed one delivers a
  // 4096-byte first chunk.
  EXPECT_EQ(whole->getData(), 10000);
  EXPECT_EQ(chunked->getData(), 4096);
  // Sizes are rounded up to the library's 16-byte unit: 20 and 30 bytes both report 32.
  EXPECT_EQ(anim->size(), 32);
  EXPECT_EQ(signin->size(), 32);
}

}  // namespace
