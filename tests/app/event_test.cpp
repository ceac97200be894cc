/*
 * Tests the event and system helpers in a headless platform: how the current event exposes its
 * mouse point and character, how mouse buttons are reported as bits, which queued messages a flush
 * removes, and how milliseconds convert to sixtieth-second ticks. It also checks alert text and
 * truncation, the exit path of Fail, cursor shapes for system and resource ids, and the debugging
 * flag.
 */
#include "app/event.h"

#include "app/cursor.h"
#include "app/diagnostics.h"
#include "app/sys.h"
#include "platform/system.h"
#include "support/headless.h"

namespace {

class EventTest : public HeadlessTest {};

TEST_F(EventTest, TheMousePointIsReadOnlyFromClientMouseMessagesWithItsSign) {
  // The mouse point is unpacked from lParam as signed values, so -5 survives. For a key message
  // the point reads as 0,0 and the character comes from wParam.
  OMEventSet(plat::MSG{1, plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(-5, 300), 0, {}});
  EXPECT_EQ(OMEventGetMouse(), OMPoint(-5, 300));
  OMEventSet(plat::MSG{1, plat::WM_KEYDOWN, 'A', plat::MAKELPARAM(7, 8), 0, {}});
  EXPECT_EQ(OMEventGetMouse(), OMPoint(0, 0));
  EXPECT_EQ(OMEventGetChar(), 'A');
}

TEST_F(EventTest, MouseButtonsAreReportedAsRightOneMiddleTwoLeftFour) {
  plat::headless::MouseDown(10, 20, plat::input::Button::Left);
  plat::headless::MouseDown(10, 20, plat::input::Button::Right);
  int buttons = 0;
  EXPECT_EQ(OMSysGetMouse(&buttons), OMPoint(10, 20));
  // Left (4) plus right (1) gives 5; releasing right leaves 4.
  EXPECT_EQ(buttons, 5);
  plat::headless::MouseUp(10, 20, plat::input::Button::Right);
  OMSysGetMouse(&buttons);
  EXPECT_EQ(buttons, 4);
}

TEST_F(EventTest, FlushDropsMouseAndKeysButKeepsOtherMessages) {
  plat::RegisterClass({"Frame", 0, plat::DefWindowProc, 0, nullptr});
  const plat::HWND frame =
      plat::CreateWindow("Frame", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 640, 480, 0);
  plat::SetFocus(frame);
  plat::headless::MouseDown(5, 5);
  plat::headless::KeyPress('Q');
  plat::PostMessage(frame, plat::WM_USER, 0, 0);
  plat::PostMessage(frame, plat::WM_NCLBUTTONDOWN, 0, 0);
  OMEventFlush();
  plat::MSG m;
  std::vector<plat::UINT> left;
  while (plat::PeekMessage(&m, 0, 0, 0, plat::PM_REMOVE | plat::PM_NOYIELD)) {
    left.push_back(m.message);
    plat::DispatchMessage(&m);
  }
  // The mouse and key messages, including the non-client click, are gone. The activation from
  // SetFocus, the posted WM_USER and the visible window's paint remain in order.
  EXPECT_EQ(left, (std::vector<plat::UINT>{plat::WM_ACTIVATEAPP, plat::WM_USER, plat::WM_PAINT}));
}

TEST_F(EventTest, TickCountIsSixtiethsOfTheMillisecondClock) {
  // ticks = ms * 60 / 1000, rounded down: 16 ms gives 0.96 so 0, 17 gives 1.02 so 1, and 1033
  // gives 61.98 so 61.
  const std::pair<std::uint32_t, long> cases[] = {{0, 0}, {16, 0}, {17, 1}, {1000, 60}, {1033, 61}};
  for (const auto& [ms, ticks] : cases) {
    plat::headless::SetTime(ms);
    EXPECT_EQ(OMSysTickCount(), ticks) << ms;
  }
}

TEST_F(EventTest, WarnShowsItsTextInAnAlertAndAnnouncesTooLongTexts) {
  // The 300-character text produces two boxes, an announcement and then the text cut to 255
  // characters, so three boxes in all.
  Warn("Can't find %s %d", "ASEQ", 551);
  const std::string longText(300, 'x');
  Warn("%s", longText.c_str());
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Can't find ASEQ 551");
  EXPECT_EQ(boxes[0].caption, "Alert");
  EXPECT_EQ(boxes[0].flags, plat::MB_TASKMODAL);
  EXPECT_EQ(boxes[1].text, "The following error message is too long!");
  EXPECT_EQ(boxes[2].text, std::string(255, 'x'));
  EXPECT_EQ(OMSysUserMessage("hi", 0, "About"), plat::IDOK);
  EXPECT_EQ(plat::headless::MessageBoxes().back().caption, "About");
}

TEST_F(EventTest, FailShowsItsMessageAndEndsTheProcessWithMinusOne) {
  // The child restarts the platform headless, which writes the message box to stderr where the
  // regex matches it. An exit code of -1 is seen by the parent as 255.
  EXPECT_EXIT(
      {
        plat::Stop();
        plat::Options o;
        o.headless = true;
        plat::Start(o, nullptr);
        Fail("broken %d", 7);
      },
      ::testing::ExitedWithCode(255), "message box: Alert: broken 7");
}

TEST_F(EventTest, SystemCursorIdsAndUnknownResourcesGiveTheirShapes) {
  struct Case {
    short id;
    plat::SystemCursor shape;
    short keptId;
  };
  // Ids -1 to -4 name system shapes. An unknown negative id gives the arrow but keeps its id,
  // while an unknown resource such as 300 gives the arrow and becomes -1.
  const Case cases[] = {{-4, plat::SystemCursor::Cross, -4}, {-3, plat::SystemCursor::IBeam, -3},
                        {-2, plat::SystemCursor::Wait, -2},  {-1, plat::SystemCursor::Arrow, -1},
                        {-7, plat::SystemCursor::Arrow, -7}, {300, plat::SystemCursor::Arrow, -1},
                        {1, plat::SystemCursor::Hand, 1},    {2, plat::SystemCursor::Grab, 2}};
  for (const Case& c : cases) {
    OMCursor cursor(c.id, nullptr);
    ASSERT_NE(cursor.handle(), nullptr);
    EXPECT_EQ(cursor.handle()->shape, c.shape) << c.id;
    EXPECT_EQ(cursor.id(), c.keptId);
  }
}

TEST_F(EventTest, BugBuddyTogglesTheDebuggingFlag) {
  // Starts from a known off state; any value passed to toggle flips the flag.
  BugBuddy(0);
  BugBuddyToggle(123);
  EXPECT_EQ(BugBuddyIsOn(), 1);
  BugBuddyToggle(0);
  EXPECT_EQ(BugBuddyIsOn(), 0);
}

}  // namespace
