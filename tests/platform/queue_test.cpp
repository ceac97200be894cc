/*
 * Tests the layer's message queue in headless mode: posting, peeking with filters, sending,
 * dropping messages for destroyed windows, paint order, idle waiting and key translation. Every
 * window uses the class "Test", whose procedure records each message it is given in received and
 * returns 42, so a test can tell that a call went through the procedure. drainPosted empties the
 * queue without dispatching and leaves out WM_PAINT, which the layer generates on its own.
 */
#include <vector>

#include "platform/messages.h"
#include "platform/system.h"
#include "support/headless.h"

using namespace plat;

namespace {

// Global so the plain window procedure can append to it; SetUp clears it.
std::vector<MSG> received;

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
  // Validating the whole window clears its update region, as a paint handler must.
  if (message == WM_PAINT) ValidateRect(hwnd, nullptr);
  return 42;
}

class QueueTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    received.clear();
    RegisterClass({"Test", CS_DBLCLKS, recordingProc, 16, nullptr});
    frame = CreateWindow("Test", "frame", WS_POPUP, 0, 0, 640, 480, 0);
  }
  // Everything but the paint messages the layer makes on its own.
  std::vector<UINT> drainPosted() {
    std::vector<UINT> numbers;
    MSG msg;
    // PM_NOYIELD keeps an empty queue from waiting for the next tick, as the idle test shows a
    // plain poll does.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
      if (msg.message != WM_PAINT) numbers.push_back(msg.message);
    return numbers;
  }
  HWND frame = 0;
};

TEST_F(QueueTest, PostedMessagesComeInOrderAndFiltersLeaveTheRest) {
  PostMessage(frame, WM_USER + 1, 0, 0);
  PostMessage(frame, WM_KEYDOWN, 'A', 0);
  PostMessage(frame, WM_USER + 2, 0, 0);
  MSG msg;
  // A range filter picks the key message past the user message posted before it.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  // A peek without removal returns what is now first, and it stays queued.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, WM_USER + 1);  // not removed: still first
  EXPECT_EQ(drainPosted(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(QueueTest, MessagesForDestroyedWindowsAreDropped) {
  const HWND child = CreateWindow("Test", "", WS_CHILD, 0, 0, 10, 10, frame);
  PostMessage(child, WM_USER, 0, 0);
  PostMessage(frame, WM_USER + 1, 0, 0);
  // Destroying the child drops its queued message but keeps the frame's.
  DestroyWindow(child);
  EXPECT_FALSE(PostMessage(child, WM_USER, 0, 0));
  EXPECT_EQ(drainPosted(), (std::vector<UINT>{WM_USER + 1}));
  const MSG stale{child, WM_USER, 0, 0, 0, {}};
  received.clear();
  // Dispatching to a destroyed window returns 0 without calling the procedure, which would have
  // returned 42.
  EXPECT_EQ(DispatchMessage(&stale), 0);
  EXPECT_TRUE(received.empty());
}

TEST_F(QueueTest, SendCallsTheProcedureAtOnce) {
  received.clear();
  // Sending runs the procedure straight away, returns its result and queues nothing.
  EXPECT_EQ(SendMessage(frame, WM_USER, 7, 8), 42);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, 7u);
  EXPECT_EQ(drainPosted(), std::vector<UINT>{});
}

TEST_F(QueueTest, PaintComesWhenNothingElseIsQueuedParentsFirst) {
  const HWND child = CreateWindow("Test", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, frame);
  ShowWindow(frame, SW_SHOW);
  PostMessage(frame, WM_USER, 0, 0);
  std::vector<std::pair<HWND, UINT>> order;
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    // Showing the frame may also produce WM_ACTIVATEAPP, which is not part of the order under
    // test.
    if (msg.message == WM_ACTIVATEAPP) continue;
    order.emplace_back(msg.hwnd, msg.message);
    DispatchMessage(&msg);
  }
  // The posted message comes first; paint follows only when nothing else is queued, parent before
  // child.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {frame, WM_USER}, {frame, WM_PAINT}, {child, WM_PAINT}};
  EXPECT_EQ(order, expected);
}

TEST_F(QueueTest, AnIdlePollWaitsForTheNextTickUnlessToldNotToYield) {
  headless::SetTime(1000);
  MSG msg;
  // With PM_NOYIELD an empty poll leaves the clock alone.
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(timeGetTime(), 1000u);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(timeGetTime(), 1017u);  // tick 61 starts at 1016.7 ms
  // Ticks are 1000/60 ms apart, so tick 62 starts at 1033.3 ms and the clock reads 1034.
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(timeGetTime(), 1034u);
}

TEST_F(QueueTest, TranslateMakesCharactersFromKeysThatHaveThem) {
  struct Case {
    int key;
    bool shift;
    WPARAM expected;  // 0: no character
  };
  const Case cases[] = {{'A', false, 'a'},      {'A', true, 'A'},       {'1', true, '!'},
                        {VK_ESCAPE, false, 27}, {VK_RETURN, false, 13}, {VK_UP, false, 0},
                        {VK_F1, false, 0},      {VK_OEM_2, true, '?'}};
  // Key input goes to the focused window, so the frame is focused first.
  SetFocus(frame);
  for (const Case& c : cases) {
    if (c.shift) headless::KeyDown(VK_SHIFT);
    headless::KeyDown(c.key);
    MSG msg;
    // Other messages, such as the shift key's own key-down, are skipped until the key-down for
    // this case.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD) &&
           !(msg.message == WM_KEYDOWN && msg.wParam == static_cast<WPARAM>(c.key))) {
    }
    ASSERT_EQ(msg.message, WM_KEYDOWN) << c.key;
    // TranslateMessage returns true only when it makes a character.
    EXPECT_EQ(TranslateMessage(&msg), c.expected != 0) << c.key;
    MSG next;
    // The character is queued behind the key-down and is fetched by its own filter.
    const bool gotChar = PeekMessage(&next, 0, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
    EXPECT_EQ(gotChar, c.expected != 0) << c.key;
    if (gotChar) {
      EXPECT_EQ(next.wParam, c.expected) << c.key;
      EXPECT_EQ(next.lParam, msg.lParam) << "the character keeps the key's scan code";
    }
    headless::KeyUp(c.key);
    if (c.shift) headless::KeyUp(VK_SHIFT);
    // Releasing and draining leave nothing behind for the next case.
    drainPosted();
  }
}

}  // namespace
