#include "activities/sorter/sorter.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "activities/sorter/sorter_ids.h"
#include "activities/sorter/sorter_scenes.h"
#include "activities/sorter/sorter_words.h"
#include "engine/magic_8_ball.h"
#include "engine/sequencer.h"
#include "engine/shortcuts.h"
#include "support/screen_test.h"
#include "trinket/my_animation.h"

namespace {

void click(int x, int y) {
  plat::headless::MouseDown(x, y);
  plat::headless::MouseUp(x, y);
}
// The middles of the shelf and of the bin, as a child clicks them.
constexpr int kShelf[2] = {381, 158}, kTrash[2] = {578, 397};

int Count(const std::vector<std::string>& names, const std::string& name) {
  int n = 0;
  for (const auto& s : names) n += s == name;
  return n;
}

// The Sorter on the built content, over a player file in a scratch folder.
class SorterTest : public ScreenTest {
 protected:
  SorterTest() : ScreenTest("qb-sorter") {}
  void SetUp() override {
    ScreenTest::SetUp();
    CreateGameBalls();
    ShortCutInit();
    for (int& shown : gSorterLevelEggshell) shown = 1;  // no demonstration unless a test asks
  }
  void TearDown() override {
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
    ShortCutDispose();
    DeleteGameBalls();
    ScreenTest::TearDown();
  }

