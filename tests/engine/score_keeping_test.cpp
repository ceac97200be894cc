/*
 * Exercises ScoreKeeping against a real player file in a scratch folder per test: sign-in and
 * backups, level choice and completion, level wins with the level-end hook, once-only flags,
 * settings, damaged or unusual files, the progress report, and running without a writable folder.
 * The fixture encodes a roster with EncodePlayerFile and reads the disk back with
 * DecodePlayerFile, so each check is on what was written, not only on memory. Many tests build
 * ScoreKeeping inside an inner block so its destructor has run before the file is checked or a
 * second instance reads it.
 */
#include "engine/score_keeping.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "engine/component.h"
#include "engine/progress_report.h"
#include "engine/sequencer.h"
#include "support/headless.h"
#include "support/scratch_player_file.h"

namespace fs = std::filesystem;

namespace {

// A missing file cannot be opened, so the iterators meet at once and the result is an empty
// vector.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed ofstream is closed at the end of this statement, so the bytes are on disk before the
// next line reads them.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Joined texts serve as the failure message when the count of message boxes is wrong.
std::string allTexts(const std::vector<plat::headless::MessageBoxRecord>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.text + "\n";
  return texts;
}

// A scratch folder named after the running test holds the player file.
class ScoreKeepingTest : public HeadlessTest {
 protected:
  // A roster of named players written as the file.
  void writeRoster(std::initializer_list<const char*> names) {
    PlayerFile f;
    f.header.count = static_cast<std::int32_t>(names.size());
    // One record more than the count is encoded, as the huge-file case below also does (count 1,
    // two records).
    f.records.resize(names.size() + 1);
    int i = 0;
    for (const char* n : names) std::strcpy(f.records[static_cast<std::size_t>(i++)].name, n);
    writeBytes(file(), EncodePlayerFile(f));
  }
  PlayerFile onDisk() const {
    const auto bytes = readBytes(file());
    return DecodePlayerFile(bytes.data(), bytes.size());
  }
  fs::path file() const { return folder / "qb1.dat"; }
  ScratchPlayerFile scratch{"qb-score"};
  const fs::path& folder = scratch.folder;
};

// With no file, the first resetPlayerData both adds Ada and writes; the second write keeps the
// one-player file as .bak.
TEST_F(ScoreKeepingTest, SignInAddsAPlayerAndEveryWriteKeepsTheFileBeforeIt) {
  {
    ScoreKeeping sk;
    EXPECT_EQ(sk.playerCount(), 0);
    EXPECT_FALSE(fs::exists(file())) << "reading writes nothing";
    std::strcpy(sk.record(0).name, "Ada");
    sk.resetPlayerData(1, 0);
    EXPECT_EQ(onDisk().header.count, 1);
    EXPECT_STREQ(sk.player().name, "Ada");
    std::strcpy(sk.record(1).name, "Bo");
    sk.resetPlayerData(2, 1);
    EXPECT_STREQ(sk.player().name, "Bo");
    const auto bak = readBytes(fs::path(gDataFileName + ".bak"));
    EXPECT_EQ(DecodePlayerFile(bak.data(), bak.size()).header.count, 1) << "the previous file";
    sk.setQuiet(true);
    EXPECT_TRUE(sk.quiet()) << "saving does not turn the sound back on";
  }
  const PlayerFile f = onDisk();
  EXPECT_EQ(f.header.count, 2);
  // quiet was set before the last save, yet the header stores 0.
  EXPECT_EQ(f.header.quiet, 0) << "a new run starts with sounds on";
  EXPECT_STREQ(f.records[1].name, "Bo");
  // Each write must remove its temporary file, whose name holds ".tmp-".
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << "left behind: " << entry.path();
}

TEST_F(ScoreKeepingTest, CompletingTheLastLevelAndChoosingALowerOneInThePopUp) {
  writeRoster({"Ada"});
  ScoreKeeping sk;
  sk.activityStart(nullptr, kSorter);
  // The Sorter has four levels (four scores below), so 4 is one past the top: the activity is
  // marked complete, the level drops to 3 and every score is full at 15.
  sk.setLevel(4);  // at the number of levels: complete
  const ActivityBlock& b = sk.player().activities[kSorter];
  EXPECT_EQ(b.complete, 1);
  EXPECT_EQ(b.level, 3);
  EXPECT_EQ(std::vector<int>(b.scores, b.scores + 4), (std::vector<int>{15, 15, 15, 15}));
  EXPECT_EQ(onDisk().records[0].activities[kSorter].complete, 1) << "saved at once";
  // Choosing level 1 clears complete and empties only that level's score: {15,15,15,15} becomes
  // {15,0,15,15}.
  sk.setLevel(1, kSorter);  // the pop-up's level page
  EXPECT_EQ(b.complete, 0);
  EXPECT_EQ(b.level, 1);
  EXPECT_EQ(std::vector<int>(b.scores, b.scores + 4), (std::vector<int>{15, 0, 15, 15}));
  EXPECT_EQ(onDisk().records[0].activities[kSorter].level, 1);
  // Levels that the activity does not have, and activities that do not exist, change nothing.
  sk.setLevel(4, kSorter);
  sk.setLevel(-1, kLabeler);
  sk.setLevel(2, 7);
  EXPECT_EQ(b.level, 1);
  EXPECT_EQ(sk.player().activities[kLabeler].level, 0);
  sk.setLevel(5, kMatchUp);
  EXPECT_EQ(sk.player().activities[kMatchUp].level, 5);
  sk.activityEnd();
  EXPECT_EQ(sk.getLevel(), 0);
  // After activityEnd there is no current activity, so this touches no block; MatchUp stays not
  // complete.
  sk.setLevel(9);  // no activity: nothing to set
  EXPECT_EQ(sk.player().activities[kMatchUp].complete, 0);
}

// Counts scenes made through the makeLevelEnd hook, one per won level.
int gLevelEndScenes = 0;
class CountingScene : public PComponent {
 public:
  CountingScene() { ++gLevelEndScenes; }
  void event(const void*) override {}
};
PComponent* makeCountingScene() {
  return new CountingScene;
}

TEST_F(ScoreKeepingTest, WinningALevelMovesOnSavesAndPlaysTheLevelEnd) {
  writeRoster({"Ada"});
  // makeLevelEnd is static, so it is reset to nullptr at the end or later tests would keep making
  // counting scenes.
  ScoreKeeping::makeLevelEnd = makeCountingScene;
  gLevelEndScenes = 0;
  {
    ScoreKeeping sk;
    // A level won: the level-end scene is made, and ends (deletes itself) before the next game.
    const auto levelWon = [&] {
      const int won = sk.checkForNewLevel();
      delete gSubComponent;
      gSubComponent = nullptr;
      return won;
    };
    sk.activityStart(nullptr, kLabeler);
    sk.setLevel(2, kLabeler);
    // Fourteen points on level 2 are not yet a win; checkForNewLevel returns 0 and makes no scene.
    for (int i = 0; i < 14; ++i) {
      sk.incrementScore();
      EXPECT_EQ(sk.checkForNewLevel(), 0);
    }
    EXPECT_EQ(sk.incrementScore(), 15);
    // The score is capped at 15, so a sixteenth point returns 15 again.
    EXPECT_EQ(sk.incrementScore(), 15) << "a full level stays full";
    EXPECT_EQ(levelWon(), 1);
    EXPECT_EQ(gLevelEndScenes, 1);
    EXPECT_EQ(sk.previousLevel(), 2);
    EXPECT_EQ(sk.getLevel(), 3);
    EXPECT_EQ(onDisk().records[0].activities[kLabeler].level, 3) << "a won level is saved";
    // Winning the top level goes round to the lowest one still to win.
    for (int i = 0; i < 15; ++i) sk.incrementScore();
    EXPECT_EQ(levelWon(), 1);
    EXPECT_EQ(sk.getLevel(), 0);
    // When every level is won the activity is complete.
    for (const int level : {0, 1}) {
      ASSERT_EQ(sk.getLevel(), level);
      for (int i = 0; i < 15; ++i) sk.incrementScore();
      EXPECT_EQ(levelWon(), 1);
    }
    EXPECT_EQ(sk.player().activities[kLabeler].complete, 1);
    // Once all four levels are won, the level is left at 3. Four scenes were made in all, for
    // levels 2, 3, 0 and 1.
    EXPECT_EQ(sk.getLevel(), 3);
    EXPECT_EQ(sk.checkForNewLevel(), 0) << "a complete activity has no new level";
    EXPECT_EQ(sk.numActivitiesComplete(), 1);
    EXPECT_FALSE(sk.allActivitiesComplete());
  }
  ScoreKeeping::makeLevelEnd = nullptr;
  EXPECT_EQ(gLevelEndScenes, 4);
}

TEST_F(ScoreKeepingTest, OnceFlagsAreTrueOnceAndThePopUpIntroductionOncePerRunToo) {
  writeRoster({"Ada"});
  {
    ScoreKeeping sk;
    sk.activityStart(nullptr, kMatchUp);
    // demoNotDone is true once per level of the current activity; welcomeNotDone is true once per
    // player and carried into the file; firstPopNotDone is true once per ScoreKeeping instance.
    EXPECT_EQ(sk.demoNotDone(), 1);
    EXPECT_EQ(sk.demoNotDone(), 0);
    sk.setLevel(1, kMatchUp);
    EXPECT_EQ(sk.demoNotDone(), 1) << "each level has its own demonstration";
    EXPECT_EQ(sk.welcomeNotDone(), 1);
    EXPECT_EQ(sk.welcomeNotDone(), 0);
    EXPECT_EQ(sk.firstPopNotDone(), 1);
    EXPECT_EQ(sk.firstPopNotDone(), 0);
    sk.activityEnd();
    EXPECT_EQ(sk.demoNotDone(), 0) << "no activity, no demonstration";
  }
  ScoreKeeping next;  // a new run: the player has seen the introduction, this run has not
  EXPECT_EQ(next.welcomeNotDone(), 0);
  EXPECT_EQ(next.firstPopNotDone(), 1);
  EXPECT_EQ(next.firstPopNotDone(), 0);
}

TEST_F(ScoreKeepingTest, SettingsAreSavedAsTheyChange) {
  writeRoster({"Ada", "Bo"});
  ScoreKeeping sk;
  // Makes Bo (record 1) the current player, so the settings below land in his record and Ada's
  // stays at the default.
  sk.resetPlayerData(2, 1);
  sk.setCategory(7);
  sk.setSorterSpeed(2);
  sk.setSorterMode(1);
  const PlayerFile f = onDisk();
  EXPECT_EQ(f.records[1].category, 7);
  EXPECT_EQ(f.records[1].sorterSpeed, 2);
  EXPECT_EQ(f.records[1].sorterMode, 1);
  EXPECT_EQ(f.records[0].category, 0);
}

TEST_F(ScoreKeepingTest, ADamagedFileIsKeptAsideOnceAndWhatCanBeReadIsUsed) {
  writeRoster({"Ada", "Bo"});
  auto bytes = readBytes(file());
  // The count now claims more players than the bytes hold.
  bytes.resize(8 + 304 + 30);  // Bo's record is cut short
  bytes[0] = 5;                // and the count says five
  writeBytes(file(), bytes);
  {
    ScoreKeeping sk;
    EXPECT_EQ(sk.playerCount(), 2);
    EXPECT_STREQ(sk.record(1).name, "Bo");
    // The damaged bytes are kept unchanged beside the file, while both players are still read from
    // it.
    EXPECT_EQ(readBytes(gDataFileName + ".damaged"), bytes);
    // This write leaves a whole file, so the second instance below reads it without a message:
    // only one box appears in all.
    sk.resetPlayerData(2, 0);
  }
  ScoreKeeping again;  // the file is whole now: nothing more is said
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << allTexts(boxes);
  EXPECT_NE(boxes[0].text.find("damaged"), std::string::npos);
  EXPECT_NE(boxes[0].text.find("qb1.dat.damaged"), std::string::npos);
  EXPECT_EQ(onDisk().damage, "");
}

TEST_F(ScoreKeepingTest, WhatIsNoPlainPlayerFileOrTooLargeIsMovedAsideNeverCopied) {
  // Each would hang, end the program or fill the memory if read as a plain file; each is moved
  // aside as it is (the same file, not a copy) and the game goes on with what could be read.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    int playersKept;
  } cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, 0},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 0},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       0},
      {"a huge file with one real player",
       [](const fs::path& p) {
         PlayerFile f;
         f.header.count = 1;
         f.records.resize(2);
         std::strcpy(f.records[0].name, "Ada");
         f.records[0].activities[kSorter].level = 2;
         writeBytes(p, EncodePlayerFile(f));
         // 64u << 20 is 67,108,864 bytes, far past the encoded player.
         fs::resize_file(p, 64u << 20);  // sparse: no real disk taken
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::ClearMessageBoxes();
    // The previous case's .damaged entry is removed so this case's move has a free name.
    fs::remove_all(gDataFileName + ".damaged");
    c.make(file());
    // symlink_status and lstat look at the link itself, not /dev/zero, so the kind and inode
    // recorded are the entry's own.
    const fs::file_type kind = fs::symlink_status(file()).type();
    struct stat before;
    ASSERT_EQ(::lstat(file().c_str(), &before), 0);
    {
      ScoreKeeping sk;
      ASSERT_EQ(sk.playerCount(), c.playersKept);
      if (c.playersKept) {
        EXPECT_STREQ(sk.record(0).name, "Ada");
        EXPECT_EQ(sk.record(0).activities[kSorter].level, 2);
        // Saved again at once: the progress read lives in a plain player file, not only here.
        EXPECT_EQ(onDisk().header.count, 1);
        EXPECT_EQ(onDisk().damage, "");
      }
      const auto& boxes = plat::headless::MessageBoxes();
      ASSERT_EQ(boxes.size(), 1u) << allTexts(boxes);
      EXPECT_NE(boxes[0].text.find("kept as"), std::string::npos) << boxes[0].text;
    }
    struct stat kept;
    ASSERT_EQ(::lstat((gDataFileName + ".damaged").c_str(), &kept), 0);
    // An equal inode means the entry was renamed to .damaged; a copy would have a new inode.
    EXPECT_EQ(kept.st_ino, before.st_ino) << "moved, not copied";
    EXPECT_EQ(fs::symlink_status(gDataFileName + ".damaged").type(), kind);
    // After the move a new regular file is written holding only the players that could be read.
    EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
    EXPECT_EQ(onDisk().header.count, c.playersKept);
    fs::remove_all(file());
  }
}

