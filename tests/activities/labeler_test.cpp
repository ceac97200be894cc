#include "activities/labeler/labeler.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "activities/labeler/labeler_ids.h"
#include "activities/labeler/labeler_scenes.h"
#include "engine/exit_dialog.h"
#include "engine/sequencer.h"
#include "res/istream_dll16.h"
#include "support/screen_test.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMenuWay[] = "MM_Trans", kClosing[] = "Closing";

int count(const std::vector<std::string>& names, const std::string& name) {
  int n = 0;
  for (const auto& s : names) n += s == name;
  return n;
}

// The shop on the built content, over a player file in a scratch folder; the level scenes are
// left out (their makers are not set), so rounds follow each other at once.
class LabelerTest : public ScreenTest {
 protected:
  LabelerTest() : ScreenTest("qb-labeler") {}
  void SetUp() override {
    ScreenTest::SetUp();
    gScoreKeeping->resetPlayerData(1, 0);
    RegisterLabeler();
    leadsTo<kMenuWay>();
    leadsTo<kClosing>();
    plat::headless::ClearMessageBoxes();
  }

  static void click(int x, int y) {
    inputAfter(0, [x, y] {
      plat::headless::MouseDown(x, y);
      plat::headless::MouseUp(x, y);
    });
  }
  static void key(int virtualKey) {
    inputAfter(0, [virtualKey] { plat::headless::KeyPress(virtualKey); });
  }

  ActivityBlock& block() { return gScoreKeeping->player().activities[kLabeler]; }
  // A player at `level` with `score` rounds won there, who has seen the demonstrations.
  Labeler* start(int level, int score = 0, int category = 0) {
    block().level = level;
    block().scores[level] = score;
    for (int& done : block().demoDone) done = 1;
    gScoreKeeping->player().category = category;
    labeler = new Labeler;
    gComponent = labeler;
    waitForChoice();
    return labeler;
  }
  // Runs until the shop waits for a choice with no scene playing (false after a minute).
  bool waitForChoice() {
    for (int i = 0; i < 600; ++i) {
      runFor(100);
      if (!arrival.empty()) return false;
      if (!gSubComponent && labeler->state() == Labeler::kWaiting && labeler->selectedPail() < 0 &&
          labeler->selectedCrate() < 0)
        return true;
    }
    return false;
  }
  void clickPail(int pail) {
    const int x = Labeler_BucketX(pail, labeler->round().bucketCount);
    click(x + 25, 366);
    runFor(50);
  }
  void clickSlot(int crate, int position) {
    click(Labeler_SlotX(crate, position, 29) + 14, 214);
    runFor(50);
  }
  // The built libraries but those `left` names, in a folder of their own.
  void useLibrariesBut(const std::function<bool(const std::string&)>& left) {
    const fs::path folder = scratch.folder / "RSC";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(QB_BUILT_RSC)) {
      const std::string name = entry.path().filename().string();
      if (!left(name)) fs::create_symlink(entry.path(), folder / name);
    }
    gResPath = folder.string() + "/";
  }
  // Lets the scene that a choice started play to its end.
  void settle() {
    const bool waits = waitForChoice();
    if (!arrival.empty()) return;  // the shop is gone
    ASSERT_TRUE(waits) << "state " << labeler->state();
  }
  int pailWith(char letter, bool holding = true) const {
    const LabelerRound& r = labeler->round();
    for (int i = 0; i < r.bucketCount; ++i)
      if ((r.buckets[i] == letter) == holding && r.buckets[i] != ' ') return i;
    return -1;
  }
  char missing(int crate, int position) const {
    return labeler->round().words[crate]->word[position];
  }
  // Puts the right letters into every gap of this round, crate by crate.
  void completeRound() {
    std::vector<std::pair<int, int>> gaps;
    for (int c = 0; c < 3; ++c)
      for (int p = 0; p < 3; ++p)
        if (labeler->round().slots[c][p] == '_') gaps.emplace_back(c, p);
    for (const auto& [c, p] : gaps) {
      clickPail(pailWith(missing(c, p)));
      clickSlot(c, p);
      settle();
    }
  }

  Labeler* labeler = nullptr;
};

