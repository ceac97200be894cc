/*
 * Tests the grown-ups menu: opening it with Ctrl+right-click or F10, the effect of each item, its
 * behaviour when its menu resource is damaged, and the progress and about panels built from player
 * records. The menu tests run the real app loop. at() queues actions for moments of program time,
 * and the idle link runs them through RunDueActions. Values are copied into captured locals during
 * the run and checked after run returns. TearDown removes the menu before deleting the app and the
 * score keeping.
 */
#include "engine/grownups_menu.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "app/menu.h"
#include "engine/player_file.h"
#include "engine/score_keeping.h"
#include "platform/keys.h"
#include "platform/menu_template.h"
#include "platform/menu_tracker.h"
#include "platform/overlay.h"
#include "platform/system.h"
#include "res/res_module.h"
#include "support/headless.h"
#include "support/scheduled_actions.h"
#include "support/scratch_player_file.h"

namespace {

using plat::overlay::Panel;

// At namespace scope so the capture-less idle lambda in run() can reach it.
std::vector<Scheduled> schedule;

class GrownUpsMenuTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Emptying the program module's entries means no menu resource is registered unless a test
    // adds one.
    OMResProgramModule().entries.clear();
    schedule.clear();
  }
  void TearDown() override {
    // The menu is removed before the app it was installed in is deleted.
    RemoveGrownUpsMenu();
    delete app;
    delete gScoreKeeping;
    gScoreKeeping = nullptr;
    OMResProgramModule().entries.clear();
    HeadlessTest::TearDown();
  }
  // Runs the real loop for ms, with the schedule's actions at their moments.
  void run(long ms) {
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    gScoreKeeping = new ScoreKeeping;
    InstallGrownUpsMenu();
    // The local link outlives its use because app->run blocks until the loop ends.
    const OMLinkToFct actions([](const void*) { RunDueActions(schedule); });
    app->idleSetLink(&actions);
    app->setRunLimit(ms);
    app->run();
  }
  static void at(std::uint32_t ms, std::function<void()> action) {
    schedule.push_back({ms, std::move(action)});
  }
  // Returns the items of the most recently shown menu: "-" for a separator, " [x]" after a checked
  // item, and nothing if no menu was shown.
  static std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    const auto shown = plat::menu::Shown();
    if (shown.empty()) return texts;
    for (const auto& item : shown.back().items)
      texts.push_back(item.separator ? "-" : item.text + (item.checked ? " [x]" : ""));
    return texts;
  }
  ScratchPlayerFile scratch{"qb-grownups"};
  OMApp* app = nullptr;
};

using V = std::vector<std::string>;

TEST_F(GrownUpsMenuTest, CtrlRightClickOrF10OpensItAndEachItemWorks) {
  V first, afterSwitches;
  bool quietAfter = false, fullAfter = false;
  std::string progressTitle, aboutTitle;
  // Control is held across the right press and release, which opens the menu.
  at(100, [] {
    plat::headless::KeyDown(plat::VK_CONTROL);
    plat::headless::MouseDown(300, 200, plat::input::Button::Right);
    plat::headless::MouseUp(300, 200, plat::input::Button::Right);
    plat::headless::KeyUp(plat::VK_CONTROL);
  });
  // Each check or choice comes 100 ms after the input that opened the menu.
  at(200, [&] {
    first = shownTexts();
    plat::menu::ChoosePath("Full screen");
  });
  at(300, [] { plat::headless::KeyPress(plat::VK_F10); });
  at(400, [&] { plat::menu::ChoosePath("Sound"); });
  at(500, [] { plat::headless::KeyPress(plat::VK_F10); });
  at(600, [&] {
    afterSwitches = shownTexts();
    fullAfter = plat::IsFullscreen();
    // The state is read before the next item is chosen.
    quietAfter = gScoreKeeping->quiet();
    plat::menu::ChoosePath("Players' progress");
  });
  at(700, [&] {
    if (const Panel* p = plat::overlay::ShownPanel()) progressTitle = p->title;
    plat::headless::KeyPress(plat::VK_ESCAPE);  // closes the panel
  });
  at(800, [] { plat::headless::KeyPress(plat::VK_F10); });
  at(850, [] { plat::menu::ChoosePath("About Quillby"); });
  at(900, [&] {
    if (const Panel* p = plat::overlay::ShownPanel()) aboutTitle = p->title;
    plat::headless::MouseDown(10, 10);  // a click closes it
    plat::headless::MouseUp(10, 10);
    plat::headless::KeyPress(plat::VK_F10);
  });
  at(1000, [] { plat::menu::ChoosePath("Quit"); });
  run(5000);
  // Sound starts checked and Full screen does not; choosing each once swaps both.
  EXPECT_EQ(first, (V{"Full screen", "Sound [x]", "-", "Players' progress", "About Quillby", "-",
                      "Quit"}));
  EXPECT_TRUE(fullAfter);
  EXPECT_TRUE(quietAfter);
  EXPECT_EQ(afterSwitches, (V{"Full screen [x]", "Sound", "-", "Players' progress", "About Quillby",
                              "-", "Quit"}));
  EXPECT_EQ(progressTitle, "Players' progress");
  EXPECT_EQ(aboutTitle, "About Quillby");
  EXPECT_LT(plat::headless::Now(), 5000u);  // Quit ended the loop
  EXPECT_FALSE(plat::overlay::ShownPanel());
}