  ActivityBlock& sorterBlock() { return gScoreKeeping->player().activities[kSorter]; }
  Sorter* start() {
    auto* sorter = new Sorter;
    gComponent = sorter;
    return sorter;
  }
  // Plays on its own: Go when it is offered, and each box decided by `decide` (true: the
  // shelf) once it rests and nothing is in the way.
  void playBy(std::function<bool(bool winner)> decide) {
    beforeTurn = [decide] {
      if (!gSorter || gSubComponent || gSorter->busy() || gSorter->state() != Sorter::kWaiting)
        return;
      if (gSorter->goOn()) {
        click(64, 206);
      } else if (gSorter->boxPresent()) {
        const bool shelf = decide(sorter_WinnerLoser == kSorterWinner);
        if (shelf)
          click(kShelf[0], kShelf[1]);
        else
          click(kTrash[0], kTrash[1]);
      }
    };
  }
};

TEST_F(SorterTest, FiveRightDecisionsWinAndRaiseTheScoreWhileTrashedLosersDoNotCount) {
  start();
  int trashedLosers = 0;
  playBy([&](bool winner) {
    if (!winner) ++trashedLosers;
    return winner;
  });
  runFor(120000);
  // Counted where no game is between its last box and the shelf emptied after it.
  for (int i = 0; i < 300 && (gSubComponent || gSorter->state() != Sorter::kWaiting); ++i)
    runFor(100);
  const int games = Count(scenes, "SorterLilReward") + Count(scenes, "SorterJump");
  ASSERT_GE(games, 1);
  EXPECT_EQ(sorterBlock().scores[0], games) << "each game won raises the score by one";
  // Each game: five boxes on the shelf and every loser in the trash; nothing lost.
  EXPECT_EQ(Count(scenes, "SorterLose"), 0);
  EXPECT_EQ(Count(scenes, "SorterShelfFill"), 5 * games + sorter_ShelfCount);
  EXPECT_GT(trashedLosers, 0) << "about four boxes in ten carry a loser";
}

TEST_F(SorterTest, AWrongDecisionLosesTheGameAndLeavesTheScore) {
  // A loser shelved and a winner trashed are both wrong: every box goes the wrong way here.
  start();
  playBy([](bool winner) { return !winner; });
  runFor(60000);
  EXPECT_GE(Count(scenes, "SorterLose"), 1);
  EXPECT_EQ(sorterBlock().scores[0], 0);
  EXPECT_EQ(Count(scenes, "SorterLilReward") + Count(scenes, "SorterJump"), 0);
}

TEST_F(SorterTest, AtSpeedTwoAnUntouchedBoxGoesToTheTrashAfterThreeSeconds) {
  gScoreKeeping->player().sorterSpeed = 2;
  Sorter* sorter = start();
  std::uint32_t boxArrived = 0;
  beforeTurn = [&] {
    if (gSorter && gSorter->goOn() && !gSubComponent && !gSorter->busy()) click(64, 206);
    if (gSorter && gSorter->boxPresent() && !boxArrived) boxArrived = plat::headless::Now();
  };
  runFor(40000);
  ASSERT_NE(boxArrived, 0u);
  ASSERT_GE(Count(scenes, "SorterTrash"), 1);
  std::uint32_t trashed = 0;
  for (std::size_t i = 0; i < scenes.size() && !trashed; ++i)
    if (scenes[i] == "SorterTrash") trashed = sceneTimes[i];
  // The word is said first (about a second); the three seconds count from the box's arrival.
  EXPECT_GE(trashed - boxArrived, 3000u);
  EXPECT_LE(trashed - boxArrived, 3200u);
  EXPECT_EQ(sorter->speed(), 2);
}

TEST_F(SorterTest, AClickOnTheTrashDuringTheCrankActsWhenTheCrankEnds) {
  start();
  bool clicked = false;
  beforeTurn = [&] {
    if (gSorter && gSorter->goOn() && !gSubComponent && !gSorter->busy()) click(64, 206);
    if (!clicked && !scenes.empty() && scenes.back() == "SorterCrank" && gSubComponent) {
      clicked = true;
      inputAfter(300, [] { click(kTrash[0], kTrash[1]); });
    }
  };
  runFor(30000);
  ASSERT_TRUE(clicked);
  std::size_t crank = 0;
  while (crank < scenes.size() && scenes[crank] != "SorterCrank") ++crank;
  ASSERT_LT(crank + 1, scenes.size());
  EXPECT_EQ(scenes[crank + 1], "SorterTrash")
      << "the click waited for the crank, the word was not said";
}

TEST_F(SorterTest, EveryThirdWinPlaysTheJumpAndOthersALittleReward) {
  const struct {
    int scoreBefore;
    const char* scene;
  } cases[] = {{0, "SorterLilReward"}, {1, "SorterLilReward"}, {2, "SorterJump"},
               {3, "SorterLilReward"}, {5, "SorterJump"},      {11, "SorterJump"},
               {14, "SorterJump"},     {15, "SorterJump"}};  // 15 stays 15: every later win jumps
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scoreBefore);
    sorterBlock().scores[0] = c.scoreBefore;
    Sorter* sorter = start();
    runFor(8000);  // the entrance is over
    scenes.clear();
    sorter_GameOver = kSorterWon;
    sorter->gameOverCheck();
    runFor(100);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), c.scene);
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
  }
}

TEST_F(SorterTest, MitSitsAgainAfterAnIdleAnimationAndARewardShowsNoSecondMit) {
  Sorter* sorter = start();
  runFor(8000);  // the entrance is over
  // The Mits on the screen: sitting, or waving or jumping while the machine waits.
  const auto mits = [sorter] {
    std::vector<int> shown;
    for (int id : {sorter::kMitSitting, sorter::kMitWaves, sorter::kMitJumps}) {
      const myOMAnimation* ao = sorter->sequencer->getAO(id);
      if (ao && ao->trGetVisible()) shown.push_back(id);
    }
    return shown;
  };
  const std::vector<int> sitting = {sorter::kMitSitting};
  const auto idleMit = [&] {
    for (int i = 0; i < 500 && mits() == sitting; ++i) {
      sorter->shortcut("idle", 0);
      runFor(20);
    }
    ASSERT_NE(mits(), sitting) << "no idle animation of Mit's came";
  };
  idleMit();
  runFor(5000);
  EXPECT_EQ(mits(), sitting) << "after his idle animation";

  // A reward with its own Mit (the parade) comes while he waves or jumps.
  idleMit();
  gBigReward = 2;
  sorter->shortcut("bigreward", 0);
  runFor(1000);
  ASSERT_NE(gSubComponent, nullptr);
  EXPECT_EQ(ScreenClassName(gSubComponent), "SorterBigReward");
  EXPECT_EQ(mits(), std::vector<int>{}) << "during the parade";
  runFor(8000);
  EXPECT_EQ(gSubComponent, nullptr);
  EXPECT_EQ(mits(), sitting) << "after the parade";
}

