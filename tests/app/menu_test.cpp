/*
 * Tests the menu classes on a headless platform: OMMenu, OMMenubar and OMPopUpMenu build platform
 * menus, number their items and run an item's link when it is chosen. Each test creates an OMApp
 * with a frame and pumps its start-up messages; TearDown deletes the app and clears the program
 * module's resource entries so resources added by one test do not reach the next. Choices are
 * simulated by sending WM_COMMAND to the frame, and Chosen links record the item's text in the
 * shared chosen log, the one effect the tests observe.
 */
#include "app/menu.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "app/menubar.h"
#include "app/popup_menu.h"
#include "app/task.h"
#include "app/window.h"
#include "platform/menu_template.h"
#include "platform/menu_tracker.h"
#include "res/res_module.h"
#include "support/headless.h"

namespace {

std::vector<std::string> chosen;

// The link's argument is the C string given to Chosen.
void note(const void* what) {
  chosen.push_back(static_cast<const char*>(what));
}

struct Chosen : OMLinkToFct {
  // Binds note to a fixed text, so each item's choice is told apart in the log.
  explicit Chosen(const char* what) : OMLinkToFct(note, what) {}
};

class MenuClassesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    chosen.clear();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    PumpMessages();
  }
  void TearDown() override {
    delete app;
    // The resource entries are shared module state that outlives the app.
    OMResProgramModule().entries.clear();
    HeadlessTest::TearDown();
  }
  // The frame's command, as the platform delivers a chosen item; whether the frame handled it.
  void command(long id) {
    plat::SendMessage(app->frame(), plat::WM_COMMAND, static_cast<plat::WPARAM>(id), 0);
  }
  // A bar with A (a1, separator, a2) and B (b1, S with s1).
  OMMenubar* makeBar() {
    auto* bar = new OMMenubar;
    auto* a = new OMMenu("A", nullptr, nullptr);
    const Chosen a1("a1"), a2("a2"), b1("b1"), s1("s1");
    a->append("a1", &a1);
    // The separator takes a position in A but no identifier, so a2 is numbered right after a1.
    a->append(kOMMenuSeparatorText, nullptr);
    a->append("a2", &a2);
    auto* b = new OMMenu("B", nullptr, nullptr);
    b->append("b1", &b1);
    auto* s = new OMMenu("S", nullptr, nullptr);
    s->append("s1", &s1);
    b->append(s);
    bar->append(a);
    bar->append(b);
    return bar;
  }
  OMApp* app = nullptr;
};

TEST_F(MenuClassesTest, IdentifiersArePositionsInAPreOrderWalkOfTheCurrentBar) {
  OMMenubar* bar = makeBar();
  OMMenu* a = bar->getMenu(0);
  OMMenu* s = bar->getMenu(1)->getMenu(1);
  EXPECT_EQ(a->node(0)->id, 0);  // not numbered while the bar is not current
  EXPECT_EQ(a->node(2)->id, 0);
  app->setMenubar(bar);
  EXPECT_EQ(a->node(0)->id, 0);
  EXPECT_EQ(a->node(2)->id, 1);
  // Pre-order over the bar: a1 0, a2 1, b1 2, s1 3; separators and the sub-menu entry S get no
  // identifier.
  EXPECT_EQ(bar->getMenu(1)->node(0)->id, 2);
  EXPECT_EQ(s->node(0)->id, 3);
  EXPECT_EQ(plat::GetMenuItemID(s->handle(), 0), 3u);
  // A new item renumbers the rest.
  const Chosen a0("a0");
  // With a0 first, A becomes a0 0, a1 1, a2 2, b1 3 and s1 4.
  a->insert(0, "a0", &a0);
  EXPECT_EQ(s->node(0)->id, 4);
  EXPECT_TRUE(s->isInMenubar());

  // 4 runs s1 and 2 runs a2.
  command(4);
  command(2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"s1", "a2"}));
  // Positions count the separator: a0, a1, separator, a2.
  EXPECT_EQ(OMMenu::lastPositionSelected, 3);  // a2 is the fourth item of A
  command(99);  // no item has it: it goes on to the platform, running nothing
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_EQ(OMMenu::lastPositionSelected, 3);
  delete bar;  // the application owns only its default bar
}

TEST_F(MenuClassesTest, MnemonicsStringsAndStates) {
  OMMenu menu("&File", nullptr, nullptr);
  // The mnemonic's second character is marked in the text, giving "&Open"; in "Boot OOP" the mark
  // lands on the first capital O, not on the lowercase ones of Boot.
  menu.append("Open", nullptr, "xO");
  menu.append("Close", nullptr, "C");  // one character changes nothing
  menu.append(kOMMenuSeparatorText, nullptr);
  menu.append("Save &As", nullptr);
  char text[16];
  plat::GetMenuString(menu.handle(), 0, text, sizeof text, plat::MF_BYPOSITION);
  EXPECT_STREQ(text, "&Open");
  plat::GetMenuString(menu.handle(), 1, text, sizeof text, plat::MF_BYPOSITION);
  EXPECT_STREQ(text, "Close");
  EXPECT_EQ(OMMenuApplyMnemonic("Boot OOP", "xO"), "Boot &OOP");
  // getString and getTitle return the text with its & marks removed.
  EXPECT_STREQ(menu.getString(3), "Save As");
  // A separator yields the separator constant itself.
  EXPECT_EQ(menu.getString(2), kOMMenuSeparatorText);
  // Out-of-range positions give null.
  EXPECT_EQ(menu.getString(9), nullptr);
  EXPECT_STREQ(menu.getTitle(), "File");

  // A separator stays enabled on the platform, yet isEnabled reports 0 for it.
  menu.enable(2, 0);  // a separator cannot be disabled
  EXPECT_EQ(plat::GetMenuState(menu.handle(), 2, plat::MF_BYPOSITION) & plat::MF_GRAYED, 0u);
  EXPECT_EQ(menu.isEnabled(2), 0);
  menu.enable(0, 0);
  EXPECT_EQ(menu.isEnabled(0), 0);
  menu.check(0, 1);
  // Setting new text keeps the item's check mark and disabled state.
  menu.setString(0, "Open again", "xa");
  EXPECT_STREQ(menu.getString(0), "Open again");
  EXPECT_EQ(menu.isChecked(0), 1);  // text changes keep the state
  EXPECT_EQ(menu.isEnabled(0), 0);
  menu.check(2, 1);  // separators take no check mark
  EXPECT_EQ(menu.isChecked(2), 0);
  // A position past the end fails with 0 and adds nothing.
  EXPECT_EQ(menu.insert(9, "far", nullptr), 0);
  EXPECT_EQ(menu.count(), 4);
}