TEST_F(ScoreKeepingTest, TheReportHasALinePerPlayerAndActivity) {
  // The tab in Bo's name is written as a space in the report, so each line keeps its tab-separated
  // fields.
  writeRoster({"Ada", "Bo\tB"});
  {
    ScoreKeeping sk;
    // Levels are one-based in the report: level 5 is shown as 6 and level 2 as 3.
    sk.setLevel(5, kMatchUp);
    // Switches to Bo; the count stays 2. His two points go to level 2, the third of Train's four
    // scores.
    sk.resetPlayerData(2, 1);
    sk.setLevel(2, kTrain);
    sk.activityStart(nullptr, kTrain);
    sk.incrementScore();
    sk.incrementScore();
  }
  EXPECT_EQ(ProgressReport(onDisk()),
            "Ada\tmatchup\tlevel=6\tscores=0,0,0,0,0,0\tcomplete=0\n"
            "Ada\tsorter\tlevel=1\tscores=0,0,0,0\tcomplete=0\n"
            "Ada\tlabeler\tlevel=1\tscores=0,0,0,0\tcomplete=0\n"
            "Ada\ttrain\tlevel=1\tscores=0,0,0,0\tcomplete=0\n"
            "Bo B\tmatchup\tlevel=1\tscores=0,0,0,0,0,0\tcomplete=0\n"
            "Bo B\tsorter\tlevel=1\tscores=0,0,0,0\tcomplete=0\n"
            "Bo B\tlabeler\tlevel=1\tscores=0,0,0,0\tcomplete=0\n"
            "Bo B\ttrain\tlevel=3\tscores=0,0,2,0\tcomplete=0\n");
}

}  // namespace

