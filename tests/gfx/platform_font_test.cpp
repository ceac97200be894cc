/*
 * Tests the platform fonts in the headless fixture. A new OMMemCanvas starts with an OMSysFont
 * whose size and ink box follow the bitmap fonts' conventions. OMTTFont finds families by name,
 * reports an empty name for unknown ones, and grows with setSize and setStyle.
 */
#include "gfx/platform_font.h"

#include <cstdint>
#include <memory>

#include "gfx/mem_canvas.h"
#include "support/headless.h"

namespace {

class PlatformFontTest : public HeadlessTest {};

TEST_F(PlatformFontTest, CanvasesStartWithTheSystemFontAndDrawOnTheBaseline) {
  OMMemCanvas canvas(200, 60, 8);
  ASSERT_NE(canvas.font, nullptr);
  EXPECT_STREQ(canvas.font->isA(), OMSysFont::className);
  const OMFont& font = *canvas.font;
  EXPECT_GT(font.getAscent(), 5);
  EXPECT_GT(font.getDescent(), 0);
  EXPECT_EQ(font.getSize(), font.getAscent() + font.getDescent() + font.getLeading());
  const int width = font.getWidth("Hello");
  EXPECT_GT(width, 20);
  EXPECT_EQ(font.getRect("Hello"), OMRect(0, -font.getAscent(), width, font.getDescent()));

  // Clearing to index 0 means only the text colour, index 255, is counted, split between rows
  // above 40 and rows at or below it.
  std::fill(canvas.pixels(), canvas.pixels() + canvas.rowBytes() * 60, 0);
  canvas.textColor = OMColor(0, 0, 0, 255);
  canvas.draw(10, 40, "Hello");
  int above = 0, below = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.pixels()[y * canvas.rowBytes() + x] == 255) (y < 40 ? above : below)++;
  EXPECT_GT(above, 30);  // capitals and ascenders stand on the baseline
  EXPECT_EQ(below, 0);   // "Hello" has no descenders
}

TEST_F(PlatformFontTest, OutlineFacesFallBackToTheDefaultAndRestyle) {
  OMTTFont missing("No Such Family Anywhere", nullptr, nullptr, nullptr);
  EXPECT_EQ(missing.name(), "");
  EXPECT_FALSE(OMTTFont::getInfo("No Such Family Anywhere"));
  EXPECT_TRUE(OMTTFont::getInfo("Andika"));
  OMTTFont andika("Andika", nullptr, nullptr, nullptr);
  EXPECT_EQ(andika.name(), "Andika");
  EXPECT_EQ(andika.getSize(), 16);
  const int regular = andika.getWidth("reading");
  andika.setSize(32);
  // Going from size 16 to 32 must widen the word by more than half again.
  EXPECT_GT(andika.getWidth("reading"), regular * 3 / 2);
  const int big = andika.getWidth("reading");
  andika.setStyle(1);
  EXPECT_GE(andika.getWidth("reading"), big);
  const OMRect r = andika.getRect("reading");
  EXPECT_EQ(r.top, -andika.getAscent());
  EXPECT_LT(r.right, andika.getWidth("reading") + 3);
  EXPECT_EQ(andika.getRect(""), OMRect(0, -andika.getAscent(), 0, andika.getDescent()));
}

}  // namespace
