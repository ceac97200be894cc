/*
 * Tests how OMWindow windows inside an OMApp frame are activated, stacked, minimised and
 * maximised, how mouse and key input reaches them, and how canvas cursors are shown. Each test
 * starts with two Probe windows: a is brought to the top, then b, so b is on top and active. Every
 * Probe override appends to the shared events list, and take() drains that list, so each
 * expectation covers only what happened since the previous take. Input is queued through the
 * headless layer and delivered by pump(), so checks come after a pump.
 */
#include "app/window.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "app/cursor.h"
#include "app/event.h"
#include "gfx/wnd_canvas.h"
#include "platform/messages.h"
#include "support/headless.h"

namespace {

// One list shared by all Probes keeps the order of notifications across windows. SetUp clears it,
// so activations made during set-up are not counted.
std::vector<std::string> events;

// Records every notification with the window's name; mouse notifications carry the event's point.
struct Probe : OMWindow {
  Probe(std::string n, const OMRect& r, OMWindowStyle style = 0)
      : OMWindow(r, style, 0), name(std::move(n)) {}
  void note(const std::string& what) { events.push_back(name + " " + what); }
  // Reads the point of the current mouse event. The tests show it in the window's own coordinates:
  // a press at (20, 20) on a, placed at (10, 10), reads "10,10".
  std::string point() {
    const OMPoint p = OMEventGetMouse();
    return std::to_string(p.x) + "," + std::to_string(p.y);
  }
  void activated() override { note("activated"); }
  void deactivated() override { note("deactivated"); }
  void close() override { note("close"); }
  void minimized() override { note("minimized"); }
  void keyDown() override { note("key " + std::to_string(OMEventGetChar())); }
  void mouseDown() override { note("down " + point()); }
  void mouseUp() override { note("up " + point()); }
  void mouseMove() override { note("move " + point()); }
  void mouseDblClick() override { note("double " + point()); }
  std::string name;
};

class WindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Style 2 gives a frame without a system menu; SysMenuFrameTest overrides appStyle to 0.
    app = new OMApp(appStyle(), OMRect(0, 0, 640, 480), OMColor());
    // Handles the frame's own start-up messages before any window is added.
    pump();
    a = new Probe("a", OMRect(10, 10, 110, 110));
    b = new Probe("b", OMRect(200, 10, 300, 110));
    // The order matters: bringing b up last leaves b top-most and active, which every test starts
    // from.
    a->bringToTop();
    b->bringToTop();
    pump();
    events.clear();
  }
  void TearDown() override {
    // A test that deletes a window itself sets its member to nullptr, so these deletes do nothing
    // for it.
    delete a;
    delete b;
    delete app;
    HeadlessTest::TearDown();
  }
  virtual OMAppStyle appStyle() { return 2; }
  void pump() { PumpMessages(); }
  // Presses and releases at a point in the frame's client coordinates, then pumps.
  void click(int x, int y, plat::input::Button button = plat::input::Button::Left) {
    plat::headless::MouseDown(x, y, button);
    plat::headless::MouseUp(x, y, button);
    // Far enough in time that the next press is a press again, not a double click.
    plat::headless::Advance(1000);
    pump();
  }
  // Swapping hands back the recorded notifications and empties the shared list in one step.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  using V = std::vector<std::string>;
  OMApp* app = nullptr;
  Probe* a = nullptr;
  Probe* b = nullptr;
};

TEST_F(WindowTest, APressOnAnInactiveWindowOnlyActivatesIt) {
  EXPECT_EQ(OMWindow::activeWindow, b);
  // The first press on an inactive window moves activation and delivers no down or up.
  click(20, 20);  // a's client area starts at (10, 10): the frame has no border
  EXPECT_EQ(take(), (V{"b deactivated", "a activated"}));
  EXPECT_EQ(OMWindow::activeWindow, a);
  EXPECT_TRUE(a->isActivated());
  EXPECT_FALSE(b->isActivated());
  click(20, 20);
  // Now that a is active, the same press is delivered, converted to a's coordinates: 20 - 10 = 10.
  EXPECT_EQ(take(), (V{"a down 10,10", "a up 10,10"}));
}

TEST_F(WindowTest, RightAndMiddleButtonsAreIgnoredUnlessEnabled) {
  click(210, 20, plat::input::Button::Right);
  click(210, 20, plat::input::Button::Middle);
  EXPECT_EQ(take(), V{});
  // The static flag is set back right after the click, so later tests see the default. With it
  // set, a right press is reported like a left one.
  OMWindow::extraButtonsEnabled = 1;
  click(210, 20, plat::input::Button::Right);
  OMWindow::extraButtonsEnabled = 0;
  EXPECT_EQ(take(), (V{"b down 10,10", "b up 10,10"}));
}

