/*
 * Writes small resource libraries into a temporary folder and checks how a screen is set up from
 * them: Sequencer reading a screen info text into a Background, animations, frame sounds or a
 * command list; Background centring its window on the 640 x 480 screen; and ClearButtons turning
 * hot-spot lines into invisible buttons. SetUp makes the OMApp and the shared library. Tests that
 * make a Background store it in the member, which TearDown deletes before the app. Message boxes
 * go to the headless platform, where tests read their text.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "engine/library_fixture.h"
#include "engine/sequencer.h"
#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"
#include "res/res_path.h"
#include "rsc/rsc_writer.h"
#include "support/headless.h"
#include "trinket/background.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"
#include "wave/wave_writer.h"

namespace {

std::vector<std::uint8_t> text(const std::string& s) {
  return {s.begin(), s.end()};
}

// A one-picture animation of a single colour index: its sequence shows picture 0, pauses, then
// ends, so it stays still once shown.
picture::Animation still(int w, int h, int colour) {
  picture::Animation a;
  a.pictures = {picture::Picture{w, h, std::vector<int>(static_cast<std::size_t>(w * h), colour)}};
  a.sequences = {{{0, 0, 0}, {0, 0, picture::kPauseStep}, {0, 0, picture::kEndStep}}};
  return a;
}

// Counts every event the window passes on, so tests can tell that input or a user event reached
// the screen's component.
struct Recorder : PComponent {
  void event(const void*) override { ++events; }
  int events = 0;
};

// A screen library: screen info 22001 with its palette, a 512 x 384 background, one animation with
// a frame sound; the application and the resource path around it.
class ScreenSetupTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    picture::Palette colors;
    colors.fill(picture::Rgb{20, 120, 220});
    rsc::Library library;
    // Of the screen info 22001, only HOT_ANIM 10, its 'S' sound line and the 'N' hot spot are
    // expected to be used; the 'Q' lines and everything after USER_SECTION are left out.
    library.resources = {
        LibraryResource(
            "TEXT", 22001,
            text("screen for the test\r\nPALETTE 1000\r\nBACKGROUND 1000\r\n"
                 "HOT_ANIM 100 60 4 0 N 10\r\nANINFO 10 S 7001 1\r\nANINFO 10 Q 7002 1\r\n"
                 "HOT_SPOT 10 20 110 220 5 0 N 101\r\nHOT_SPOT 0 0 5 5 1 0 Q 102\r\n"
                 "USER_SECTION\r\nHOT_ANIM 1 1 1 1 N 11\r\n")),
        LibraryResource("QBGB", 1000, picture::WritePalette(colors)),
        LibraryResource("ASEQ", 1000, picture::WriteAseq(still(512, 384, 30))),
        LibraryResource("ASEQ", 10, picture::WriteAseq(still(20, 20, 249))),
        LibraryResource("WAVE", 7001, wave::WriteRiff(std::vector<std::uint8_t>(500, 128), 22050)),
    };
    ASSERT_TRUE(folder.write(library, "scr.rsc"));
  }
  void TearDown() override {
    delete background;
    delete app;
    HeadlessTest::TearDown();
  }
  OMApp* app = nullptr;
  Background* background = nullptr;
  ResourceFolder folder{"quillby-screen"};
};

TEST_F(ScreenSetupTest, ScreenInfoBuildsTheBackgroundAndShowsItsAnimations) {
  Recorder component;
  Sequencer seq("scr.rsc", "scr.rsc", "scr.rsc");
  // Passes the component that receives events and the address where the new Background is stored;
  // the test owns that Background and TearDown deletes it.
  seq.loadScrnInfo(22001, &component, "scr.rsc", "scr.rsc", &background, 0, 1, 0);
  ASSERT_NE(background, nullptr);
  ASSERT_NE(theWindow, nullptr);
  EXPECT_EQ(theWindow->getRect(), OMRect(0, 0, 640, 480));  // fills the 640 x 480 screen
  // Colour channels are held 16 bits wide here, so the top byte gives back the 220 written into
  // the palette.
  EXPECT_EQ(background->palette()[100].blue >> 8, 220);
  myOMAnimation* ao = seq.getAO(10);
  ASSERT_NE(ao, nullptr);
  EXPECT_TRUE(ao->trGetVisible());
  EXPECT_EQ(ao->numFrameSounds(), 1);  // only the 'S' line
  EXPECT_NE(seq.findSound(7001, 0), nullptr);
  EXPECT_EQ(seq.getAO(11), nullptr);  // after USER_SECTION
  EXPECT_EQ(theWindow->displayEnabled, 1);
  // The window's user events reach the component.
  theWindow->twUserEventGetLink()->execute();
  EXPECT_EQ(component.events, 1);
}

TEST_F(ScreenSetupTest, ASecondBackgroundLineIsRefusedAndTheAnimationsKeepTheirWindow) {
  const struct {
    const char* name;
    const char* info;
  } cases[] = {
      {"after an animation",
       "PALETTE 1000\r\nBACKGROUND 1000\r\nHOT_ANIM 100 60 4 0 N 10\r\nBACKGROUND 1000\r\n"},
      {"twice in a row",
       "PALETTE 1000\r\nBACKGROUND 1000\r\nBACKGROUND 1000\r\n"
       "HOT_ANIM 100 60 4 0 N 10\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picture::Palette colors;
    colors.fill(picture::Rgb{20, 120, 220});
    rsc::Library library;
    library.resources = {
        LibraryResource("TEXT", 22002, text(c.info)),
        LibraryResource("QBGB", 1000, picture::WritePalette(colors)),
        LibraryResource("ASEQ", 1000, picture::WriteAseq(still(640, 480, 30))),
        LibraryResource("ASEQ", 10, picture::WriteAseq(still(20, 20, 249))),
    };
    ASSERT_TRUE(folder.write(library, "two.rsc"));
    // Clears boxes left by an earlier case so the single expected box belongs to this one.
    plat::headless::ClearMessageBoxes();
    Recorder component;
    {
      Sequencer seq("two.rsc", "two.rsc", "two.rsc");
      seq.loadScrnInfo(22002, &component, "two.rsc", "two.rsc", &background, 1, 1, 0);
      ASSERT_NE(background, nullptr);
      ASSERT_NE(seq.getAO(10), nullptr);
      EXPECT_EQ(seq.getAO(10)->window(), theWindow);
      ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
      EXPECT_EQ(plat::headless::MessageBoxes()[0].text, kTwoBackgroundsMessage);
      // The sequencer plays on with the animation it loaded.
      const SequencerEvents script[] = {{kSeqStartAO, 10}, {kSeqNextFrame, 10}, {kSeqEnd}};
      seq.setSequence(script);
      for (int turn = 0; turn < 5; ++turn) seq.service();
      EXPECT_EQ(seq.state(), Sequencer::kDone);
    }
    // Reset so the next case and TearDown do not delete it again.
    delete background;
    background = nullptr;
  }
}

TEST_F(ScreenSetupTest, ScenesAreCentredAndNeverPlacedAboveTheTop) {
  Recorder component;
  const struct {
    int width, height;
    OMRect rect;
  } cases[] = {
      {512, 384, OMRect(64, 48, 64 + 512, 48 + 384)},
      {640, 480, OMRect(0, 0, 640, 480)},  // the screen's size fills it exactly
      {800, 600, OMRect(-80, 0, 720, 600)},
  };
  // Each rect centres the scene on the 640 x 480 screen: 512 x 384 gives left (640 - 512) / 2 = 64
  // and top (480 - 384) / 2 = 48; 800 x 600 gives left -80, and its top of -60 is held at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    delete background;
    background = new Background(&component, 1000, 1000, "scr.rsc", c.width, c.height);
    EXPECT_EQ(theWindow->getRect(), c.rect);
    EXPECT_EQ(theWindow->displayEnabled, 0);  // nothing shows until a sequence says so
  }
}

TEST_F(ScreenSetupTest, ScreenInfoTranslatesToACommandList) {
  Sequencer seq("scr.rsc", "scr.rsc", "scr.rsc");
  SequencerEvents list[4];
  int bg = 0, pal = 0;
  // With room for four, the list is load, frame sound, end; a1 is the animation's number, a2 the
  // first number on its line and a5 the third.
  seq.loadSequence(22001, list, 4, &bg, &pal);
  EXPECT_EQ(bg, 1000);
  EXPECT_EQ(pal, 1000);
  EXPECT_EQ(list[0].code, kSeqLoadAO);
  EXPECT_EQ(list[0].a1, 10);
  EXPECT_EQ(list[0].a2, 100);
  EXPECT_EQ(list[0].a5, 4);
  EXPECT_EQ(list[1].code, kSeqLoadFrameSound);
  EXPECT_EQ(list[1].a3, 7001);
  EXPECT_EQ(list[2].code, kSeqEnd);
  // A list with room for two keeps the first command and the end, and writes nothing past them.
  SequencerEvents small[3];
  // A marker past the stated capacity, to show loadSequence stops at two entries.
  small[2].code = kSeqDelay;
  // Null background and palette pointers are accepted when those numbers are not wanted.
  seq.loadSequence(22001, small, 2, nullptr, nullptr);
  EXPECT_EQ(small[0].code, kSeqLoadAO);
  EXPECT_EQ(small[1].code, kSeqEnd);
  EXPECT_EQ(small[2].code, kSeqDelay);
}

TEST_F(ScreenSetupTest, HotSpotsBecomeInvisibleButtonsThatTellTheirValue) {
  Recorder component;
  background = new Background(&component, 1000, 1000, "scr.rsc");
  ClearButtons buttons;
  buttons.loadScrnInfo(22001, "scr.rsc");
  ASSERT_EQ(buttons.count(), 1);  // only the 'N' line
  ClearBtn* ok = buttons.getButton(101);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->box(), OMRect(10, 20, 110, 220));
  EXPECT_EQ(*ok->trGetValuePointer(), 101);
  EXPECT_EQ(buttons.getButton(102), nullptr);
  // Buttons added from here on carry tag 7; the one read from the screen info carries tag 0, as
  // deleteByTag(0) below shows by taking the count from 3 to 2.
  buttons.setTag(7);
  buttons.add(200, 200, 10, 10, 103, 1);
  buttons.add(220, 200, 10, 10, 104, 1);
  // Hiding by tag makes its buttons untouchy and leaves buttons with other tags touchy.
  buttons.hideByTag(7);
  EXPECT_EQ(buttons.getButton(103)->trGetTouchy(), 0);
  EXPECT_EQ(ok->trGetTouchy(), 1);
  buttons.deleteByTag(0);
  ASSERT_EQ(buttons.count(), 2);
  EXPECT_NE(buttons.getButton(103), nullptr);
  EXPECT_NE(buttons.getButton(104), nullptr);
}

// A hot spot stays where its screen put it: a press on it and a drag (or a press whose release was
// dropped, then any move) leaves it in place.
TEST_F(ScreenSetupTest, AHotSpotIsNotDraggedByTheMouse) {
  Recorder component;
  background = new Background(&component, 1000, 1000, "scr.rsc");
  ClearButtons buttons;
  buttons.loadScrnInfo(22001, "scr.rsc");
  const OMRect placed = buttons.getButton(101)->box();
  // The press at (100, 150) lands inside hot spot 101's box (10, 20)-(110, 220), then the drags
  // move well past it.
  plat::headless::MouseDown(100, 150);
  plat::headless::MouseMove(150, 170);
  plat::headless::MouseMove(250, 200);
  PumpMessages();
  EXPECT_EQ(buttons.getButton(101)->box(), placed);
  EXPECT_GT(component.events, 0) << "the press reached the screen";
  plat::headless::MouseUp(250, 200);
  PumpMessages();
}

TEST_F(ScreenSetupTest, WithoutAScreenInfoFileNothingIsRead) {
  // A null third file name stands for the missing screen info file, which the load reports in a
  // message box before reading nothing.
  Sequencer seq("scr.rsc", "scr.rsc", nullptr);
  seq.loadScrnInfo(22001, "scr.rsc", "scr.rsc", 1, 1, 0);
  EXPECT_EQ(seq.itemCount(), 0);
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "SCRNINFO file is NULL!");
}

}  // namespace