TEST_F(MenuClassesTest, RemoveHandsTheSubMenuOverAndDestroyDeletesIt) {
  OMMenubar* bar = makeBar();
  OMMenu* b = bar->getMenu(1);
  // remove hands S back with its platform menu intact, while destroy deletes it.
  OMMenu* s = b->remove(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(b->count(), 1);
  EXPECT_TRUE(plat::IsMenu(s->handle()));
  b->append(s);
  const plat::HMENU sHandle = s->handle();
  b->destroy(1);
  EXPECT_FALSE(plat::IsMenu(sHandle));
  delete bar;
}

TEST_F(MenuClassesTest, DeletingTheCurrentBarInstallsANewEmptyDefault) {
  OMMenubar* first = app->menubar();
  ASSERT_NE(first, nullptr);
  OMMenubar* bar = makeBar();
  app->setMenubar(bar);
  delete bar;
  // Deleting the current bar brings back the application's default.
  EXPECT_EQ(app->menubar(), first);  // the default is back
  delete first;
  // Deleting the default too installs a fresh, empty bar.
  ASSERT_NE(app->menubar(), nullptr);
  EXPECT_NE(app->menubar(), first);
  EXPECT_EQ(app->menubar()->count(), 0);
  // A menu deleted on its own leaves its bar.
  auto* menu = new OMMenu("M", nullptr, nullptr);
  app->menubar()->append(menu);
  delete menu;
  EXPECT_EQ(app->menubar()->count(), 0);
  EXPECT_EQ(plat::GetMenuItemCount(app->menubar()->handle()), 0);
}

TEST_F(MenuClassesTest, AMenuResourceGivesTheMenuAndADamagedOneAnEmptyMenu) {
  using plat::MenuTemplateItem;
  // A popup titled File with items 7 Open and 8 Quit, stored as resource 5; resource 6 is the same
  // template cut short by four bytes.
  MenuTemplateItem file{plat::MF_POPUP, 0, "&File", {{0, 7, "&Open", {}}, {0, 8, "&Quit", {}}}};
  OMResProgramModule().entries.push_back({4, "", 5, "", plat::WriteMenuTemplate({{file}})});
  std::vector<std::uint8_t> damaged = plat::WriteMenuTemplate({{file}});
  damaged.resize(damaged.size() - 4);
  OMResProgramModule().entries.push_back({4, "", 6, "", damaged});

  OMMenu fromResource(5, nullptr, nullptr);
  EXPECT_EQ(fromResource.count(), 2);
  EXPECT_STREQ(fromResource.getTitle(), "File");
  EXPECT_STREQ(fromResource.getString(1), "Quit");
  OMMenu fromDamaged(6, nullptr, nullptr);
  EXPECT_EQ(fromDamaged.count(), 0);
  // The damaged resource yields no platform menu at all.
  EXPECT_EQ(fromDamaged.handle(), 0u);
  OMMenu missing(77, nullptr, nullptr);
  EXPECT_EQ(missing.count(), 0);
}

TEST_F(MenuClassesTest, APopUpMenuRunsItsChoiceAndGoesTwoPassesAfterClosing) {
  OMWindow window(OMRect(0, 0, 640, 480), 0, 0);
  window.bringToTop();
  PumpMessages();
  const int before = OMPopUpMenu::nextID;
  auto* popup = new OMPopUpMenu("P");
  const Chosen one("one"), two("two");
  popup->append("one", &one);
  popup->append(kOMMenuSeparatorText, nullptr);
  popup->append("two", &two);
  // Every node takes the next number from the shared counter, the separator too, so three nodes
  // advance it by three.
  EXPECT_EQ(popup->node(2)->id, before + 2);
  EXPECT_EQ(OMPopUpMenu::nextID, before + 3);

  popup->popUp(&window, OMPoint(50, 50), 1);
  EXPECT_EQ(OMPopUpMenu::current, popup);
  // Imitates one loop pass: pending messages first, then every task.
  auto pass = [this] {
    PumpMessages();
    app->taskList().apply(&OMTask::perform);
  };
  pass();
  pass();
  EXPECT_EQ(OMPopUpMenu::current, popup);  // still shown: it waits
  EXPECT_EQ(plat::menu::ChoosePath("two"), "");
  pass();  // the command is dispatched and the menu lives on
  EXPECT_EQ(chosen, std::vector<std::string>{"two"});
  EXPECT_EQ(OMPopUpMenu::current, popup);
  pass();
  // The menu goes away two passes after the choice, and its numbers are returned to the counter.
  EXPECT_EQ(OMPopUpMenu::current, nullptr);
  EXPECT_EQ(OMPopUpMenu::nextID, before);  // every node gave its number back
}

}  // namespace
