/*
 * Checks the text object against the game's fonts inside a real headless window. The fixture
 * builds an app and a shown, topmost trinket window, then points the resource path at the built
 * resources so Text::loadFonts can read them; TearDown undoes each step in reverse. The one test
 * checks that every font slot loads, how a text's box follows its font's ink rectangle, centring,
 * that drawing leaves pixels of the text's colour index, and that empty text has a zero box.
 */
#include "engine/text.h"

#include <string>

#include "app/app.h"
#include "engine/game_window.h"
#include "gfx/nfnt_font.h"
#include "platform/headless_screen.h"
#include "res/res_path.h"
#include "support/headless.h"
#include "trinket/background.h"
#include "trinket/trinket_window.h"

namespace {

class TextTrinketTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    theWindow = new OMTrinketWindow(OMRect(0, 0, 640, 480), new OMTBackground, 0);
    theWindow->show();
    theWindow->bringToTop();
    savedPath = gResPath;
    // gResPath is global, so it is saved here and restored in TearDown; otherwise later tests
    // would read from the built resources.
    gResPath = std::string(QB_BUILT_RSC) + "/";
    Text::loadFonts();
  }
  void TearDown() override {
    Text::deleteFonts();
    gResPath = savedPath;
    delete theWindow;
    theWindow = nullptr;
    delete app;
    HeadlessTest::TearDown();
  }
  OMApp* app = nullptr;
  std::string savedPath;
};

TEST_F(TextTrinketTest, TextTakesItsFontsBoundsAndCentresInARectangle) {
  for (int i = 0; i < Text::kFonts; ++i) ASSERT_TRUE(Text::gameFont(i)->isLoaded()) << i;
  EXPECT_EQ(Text::gameFont(9), Text::gameFont(4));
  auto* word = new Text("bag", 100, 200, 2, OMColor(0, 0, 0, 249), 3);
  const OMRect ink = Text::gameFont(2)->getRect("bag");
  // The box is the ink rectangle moved by the text's position: an ink rectangle of (0, -10, 20, 3)
  // would give (100, 190, 120, 203).
  EXPECT_EQ(word->box(), OMRect(100 + ink.left, 200 + ink.top, 100 + ink.right, 200 + ink.bottom));
  word->centerInRect(OMRect(0, 0, 640, 480));
  const OMRect b = word->box();
  EXPECT_EQ(b.left, (640 - b.width()) / 2);
  EXPECT_EQ(b.top, (480 - b.height()) / 2);
  // service draws the window; the loop then counts pixels of index 249, the colour the text was
  // given.
  theWindow->service();
  int red = 0;
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) red += plat::headless::PixelAt(x, y) == 249;
  EXPECT_GT(red, 30);
  word->setText("");
  EXPECT_EQ(word->box(), OMRect::zero);
}

}  // namespace
