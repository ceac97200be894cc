/*
 * Tests the start-up path against a headless platform that is set up before each call. It covers
 * OMStartupCheck's machine checks, OMEntry running the registered OMAppInitTerm hooks around the
 * game's main function, a second start deferring to an instance already running, and how the frame
 * class name is built from the version resource. Failures are observed through the message boxes
 * the headless layer records.
 */
#include "app/app.h"
#include "app/entry.h"
#include "app/init_term.h"
#include "app/launch.h"
#include "app/startup_check.h"
#include "platform/system.h"
#include "platform/window.h"
#include "support/headless.h"

namespace {

class StartupTest : public HeadlessTest {};

TEST_F(StartupTest, EachCheckHasItsLimitAndTheFirstFailureWins) {
  // One machine per row; message is the exact alert text expected. The checks stop at the first
  // failure, so a failing row expects one box.
  struct Case {
    std::uint64_t memory;
    int waveDevices, width, height, depth;
    const char* message;  // null: the machine passes
  };
  // Each failing row sits one unit past a single limit: memory 4000000, one wave device, 640 by
  // 480, depth 8. The last row fails every limit yet expects the memory message, which shows
  // memory is checked first.
  const Case cases[] = {
      {4000000, 1, 640, 480, 8, nullptr},
      {3999999, 1, 640, 480, 8, "Not enough memory to run Quillby."},
      {4000000, 0, 640, 480, 8, "Quillby requires a .WAV driver to run."},
      {4000000, 1, 639, 480, 8, "Quillby requires screen resolution of at least 640 x 480."},
      {4000000, 1, 640, 479, 8, "Quillby requires screen resolution of at least 640 x 480."},
      {4000000, 1, 640, 480, 4, "Quillby requires at least 256 color mode to run"},
      {4000000, 1, 1920, 1080, 32, nullptr},
      {100, 0, 320, 200, 4, "Not enough memory to run Quillby."},
  };
  for (const Case& c : cases) {
    plat::Options options;
    options.availableMemory = c.memory;
    options.waveDevices = c.waveDevices;
    options.width = c.width;
    options.height = c.height;
    options.depth = c.depth;
    startWith(options);
    // OMStartupCheck returns 1 when the machine passes and 0 after showing its alert; the memory
    // and width are printed to identify a failing row.
    EXPECT_EQ(OMStartupCheck(), c.message ? 0 : 1) << c.memory << " " << c.width;
    const auto& boxes = plat::headless::MessageBoxes();
    if (!c.message) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    // ASSERT stops this row before boxes[0] is read when no box was shown.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "Alert");
    EXPECT_EQ(boxes[0].flags, plat::MB_TASKMODAL);
  }
}

// The hooks live at namespace scope, so they are registered for every OMEntry call in this file.
// secondHooks has no init function, so it records only "term 2".
std::vector<std::string> hookCalls;
OMAppInitTerm firstHooks([] { hookCalls.push_back("init 1"); },
                         [] { hookCalls.push_back("term 1"); });
OMAppInitTerm secondHooks(nullptr, [] { hookCalls.push_back("term 2"); });

TEST_F(StartupTest, AFailedCheckEndsTheGameWithTheHooksRunInListOrder) {
  plat::headless::SetWaveDevices(0);
  hookCalls.clear();
  // The game's main function starts with the checks.
  EXPECT_EQ(OMEntry([] {
              // Returns early like the game does. With no wave device the check fails, so "game"
              // is not pushed.
              if (!OMStartupCheck()) return;
              hookCalls.push_back("game");
            }),
            0);
  // The init hooks run in list order, and after the game function returns, early here, the term
  // hooks also run in list order.
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"init 1", "term 1", "term 2"}));
  EXPECT_FALSE(plat::headless::FrameVisible());
  EXPECT_EQ(plat::headless::MessageBoxes().size(), 1u);
}

TEST_F(StartupTest, ASecondStartBringsTheFirstForwardAndShowsNothing) {
  // The headless platform now reports a window of the frame class, so OMEntry treats this start as
  // a second instance.
  plat::headless::SetRunningInstance(OMApp::frameClassName());
  hookCalls.clear();
  EXPECT_EQ(OMEntry([] { hookCalls.push_back("game"); }), 0);
  EXPECT_EQ(plat::headless::ForwardRequests(), 1);
  EXPECT_TRUE(hookCalls.empty());
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  // No frame window exists afterwards, so the second start never created one.
  EXPECT_EQ(plat::FindWindow(OMApp::frameClassName()), 0u);
}

TEST_F(StartupTest, TheFrameClassNamesProductAndVersion) {
  EXPECT_EQ(OMApp::frameClassName(), "Vop: Quillby " + plat::GetVersionValue("ProductVersion"));
  EXPECT_FALSE(plat::GetVersionValue("ProductVersion").empty());
  // An unknown version key gives an empty string.
  EXPECT_EQ(plat::GetVersionValue("NoSuchValue"), "");
}

}  // namespace