TEST_F(WindowTest, TheReleaseFollowsThePressOutsideTheWindowAndOnlyAfterARoutedPress) {
  plat::headless::MouseDown(210, 20);
  plat::headless::MouseMove(500, 400);
  plat::headless::MouseUp(500, 400);
  pump();
  // The press on b captures the mouse. The move and release at (500, 400), outside b, still go to
  // b: 500 - 200 = 300 and 400 - 10 = 390.
  EXPECT_EQ(take(), (V{"b down 10,10", "b move 300,390", "b up 300,390"}));
  // A release with no press before it is not reported.
  plat::headless::MouseUp(210, 20);
  pump();
  EXPECT_EQ(take(), V{});
}

TEST_F(WindowTest, MouseInputOverTheFrameReachesTheActiveWindowInItsCoordinates) {
  plat::headless::MouseMove(400, 300);
  pump();
  // Over empty frame area the move goes to the active window b, in b's coordinates: (400 - 200,
  // 300 - 10) = (200, 290).
  EXPECT_EQ(take(), (V{"b move 200,290"}));
  // With the application in the background nothing is delivered.
  plat::headless::SetFocus(false);
  pump();
  EXPECT_EQ(take(), (V{"b deactivated"}));
  EXPECT_EQ(OMWindow::activeWindow, b);  // kept for when the application comes back
  plat::headless::MouseMove(410, 300);
  pump();
  EXPECT_EQ(take(), V{});
  plat::headless::SetFocus(true);
  pump();
  EXPECT_EQ(take(), (V{"b activated"}));
}

TEST_F(WindowTest, KeysReachTheActiveWindowAsOneBytePerKey) {
  struct Case {
    int key;
    int expected;
  } cases[] = {
      {plat::VK_UP, 166},     {plat::VK_F1, 176},     {plat::VK_ESCAPE, 155},
      {plat::VK_RETURN, 141}, {plat::VK_BACK, 136},   {plat::VK_TAB, 137},
      {plat::VK_F24, 199},    {plat::VK_DELETE, 174}, {'A', 'a'},
  };
  for (const Case& c : cases) {
    plat::headless::KeyPress(c.key);
    pump();
    EXPECT_EQ(take(), (V{"b key " + std::to_string(c.expected)})) << c.key;
  }
  // Shift on its own produces no key notification.
  plat::headless::KeyPress(plat::VK_SHIFT);
  pump();
  EXPECT_EQ(take(), V{});
}

TEST_F(WindowTest, WithoutAnActiveWindowInputIsDropped) {
  a->hide();
  b->hide();
  // Hiding both windows leaves none to activate.
  EXPECT_EQ(OMWindow::activeWindow, nullptr);
  // Drops the deactivation notifications caused by the hiding.
  take();
  plat::headless::KeyPress(plat::VK_UP);
  click(20, 20);
  EXPECT_EQ(take(), V{});
}

TEST_F(WindowTest, HidingTheActiveWindowActivatesTheTopMostVisibleOne) {
  // c lives on the stack, so its destructor runs at the end of the test, before TearDown.
  Probe c("c", OMRect(400, 10, 500, 110));
  // Showing a window neither raises it nor activates it: c is placed below a and b.
  c.show();  // b stays active
  EXPECT_EQ(OMWindow::activeWindow, b);
  EXPECT_EQ(take(), V{});
  b->hide();
  EXPECT_EQ(take(), (V{"b deactivated", "a activated"}));
  EXPECT_EQ(OMWindow::activeWindow, a);
  a->hide();
  EXPECT_EQ(OMWindow::activeWindow, &c);  // c was shown below a, but the only visible one left
  c.hide();
  EXPECT_EQ(OMWindow::activeWindow, nullptr);
  take();
}

TEST_F(WindowTest, SendingToTheBottom) {
  b->sendToBottom();
  EXPECT_EQ(take(), (V{"b deactivated", "a activated"}));
  EXPECT_EQ(OMWindow::activeWindow, a);
  // b moves below a, so a becomes both the top window and the active one.
  EXPECT_EQ(OMWindow::getTopWindow(), a);
  delete b;
  b = nullptr;
  a->sendToBottom();  // alone: nothing changes
  EXPECT_EQ(take(), V{});
  EXPECT_EQ(OMWindow::activeWindow, a);
  EXPECT_TRUE(a->isActivated());
}

TEST_F(WindowTest, DeletingAWindow) {
  delete a;  // not the active one
  a = nullptr;
  EXPECT_EQ(take(), V{});
  EXPECT_EQ(OMWindow::activeWindow, b);
  // The list now holds b alone.
  EXPECT_EQ(OMWindow::notOnTopList.count(), 1);
  Probe c("c", OMRect(400, 10, 500, 110));
  c.show();
  delete b;  // the active one: the top-most remaining window takes over
  b = nullptr;
  EXPECT_EQ(OMWindow::activeWindow, &c);
  EXPECT_EQ(take(), (V{"c activated"}));
  EXPECT_TRUE(c.isActivated());
}