TEST_F(SorterTest, TheLevelRisesAfterFifteenWins) {
  sorterBlock().scores[0] = 14;
  Sorter* sorter = start();
  runFor(8000);
  sorter_GameOver = kSorterWon;
  sorter->gameOverCheck();
  runFor(60000);  // the reward, the shelf emptied, the level check
  EXPECT_EQ(sorterBlock().scores[0], 15);
  EXPECT_EQ(gScoreKeeping->getLevel(), 1);
  EXPECT_EQ(sorter->level(), 2);
  EXPECT_EQ(sorter_level, 2);
}

TEST_F(SorterTest, QuillbyIdlesWhileTheSorterWaits) {
  Sorter* sorter = start();
  ASSERT_TRUE(runUntil([&] { return !gSubComponent && sorter->state() == Sorter::kWaiting; }));
  EXPECT_GE(framesSeen(sorter->sequencer, sorter::kGuide), 8u);
}

TEST_F(SorterTest, ClicksDuringALevelChangeLeaveNoBoxesOnTheShelfOfTheNewGame) {
  Sorter* sorter = start();
  playBy([](bool winner) { return winner; });
  for (int i = 0; i < 600 && sorter->shelfBoxes() < 2; ++i) runFor(100);
  ASSERT_EQ(sorter->shelfBoxes(), 2);
  // The pop-up changes the level; a click on the bin comes between every two turns of the loop
  // (as test mode's do), so one falls between each of the level's states.
  sorter->setLevel(2);
  beforeTurn = [] { gSorter->control(sorter::kTrashButton); };
  runFor(30000);
  EXPECT_EQ(sorter->level(), 2);
  EXPECT_EQ(sorter->shelfBoxes(), sorter_ShelfCount)
      << "the shelf shows the boxes the new game counts";
}

TEST_F(SorterTest, EachLevelsFirstGameShowsItsDemonstrationOnceAndLevelOneThenHelps) {
  for (int& shown : gSorterLevelEggshell) shown = 0;
  start();
  runFor(40000);
  EXPECT_EQ(Count(scenes, "SorterDemo"), 1);
  EXPECT_EQ(Count(scenes, "SorterHelp"), 1);
  delete gComponent;
  gComponent = nullptr;
  scenes.clear();
  start();
  runFor(20000);
  EXPECT_EQ(Count(scenes, "SorterDemo"), 0) << "shown once since the program started";
}

TEST_F(SorterTest, OutOfRangeRequestsWarnAndChangeNothing) {
  Sorter* sorter = start();
  runFor(8000);
  plat::headless::ClearMessageBoxes();
  const int level = sorter->level(), mode = sorter->mode(), speed = sorter->speed();
  sorter->setLevel(5);
  sorter->setMode(2);
  sorter->setSpeed(-1);
  std::vector<std::string> texts;
  for (const auto& box : plat::headless::MessageBoxes()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Sorter::setLevel -- level out of range",
                                             "Sorter::setMode -- mode value out of range",
                                             "Sorter::setSpeed -- speed out of range"}));
  EXPECT_EQ(sorter->level(), level);
  EXPECT_EQ(sorter->mode(), mode);
  EXPECT_EQ(sorter->speed(), speed);
}

