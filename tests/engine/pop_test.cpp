#include "engine/pop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "engine/exit_dialog.h"
#include "engine/game_window.h"
#include "engine/input_hooks.h"
#include "engine/pop_buttons.h"
#include "engine/pop_scenes.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/text.h"
#include "engine/transitions.h"
#include "platform/constants.h"
#include "platform/headless.h"
#include "res/res_path.h"
#include "support/headless.h"
#include "support/scheduled_actions.h"
#include "support/scratch_player_file.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> arrivals;

// Where the screens lead: this test notes the arrival and stays there.
struct Arrived : PComponent {
  void event(const void*) override {}
};

// Input and checks given at moments of program time, from inside the loop.
std::vector<Scheduled> schedule;

void idleTurn() {
  RunDueActions(schedule);
  gIdleDispatch();
}

// The pop-up and the exit dialog with the game's own content, over a passage, with the player file
// in a scratch folder.
class PopTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    arrivals.clear();
    schedule.clear();
    savedPath = gResPath;
    gResPath = std::string(QB_BUILT_RSC) + "/";
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor(0, 0, 0, OMColor::kRGB));
    Text::loadFonts();
    const OMLinkToFct dispatcher([](const void*) { idleTurn(); });
    app->idleSetLink(&dispatcher);
    RegisterTransitionScreens();
    for (const char* name : {"Sorter", "MainMenu"})
      RegisterScreen(name, [] {
        arrivals.push_back("arrived");
        return static_cast<PComponent*>(new Arrived);
      });
    gScoreKeeping = new ScoreKeeping;
    std::strcpy(gScoreKeeping->record(0).name, "Ada");
    gScoreKeeping->resetPlayerData(1, 0);
    gScoreKeeping->firstPopNotDone();  // introduced already
    InstallOptionsPopUp();
    InstallExitDialog();
    gAllowAppClose();  // as once a child has signed in
    gComponent = MakeScreen("S_Trans");
  }
  void TearDown() override {
    DeleteOverlays();
    delete gComponent;
    gComponent = nullptr;
    gMakeExitDialog = nullptr;
    gMakeOptionsPopUp = nullptr;
    delete gScoreKeeping;
    gScoreKeeping = nullptr;
    Text::deleteFonts();
    delete app;
    gResPath = savedPath;
    HeadlessTest::TearDown();
  }

  // Runs the game for ms of program time, with the scheduled input.
  void runFor(std::uint32_t ms) {
    app->setRunLimit(static_cast<long>(plat::headless::Now() + ms));
    app->run();
  }
  void at(std::uint32_t ms, std::function<void()> action) {
    schedule.push_back({plat::headless::Now() + ms, std::move(action)});
  }
  void openPopUp() {
    gSubComponent = gMakeOptionsPopUp();
    runFor(500);
    ASSERT_EQ(Pop::current(), gSubComponent);
    ASSERT_EQ(Pop::current()->state(), Pop::kWaiting);
  }
  // A click at the middle of a record's card, then time for its press and its word.
  void press(int record, int width = 120, int height = 120) {
    const PopButtonRecord& r = kPopButtons[record];
    click(r.x + width / 2, r.y + height / 2);
  }
  void click(int x, int y) {
    // Given from inside the loop: a new run of it drops whatever input waits.
    at(10, [x, y] {
      plat::headless::MouseDown(x, y);
      plat::headless::MouseUp(x, y);
    });
    runFor(2000);
  }
  void key(int virtualKey) {
    at(10, [virtualKey] { plat::headless::KeyPress(virtualKey); });
    runFor(1000);
  }
  bool showing(int record) const {
    const myOMAnimation* ao = Pop::current()->sequencer->getAO(kPopButtons[record].animation);
    return ao && ao->trGetVisible();
  }

  OMApp* app = nullptr;
  ScratchPlayerFile scratch{"qb-popup"};
  const fs::path& folder = scratch.folder;
  std::string savedPath;
};

