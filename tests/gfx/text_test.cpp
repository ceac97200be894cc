/*
 * Tests drawing text on an 8-bit OMMemCanvas in the headless fixture. Each test paints vertical
 * stripes of palette entries 40 and 41 and draws with a palette-index text colour. It then checks
 * pixel by pixel that only glyph ink takes that index while every other pixel keeps its stripe.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "font/nfnt_writer.h"
#include "gfx/mem_canvas.h"
#include "gfx/nfnt_font.h"
#include "res/istream_dll16.h"
#include "support/headless.h"
#include "tiny_font.h"

namespace {

std::uint8_t& at(OMMemCanvas& c, int x, int y) {
  // One byte per pixel at this depth, with rows rowBytes apart.
  return c.pixels()[y * c.rowBytes() + x];
}

// A picture of vertical stripes in two middle palette entries.
void stripes(OMMemCanvas& c) {
  for (int y = 0; y < c.getHeight(); ++y)
    for (int x = 0; x < c.getWidth(); ++x) at(c, x, y) = (x % 2) ? 40 : 41;
}

class TextTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    canvas = std::make_unique<OMMemCanvas>(120, 60, 8);
    std::vector<OMColor> colors(256);
    // The default palette fills all 256 entries first. Entries 10 to 245 are then replaced by a
    // ramp in red, so the text indices 249 and 250 keep their default colours.
    OMCanvasSetDefaultPalette(colors.data());
    for (int i = 10; i < 246; ++i)
      colors[i] = OMColor(static_cast<std::uint16_t>(i << 8), 0x8000, 0x4000);
    // A second pure white and black in the middle must not confuse the ink passes.
    colors[60] = OMColor(0xFFFF, 0xFFFF, 0xFFFF);
    colors[61] = OMColor(0, 0, 0);
    canvas->setPalette(colors.data());
    stripes(*canvas);
  }
  std::unique_ptr<OMMemCanvas> canvas;
};

TEST_F(TextTest, InkTakesTheTextColourAndThePictureShowsBetweenTheStrokes) {
  const auto bytes = nfnt::Encode(TinyFont());
  OMNFNTFont font(bytes.data(), bytes.size());
  canvas->font = &font;
  canvas->textColor = OMColor(0, 0, 0, 249);
  canvas->draw(10, 20, "A A");
  // The pen starts at 10: glyphs at 11-13 and 20-22, rows 17-19 (baseline 20, ascent 3).
  for (int y = 15; y < 23; ++y)
    for (int x = 5; x < 30; ++x) {
      const bool inGlyph = y >= 17 && y <= 19 && ((x >= 11 && x <= 13) || (x >= 20 && x <= 22));
      // Row 18 is the middle row of 'A', whose centre pixel is clear, so the stripe must show
      // through there.
      const bool hole = y == 18 && (x == 12 || x == 21);
      const std::uint8_t picture = (x % 2) ? 40 : 41;
      EXPECT_EQ(at(*canvas, x, y), inGlyph && !hole ? 249 : picture) << x << "," << y;
    }
}

TEST_F(TextTest, TheGameFontsDrawOnlyInsideTheirInkBox) {
  const std::string path = std::string(QB_BUILT_RSC) + "/font.rsc";
  for (short id = 500; id <= 504; ++id) {
    OMIStreamDLL16 stream(id, "NFNT", path.c_str(), -1, nullptr);
    OMNFNTFont font(&stream);
    ASSERT_TRUE(font.isLoaded());
    stripes(*canvas);
    canvas->font = &font;
    canvas->textColor = OMColor(0, 0, 0, 250);
    const char* word = "bag";
    canvas->draw(4, 45, word);
    // The ink box is relative to the pen at (4, 45), so it is shifted by those amounts before each
    // pixel is tested.
    const OMRect box = font.getRect(word);
    int ink = 0;
    for (int y = 0; y < canvas->getHeight(); ++y)
      for (int x = 0; x < canvas->getWidth(); ++x) {
        const bool inBox =
            x >= 4 + box.left && x < 4 + box.right && y >= 45 + box.top && y < 45 + box.bottom;
        const std::uint8_t picture = (x % 2) ? 40 : 41;
        if (at(*canvas, x, y) == 250) {
          ++ink;
          EXPECT_TRUE(inBox) << id << " ink outside the box at " << x << "," << y;
        } else {
          EXPECT_EQ(at(*canvas, x, y), picture) << id << " at " << x << "," << y;
        }
      }
    // Requiring more than 20 ink pixels stops a draw that puts down nothing from passing.
    EXPECT_GT(ink, 20) << id;
  }
}

}  // namespace