TEST_F(LabelerTest, ARightLetterStaysAndAWrongOneGoesBackAfterTheEncouragement) {
  start(0);
  const char right = missing(0, 0);
  const int wrong = pailWith(right, false);
  ASSERT_GE(wrong, 0);
  const char wrongLetter = labeler->round().buckets[wrong];
  clickPail(wrong);
  clickSlot(0, 0);
  settle();
  EXPECT_EQ(labeler->round().slots[0][0], '_');
  EXPECT_EQ(labeler->round().buckets[wrong], wrongLetter) << "back in its pail";
  EXPECT_EQ(count(scenes, "LabelerEncourage"), 1);
  EXPECT_EQ(labeler->round().inPlace[0], 2);

  const int pail = pailWith(right);
  clickPail(pail);
  clickSlot(0, 0);
  settle();
  EXPECT_EQ(labeler->round().slots[0][0], right);
  EXPECT_EQ(labeler->round().buckets[pail], ' ');
  EXPECT_EQ(labeler->round().inPlace[0], 3);
  EXPECT_EQ(count(scenes, "LabelerEncourage"), 1);
  EXPECT_EQ(count(scenes, "LabelerItemAnim"), 1) << "the completed picture moves";
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// Pail then gap, gap then pail, or the keys: the same walk puts the same letter in the gap that
// the level leaves out, wherever on the crate the child clicked.
TEST_F(LabelerTest, EitherOrderAndTheKeysWalkTheSameToTheLevelsGap) {
  enum Way { kPailFirst, kSlotFirst, kKeys };
  const struct {
    int level;
    Way way;
    int clicked, gap;
  } cases[] = {{0, kPailFirst, 2, 0}, {0, kSlotFirst, 1, 0}, {1, kSlotFirst, 0, 2},
               {1, kKeys, 0, 2},      {2, kPailFirst, 0, 1}, {2, kKeys, 0, 1},
               {3, kSlotFirst, 2, 2}, {3, kKeys, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " way " + std::to_string(c.way));
    delete gComponent;
    scenes.clear();
    start(c.level);
    const int crate = 1;
    const char letter = missing(crate, c.gap);
    const int pail = pailWith(letter);
    ASSERT_GE(pail, 0);
    if (c.way == kPailFirst) {
      clickPail(pail);
      clickSlot(crate, c.clicked);
    } else if (c.way == kSlotFirst) {
      clickSlot(crate, c.clicked);
      clickPail(pail);
    } else {
      key(std::toupper(letter));
      runFor(50);
      key('1' + crate);
      runFor(50);
    }
    settle();
    EXPECT_EQ(count(scenes, "LabelerQBWalk"), 1);
    EXPECT_EQ(labeler->round().slots[crate][c.gap], letter);
    EXPECT_EQ(labeler->round().buckets[pail], ' ');
  }
}

TEST_F(LabelerTest, AnEmptyPailOrTheSelectedOneDoesNothing) {
  start(0);
  const char right = missing(0, 0);
  const int pail = pailWith(right);
  clickPail(pail);
  clickSlot(0, 0);
  settle();
  scenes.clear();
  clickPail(pail);  // empty now
  runFor(2000);
  EXPECT_EQ(labeler->selectedPail(), -1);
  EXPECT_TRUE(scenes.empty());
  const int other = pailWith(missing(1, 0));
  clickPail(other);
  runFor(3000);
  clickPail(other);  // already chosen: Quillby does not say it again
  runFor(3000);
  EXPECT_EQ(count(scenes, "LabelerQBSayLetter"), 1);
  EXPECT_EQ(labeler->selectedPail(), other);
}

// Three completed crates: congratulations and a reward, the major one every third round won; the
// fifteenth round of a level raises it.
TEST_F(LabelerTest, ThreeCratesCongratulateRewardAndTheFifteenthRoundRaisesTheLevel) {
  const struct {
    int score;
    const char* reward;
    int levelAfter;
  } cases[] = {
      {0, "LabelerMinorReward", 0}, {2, "LabelerMajorReward", 0}, {14, "LabelerMajorReward", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    delete gComponent;
    scenes.clear();
    start(0, c.score);
    completeRound();
    settle();
    EXPECT_EQ(count(scenes, "LabelerCongrats"), 1);
    EXPECT_EQ(count(scenes, c.reward), 1);
    EXPECT_EQ(count(scenes, "LabelerCratesOut"), 1);
    EXPECT_EQ(block().scores[0], c.score + 1);
    EXPECT_EQ(labeler->level(), c.levelAfter);
    EXPECT_EQ(gScoreKeeping->getLevel(), c.levelAfter);
    EXPECT_EQ(labeler->round().bucketCount, 5);
    for (int crate = 0; crate < 3; ++crate) EXPECT_EQ(labeler->round().inPlace[crate], 2);
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(LabelerTest, TheRoundThatCompletesEveryActivityLeadsToTheClosingFilm) {
  for (int a = 0; a < kActivities; ++a) {
    ActivityBlock& other = gScoreKeeping->player().activities[a];
    for (int level = 0; level < LevelsOf(a); ++level) other.scores[level] = kFullScore;
    other.complete = a != kLabeler;
  }
  start(3, 14);
  completeRound();
  for (int i = 0; i < 600 && arrival.empty(); ++i) runFor(100);
  EXPECT_EQ(arrival, "Closing");
  EXPECT_TRUE(gScoreKeeping->allActivitiesComplete());
}

TEST_F(LabelerTest, ACategoryChosenInThePopUpIsUsedForTheNextRound) {
  start(0, 0, 4);
  const int first = labeler->category();
  const int chosen = first == 7 ? 2 : 7;
  gScoreKeeping->setCategory(chosen);  // as the pop-up does
  runFor(100);
  settle();
  EXPECT_EQ(labeler->category(), chosen);
  for (int c = 0; c < 3; ++c) {
    const LabelerWord* w = labeler->round().words[c];
    ASSERT_NE(w, nullptr);
    bool inCategory = false;
    for (int i = 0; i < LabelerCategorySize(chosen); ++i)
      inCategory = inCategory || LabelerCategoryWord(chosen, i) == w;
    EXPECT_TRUE(inCategory) << w->word;
  }
  // Without a choice the next round takes another category.
  completeRound();
  settle();
  EXPECT_NE(labeler->category(), chosen);
}

// Each of the eleven pails answers a click anywhere on its drawn body (x 3 to 47 of its 50),
// even where the pails stand shoulder to shoulder.
TEST_F(LabelerTest, EveryOneOfTheElevenPailsTakesAClickOnItsEdges) {
  start(3);
  ASSERT_EQ(labeler->round().bucketCount, 11);
  for (int edge : {4, 46}) {
    for (int pail = 0; pail < 11; ++pail) {
      const int at = edge == 4 ? pail : 10 - pail;  // never the one chosen just before
      click(Labeler_BucketX(at, 11) + edge, 366);
      runFor(3000);
      EXPECT_EQ(labeler->selectedPail(), at) << "edge " << edge;
    }
  }
}

// Every pail of both layouts walks to every crate with the walk its library holds.
TEST_F(LabelerTest, EveryPailHasItsWalkToEveryCrate) {
  for (int count : {5, 11})
    for (int pail = 0; pail < count; ++pail)
      for (int crate = 0; crate < 3; ++crate) {
        const std::string path = QB_BUILT_RSC "/" + Labeler_WalkLibrary(pail, count, crate);
        const int position = Labeler_WalkPosition(pail, count);
        for (int id :
             {labeler::kToPailFirst + position, labeler::kToCrateFirst + 3 * position + crate})
          EXPECT_TRUE(OMIStreamDLL16::getInfo(static_cast<short>(id), "ASEQ", path.c_str()).found)
              << path << " " << id;
      }
}

TEST_F(LabelerTest, AMissingWalkLibraryIsSaidOnceAndTheLetterStillLands) {
  useLibrariesBut([](const std::string& name) {
    return name.rfind("lwalk", 0) == 0 && name != "lwalkpre.rsc";
  });
  start(0);
  const auto saidOf = [](const std::string& library) {
    int n = 0;
    for (const auto& box : plat::headless::MessageBoxes())
      n += box.text.find(library) != std::string::npos;
    return n;
  };
  // A wrong letter carried twice the same way: its library is said once, the letter goes back.
  const int wrong = pailWith(missing(2, 0), false);
  const char wrongLetter = labeler->round().buckets[wrong];
  for (int i = 0; i < 2; ++i) {
    clickPail(wrong);
    clickSlot(2, 0);
    settle();
    EXPECT_EQ(labeler->round().slots[2][0], '_');
    EXPECT_EQ(labeler->round().buckets[wrong], wrongLetter);
  }
  EXPECT_EQ(saidOf(Labeler_WalkLibrary(wrong, 5, 2)), 1);
  // A right one lands without its walk.
  const char letter = missing(0, 0);
  const int pail = pailWith(letter);
  clickPail(pail);
  clickSlot(0, 0);
  settle();
  EXPECT_EQ(labeler->round().slots[0][0], letter);
  EXPECT_EQ(saidOf(Labeler_WalkLibrary(pail, 5, 0)), 1);
  EXPECT_EQ(plat::headless::MessageBoxes().size(), 2u);
}

// Quillby clicked: a hint; clicked again: "listen again" and the three words once more.
TEST_F(LabelerTest, TheHintAlternatesWithTheWordsSaidAgain) {
  start(2);
  scenes.clear();
  click(584, 260);
  runFor(50);
  settle();
  EXPECT_EQ(scenes, std::vector<std::string>{"LabelerHint"});
  EXPECT_EQ(labeler->hintFlag(), 1);
  scenes.clear();
  key('H');
  runFor(50);
  settle();
  EXPECT_EQ(scenes, (std::vector<std::string>{"LabelerHint", "LabelerQBSayWord", "LabelerQBSayWord",
                                              "LabelerQBSayWord"}));
  EXPECT_EQ(labeler->hintFlag(), 0);
  scenes.clear();
  key(' ');
  runFor(50);
  settle();
  EXPECT_EQ(count(scenes, "LabelerQBSayWord"), 3) << "Space says the words again";
}

// Without the word pictures each missing one is said once, however often it is asked for, and the
// rounds go on: the words are still said, the letters land, the crates complete.
TEST_F(LabelerTest, MissingPicturesAreSaidOnceAndTheRoundsGoOn) {
  useLibrariesBut([](const std::string& name) { return name == "l_obj.rsc"; });
  start(0);
  EXPECT_FALSE(plat::headless::MessageBoxes().empty());
  completeRound();
  completeRound();
  EXPECT_GE(block().scores[0], 2);
  std::vector<std::string> said;
  for (const auto& box : plat::headless::MessageBoxes()) {
    EXPECT_NE(box.text.find("l_obj.rsc"), std::string::npos) << box.text;
    EXPECT_EQ(std::count(said.begin(), said.end(), box.text), 0) << "said again: " << box.text;
    said.push_back(box.text);
  }
}

TEST_F(LabelerTest, EscapeAsksWhetherToStop) {
  int asked = 0;
  static int* counter = nullptr;
  counter = &asked;
  gMakeExitDialog = [] { return ++*counter, static_cast<PComponent*>(nullptr); };
  gAllowAppClose();
  start(0);
  key(0x1B);
  runFor(200);
  EXPECT_EQ(asked, 1);
  gMakeExitDialog = nullptr;
}

// The exit question asked while Quillby says a letter, answered no: the shop takes the clicks
// again.
TEST_F(LabelerTest, AfterTheExitQuestionsNoTheShopTakesClicksAgain) {
  InstallExitDialog();
  gAllowAppClose();
  start(0);
  const char letter = missing(0, 0);
  clickPail(pailWith(letter));
  ASSERT_EQ(ScreenClassName(gSubComponent), "LabelerQBSayLetter");
  key(0x1B);
  runFor(1500);
  ASSERT_NE(gExitReturnComponent, nullptr) << "the question is up";
  key('N');
  runFor(3000);
  EXPECT_EQ(gExitReturnComponent, nullptr);
  clickSlot(0, 0);
  settle();
  EXPECT_EQ(labeler->round().slots[0][0], letter);
  gMakeExitDialog = nullptr;
}

TEST(LabelerRewards, NoKindFollowsItself) {
  for (int previous = -1; previous < 6; ++previous)
    for (int i = 0; i < 200; ++i) {
      const int r = LabelerDrawOtherThan(6, previous);
      ASSERT_NE(r, previous);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, 6);
    }
}

TEST(LabelerRewards, TheListsAreAdjustedBeforeUse) {
  // The first list: background pieces at depth 59, the rest at 60, the counter piece moved.
  SequencerEvents first[] = {{kSeqLoadAO, 3922, 10, 20, 0, 5},
                             {kSeqLoadAO, 3917, 100, 200, 0, 5},
                             {kSeqLoadAO, 3918, 100, 200, 0, 5},
                             {kSeqLoadFrameSound, 3917, 0, 1005, 0, 3},
                             {kSeqEnd}};
  LabelerAdjustRewardList(0, first);
  EXPECT_EQ(first[0].a5, 59);
  EXPECT_EQ(first[0].a2, 10);
  EXPECT_EQ(first[1].a5, 60);
  EXPECT_EQ(first[1].a2, 99);
  EXPECT_EQ(first[1].a3, 197);
  EXPECT_EQ(first[2].a2, 100) << "3918 is moved only in the third list";
  EXPECT_EQ(first[3].code, kSeqLoadFrameSound);
  // The third list: its own pieces.
  SequencerEvents third[] = {
      {kSeqLoadAO, 3920, 0, 0, 0, 5}, {kSeqLoadAO, 3916, 50, 50, 0, 5}, {kSeqEnd}};
  LabelerAdjustRewardList(2, third);
  EXPECT_EQ(third[0].a5, 59);
  EXPECT_EQ(third[1].a5, 60);
  EXPECT_EQ(third[1].a2, 49);
  EXPECT_EQ(third[1].a3, 47);
  // The middle list: depth 60 everywhere, the reward's sounds streamed at the same frame.
  SequencerEvents middle[] = {{kSeqLoadAO, 3881, 320, 0, 0, 5},
                              {kSeqLoadFrameSound, 3881, 0, 1006, 0, 7},
                              {kSeqLoadFrameSound, 3881, 0, 3026, 0, 2},
                              {kSeqEnd}};
  LabelerAdjustRewardList(1, middle);
  EXPECT_EQ(middle[0].a5, 60);
  EXPECT_EQ(middle[0].a2, 320);
  EXPECT_EQ(middle[1].code, kSeqSetFrameSound);
  EXPECT_EQ(middle[1].a3, 1006);
  EXPECT_EQ(middle[1].a4, 7);
  EXPECT_EQ(middle[1].a5, 1);
  EXPECT_EQ(middle[2].code, kSeqLoadFrameSound) << "other sounds are loaded whole";
}

}  // namespace
