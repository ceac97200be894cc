/*
 * Checks how the headless layer turns pointer, key and focus input into queued messages: which
 * window a press reaches and in what client coordinates, how capture redirects it, when a second
 * press counts as a double click, which bits key messages carry, and how focus changes arrive.
 * InputTest builds a bordered frame holding a double-click child and a plain child, and drain()
 * empties the queue between steps.
 */
#include <vector>

#include "platform/messages.h"
#include "support/headless.h"

using namespace plat;

namespace {

LRESULT quietProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

class InputTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterClass({"Frame", CS_DBLCLKS, quietProc, 0, nullptr});
    RegisterClass({"Plain", 0, quietProc, 0, nullptr});
    // WS_BORDER moves the frame's client area in by one pixel, so a child placed at (100, 50) has
    // its client origin at screen (101, 51).
    frame = CreateWindow("Frame", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 640, 480, 0);
    child = CreateWindow("Frame", "", WS_CHILD | WS_VISIBLE, 100, 50, 200, 100, frame);
    // The plain child's client origin is screen (401, 301), and (450, 350) falls inside it.
    plain = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 400, 300, 100, 100, frame);
    // Creation messages are drained so that each test sees only its own.
    drain();
  }
  std::vector<MSG> drain() {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      if (m.message == WM_PAINT)
        DispatchMessage(&m);  // validates, or the paint would come back for ever
      else if (m.message != WM_ACTIVATEAPP)
        out.push_back(m);
    }
    return out;
  }
  HWND frame = 0, child = 0, plain = 0;
};

TEST_F(InputTest, MouseMessagesGoToTheWindowUnderThePointInItsClientCoordinates) {
  headless::MouseDown(111, 61);  // the child's client area starts at (101, 51) inside the border
  const auto msgs = drain();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].hwnd, child);
  EXPECT_EQ(msgs[0].message, WM_LBUTTONDOWN);
  // 111 - 101 = 10 and 61 - 51 = 10.
  EXPECT_EQ(GET_X_LPARAM(msgs[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(msgs[0].lParam), 10);
  EXPECT_EQ(msgs[0].wParam & MK_LBUTTON, MK_LBUTTON);
}

TEST_F(InputTest, CapturedMouseMessagesFollowTheCaptureWithSignedCoordinates) {
  SetCapture(child);
  headless::MouseMove(5, 5);
  const auto msgs = drain();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].hwnd, child);
  // Under capture the child receives the point although it lies outside it: 5 - 101 = -96 and 5 -
  // 51 = -46, read signed through GET_X_LPARAM.
  EXPECT_EQ(GET_X_LPARAM(msgs[0].lParam), -96);
  EXPECT_EQ(GET_Y_LPARAM(msgs[0].lParam), -46);
}

TEST_F(InputTest, ASecondPressSoonAndCloseByIsADoubleClickWhereTheClassAllowsIt) {
  struct Case {
    HWND* window;
    int x, y;
    std::uint32_t gap;
    UINT second;
  };
  const Case cases[] = {
      {&child, 150, 80, 300, WM_LBUTTONDBLCLK},
      {&child, 150, 80, 501, WM_LBUTTONDOWN},   // too slow
      {&child, 160, 80, 100, WM_LBUTTONDOWN},   // too far
      {&plain, 450, 350, 100, WM_LBUTTONDOWN},  // the class takes no double clicks
  };
  for (const Case& c : cases) {
    // Two seconds apart, an earlier click cannot pair with this one.
    headless::Advance(2000);  // forget earlier clicks
    drain();
    headless::MouseDown(150 + (c.window == &plain ? 300 : 0), 80 + (c.window == &plain ? 270 : 0));
    headless::MouseUp(150 + (c.window == &plain ? 300 : 0), 80 + (c.window == &plain ? 270 : 0));
    // A gap of 300 ms pairs and one of 501 does not; a press 10 pixels to the side, at 160, is too
    // far.
    headless::Advance(c.gap);
    headless::MouseDown(c.x, c.y);
    const auto msgs = drain();
    // Down, up and the second press.
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[2].hwnd, *c.window);
    EXPECT_EQ(msgs[2].message, c.second) << c.gap << " " << c.x;
    headless::MouseUp(c.x, c.y);
  }
  // A third quick press is a plain press again.
  headless::Advance(2000);
  for (int i = 0; i < 3; ++i) {
    headless::MouseDown(150, 80);
    headless::MouseUp(150, 80);
  }
  std::vector<UINT> presses;
  for (const MSG& m : drain())
    if (m.message != WM_LBUTTONUP) presses.push_back(m.message);
  EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(InputTest, KeyMessagesCarryScanCodeExtendedAndAltBits) {
  SetFocus(frame);
  headless::KeyPress(VK_ESCAPE);
  headless::KeyPress(VK_UP);
  headless::KeyDown(VK_MENU);
  headless::KeyPress(VK_F4);
  headless::KeyUp(VK_MENU);
  const auto msgs = drain();
  ASSERT_EQ(msgs.size(), 8u);
  EXPECT_EQ(msgs[0].message, WM_KEYDOWN);
  // Escape's scan code is 1, and its key up sets the transition bit 31.
  EXPECT_EQ((msgs[0].lParam >> 16) & 0xFF, 1);
  EXPECT_EQ(msgs[1].message, WM_KEYUP);
  EXPECT_NE(msgs[1].lParam & (1u << 31), 0);
  EXPECT_EQ((msgs[2].lParam >> 16) & 0xFF, 72);
  EXPECT_NE(msgs[2].lParam & (1 << 24), 0);  // the arrows are extended keys
  // Messages 0 to 3 are Escape and Up, 4 is Alt going down, and 5 is F4 with Alt held: a system
  // key with the context bit 29.
  EXPECT_EQ(msgs[5].message, WM_SYSKEYDOWN);
  EXPECT_EQ(msgs[5].wParam, static_cast<WPARAM>(VK_F4));
  EXPECT_NE(msgs[5].lParam & (1 << 29), 0);
}

TEST_F(InputTest, FocusChangesReachTheProgramAsActivation) {
  headless::SetFocus(false);
  headless::SetFocus(true);
  MSG m;
  std::vector<WPARAM> activations;
  while (PeekMessage(&m, 0, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_REMOVE | PM_NOYIELD))
    activations.push_back(m.wParam);
  // Losing and regaining focus arrive as WM_ACTIVATEAPP with 0, then 1.
  EXPECT_EQ(activations, (std::vector<WPARAM>{0, 1}));
}

}  // namespace
