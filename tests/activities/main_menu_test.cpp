/*
 * Drives the main menu on built content with the clock and input simulated: runFor advances time,
 * plat::headless feeds clicks and keys, and the fixture records each scene started (scenes,
 * sceneTimes, sceneEnds) and the passage reached (arrival). SetUp registers every passage the menu
 * may lead to and replaces the makers of the options pop-up and the exit dialog with counters that
 * return EndsAtOnce components, so tests can count how often each was asked for. The tests cover
 * the first welcome and later greetings, interrupting the welcome, each door and its key, the idle
 * blink, Quillby's own door and his idling.
 */
#include "activities/framing/main_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "activities/framing/end_game.h"
#include "engine/sequencer.h"
#include "support/screen_test.h"
#include "trinket/my_animation.h"

namespace {

constexpr int kEscapeKey = 0x1B;

// Each of these is registered with leadsTo in SetUp; arrival holds whichever one the menu reached.
constexpr char kMatchUpWay[] = "MU_Trans", kSorterWay[] = "S_Trans", kLabelerWay[] = "L_Trans",
               kTrainWay[] = "WT_Trans", kClosing[] = "Closing";

// Kept at namespace scope because the maker lambdas capture nothing and so cannot reach the
// fixture; SetUp sets both back to zero.
int popUps = 0, exitDialogs = 0;

void click(int x, int y) {
  plat::headless::MouseDown(x, y);
  plat::headless::MouseUp(x, y);
}
// The centres of the menu's doors.
constexpr int kTent[2] = {356, 346}, kShed[2] = {120, 238}, kQuillby[2] = {461, 345},
              kHouse[2] = {552, 300}, kPostBox[2] = {538, 413};

// The menu on the built content, over a player file in a scratch folder.
class MainMenuTest : public ScreenTest {
 protected:
  MainMenuTest() : ScreenTest("qb-menu") {}
  void SetUp() override {
    ScreenTest::SetUp();
    popUps = exitDialogs = 0;
    // EndGame is cleared before and after each test because one test sets it to 1 and it would
    // otherwise carry over into the others.
    EndGame = 0;
    RegisterMainMenu();
    leadsTo<kMatchUpWay>();
    leadsTo<kSorterWay>();
    leadsTo<kLabelerWay>();
    leadsTo<kTrainWay>();
    leadsTo<kClosing>();
    gMakeOptionsPopUp = [] { return ++popUps, static_cast<PComponent*>(new EndsAtOnce); };
    gMakeExitDialog = [] { return ++exitDialogs, static_cast<PComponent*>(new EndsAtOnce); };
  }
  void TearDown() override {
    ScreenTest::TearDown();
    EndGame = 0;
  }