TEST_F(SorterTest, InModeOneALetterKeyPicksOnlyALetterOnOffer) {
  gScoreKeeping->player().sorterMode = 1;
  Sorter* sorter = start();
  runFor(8000);
  ASSERT_TRUE(sorter->lettersOn());
  inputAfter(10, [] { plat::headless::KeyPress('A'); });  // a is no first letter
  runFor(200);
  EXPECT_TRUE(sorter->lettersOn());
  inputAfter(10, [] { plat::headless::KeyPress('T'); });
  runFor(200);
  EXPECT_FALSE(sorter->lettersOn());
  EXPECT_EQ(sorter_Pattern[0], 't');
  runFor(15000);
  EXPECT_TRUE(sorter->boxPresent());
  // Back to the machine's choosing: the child's letter is forgotten and Go is offered.
  sorter->setMode(0);
  EXPECT_EQ(sorter_LetterChoice, 0);
  EXPECT_TRUE(sorter->goOn());
  EXPECT_FALSE(sorter->lettersOn());
}

TEST_F(SorterTest, LeavingRemovesTheSortersShortcutsAndKeepsTheGamesOwn) {
  start();
  runFor(1000);
  // As the game leaves a screen: the scene over it first (it plays on the Sorter's sequencer).
  delete gSubComponent;
  gSubComponent = nullptr;
  delete gComponent;
  gComponent = nullptr;
  // With the Sorter's nineteen gone there is room for as many again, and each works.
  static int fired = 0;
  fired = 0;
  const OMLinkToFct count([](const void*) { ++fired; });
  const char* names[] = {"qa", "qb", "qc", "qd", "qe", "qf", "qg", "qh", "qi", "qj",
                         "qk", "ql", "qm", "qn", "qo", "qp", "qq", "qr", "qs"};
  for (const char* name : names) ShortCutInstall(&count, name, "", 0);
  std::uint32_t at = 10;
  for (const char* name : names)
    for (const char* c = name; *c; ++c, at += 10) {
      const int key = *c - 'a' + 'A';
      inputAfter(at, [key] { plat::headless::KeyPress(key); });
    }
  runFor(at + 100);
  EXPECT_EQ(fired, 19);
}

}  // namespace

namespace {

TEST_F(SorterTest, TestModeAtIntensityOnePlaysTenMinutesWithoutAMessageBox) {
  Sorter* sorter = start();
  runFor(6000);
  sorter->shortcut("test", 1);
  plat::headless::ClearMessageBoxes();
  runFor(600000);
  for (const auto& box : plat::headless::MessageBoxes()) ADD_FAILURE() << box.text;
  EXPECT_GT(Count(scenes, "SorterCrank"), 20);
  EXPECT_GT(Count(scenes, "SorterShelfEmpty"), 5);
}

}  // namespace

namespace {

std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  for (const auto& box : plat::headless::MessageBoxes()) texts.push_back(box.text);
  return texts;
}

TEST_F(SorterTest, BadRequestsOfItsOwnWarnWithTheirMessages) {
  gScoreKeeping->player().sorterMode = 1;
  Sorter* sorter = start();
  runFor(8000);
  ASSERT_TRUE(sorter->lettersOn());
  plat::headless::ClearMessageBoxes();
  sorter->pick('{');  // no letter
  sorter->setState(99, false);
  runFor(100);
  EXPECT_EQ(sorter->state(), Sorter::kWaiting);
  for (int i = 0; i < 6; ++i) sorter->shelveWordLabel(true);
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Picked a bad letter ({)!", "Unknown sorterState value = 99",
                                      "Shelves are already full!"}));
  EXPECT_EQ(sorter->shelfBoxes(), 5);
  // In test mode a bad letter is drawn on purpose now and then: no warning.
  plat::headless::ClearMessageBoxes();
  sorter->shortcut("test", 1);
  sorter->pick('`');
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(SorterTest, WithoutItsLibraryTheSorterSaysWhatIsMissingOnceAndPlaysOn) {
  const std::filesystem::path empty = scratch.folder / "rsc";
  std::filesystem::create_directories(empty);
  for (const char* keep : {"font.rsc", "guide.rsc"})
    std::filesystem::copy_file(std::filesystem::path(QB_BUILT_RSC) / keep, empty / keep);
  gResPath = empty.string() + "/";
  Sorter* sorter = start();
  runFor(5000);
  sorter->shortcut("test", 1);
  runFor(60000);
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_FALSE(texts.empty());
  std::vector<std::string> sorted = texts;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
      << "a message said twice: " << *std::adjacent_find(sorted.begin(), sorted.end());
  EXPECT_EQ(gComponent, sorter) << "the Sorter plays on";
}

}  // namespace

