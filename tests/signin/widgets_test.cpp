// The sign-in widgets as the script sees them: created by class name, driven through their
// properties, drawn in the game's window.

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/link.h"
#include "engine/game_window.h"
#include "engine/text.h"
#include "platform/headless_screen.h"
#include "res/res_path.h"
#include "signin/q_kbd_inp.h"
#include "signin/q_pbutton.h"
#include "signin/q_sel_list.h"
#include "signin/q_text.h"
#include "signin/sign_in_screen.h"
#include "support/headless.h"
#include "trinket/animation.h"
#include "trinket/background.h"
#include "trinket/trinket_window.h"

namespace {

int raised = 0;
void count(const void*) {
  ++raised;
}

// SetUp builds everything the widgets need before any is created: the sign-in classes are
// registered so they can be made by class name, then an app and a 640x480 window with a
// background, shown and brought to the top. Resources are read from the built resource directory
// and the fonts are loaded. TearDown undoes these steps in reverse order and restores the saved
// resource path.
class SignInWidgetsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterSignIn();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    theWindow = new OMTrinketWindow(OMRect(0, 0, 640, 480), new OMTBackground, 0);
    theWindow->show();
    theWindow->bringToTop();
    // OMAnimation::scriptWindow is global state, so TearDown sets it back to null before deleting
    // the window and nothing is left pointing at a freed window.
    OMAnimation::scriptWindow = theWindow;
    savedPath = gResPath;
    gResPath = std::string(QB_BUILT_RSC) + "/";
    Text::loadFonts();
    // raised is global, so it is reset here; otherwise counts from an earlier test would leak into
    // the listFull check.
    raised = 0;
  }
  void TearDown() override {
    Text::deleteFonts();
    gResPath = savedPath;
    OMAnimation::scriptWindow = nullptr;
    delete theWindow;
    theWindow = nullptr;
    delete app;
    HeadlessTest::TearDown();
  }
  OMApp* app = nullptr;
  std::string savedPath;
};

TEST_F(SignInWidgetsTest, ListAnswersItsPropertiesAndRaisesListFull) {
  // The script passes every creation argument as a string, and this test does the same.
  OMScriptableObject* list = OMScriptableObject::create("QSelList", "60", "112", "284", "186");
  ASSERT_NE(list, nullptr);
  list->sobPlay("addListEntry", "Ben");
  list->sobPlay("addListEntry", "Anna");
  EXPECT_STREQ(list->sobGet("currentEntry"), "\"Anna\"");
  // Typing b selects the stored Ben. The typed text then takes the match's case, so adding x reads
  // Bx, which matches no entry and is therefore new.
  list->sobPlay("addChar", "b");
  EXPECT_STREQ(list->sobGet("currentEntry"), "\"Ben\"");
  EXPECT_STREQ(list->sobGet("entryIsNew"), "0");
  list->sobPlay("addChar", "x");
  EXPECT_STREQ(list->sobGet("currentEntry"), "\"Bx\"");
  EXPECT_STREQ(list->sobGet("entryIsNew"), "1");
  EXPECT_STREQ(list->sobGet("canScrollListDown"), "0");  // not while typing

  // Colours: 0 never replaces one; visible lines below 1 are ignored.
  list->sobSet("matchedTextColor", "0");
  // Setting 0 leaves the previous value in place, which is 1 here.
  EXPECT_STREQ(list->sobGet("matchedTextColor"), "1");
  list->sobSet("matchedTextColor", "249");
  EXPECT_STREQ(list->sobGet("matchedTextColor"), "249");
  list->sobSet("visibleLines", "0");
  EXPECT_STREQ(list->sobGet("visibleLines"), "3");

  // Base-class properties are not the script's to touch.
  EXPECT_EQ(list->sobGet("x"), nullptr);
  // The base-class properties answer null because the script cannot reach them.
  EXPECT_EQ(list->sobGet("mouseDown"), nullptr);

  const OMLinkToFct full(&count);
  list->sobSet("listFull", &full);
  // Worked count: the list has 99 places and three are already taken. The first 96 added names
  // fit, and each of the last 4 raises listFull, which calls count.
  for (int i = 0; i < 100; ++i) list->sobPlay("addListEntry", ("P" + std::to_string(i)).c_str());
  EXPECT_EQ(raised, 4);  // Anna, Ben and the typed Bx hold three of the 99 places
  EXPECT_STREQ(list->sobGet("listIsFull"), "1");
  delete list;
}