TEST_F(GrownUpsMenuTest, ADamagedResourceGivesAnEmptyMenuThatNeverOpens) {
  std::vector<std::uint8_t> damaged = {0, 0, 0, 0, 0x90, 0, 'Q', 0};  // a title never ended
  // Registered under kGrownUpsMenuId, so these bytes are loaded as the menu.
  OMResProgramModule().entries.push_back({4, "", kGrownUpsMenuId, "", damaged});
  bool opened = true;
  at(100, [] { plat::headless::KeyPress(plat::VK_F10); });
  at(200, [&] { opened = plat::menu::IsOpen(); });
  run(300);
  EXPECT_FALSE(opened);
  // The menu still exists but has no items, so F10 does not open it.
  ASSERT_NE(GrownUpsMenu(), nullptr);
  EXPECT_EQ(GrownUpsMenu()->count(), 0);
}

TEST(GrownUpsPanelsTest, ProgressShowsEveryPlayersLevelStarsAndCompletion) {
  PlayerRecord players[2];
  std::strcpy(players[0].name, "Ann");
  players[0].activities[kSorter].level = 2;
  players[0].activities[kSorter].scores[2] = 6;
  players[0].activities[kMatchUp].complete = 1;
  players[0].activities[kMatchUp].level = 5;
  players[0].activities[kMatchUp].scores[5] = kFullScore;
  std::strcpy(players[1].name, "Bo");
  players[1].activities[kTrain].level = 99;  // out of range in a damaged file
  const Panel panel = ProgressPanel(players, 2);
  ASSERT_EQ(panel.lines.size(), 10u);  // a heading and four activities for each
  EXPECT_TRUE(panel.lines[0].heading);
  EXPECT_EQ(panel.lines[0].cells[0].text, "Ann");
  const auto& matchup = panel.lines[1].cells;
  // The stored level 5 is shown one-based as level 6, and the full score at that level fills the
  // bar to 100.
  EXPECT_EQ(matchup[1].text, "level 6 of 6");
  EXPECT_EQ(matchup[2].bar, 100);
  EXPECT_EQ(matchup[4].text, "complete");
  const auto& sorter = panel.lines[2].cells;
  // Sorter level 2 shows as "level 3 of 4", and its bar is 6 stars of 15: 6 * 100 / 15 = 40.
  EXPECT_EQ(sorter[1].text, "level 3 of 4");
  EXPECT_EQ(sorter[2].bar, 40);
  EXPECT_EQ(sorter[3].text, "6 of 15 stars");
  // An activity that is not complete shows an empty completion cell.
  EXPECT_EQ(sorter[4].text, "");
  // Bo's out-of-range level in his last activity row is shown as the last level, 4 of 4.
  EXPECT_EQ(panel.lines[9].cells[1].text, "level 4 of 4");
  // With no players the panel keeps a single line.
  EXPECT_EQ(ProgressPanel(nullptr, 0).lines.size(), 1u);
}

TEST(GrownUpsPanelsTest, AboutNamesVersionLicenceAndCredits) {
  std::string all;
  // Joins the first cell of every line so each expected phrase can be found anywhere in the panel.
  for (const auto& line : AboutPanel().lines) all += line.cells.at(0).text + "\n";
  for (const char* part : {"GNU General Public License, version 3 or later", "SIL Andika",
                           "Open Font License", "TimGM6mb", "flite"})
    EXPECT_NE(all.find(part), std::string::npos) << part;
}

}  // namespace