namespace {

TEST_F(SorterTest, ScenesEndedByAClickHalfWayLeaveTheSorterPlaying) {
  // Every spoken scene is cut short a moment in; the next list must not read the one cut off.
  start();
  playBy([](bool winner) { return winner; });
  auto decide = beforeTurn;
  std::size_t seen = 0;
  beforeTurn = [&] {
    decide();
    if (scenes.size() > seen && gSubComponent) {
      seen = scenes.size();
      const std::string& s = scenes.back();
      if (s == "SorterSayPattern" || s == "SorterSayWord" || s == "SorterLilReward" ||
          s == "SorterShelfEmpty")
        inputAfter(150, [] { click(600, 40); });  // on the wall: no control there
    }
  };
  runFor(90000);
  EXPECT_GE(Count(scenes, "SorterLilReward") + Count(scenes, "SorterJump"), 2);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

}  // namespace

namespace {

TEST_F(SorterTest, TheKeyboardPlaysAsTheMouseDoes) {
  const struct {
    int key;
    const char* scene;
  } cases[] = {{plat::VK_UP, "SorterShelfFill"},
               {plat::VK_DOWN, "SorterTrash"},
               {plat::VK_LEFT, "SorterSayPattern"},
               {plat::VK_RIGHT, "SorterSayWord"},
               {plat::VK_TAB, "SorterHelp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Sorter* sorter = start();
    runFor(8000);
    inputAfter(10, [] { plat::headless::KeyPress(plat::VK_SPACE); });  // Go
    runFor(12000);
    ASSERT_TRUE(sorter->boxPresent());
    ASSERT_EQ(gSubComponent, nullptr);
    scenes.clear();
    const int key = c.key;
    inputAfter(10, [key] { plat::headless::KeyPress(key); });
    runFor(300);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), c.scene);
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
  }
}

}  // namespace

namespace {

// The two faults that end the program: said, then the process ends with status -1.
void EchoMessageBoxes() {
  plat::Stop();
  plat::Options options;
  options.headless = true;
  plat::Start(options, nullptr);
}

TEST_F(SorterTest, ABadWordIndexOrBigRewardEndsTheProgramWithItsMessage) {
  start();
  runFor(6000);
  EXPECT_EXIT(
      {
        EchoMessageBoxes();
        sorter_SortWordIndex = 214;
        new SorterSayWord(gSorter);
      },
      ::testing::ExitedWithCode(255),
      "SorterSayWord::SorterSayWord -- Bad word index \\(214\\)\\.");
  EXPECT_EXIT(
      {
        EchoMessageBoxes();
        gBigReward = 8;
        new SorterBigReward(gSorter);
      },
      ::testing::ExitedWithCode(255), "gBigReward value out of range");
}

}  // namespace

namespace {

struct MenuStandIn : PComponent {
  void event(const void*) override {}
};

TEST_F(SorterTest, ASorterWhoseRunningFlagWasClearedWarnsAndLeavesForTheMainMenu) {
  RegisterScreen("MainMenu", [] { return static_cast<PComponent*>(new MenuStandIn); });
  Sorter* sorter = start();
  runFor(6000);
  plat::headless::ClearMessageBoxes();
  sorter->running = 0;
  runFor(100);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Sorter::Idle -- null state"});
  EXPECT_NE(dynamic_cast<MenuStandIn*>(gComponent), nullptr);
  EXPECT_EQ(gSorter, nullptr);
}

}  // namespace