TEST_F(PopTest, AClickOutsideThePanelClosesItAndTheScreenGoesOn) {
  openPopUp();
  click(20, 470);  // below the panel and left of it
  EXPECT_EQ(Pop::current(), nullptr);
  EXPECT_EQ(gSubComponent, nullptr);
  EXPECT_EQ(ScreenClassName(gComponent), "S_Trans");
  // The passage has its clicks back: one skips it.
  click(320, 240);
  EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(PopTest, TheCloseCardClosesItButClicksOnThePanelDoNot) {
  openPopUp();
  click(300, 440);  // the panel between the cards
  ASSERT_NE(Pop::current(), nullptr);
  EXPECT_EQ(Pop::current()->state(), Pop::kWaiting);
  press(kPopCloseTab);
  EXPECT_EQ(Pop::current(), nullptr);
}

TEST_F(PopTest, QuillbyBlinksEveryTenSecondsAndThePopUpWaitsAgain) {
  openPopUp();
  const myOMAnimation* quillby =
      Pop::current()->sequencer->getAO(kPopButtons[kPopQuillby].animation);
  ASSERT_NE(quillby, nullptr);
  // Quillby's pictures, seen every tenth of a second.
  std::vector<int> seen;
  for (std::uint32_t t = 100; t < 25000; t += 100)
    at(t, [&seen, quillby] { seen.push_back(quillby->getFrame()); });
  runFor(25000);
  int changes = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
  EXPECT_GE(changes, 2) << "he blinked";
  EXPECT_LE(changes, 12) << "now and then, not all the time";
  EXPECT_EQ(gSubComponent, Pop::current());
  EXPECT_EQ(Pop::current()->state(), Pop::kWaiting);
}

TEST_F(PopTest, ABlinkCutShortByAKeyLeavesThePopUpsSequencerWithNoListOfIts) {
  openPopUp();
  // The first blink comes ten seconds after the pop-up opens; a key ends it as it starts.
  bool cut = false;
  for (std::uint32_t t = 9000; t < 12000; t += 20) {
    at(t, [&cut] {
      if (cut || !dynamic_cast<PopBlink*>(gSubComponent)) return;
      cut = true;
      plat::headless::KeyPress('a');
    });
  }
  runFor(12000);
  ASSERT_TRUE(cut);
  // The blink's list went with it: its sequencer reads nothing more of it.
  EXPECT_EQ(Pop::current()->sequencer->state(), Sequencer::kDone);
  runFor(3000);
  EXPECT_EQ(gSubComponent, Pop::current());
}

TEST_F(PopTest, SoundOffSilencesTheGameUntilSwitchedBackOn) {
  openPopUp();
  // The card shows the sound as it is: on while sounds play, off while it is quiet.
  EXPECT_TRUE(showing(kPopSoundOnCard));
  press(kPopSoundOnCard);
  EXPECT_TRUE(gScoreKeeping->quiet());
  EXPECT_TRUE(showing(kPopSoundOffCard));
  EXPECT_FALSE(showing(kPopSoundOnCard));
  // The categories' names are not heard while it is quiet.
  press(kPopSettingsButton);
  plat::headless::ClearAudioRecords();
  press(kPopFirstCategory);
  EXPECT_EQ(gScoreKeeping->player().category, 1);
  EXPECT_TRUE(plat::headless::AudioPlayed().empty());
  press(kPopBackButton, 120, 100);
  press(kPopSoundOffCard);
  EXPECT_FALSE(gScoreKeeping->quiet());
  press(kPopSettingsButton);
  plat::headless::ClearAudioRecords();
  press(kPopFirstCategory + 1);
  EXPECT_EQ(gScoreKeeping->player().category, 2);
  EXPECT_FALSE(plat::headless::AudioPlayed().empty());
}

TEST_F(PopTest, TheLevelPageChoosesTheLevelOfEachActivity) {
  openPopUp();
  press(kPopLevelsButton);
  EXPECT_TRUE(showing(kPopFirstActivity + 0));
  EXPECT_TRUE(showing(kPopFirstChosenLevel + 0));
  EXPECT_TRUE(showing(kPopFirstLevel + 5)) << "MatchUp has six levels";
  press(kPopFirstLevel + 4, 100, 70);
  EXPECT_EQ(gScoreKeeping->player().activities[kMatchUp].level, 4);
  EXPECT_TRUE(showing(kPopFirstChosenLevel + 4));
  EXPECT_FALSE(showing(kPopFirstChosenLevel + 0));
  press(kPopNextButton, 120, 100);
  EXPECT_TRUE(showing(kPopFirstActivity + 1));
  EXPECT_FALSE(showing(kPopFirstLevel + 5)) << "the Sorter has four";
  press(kPopFirstLevel + 2, 100, 70);
  EXPECT_EQ(gScoreKeeping->player().activities[kSorter].level, 2);
  PlayerFile saved;
  {
    ScoreKeeping reread;
    saved.records = {reread.player()};
  }
  EXPECT_EQ(saved.records[0].activities[kMatchUp].level, 4) << "saved at once";
  EXPECT_EQ(saved.records[0].activities[kSorter].level, 2);
  press(kPopBackButton, 120, 100);
  EXPECT_TRUE(showing(kPopLevelsButton));
}

TEST_F(PopTest, MainMenuAndSignInLeaveThePassage) {
  const struct {
    int record;
    const char* next;
  } cases[] = {{kPopMainMenuButton, "MM_Trans"}, {kPopSignInButton, "Arrived"}};  // no SignIn
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    if (ScreenClassName(gComponent) != "S_Trans") {
      delete gComponent;
      gComponent = MakeScreen("S_Trans");
    }
    openPopUp();
    press(c.record);
    EXPECT_EQ(Pop::current(), nullptr);
    EXPECT_NE(ScreenClassName(gComponent).find(c.next), std::string::npos)
        << ScreenClassName(gComponent);
  }
}

