/*
 * Tests the input-script hooks. A "button" line presses the centre of a ClearButtons button, and a
 * "screen" line checks the class name of the current component. SetUp puts the game window inside
 * a larger frame and installs the hooks. pressesFor parses a script into the platform's input
 * feed, then polls up to 200 times, collecting left presses aimed at the game window. The hooks
 * report errors on stderr, which the tests capture.
 */
#include "engine/input_hooks.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "app/launch.h"
#include "engine/clear_buttons.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "platform/input_feed.h"
#include "support/headless.h"
#include "trinket/background.h"
#include "trinket/trinket_window.h"

// A screen as the game names them, by its class.
class HookScreen : public PComponent {
 public:
  // Declared outside the anonymous namespace; the test expects ScreenClassName to report it as
  // plain "HookScreen".
  void event(const void*) override {}
};

namespace {

class InputHooksTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    // The game's window sits inside the screen, as on a display larger than the game.
    theWindow = new OMTrinketWindow(OMRect(64, 38, 576, 422), new OMTBackground, 0);
    theWindow->show();
    theWindow->bringToTop();
    InstallInputScriptHooks();
  }
  void TearDown() override {
    plat::feed::Clear();
    plat::feed::SetHooks({});
    delete theWindow;
    theWindow = nullptr;
    delete app;
    gExitStatus = 0;
    HeadlessTest::TearDown();
  }
  // The mouse presses that the script gives, in the game window's coordinates.
  std::vector<plat::Point> pressesFor(const std::string& script) {
    std::vector<plat::script::InputEvent> events;
    std::string error;
    EXPECT_TRUE(plat::script::ParseInputScript(script, &events, &error)) << error;
    plat::feed::Load(events);
    std::vector<plat::Point> presses;
    plat::MSG m;
    // Every poll counts toward the 200, including empty ones, so a script's events must arrive
    // within them.
    for (int turn = 0; turn < 200; ++turn) {
      if (!plat::PeekMessage(&m, 0, 0, 0, plat::PM_REMOVE)) continue;
      if (m.message == plat::WM_LBUTTONDOWN && m.hwnd == theWindow->handle())
        presses.push_back({plat::GET_X_LPARAM(m.lParam), plat::GET_Y_LPARAM(m.lParam)});
      // Only paint messages are dispatched; every other message is dropped after it is examined.
      if (m.message == plat::WM_PAINT) plat::DispatchMessage(&m);
    }
    return presses;
  }
  OMApp* app = nullptr;
};

TEST_F(InputHooksTest, AButtonLineClicksTheCentreOfTheTopmostButtonThatTakesClicks) {
  ClearButtons buttons;
  buttons.add(10, 10, 20, 20, 5, 1);
  // Two buttons share id 5. The one with the larger last argument is on top, and its centre is
  // pressed: 100 + 40 / 2 = 120 on each axis.
  buttons.add(100, 100, 40, 40, 5, 9);  // above the first
  buttons.add(300, 300, 10, 10, 5, 3);
  buttons.setTag(2);
  buttons.add(200, 50, 10, 10, 6, 20);
  buttons.add(250, 50, 10, 10, 7, 20);
  // Button 6 is hidden through its tag and button 7 directly, so neither takes clicks and each is
  // reported as missing.
  buttons.hideByTag(2);
  buttons.getButton(7)->trHide();
  testing::internal::CaptureStderr();
  const auto presses = pressesFor("0 button 5\n0 button 6\n0 button 7\n");
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(presses.size(), 1u);
  // The press is in the game window's coordinates; the window's (64, 38) offset in the frame is
  // not added.
  EXPECT_EQ(presses[0].x, 120);
  EXPECT_EQ(presses[0].y, 120);
  EXPECT_EQ(err, "input: no button 6\ninput: no button 7\n");
}

TEST_F(InputHooksTest, AScreenLineNamesTheCurrentScreenAndEndsTheRunWithStatusThree) {
  // With no component the name is empty.
  EXPECT_EQ(ScreenClassName(nullptr), "");
  HookScreen screen;
  EXPECT_EQ(ScreenClassName(&screen), "HookScreen");
  gComponent = &screen;
  testing::internal::CaptureStderr();
  pressesFor("0 screen HookScreen\n5 screen Sorter\n");
  const std::string err = testing::internal::GetCapturedStderr();
  gComponent = nullptr;
  EXPECT_EQ(err, "input: line 2: the screen is HookScreen, not Sorter\n");
  // A wrong screen sets exit status 3 and stops the app.
  EXPECT_EQ(gExitStatus, 3);
  EXPECT_FALSE(app->isRunning());
}

}  // namespace
