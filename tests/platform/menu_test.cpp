/*
 * Tests a menu layer in a headless session: building menus by calls or from a binary template,
 * finding items, and tracking popup and bar menus by keyboard, by mouse and by a text path. The
 * fixture registers a window whose procedure records commands, WM_INITMENU, clicks and key-downs
 * as strings in heard, so each test asserts on what actually reached the window. Input goes in
 * through headless helpers followed by a message pump, and menu::Shown then lists each open menu
 * level with its items' rectangles and states. The last test checks that an open menu is drawn
 * only on the display, leaving the game screen's pixels and palette as they were.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/menu_template.h"
#include "platform/menu_tracker.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "support/headless.h"

namespace {

using namespace plat;

// Global because the window procedure is a plain function; SetUp clears it.
std::vector<std::string> heard;

// Records only the four message kinds the tests look at, then lets the default procedure handle
// every message as usual.
LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND)
    heard.push_back("command " + std::to_string(wParam) + " " + std::to_string(lParam));
  if (message == WM_INITMENU) heard.push_back("initmenu");
  if (message == WM_LBUTTONDOWN) heard.push_back("click");
  if (message == WM_KEYDOWN) heard.push_back("key " + std::to_string(wParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A command item: its flags, its id and its text, with no children.
MenuTemplateItem command(unsigned id, const char* text, unsigned flags = 0) {
  return {flags, id, text, {}};
}

// A sub-menu item takes id 0; the menu is built from its children.
MenuTemplateItem popup(const char* text, std::vector<MenuTemplateItem> children) {
  return {MF_POPUP, 0, text, std::move(children)};
}

class MenuTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    heard.clear();
    WindowClass cls;
    cls.name = "menu test";
    cls.proc = recordingProc;
    RegisterClass(cls);
    // Creating and showing the window produces messages of its own, so heard is cleared again
    // after the pump.
    window = CreateWindow("menu test", "", WS_POPUP, 0, 0, 640, 480, 0);
    ShowWindow(window, SW_SHOW);
    PumpMessages();
    heard.clear();
    // File: Open (10), separator, Recent (greyed, 11), More > Deep (12); Check (13, checked)
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "&Open");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, 11, "&Recent");
    sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 12, "&Deep");
    // The sub-menu handle takes the id's place. Positions are then 0 Open, 1 separator, 2 Recent,
    // 3 More and 4 Check, the indexes the tests use.
    AppendMenu(menu, MF_POPUP, sub, "&More");
    AppendMenu(menu, MF_STRING | MF_CHECKED, 13, "&Check");
  }
  // Pumping after each press lets the menu act on the key before the test checks anything.
  void key(int vk) {
    headless::KeyPress(vk);
    PumpMessages();
  }
  void click(int x, int y) {
    headless::MouseDown(x, y);
    headless::MouseUp(x, y);
    PumpMessages();
  }
  // Integer halving, so for an even-width rectangle the point falls to the right of the true
  // centre.
  static Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  HWND window = 0;
  HMENU menu = 0, sub = 0;
};

TEST(MenuTemplateTest, ReadsWhatTheWriterWrites) {
  MenuTemplate in{{popup("&File", {command(1, "&Open"), command(0, "", MF_SEPARATOR),
                                   popup("Mo&re", {command(2, "Café", MF_CHECKED)}),
                                   command(3, "&Quit", MF_GRAYED)})}};
  // The same bytes are read back into a template and also loaded as a real menu.
  const std::vector<std::uint8_t> bytes = WriteMenuTemplate(in);
  MenuTemplate out;
  ASSERT_TRUE(ReadMenuTemplate(bytes.data(), bytes.size(), &out));
  ASSERT_EQ(out.items.size(), 1u);
  const auto& file = out.items[0].children;
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(file[0].text, "&Open");
  EXPECT_EQ(file[0].id, 1u);
  EXPECT_TRUE(file[1].flags & MF_SEPARATOR);
  EXPECT_EQ(file[2].children.at(0).text, "Café");
  EXPECT_TRUE(file[2].children.at(0).flags & MF_CHECKED);
  EXPECT_TRUE(file[3].flags & MF_GRAYED);

  const HMENU bar = LoadMenuIndirect(bytes.data(), bytes.size());
  const HMENU fileMenu = GetSubMenu(bar, 0);
  ASSERT_NE(fileMenu, 0u);
  EXPECT_EQ(GetMenuItemCount(fileMenu), 4);
  EXPECT_EQ(GetMenuItemID(fileMenu, 1), 0u);  // the separator
  // The low byte keeps only the flags, leaving out whatever the upper bits hold for a sub-menu.
  EXPECT_EQ(GetMenuState(fileMenu, 2, MF_BYPOSITION) & 0xFF, MF_POPUP);
}

// A nesting of depth levels, each a sub-menu holding the next, the last one a command.
std::vector<std::uint8_t> nested(int depth) {
  // Depth 1 is the command alone, and each pass wraps one more sub-menu around it, so nested(16)
  // has 15 sub-menus above the command.
  MenuTemplateItem item = command(1, "x");
  for (int i = 1; i < depth; ++i) item = popup("p", {item});
  return WriteMenuTemplate({{item}});
}

TEST(MenuTemplateTest, DamagedTemplatesGiveNoMenu) {
  const std::vector<std::uint8_t> good = WriteMenuTemplate({{popup("a", {command(1, "b")})}});
  std::vector<std::uint8_t> headerPastEnd = good;
  headerPastEnd[2] = 0xFF;  // the header claims more bytes than there are
  std::vector<std::uint8_t> unterminated = {0, 0, 0, 0, 0x80, 0, 1, 0, 'a', 0, 'b', 0};
  std::vector<std::uint8_t> neverClosed = {0, 0, 0, 0, 0, 0, 1, 0, 'a', 0, 0, 0};
  std::vector<std::uint8_t> otherVersion = good;
  otherVersion[0] = 1;
  // Dropping the last three bytes leaves the template unfinished.
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"header past the end", headerPastEnd},
               {"unterminated text", unterminated},
               {"level never closed", neverClosed},
               {"another version", otherVersion},
               {"cut short", cut},
               {"nesting of 17", nested(17)},
               {"empty", {}}};
  for (const auto& c : cases) {
    MenuTemplate out;
    EXPECT_FALSE(ReadMenuTemplate(c.bytes.data(), c.bytes.size(), &out)) << c.what;
    // A failed read leaves the output empty rather than half filled.
    EXPECT_TRUE(out.items.empty()) << c.what;
  }
  MenuTemplate deepest;
  const std::vector<std::uint8_t> sixteen = nested(16);
  // Sixteen levels is the deepest accepted; seventeen fails above.
  EXPECT_TRUE(ReadMenuTemplate(sixteen.data(), sixteen.size(), &deepest));
}

TEST_F(MenuTest, ItemsAreFoundByPositionAndByCommandThroughSubMenus) {
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  // A search by command goes into sub-menus, and the call returns the item's earlier state, here
  // unchecked.
  EXPECT_EQ(CheckMenuItem(menu, 12, MF_BYCOMMAND | MF_CHECKED), 0);  // inside the sub-menu
  EXPECT_TRUE(GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED);
  // Enabling returns the earlier state, which was greyed.
  EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYPOSITION | MF_ENABLED), static_cast<int>(MF_GRAYED));
  char text[4];
  // A four-byte buffer takes three characters and the terminator, and the count returned leaves
  // out the terminator.
  EXPECT_EQ(GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION), 3);
  EXPECT_STREQ(text, "&Op");
  // A menu cannot become its own sub-menu, nor its sub-menu's.
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, menu, "loop"));
  // Deleting More at position 3 also destroys its sub-menu.
  EXPECT_TRUE(DeleteMenu(menu, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));
  // An id found nowhere gives -1.
  EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND), -1);
}

TEST_F(MenuTest, KeyboardMovesPastSeparatorsAndChoosesWithEnter) {
  // The call returns with the menu still open, having sent only WM_INITMENU.
  ASSERT_TRUE(TrackPopupMenu(menu, 0, 100, 100, window));
  EXPECT_EQ(heard, std::vector<std::string>{"initmenu"});
  key(VK_DOWN);
  key(VK_DOWN);  // past the separator to the greyed item
  auto shown = menu::Shown();
  ASSERT_EQ(shown.size(), 1u);
  // The separator keeps its index, so Recent is item 2.
  EXPECT_TRUE(shown[0].items[2].highlighted);
  EXPECT_TRUE(shown[0].items[2].greyed);
  key(VK_RETURN);  // a greyed item chooses nothing
  EXPECT_TRUE(menu::IsOpen());
  key(VK_DOWN);
  // Down lands on More at 3, and Right opens its sub-menu.
  key(VK_RIGHT);  // opens More
  ASSERT_EQ(menu::Shown().size(), 2u);
  EXPECT_EQ(menu::Shown()[1].items[0].text, "Deep");
  // Enter chooses the highlighted Deep, closing every level and sending its command with an lParam
  // of 0.
  key(VK_RETURN);
  EXPECT_FALSE(menu::IsOpen());
  EXPECT_EQ(heard.back(), "command 12 0");
}

TEST_F(MenuTest, MnemonicsAndEscapeAndKeysNeverReachTheGame) {
  TrackPopupMenu(menu, 0, 100, 100, window);
  // The underlined M of More opens it.
  key('M');  // More opens
  ASSERT_EQ(menu::Shown().size(), 2u);
  key(VK_ESCAPE);  // closes More only
  EXPECT_EQ(menu::Shown().size(), 1u);
  // C chooses Check at once; heard holds no key entries, so none of the keys reached the window
  // while the menu was open.
  key('C');
  EXPECT_EQ(heard, (std::vector<std::string>{"initmenu", "command 13 0"}));
  key('X');  // with the menu gone, keys reach the window again
  EXPECT_EQ(heard.back(), "key " + std::to_string('X'));
}

TEST_F(MenuTest, MouseChoosesAnItemAndAClickOutsideOnlyCloses) {
  TrackPopupMenu(menu, 0, 100, 100, window);
  const auto shown = menu::Shown();
  // Check is item 4, the last one.
  const Point check = centre(shown[0].items[4].rect);
  // Moving the pointer highlights the item without choosing it.
  headless::MouseMove(check.x, check.y);
  EXPECT_TRUE(menu::Shown()[0].items[4].highlighted);
  EXPECT_TRUE(menu::Shown()[0].items[4].checked);
  // Releasing a button that went down before the menu opened chooses nothing.
  headless::MouseUp(check.x, check.y);
  EXPECT_TRUE(menu::IsOpen());
  // A full press and release on the item chooses it.
  click(check.x, check.y);
  EXPECT_EQ(heard.back(), "command 13 0");

  TrackPopupMenu(menu, 0, 100, 100, window);
  heard.clear();
  // (5, 5) lies outside the menu opened at (100, 100): the click closes it and is swallowed.
  click(5, 5);
  EXPECT_FALSE(menu::IsOpen());
  EXPECT_TRUE(heard.empty());  // neither a command nor the click itself
}

TEST_F(MenuTest, APathChoosesAsAPersonWould) {
  // ChoosePath returns an empty string on success and a sentence saying what stopped it otherwise;
  // names leave out the & markers and levels are joined by slashes.
  EXPECT_EQ(menu::ChoosePath("Open"), "no menu is open");
  TrackPopupMenu(menu, 0, 100, 100, window);
  EXPECT_EQ(menu::ChoosePath("Recent"), "menu item \"Recent\" is greyed");
  EXPECT_EQ(menu::ChoosePath("Nothing"), "no menu item \"Nothing\"");
  EXPECT_EQ(menu::ChoosePath("More"), "menu item \"More\" opens a menu");
  // The command is posted rather than sent, so it arrives only after the pump below.
  EXPECT_EQ(menu::ChoosePath("More/Deep"), "");
  PumpMessages();
  EXPECT_EQ(heard.back(), "command 12 0");
}

TEST_F(MenuTest, TheBarOpensWithAClickOrF10) {
  const HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, menu, "&File");
  // Setting a bar shows it as a level at once, without any tracking.
  SetMenu(window, bar);
  auto shown = menu::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].bar);
  click(centre(shown[0].items[0].rect).x, centre(shown[0].items[0].rect).y);
  ASSERT_EQ(menu::Shown().size(), 2u);
  EXPECT_EQ(menu::Shown()[1].items[0].text, "Open");
  // Escape after opening by click closes the whole menu, bar level included.
  key(VK_ESCAPE);
  EXPECT_FALSE(menu::IsOpen());
  key(VK_F10);
  ASSERT_EQ(menu::Shown().size(), 2u);
  key(VK_RETURN);  // the first item is selected
  EXPECT_EQ(heard.back(), "command 10 0");
  // A path through the bar starts with the bar item's name.
  EXPECT_EQ(menu::ChoosePath("File/Check"), "");
  PumpMessages();
  EXPECT_EQ(heard.back(), "command 13 0");
}

TEST_F(MenuTest, TheMenuIsDrawnOverThePictureWithoutChangingTheScreen) {
  Screen& screen = TheScreen();
  // A pattern of seven repeating values makes any change to the picture easy to detect.
  for (std::size_t i = 0; i < screen.pixels.size(); ++i)
    screen.pixels[i] = static_cast<std::uint8_t>(i % 7);
  screen.markAllChanged();
  headless::ShowDisplay(1280, 960);
  // Waiting a tick lets the display catch up with the marked screen before it is sampled.
  WaitForNextTick();
  const std::vector<std::uint8_t> pixels = screen.pixels;
  const auto palette = screen.palette;
  const std::vector<std::uint32_t> before = headless::DisplayPixels();

  TrackPopupMenu(menu, 0, 100, 100, window);
  WaitForNextTick();
  // Opening the menu changes neither the screen nor its palette; only the display shows it.
  EXPECT_EQ(screen.pixels, pixels);
  EXPECT_EQ(screen.palette, palette);
  const std::vector<std::uint32_t> open = headless::DisplayPixels();
  const Rect r = menu::Shown()[0].rect;
  // Twice the size on the display: the menu's paper covers its doubled rectangle.
  const std::size_t inside = static_cast<std::size_t>(2 * r.top + 3) * 1280 + 2 * r.right - 3;
  EXPECT_NE(open[inside], before[inside]);
  // (5, 5) is outside the menu and stays as it was.
  EXPECT_EQ(open[5 * 1280 + 5], before[5 * 1280 + 5]);

  menu::Close();
  WaitForNextTick();
  // Closing brings back the display exactly as it was before.
  EXPECT_EQ(headless::DisplayPixels(), before);
}

}  // namespace
