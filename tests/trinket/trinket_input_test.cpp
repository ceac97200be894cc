/*
 * Tests of how a trinket window routes mouse and key input. Each link made by says() appends its
 * text to the shared heard list, which SetUp clears, so a test compares the whole sequence of
 * deliveries at the end. Presses are usually fed straight to twDoMouseDown, twDoMouseMove and
 * twDoMouseUp. They go through the headless platform and pump() only when the user-event link and
 * inputOff must take part. The cases cover hit testing by depth, touchiness and visibility, the
 * background and window fallbacks, dragging within limits and onto a grid, capture, suspended
 * links and key focus.
 */
#include <string>
#include <vector>

#include "trinket_fixture.h"

namespace {

// Global so that the plain function links can reach it.
std::vector<std::string> heard;

// The link hands back the pointer it was built with, here the C string given to says(), so that
// string must outlive the link.
void note(const void* what) {
  heard.push_back(static_cast<const char*>(what));
}

// A link that records its text when it runs.
OMLinkToFct says(const char* what) {
  return OMLinkToFct(&note, what);
}

// Serves as the user-event link: it records the event kind and the mouse position from the
// UserEventInfo that the window passes.
void noteEvent(const void* info) {
  const auto* i = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  heard.push_back("event " + std::to_string(i->kind) + " " + std::to_string(i->mouse.x) + "," +
                  std::to_string(i->mouse.y));
}

// The background link is handed the pressed point.
void noteBackground(const void* point) {
  const auto* p = static_cast<const OMPoint*>(point);
  heard.push_back("background " + std::to_string(p->x) + "," + std::to_string(p->y));
}

class TrinketInputTest : public TrinketTest {
 protected:
  void SetUp() override {
    TrinketTest::SetUp();
    heard.clear();
  }
  // Blocks made here are left movable, as the drag tests need; tests that only click freeze them
  // first.
  Block* block(const OMRect& r, const char* name) {
    auto* b = new Block(window, r, kRed);
    const OMLinkToFct down = says(name);
    b->mouseDownSetLink(&down);
    return b;
  }
  // A whole drag released at the point it moved to.
  void drag(const OMPoint& from, const OMPoint& to) {
    window->twDoMouseDown(from);
    window->twDoMouseMove(to);
    window->twDoMouseUp(to);
  }
};

TEST_F(TrinketInputTest, APressGoesToTheTopmostTouchyVisibleTrinketUnderThePoint) {
  Block* low = block(OMRect(0, 0, 100, 100), "low");
  Block* high = block(OMRect(50, 50, 150, 150), "high");
  Block* same = block(OMRect(120, 120, 200, 200), "same");
  for (Block* b : {low, high, same}) b->trFreeze();
  // (60,60) lies in both low and high; high was made later at the same depth, so it is on top and
  // hears the press.
  window->twDoMouseDown({60, 60});
  window->twDoMouseDown({10, 10});
  window->twDoMouseDown({130, 130});  // equal depth: the newer one is on top
  // After high is made untouchy, then hidden, and after low is raised with trTop, each press at
  // (60,60) falls to low.
  high->trSetTouchy(0);
  window->twDoMouseDown({60, 60});
  high->trSetTouchy(1);
  high->trHide();
  window->twDoMouseDown({60, 60});
  high->trShow();
  low->trTop();
  window->twDoMouseDown({60, 60});
  EXPECT_EQ(heard, (std::vector<std::string>{"high", "low", "same", "low", "low", "low"}));
}

TEST_F(TrinketInputTest, AMissGoesToTheBackgroundLinkUnlessSuspendedThenToTheWindow) {
  block(OMRect(0, 0, 100, 100), "trinket");
  const OMLinkToFct toBackground(&noteBackground);
  const OMLinkToFct toWindow = says("window");
  window->mouseDownSetLink(&toWindow);
  // No background link is set yet, so the miss reaches the window's link.
  window->twDoMouseDown({300, 300});
  window->twGetBackground()->mouseDownSetLink(&toBackground);
  window->twDoMouseDown({300, 300});
  // Suspending mouse-down on the background sends the miss back to the window's link.
  window->twGetBackground()->suspended = OMTBackground::kSuspendMouseDown;
  window->twDoMouseDown({300, 300});
  EXPECT_EQ(heard, (std::vector<std::string>{"window", "background 300,300", "window"}));
}

TEST_F(TrinketInputTest, TheUserEventLinkSeesEveryEventFirstAndNothingWhileInputIsOff) {
  const OMLinkToFct user(&noteEvent);
  window->twUserEventSetLink(&user);
  block(OMRect(0, 0, 100, 100), "trinket");
  // The game's frame has no border: screen (20, 30) is (20, 30) in the window.
  plat::headless::MouseDown(20, 30);
  plat::headless::MouseUp(20, 30);
  pump();
  // With inputOff set, the second press and release record nothing at all, not even through the
  // user-event link.
  window->inputOff = 1;
  plat::headless::Advance(1000);
  plat::headless::MouseDown(20, 30);
  plat::headless::MouseUp(20, 30);
  pump();
  // The press reaches the user link before the block's link; the release has no block link, so
  // only the user link notes it.
  EXPECT_EQ(heard, (std::vector<std::string>{"event 1 20,30", "trinket", "event 2 20,30"}));
}

TEST_F(TrinketInputTest, DraggingMovesATrinketAndStopsItAtItsLimitsUntilThePointerComesBack) {
  Block* b = block(OMRect(100, 100, 150, 150), "b");
  b->trSetLimits(OMRect(0, 0, 300, 300));
  window->twDoMouseDown({110, 110});
  EXPECT_EQ(b->trGetMouseState(), OMTrinket::kMouseHeld);
  // The press at (110,110) on a block at (100,100) keeps a grab offset of (10,10).
  window->twDoMouseMove({130, 120});
  EXPECT_EQ(b->trGetXY(), OMPoint(120, 110));
  // The virtual left of 320 would put the 50-wide block's right edge at 370, so it is held at 300
  // - 50 = 250.
  window->twDoMouseMove({330, 120});  // 80 past the right limit
  EXPECT_EQ(b->trGetXY(), OMPoint(250, 110));
  window->twDoMouseMove({300, 120});  // still past: the trinket waits at the edge
  EXPECT_EQ(b->trGetXY(), OMPoint(250, 110));
  // A virtual left of 230 puts the right edge at 280, inside the limit, so the block follows
  // again.
  window->twDoMouseMove({240, 120});  // back inside: it follows again
  EXPECT_EQ(b->trGetXY(), OMPoint(230, 110));
  // A virtual top of -210 is clamped to the limit's top, 0, while x stays at 230.
  window->twDoMouseMove({240, -200});
  EXPECT_EQ(b->trGetXY(), OMPoint(230, 0));
  window->twDoMouseUp({240, -200});
  EXPECT_EQ(b->trGetMouseState(), OMTrinket::kMouseIdle);
  EXPECT_EQ(window->twEventReceiver(), nullptr);
  // The release forgot the overshoot: the next drag starts from where the trinket is.
  drag({240, 10}, {240, 20});
  // Grabbed at (240,10) with the block at (230,0), the offset is (10,10), so moving to (240,20)
  // gives (230,10).
  EXPECT_EQ(b->trGetXY(), OMPoint(230, 10));
}

TEST_F(TrinketInputTest, AnOvershootAtPositionZeroIsStillAnOvershoot) {
  Block* b = block(OMRect(20, 20, 40, 40), "b");
  b->trSetLimits(OMRect(10, 10, 300, 300));
  // The grab is 5 px into the block, so the pointer at x 5 gives a virtual left of 0.
  window->twDoMouseDown({25, 25});
  window->twDoMouseMove({5, 25});  // virtual left 0, held at 10
  EXPECT_EQ(b->trGetX(), 10);
  window->twDoMouseMove({6, 25});  // virtual left 1: still outside
  EXPECT_EQ(b->trGetX(), 10);
}

TEST_F(TrinketInputTest, ReleasingSnapsToTheNearestGridLineWithTiesGoingDown) {
  struct Case {
    int releaseLeft, origin, expected;
  };
  // The press is 5 px into a block whose left is 0, so its left at release equals releaseLeft. 15
  // and -5 lie halfway between lines and go down to 10 and -10. With origin 3 the lines fall at 13
  // and 23, so 22 snaps to 23.
  for (const Case c :
       {Case{15, 0, 10}, Case{16, 0, 20}, Case{14, 0, 10}, Case{22, 3, 23}, Case{-5, 0, -10}}) {
    SCOPED_TRACE(c.releaseLeft);
    Block* b = block(OMRect(0, 50, 20, 70), "b");
    // The limits are wide enough that no case is clamped before it snaps.
    b->trSetLimits(OMRect(-100, -100, 700, 700));
    b->trSetGrid(10, 0, c.origin, 0);
    drag({5, 55}, {5 + c.releaseLeft, 55});
    EXPECT_EQ(b->trGetX(), c.expected);
    EXPECT_EQ(b->trGetY(), 50);
    // Each case deletes its block so that the next press at (5,55) finds only the new one.
    delete b;
  }
}

TEST_F(TrinketInputTest, ACapturingTrinketKeepsTheMouseAfterRelease) {
  Block* holder = block(OMRect(0, 0, 50, 50), "holder");
  block(OMRect(200, 200, 250, 250), "other");
  holder->trSetMouseState(OMTrinket::kMouseCaptured);
  holder->trFreeze();
  const OMLinkToFct moved = says("moved");
  holder->mouseMoveSetLink(&moved);
  window->twDoMouseDown({10, 10});
  window->twDoMouseUp({10, 10});
  // A captured holder keeps receiving after its release: the move over other goes to holder's move
  // link, and the press on other reaches holder too.
  window->twDoMouseMove({220, 220});
  window->twDoMouseDown({220, 220});
  EXPECT_EQ(heard, (std::vector<std::string>{"holder", "moved", "holder"}));
  EXPECT_EQ(window->twEventReceiver(), holder);
  // Deleting the trinket that holds the mouse clears the window's receiver.
  delete holder;
  EXPECT_EQ(window->twEventReceiver(), nullptr);
}

TEST_F(TrinketInputTest, SuspendedLinksAreSilentForTheNamedTrinketsOnly) {
  Block* a = block(OMRect(0, 0, 50, 50), "a");
  a->trFreeze();
  // A null name suspends the link on every trinket; resuming under a name that no trinket has
  // changes nothing.
  window->twSuspendTrinketLinks(OMTrinket::kSuspendMouseDown, nullptr);
  window->twDoMouseDown({10, 10});
  window->twResumeTrinketLinks(OMTrinket::kSuspendMouseDown, "NoSuchName");
  window->twDoMouseDown({10, 10});
  window->twResumeTrinketLinks(OMTrinket::kSuspendMouseDown, nullptr);
  window->twDoMouseDown({10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(TrinketInputTest, KeysGoToTheOneFocusedTrinketAndLosingFocusFiresItsLink) {
  Block* a = block(OMRect(0, 0, 50, 50), "a");
  Block* b = block(OMRect(100, 0, 150, 50), "b");
  const OMLinkToFct keyA = says("key a"), keyB = says("key b"), lostA = says("a lost focus"),
                    toWindow = says("window key");
  a->keyDownSetLink(&keyA);
  b->keyDownSetLink(&keyB);
  a->unfocusSetLink(&lostA);
  window->keyDownSetLink(&toWindow);
  // With no trinket in focus, the key goes to the window's link.
  window->keyDown();
  a->trFocus();
  window->keyDown();
  // Focusing b takes focus from a and fires a's unfocus link before b hears the next key.
  b->trFocus();
  window->keyDown();
  EXPECT_FALSE(a->isInFocus());
  // Deleting the focused trinket sends keys back to the window.
  delete b;
  window->keyDown();
  EXPECT_EQ(heard, (std::vector<std::string>{"window key", "key a", "a lost focus", "key b",
                                             "window key"}));
}

}  // namespace