  // welcomeDone 0 leaves the welcome still to play; complete is set on every activity at once.
  void setPlayer(int welcomeDone, int complete) {
    gScoreKeeping->player().welcomeDone = welcomeDone;
    for (auto& a : gScoreKeeping->player().activities) a.complete = complete;
  }
  MainMenu* startMenu() {
    auto* menu = new MainMenu;
    gComponent = menu;
    return menu;
  }
  // The scenes seen, blinks left out.
  static std::vector<std::string> scenesBut(const char* left) {
    std::vector<std::string> out;
    for (const auto& s : scenes)
      if (s != left) out.push_back(s);
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(MainMenuTest, AFirstVisitIsWelcomedOnceThenEveryVisitOnlyGreeted) {
  setPlayer(0, 0);
  MainMenu* menu = startMenu();
  // Thirty seconds covers the entrance and all three welcome scenes; afterwards welcomeDone is 1,
  // so the second menu only greets.
  runFor(30000);
  EXPECT_EQ(scenesBut("MainMenuBlink"), (Names{"MainMenuEntrance", "MainMenuWelcome1",
                                               "MainMenuWelcome2", "MainMenuWelcome3"}));
  EXPECT_EQ(menu->state(), MainMenu::kWaiting);
  EXPECT_EQ(gScoreKeeping->player().welcomeDone, 1);
  delete gComponent;
  scenes.clear();
  lastScene = nullptr;
  startMenu();
  runFor(20000);
  EXPECT_EQ(scenesBut("MainMenuBlink"), Names{"MainMenuEntrance"});
  EXPECT_TRUE(arrival.empty());
}

TEST_F(MainMenuTest, AfterTheClosingFilmTheMenuGreetsWithItsClosingScene) {
  setPlayer(0, 1);
  // Every activity is complete and EndGame is 1, so the closing scene comes in place of the
  // welcome.
  EndGame = 1;
  startMenu();
  runFor(20000);
  EXPECT_EQ(scenesBut("MainMenuBlink"), (Names{"MainMenuEntrance", "MainMenuClosing"}));
  EXPECT_EQ(gScoreKeeping->player().welcomeDone, 0) << "the welcome is still to come";
}

TEST_F(MainMenuTest, ClicksAndKeysDuringTheWelcomeEndItsScenesButChooseNothing) {
  setPlayer(0, 0);
  MainMenu* menu = startMenu();
  // Each welcome scene is ended half a second in: twice by a door, once by a number key.
  onSceneStart = [](const std::string& scene) {
    const std::uint32_t soon = plat::headless::Now() + 500;
    if (scene == "MainMenuWelcome1") schedule.push_back({soon, [] { click(kTent[0], kTent[1]); }});
    if (scene == "MainMenuWelcome2")
      schedule.push_back({soon, [] { plat::headless::KeyPress('2'); }});
    if (scene == "MainMenuWelcome3") schedule.push_back({soon, [] { click(kShed[0], kShed[1]); }});
  };
  runFor(9000);
  ASSERT_EQ(scenesBut("MainMenuBlink"), (Names{"MainMenuEntrance", "MainMenuWelcome1",
                                               "MainMenuWelcome2", "MainMenuWelcome3"}));
  for (int i = 2; i <= 3; ++i) {
    // Index 0 is the entrance, so a welcome's length is the start of the next scene minus its own
    // start.
    const std::uint32_t lasted = sceneTimes[static_cast<std::size_t>(i)] - sceneTimes[i - 1];
    EXPECT_LT(lasted, 700u) << "welcome " << i - 1 << " was not ended";
  }
  EXPECT_EQ(menu->state(), MainMenu::kWaiting);
  // The '2' pressed during the welcome only ended a scene; nothing was chosen.
  EXPECT_EQ(menu->destination(), 0);
  EXPECT_TRUE(arrival.empty());
  // Now that the menu waits, the same key chooses.
  inputAfter(0, [] { plat::headless::KeyPress('2'); });
  runFor(10000);
  EXPECT_EQ(arrival, "S_Trans");
}

TEST_F(MainMenuTest, EachDoorAndItsNumberKeyLeadToTheirPassage) {
  const struct {
    int x, y, key;
    const char* way;
  } doors[] = {{356, 346, '1', "MU_Trans"},
               {120, 238, '2', "S_Trans"},
               {432, 136, '3', "L_Trans"},
               {180, 76, '4', "WT_Trans"}};
  setPlayer(1, 0);
  for (const auto& d : doors) {
    for (bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(d.way) + (byKey ? " by key" : " by click"));
      arrival.clear();
      scenes.clear();
      startMenu();
      // With welcomeDone 1 only the entrance plays, and 4.5 seconds lets it finish before the
      // input.
      runFor(4500);  // the greeting
      if (byKey)
        inputAfter(0, [&d] { plat::headless::KeyPress(d.key); });
      else
        inputAfter(0, [&d] { click(d.x, d.y); });
      runFor(10000);
      EXPECT_EQ(arrival, d.way);
      EXPECT_EQ(scenesBut("MainMenuBlink"),
                (Names{"MainMenuEntrance", "MainMenuSelection", "MainMenuExit"}));
      delete gComponent;
      // Cleared so the next case's startMenu begins with no menu left over.
      gComponent = nullptr;
    }
  }
}

TEST_F(MainMenuTest, TheMenuBlinksAfterFiveSecondsOfWaitingAndStaysClickable) {
  setPlayer(1, 0);
  startMenu();
  // The first blink: a click on the tent while it plays counts once it is over.
  onSceneStart = [](const std::string& scene) {
    // The scene just started is already last in scenes, so looking at all but the last entry makes
    // this true only on the first blink; the click comes 100 ms into it.
    if (scene == "MainMenuBlink" && !std::any_of(scenes.begin(), scenes.end() - 1,
                                                 [](auto& s) { return s == "MainMenuBlink"; }))
      schedule.push_back({plat::headless::Now() + 100, [] { click(kTent[0], kTent[1]); }});
  };
  runFor(20000);
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[0], "MainMenuEntrance");
  EXPECT_EQ(scenes[1], "MainMenuBlink");
  ASSERT_GE(sceneEnds.size(), 1u);
  // The first blink must start 5000 to 5100 ms after the entrance ends.
  EXPECT_GE(sceneTimes[1], sceneEnds[0] + 5000);
  EXPECT_LE(sceneTimes[1], sceneEnds[0] + 5100);
  EXPECT_EQ(scenes[2], "MainMenuSelection");
  EXPECT_EQ(arrival, "MU_Trans");
}

TEST_F(MainMenuTest, QuillbysOwnDoorOpensOnlyOnceEveryActivityIsComplete) {
  setPlayer(1, 0);
  MainMenu* menu = startMenu();
  // Object 467 is the star; it exists only when every activity is complete.
  EXPECT_EQ(menu->sequencer->getAO(467), nullptr) << "no star over his door yet";
  runFor(4500);
  inputAfter(0, [] { click(kHouse[0], kHouse[1]); });
  // With activities still open, the house click leaves the menu waiting and goes nowhere.
  runFor(3000);
  EXPECT_EQ(menu->state(), MainMenu::kWaiting);
  EXPECT_TRUE(arrival.empty());
  delete gComponent;
  setPlayer(1, 1);
  menu = startMenu();
  EXPECT_NE(menu->sequencer->getAO(467), nullptr) << "his door shines";
  runFor(4500);
  inputAfter(0, [] { click(kHouse[0], kHouse[1]); });
  runFor(10000);
  EXPECT_EQ(arrival, "Closing");
}

TEST_F(MainMenuTest, QuillbyRepeatsTheWelcomeThePostBoxOpensThePopUpEscapeAsksToLeave) {
  setPlayer(1, 0);
  MainMenu* menu = startMenu();
  runFor(4500);
  inputAfter(0, [] { click(kPostBox[0], kPostBox[1]); });
  runFor(500);
  EXPECT_EQ(popUps, 1);
  inputAfter(0, [] { click(kQuillby[0], kQuillby[1]); });
  runFor(500);
  // The Quillby click replays the last welcome scene.
  ASSERT_EQ(scenes.back(), "MainMenuWelcome3");
  inputAfter(0, [] { plat::headless::KeyPress(kEscapeKey); });
  runFor(200);
  EXPECT_EQ(exitDialogs, 1);
  // The dialog starts no scene of its own, so the last scene is still the welcome.
  EXPECT_EQ(scenes.back(), "MainMenuWelcome3") << "the dialog interrupts the scene, not ends it";
  runFor(6000);
  EXPECT_EQ(menu->state(), MainMenu::kWaiting);
  inputAfter(0, [] { plat::headless::KeyPress(kEscapeKey); });
  runFor(200);
  EXPECT_EQ(exitDialogs, 2);
  EXPECT_TRUE(arrival.empty());
}

TEST_F(MainMenuTest, QuillbyIdlesWhileTheMenuWaitsAndAfterStandingAsideForTheExitQuestion) {
  setPlayer(1, 0);
  MainMenu* menu = startMenu();
  runFor(8000);
  ASSERT_EQ(menu->state(), MainMenu::kWaiting);
  myOMAnimation* quillby = menu->sequencer->getAO(472);
  ASSERT_NE(quillby, nullptr);
  // At least 8 frames of object 472 shows Quillby animating, not standing still.
  EXPECT_GE(framesSeen(menu->sequencer, 472), 8u);
  menu->hostAway(true);
  runFor(500);
  EXPECT_FALSE(quillby->trGetVisible());
  menu->hostAway(false);
  // No time passes after hostAway(false), so he must be visible at once.
  EXPECT_TRUE(quillby->trGetVisible());
  EXPECT_GE(framesSeen(menu->sequencer, 472), 8u) << "he comes back idling, not frozen";
}

}  // namespace