// Without a folder that takes the file, sign-in still adds the child and play goes on in memory;
// the one message is the launcher's, and nothing is written.
TEST_F(ScoreKeepingTest, WithoutAWritableFolderProgressLivesInMemory) {
  // With kReadOnly the one player on disk is read; with kMemory nothing is read. Either way a new
  // player can be added and played.
  const struct {
    ProgressStore::Kind kind;
    int playersRead;  // the roster on disk holds one player
  } cases[] = {{ProgressStore::kReadOnly, 1}, {ProgressStore::kMemory, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    plat::headless::ClearMessageBoxes();
    writeRoster({"Ada"});
    const auto before = readBytes(file());
    gProgressStore = {c.kind, "Progress will not be saved: the folder is read-only."};
    {
      ScoreKeeping sk;
      EXPECT_EQ(sk.playerCount(), c.playersRead);
      // The new player takes the first free record, whose index is the number of players already
      // read.
      std::strcpy(sk.record(c.playersRead).name, "Bo");
      sk.resetPlayerData(c.playersRead + 1, c.playersRead);
      EXPECT_EQ(sk.playerCount(), c.playersRead + 1);
      EXPECT_STREQ(sk.player().name, "Bo");
      sk.setLevel(2, kMatchUp);
    }
    // Restored so that later tests write to disk again.
    gProgressStore = {};
    // Neither mode writes the file or makes a backup, though sign-in and setLevel both normally
    // save.
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(fs::exists(gDataFileName + ".bak"));
    const auto& boxes = plat::headless::MessageBoxes();
    // The only box is the one whose text was placed in gProgressStore.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Progress will not be saved: the folder is read-only.");
  }
}