TEST_F(SignInWidgetsTest, ListDrawsTheHighlightBandAndTheNames) {
  auto* list =
      static_cast<QSelList*>(OMScriptableObject::create("QSelList", "100", "100", "200", "120"));
  ASSERT_NE(list, nullptr);
  // Each colour gets its own palette index (250 to 253), so the pixels of each role can be counted
  // by value after drawing.
  list->sobSet("textFontID", "2310");
  list->sobSet("listBackgroundColor", "250");
  list->sobSet("highlightedBackgroundColor", "251");
  list->sobSet("normalTextColor", "252");
  list->sobSet("selectedTextColor", "253");
  list->addListEntry("Anna");
  list->addListEntry("Ben");
  theWindow->service();
  const int line = list->lineHeight();
  ASSERT_GT(line, 20);  // the list's own font, not the system one
  // Only the first two lines are scanned, and only across the 200 columns of the box.
  int band = 0, names = 0, selected = 0;
  for (int y = 100; y < 100 + 2 * line; ++y)
    for (int x = 100; x < 300; ++x) {
      const int p = plat::headless::PixelAt(x, y);
      band += p == 251;
      names += p == 252;
      selected += p == 253;
    }
  // More than half of a line's area carries the highlight colour, so the band covers one whole
  // line. For example, with a 24-pixel line that is over 2400 pixels.
  EXPECT_GT(band, 200 * line / 2);
  EXPECT_GT(selected, 20);
  EXPECT_GT(names, 20);
  // The bottom-right pixel of the box lies below both names and keeps the list background.
  EXPECT_EQ(plat::headless::PixelAt(299, 219), 250);

  // More lines than the box holds are left out, not drawn below it.
  list->sobSet("visibleLines", "9");
  // Seven names at nine visible lines reach past the 120-pixel box once a line is taller than 20.
  // The rows below the box are scanned for name pixels.
  for (const char* name : {"Cat", "Dan", "Eve", "Fay", "Gus"}) list->addListEntry(name);
  theWindow->service();
  int outside = 0;
  for (int y = 220; y < 100 + 9 * line; ++y)
    for (int x = 100; x < 300; ++x) outside += plat::headless::PixelAt(x, y) == 252;
  EXPECT_EQ(outside, 0);
  delete list;
}

TEST_F(SignInWidgetsTest, KeyNamesFollowTheKeyCodes) {
  const struct {
    int code;
    bool control;
    const char* name;
  } cases[] = {{141, false, "Enter"}, {136, false, "Backspace"}, {155, false, "Esc"},
               {166, false, "Up"},    {168, false, "Down"},      {161, false, "PageUp"},
               {176, false, "F1"},    {187, false, "F12"},       {'a', false, "a"},
               {' ', false, " "},     {1, true, "Ctrl-A"}};
  // Plain printable codes name themselves. With the control flag, code 1 reads Ctrl-A.
  for (const auto& c : cases) EXPECT_EQ(QKbdInp::keyName(c.code, c.control), c.name) << c.code;
}

TEST_F(SignInWidgetsTest, ButtonShowsItsFramesAndCanBeSwitchedOff) {
  OMScriptableObject* made = OMScriptableObject::create("QPButton", "10", "20", "2301");
  ASSERT_NE(made, nullptr);
  auto* button = static_cast<QPButton*>(made);
  EXPECT_EQ(button->getFrame(), QPButton::kUp);
  char info[256];
  // The info string gives back the button's position exactly as it was created.
  button->sobGetInfo(info);
  EXPECT_STREQ(info, "10 20");
  button->sobSet("enabled", "0");
  EXPECT_EQ(button->getFrame(), QPButton::kDisabled);
  EXPECT_STREQ(button->sobGet("enabled"), "0");
  // frame is not a script property, so it answers null, unlike enabled.
  EXPECT_EQ(button->sobGet("frame"), nullptr);
  button->sobSet("enabled", "1");
  // Playing default shows the pressed frame. After 500 ms and one service turn the button is up
  // again.
  button->sobPlay("default");
  EXPECT_EQ(button->getFrame(), QPButton::kDown);
  plat::headless::Advance(500);
  theWindow->service();
  EXPECT_EQ(button->getFrame(), QPButton::kUp);
  delete made;
}

TEST_F(SignInWidgetsTest, TextIsCentredOnItsPointAndRecaptioned) {
  OMScriptableObject* made =
      OMScriptableObject::create("QText", "320", "40", "17", "3", "0", "\"who is playing?\"", "1");
  ASSERT_NE(made, nullptr);
  auto* text = static_cast<QText*>(made);
  EXPECT_EQ(text->caption(), "who is playing?");
  const OMRect b = text->box();
  // The midpoint may sit within 1 of 320 because of integer halving.
  EXPECT_NEAR((b.left + b.right) / 2, 320, 1);
  EXPECT_EQ(b.top, 40);
  text->sobSet("caption", "\"hi\"");
  EXPECT_STREQ(text->sobGet("caption"), "\"hi\"");
  EXPECT_LT(text->box().width(), b.width());
  char info[256];
  text->sobGetInfo(info);
  // The info string carries the new quoted caption. The fourth value reads back as -1, not the 3
  // it was created with.
  EXPECT_STREQ(info, "320 40 17 -1 0 \"hi\" 1");
  delete made;
}

}  // namespace