TEST_F(PopTest, TheExitDialogAsksOverThePopUpNoReturnsYesEnds) {
  openPopUp();
  EXPECT_TRUE(showing(kPopQuillby));
  press(kPopExitButton);
  ASSERT_NE(dynamic_cast<QBExit*>(gSubComponent), nullptr);
  EXPECT_EQ(gExitReturnComponent, Pop::current());
  EXPECT_FALSE(showing(kPopQuillby)) << "the question's own Quillby asks, alone";
  click(100, 100);  // outside its two buttons, on the pop-up's panel: no answer
  ASSERT_NE(dynamic_cast<QBExit*>(gSubComponent), nullptr);
  key('N');
  EXPECT_EQ(gSubComponent, Pop::current()) << "back at once";
  EXPECT_TRUE(showing(kPopQuillby)) << "and the pop-up's Quillby with it";
  EXPECT_EQ(gExitReturnComponent, nullptr);
  EXPECT_EQ(gExitDestination, QBExit::kNo);
  // Escape asks again; yes says good-bye and ends the game, the pop-up gone with it.
  key(plat::VK_ESCAPE);
  ASSERT_NE(dynamic_cast<QBExit*>(gSubComponent), nullptr);
  plat::headless::ClearAudioRecords();
  click(212 + 32, 211 + 48);
  EXPECT_EQ(gExitDestination, QBExit::kYes);
  EXPECT_FALSE(plat::headless::AudioPlayed().empty()) << "the good-bye";
  EXPECT_EQ(Pop::current(), nullptr);
  EXPECT_EQ(gSubComponent, nullptr);
}

TEST_F(PopTest, AClickBesideTheExitQuestionsAnswersIsNoAnswerAndTimeGoesOn) {
  runFor(200);
  at(10, [] { plat::headless::Close(); });
  runFor(100);
  auto* question = dynamic_cast<QBExit*>(gSubComponent);
  ASSERT_NE(question, nullptr);
  ASSERT_NE(question->sequencer->state(), Sequencer::kDone) << "the question is still asked";
  OMTrinketWindow::UserEventInfo beside;
  beside.kind = OMTrinketWindow::kEventMouseUp;
  beside.mouse = OMPoint(5, 5);
  question->event(&beside);
  // Kept as pending, it would make the loop turn at once for ever, with program time stopped.
  EXPECT_NE(question->nextDue(), 0);
  const std::uint32_t before = plat::headless::Now();
  runFor(3000);
  EXPECT_GE(plat::headless::Now(), before + 3000);
  ASSERT_EQ(gSubComponent, question) << "still asking";
  EXPECT_EQ(gExitDestination, 0);
  click(366 + 32, 211 + 48);
  EXPECT_EQ(gSubComponent, nullptr);
}

TEST_F(PopTest, AScreenWithoutAWindowOpensNoPopUp) {
  // A passage whose library lacks its screen text has no window to show the pop-up on.
  OMTrinketWindow* window = theWindow;
  theWindow = nullptr;
  PComponent* pop = gMakeOptionsPopUp();
  theWindow = window;
  EXPECT_EQ(pop, nullptr);
  delete pop;
}

TEST_F(PopTest, ClosingTheWindowAsksAndNoResumesThePassage) {
  runFor(200);
  at(10, [] { plat::headless::Close(); });
  runFor(1000);
  ASSERT_NE(dynamic_cast<QBExit*>(gSubComponent), nullptr);
  EXPECT_EQ(gExitReturnComponent, gComponent);
  at(10, [] { plat::headless::Close(); });  // asked already: nothing more
  runFor(200);
  click(366 + 32, 211 + 48);
  EXPECT_EQ(gSubComponent, nullptr);
  EXPECT_EQ(gExitReturnComponent, nullptr);
  click(320, 240);
  EXPECT_EQ(arrivals.size(), 1u) << "the passage has its clicks back";
}

// A scene that plays over the screen and leaves the window's events to it, as a blink does.
struct QuietScene : PComponent {
  void event(const void*) override { ++events; }
  int events = 0;
};

TEST_F(PopTest, NoGivesTheEventsBackToTheScreenWhenTheInterruptedSceneDidNotTakeThem) {
  runFor(200);
  auto* scene = new QuietScene;
  gSubComponent = scene;
  at(10, [] { plat::headless::Close(); });
  runFor(200);
  ASSERT_NE(dynamic_cast<QBExit*>(gSubComponent), nullptr);
  EXPECT_EQ(gExitReturnComponent, scene);
  click(366 + 32, 211 + 48);
  EXPECT_EQ(gSubComponent, scene) << "the scene plays on";
  // The scene ends; the screen must still have its clicks, and nobody the deleted scene's.
  gSubComponent = nullptr;
  delete scene;
  click(320, 240);
  EXPECT_EQ(arrivals.size(), 1u) << "the passage has its clicks back";
}

}  // namespace