TEST_F(WindowTest, MinimisingACaptionedWindowSendsItToTheBottom) {
  // Style 2 gives c a caption, which lets it take the minimise system command.
  Probe c("c", OMRect(300, 200, 400, 300), 2);
  c.bringToTop();
  take();
  // SendMessage is handled synchronously, so no pump is needed before the checks.
  plat::SendMessage(c.handle(), plat::WM_SYSCOMMAND, plat::SC_MINIMIZE, 0);
  EXPECT_TRUE(c.isMinimized());
  // c is told of the minimise first, then loses activation to b, the next window down.
  EXPECT_EQ(take(), (V{"c minimized", "c deactivated", "b activated"}));
  // A new locator's current item is c, so the minimised window is at the bottom of the list.
  OMListLocator<OMWindow> bottom(OMWindow::notOnTopList);
  EXPECT_EQ(bottom.current(), &c);
  // Geometry changes on a minimised or maximised window are ignored.
  const OMRect before = c.getRect();
  c.moveTo(0, 0);
  EXPECT_EQ(c.getRect(), before);
  b->moveTo(250, 20);
  // b is not minimised, so it moves and keeps its 100 by 100 size.
  EXPECT_EQ(b->getRect(), OMRect(250, 20, 350, 120));
}

TEST_F(WindowTest, TheActiveCanvasCursorIsShownAndForgottenWhenDeleted) {
  auto* cross = new OMCursor(-4, nullptr);
  b->canvas()->setCursor(cross);
  // The cursor of the active window's canvas is used anywhere over the frame.
  plat::headless::MouseMove(20, 20);  // over a: the active window's cursor still shows
  pump();
  EXPECT_EQ(plat::headless::CurrentCursor(), plat::SystemCursor::Cross);
  // Deleting a cursor clears it from the canvas holding it, so the next move falls back to the
  // arrow.
  delete cross;
  EXPECT_EQ(b->canvas()->getCursor(), nullptr);
  plat::headless::MouseMove(21, 20);
  pump();
  EXPECT_EQ(plat::headless::CurrentCursor(), plat::SystemCursor::Arrow);

  OMCursor ibeam(-3, nullptr);
  b->canvas()->setCursor(&ibeam);
  // The wait cursor takes over the display; the first gRestoreCursor brings back the canvas cursor
  // saved with it.
  gSetWaitCursor();
  EXPECT_EQ(plat::headless::CurrentCursor(), plat::SystemCursor::Wait);
  gRestoreCursor();
  EXPECT_EQ(b->canvas()->getCursor(), &ibeam);
  gRestoreCursor();  // without a wait cursor: no cursor of its own
  EXPECT_EQ(b->canvas()->getCursor(), nullptr);
}

TEST_F(WindowTest, AMaximisedWindowFillsTheFrameAndKeepsItsPlace) {
  // Style 3 gives c the border and caption the maximised layout places outside the frame.
  Probe c("c", OMRect(300, 200, 400, 300), 3);
  c.bringToTop();
  plat::SendMessage(c.handle(), plat::WM_SYSCOMMAND, plat::SC_MAXIMIZE, 0);
  // The border and caption lie outside the frame's client area, the whole borderless frame.
  const plat::Rect client = plat::GetClientRect(c.handle());
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  const OMRect maximised = c.getRect();
  // The rect is kept in frame coordinates, so a border lying outside the frame makes left
  // negative.
  EXPECT_LT(maximised.left, 0);
  c.moveTo(10, 10);
  // Both geometry calls are ignored while c is maximised.
  c.setRect(OMRect(0, 0, 50, 50), 0);
  EXPECT_EQ(c.getRect(), maximised);
  plat::SendMessage(c.handle(), plat::WM_SYSCOMMAND, plat::SC_RESTORE, 0);
  // Restoring returns c to the rect it had before it was maximised.
  EXPECT_EQ(c.getRect(), OMRect(300, 200, 400, 300));
}

TEST_F(WindowTest, WindowsOutlivingTheApplicationAreDeletedSafely) {
  // The app goes first; the windows must still unlink themselves from the static lists and the
  // active pointer.
  delete app;
  app = nullptr;
  delete a;
  a = nullptr;
  EXPECT_EQ(OMWindow::notOnTopList.count(), 1);
  delete b;
  b = nullptr;
  EXPECT_EQ(OMWindow::activeWindow, nullptr);
  EXPECT_EQ(OMWindow::notOnTopList.count(), 0);
}

class SysMenuFrameTest : public WindowTest {
  // Style 0 gives the frame a system menu.
  OMAppStyle appStyle() override { return 0; }
};

TEST_F(SysMenuFrameTest, CtrlF4ClosesTheActiveWindowOnlyWithASystemMenu) {
  // Control is held across the F4 press and released only after the pump, so F4 is seen with
  // Control down.
  plat::headless::KeyDown(plat::VK_CONTROL);
  plat::headless::KeyPress(plat::VK_F4);
  pump();
  plat::headless::KeyUp(plat::VK_CONTROL);
  pump();
  EXPECT_EQ(take(), (V{"b close"}));
}

TEST_F(WindowTest, CtrlF4DoesNothingOnAFrameWithoutSystemMenu) {
  plat::headless::KeyDown(plat::VK_CONTROL);
  plat::headless::KeyPress(plat::VK_F4);
  pump();
  plat::headless::KeyUp(plat::VK_CONTROL);
  pump();
  EXPECT_EQ(take(), V{});
}

}  // namespace
