/*
 * Tests the canvas classes on the headless platform: memory canvases that own an 8-bit pixel
 * buffer, window canvases that draw to the screen through their window, and bitmaps drawn onto
 * them. The helpers read and write memory canvas bytes directly using the row stride, and ramp
 * builds a palette whose middle entries all differ. The fixture creates the app and pumps
 * messages; openWindow makes a borderless window, brings it to the top and pumps again, so its
 * canvas is on screen before anything is drawn. The tests cover static palette entries, blt
 * clipping, colour references, lines, rectangles, the active-canvas bracket, covered windows,
 * bitmap transparency and the foreground palette.
 */
#include <cstdint>
#include <vector>

#include "app/app.h"
#include "app/window.h"
#include "gfx/bitmap.h"
#include "gfx/mem_canvas.h"
#include "gfx/wnd_canvas.h"
#include "platform/headless_screen.h"
#include "platform/messages.h"
#include "support/headless.h"

namespace {

// Rows are padded to rowBytes, so the offset is y * rowBytes + x, not y * width + x: on a 13-wide
// canvas with 16-byte rows, (2, 1) is byte 18.
std::uint8_t pixel(const OMMemCanvas& c, int x, int y) {
  return c.pixels()[y * c.rowBytes() + x];
}

void setPixel(OMMemCanvas& c, int x, int y, std::uint8_t v) {
  c.pixels()[y * c.rowBytes() + x] = v;
}

// A screen palette whose middle entries are easy to tell apart.
std::vector<OMColor> ramp() {
  // Entry i has red i << 8, green 0x1200 and blue (255 - i) << 8; entry 20 is (0x1400, 0x1200,
  // 0xEB00), which the colour reference test expects as 20, 0x12, 235.
  std::vector<OMColor> colors(256);
  for (int i = 0; i < 256; ++i)
    colors[i] = OMColor(static_cast<std::uint16_t>(i << 8), 0x1200,
                        static_cast<std::uint16_t>((255 - i) << 8));
  return colors;
}

class CanvasTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    pump();
  }
  void TearDown() override {
    // window stays null when a test never calls openWindow; it is deleted before the app that owns
    // the platform state.
    delete window;
    delete app;
    HeadlessTest::TearDown();
  }
  void pump() { PumpMessages(); }
  // A window whose client area is at (x, y) on the screen (the frame has no border).
  OMWndCanvas* openWindow(int x, int y, int w, int h) {
    window = new OMWindow(OMRect(x, y, x + w, y + h), 0, 0);
    window->bringToTop();
    // Pumping lets the window handle its pending messages before its canvas is used.
    pump();
    return window->canvas();
  }
  OMApp* app = nullptr;
  OMWindow* window = nullptr;
};

TEST_F(CanvasTest, ANewMemoryCanvasIsWhiteWithTheStaticColours) {
  OMMemCanvas c(13, 5, 8);
  // Width 13 rounded up to a multiple of four gives 16.
  EXPECT_EQ(c.rowBytes(), 16);
  EXPECT_EQ(c.getWidth(), 13);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(pixel(c, x, y), 255) << x << "," << y;
  OMColor colors[256];
  c.getPalette(colors);
  EXPECT_EQ(colors[1].red, 0x8000);
  EXPECT_EQ(colors[249].red, 0xFF00);
  EXPECT_EQ(colors[255].blue, 0xFF00);
  EXPECT_EQ(colors[100].green, 0);
}

TEST_F(CanvasTest, SetPaletteKeepsTheStaticColours) {
  const std::vector<OMColor> colors = ramp();
  OMWndCanvas* wnd = openWindow(0, 0, 50, 50);
  OMMemCanvas mem(4, 4, 8);
  for (OMCanvas* c : {static_cast<OMCanvas*>(wnd), static_cast<OMCanvas*>(&mem)}) {
    OMColor before[256], after[256];
    c->getPalette(before);
    c->setPalette(colors.data());
    c->getPalette(after);
    for (int i = 0; i < 256; ++i) {
      // Indices 0 to 9 and 246 to 255 are the twenty static entries setPalette leaves as they
      // were; only 10 to 245 take the new colours, on both kinds of canvas.
      const bool isStatic = i < 10 || i >= 246;
      const OMColor& expected = isStatic ? before[i] : colors[i];
      EXPECT_EQ(after[i].red, expected.red) << c->isA() << " " << i;
      EXPECT_EQ(after[i].blue, expected.blue) << c->isA() << " " << i;
    }
  }
}

TEST_F(CanvasTest, BltCutsTheBlockToBothCanvases) {
  OMMemCanvas src(10, 10, 8), dst(10, 10, 8);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) setPixel(src, x, y, static_cast<std::uint8_t>(y * 10 + x));
  struct Case {
    int sx, sy, w, h, dx, dy;
    OMPoint probe;
    int expected;  // -1: untouched
  } cases[] = {
      {-2, -3, 5, 5, 0, 0, {2, 3}, 0},  // partly outside the source: shifted
      {-2, -3, 5, 5, 0, 0, {1, 3}, -1},
      {0, 0, 5, 5, 7, 8, {9, 9}, 12},  // partly outside the destination
      {0, 0, 5, 5, -3, -4, {0, 0}, 43},
      {0, 0, 5, 5, -3, -4, {2, 1}, -1},
      {8, 8, 5, 5, 0, 0, {1, 1}, 99},
      {0, 0, 5, 5, 10, 0, {9, 0}, -1},  // wholly outside: nothing
      {0, 0, 0, 5, 0, 0, {0, 0}, -1},
  };
  for (const Case& c : cases) {
    // setBkgdColor refills the whole destination with 255 before each case; without it the last
    // case would read the 88 that the case before left at (0, 0).
    dst.setBkgdColor(OMColor(0xFFFF, 0xFFFF, 0xFFFF));
    dst.blt(&src, c.sx, c.sy, c.w, c.h, c.dx, c.dy, plat::SRCCOPY, nullptr);
    // Tracing the cases: a source origin of (-2, -3) is clipped to (0, 0) and the destination
    // moves by the same amount, so source 0 lands at (2, 3); a destination of (-3, -4) puts source
    // (3, 4), value 43, at (0, 0); a source at (8, 8) puts 99 at (1, 1).
    EXPECT_EQ(pixel(dst, c.probe.x, c.probe.y), c.expected < 0 ? 255 : c.expected)
        << c.sx << "," << c.sy << " " << c.w << "x" << c.h << " to " << c.dx << "," << c.dy;
    // blt brackets its own drawing, so no canvas may be left active after it.
    EXPECT_EQ(OMCanvas::activeCanvas, nullptr);
  }
}

TEST_F(CanvasTest, BltWithClippingCopiesOnlyInsideTheClip) {
  OMMemCanvas src(10, 10, 8), dst(10, 10, 8);
  // Filling the source with index 4 makes every copied pixel easy to spot.
  src.setBkgdColor(OMColor(0, 0, 0, 4));
  OMRegion clipArg(OMRect(0, 0, 5, 10));
  dst.blt(&src, 0, 0, 10, 10, 0, 0, plat::SRCCOPY, &clipArg);
  EXPECT_EQ(pixel(dst, 4, 4), 4);
  EXPECT_EQ(pixel(dst, 5, 4), 255);
  // With a canvas clip as well, only the intersection is copied.
  dst.setBkgdColor(OMColor(0xFFFF, 0xFFFF, 0xFFFF));
  // Rows 0 to 2 of the canvas clip meet columns 0 to 4 of clipArg, so only that block changes.
  dst.clip.set(OMRect(0, 0, 10, 3));
  dst.blt(&src, 0, 0, 10, 10, 0, 0, plat::SRCCOPY, &clipArg);
  EXPECT_EQ(pixel(dst, 4, 2), 4);
  EXPECT_EQ(pixel(dst, 4, 3), 255);
  EXPECT_EQ(pixel(dst, 5, 2), 255);
  // The canvas clip alone.
  dst.blt(&src, 0, 0, 10, 10, 0, 0, plat::SRCCOPY, nullptr);
  EXPECT_EQ(pixel(dst, 9, 2), 4);
  EXPECT_EQ(pixel(dst, 9, 3), 255);
}

TEST_F(CanvasTest, APictureComposedInMemoryReachesTheScreenInItsColours) {
  const std::vector<OMColor> colors = ramp();
  OMWndCanvas* wnd = openWindow(100, 50, 64, 32);
  OMMemCanvas mem(64, 32, 8);
  wnd->setPalette(colors.data());
  mem.setPalette(colors.data());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) setPixel(mem, x, y, static_cast<std::uint8_t>(10 + x + y));
  wnd->blt(&mem, 0, 0, 64, 32, 0, 0, plat::SRCCOPY, nullptr);
  for (int y = 0; y < 32; y += 7)
    for (int x = 0; x < 64; x += 9) {
      const int index = 10 + x + y;
      ASSERT_EQ(plat::headless::PixelAt(100 + x, 50 + y), index);
      const plat::PaletteEntry shown = plat::headless::ColorAt(100 + x, 50 + y);
      // Screen colours hold 8 bits per component, the top byte of each 16-bit value.
      EXPECT_EQ(shown.red, colors[index].red >> 8);
      EXPECT_EQ(shown.blue, colors[index].blue >> 8);
    }
  // A palette change alone changes what the screen shows.
  std::vector<OMColor> other = colors;
  // (110, 50) holds 10 + 10 + 0 = 20, so changing only entry 20 must change its shown colour while
  // the index stays.
  other[20] = OMColor(0x0100, 0x0200, 0x0300);
  wnd->setPalette(other.data());
  EXPECT_EQ(plat::headless::PixelAt(100 + 10, 50), 20);
  EXPECT_EQ(plat::headless::ColorAt(100 + 10, 50), (plat::PaletteEntry{1, 2, 3, 0}));
  // Reading back from the window: only what is on the screen.
  OMMemCanvas back(64, 32, 8);
  back.setPalette(other.data());
  back.blt(wnd, 0, 0, 64, 32, 0, 0, plat::SRCCOPY, nullptr);
  EXPECT_EQ(pixel(back, 10, 0), 20);
  EXPECT_EQ(pixel(back, 63, 31), 10 + 63 + 31);
}

TEST_F(CanvasTest, ColourReferences) {
  OMWndCanvas* wnd = openWindow(0, 0, 10, 10);
  OMMemCanvas mem(2, 2, 8);
  std::vector<OMColor> colors = ramp();
  mem.setPalette(colors.data());
  struct Case {
    const OMCanvas* canvas;
    OMColor color;
    plat::COLORREF expected;
  } cases[] = {
      {&mem, OMColor(0, 0, 0, 20), plat::PALETTERGB(20, 0x12, 235)},
      {wnd, OMColor(0, 0, 0, 20), plat::PALETTEINDEX(20)},
      {&mem, OMColor(0x12FF, 0x3400, 0x5601), plat::PALETTERGB(0x12, 0x34, 0x56)},
      {wnd, OMColor(0, 0, 0, OMColor::kNone), plat::CLR_INVALID},
      {wnd, OMColor(0, 0, 0, -7), plat::CLR_INVALID},
  };
  // A memory canvas turns an index into the RGB of its palette entry, a window canvas keeps a
  // palette index, a direct colour keeps each component's top byte, and kNone or a negative index
  // gives CLR_INVALID.
  for (const Case& c : cases)
    EXPECT_EQ(OMCanvasMakeColorRef(c.canvas, c.color), c.expected) << c.canvas->isA();
}

TEST_F(CanvasTest, LinesIncludeTheirEndPoint) {
  OMMemCanvas c(10, 3, 8);
  c.frameColor = OMColor(0, 0, 0, 0);
  c.draw(0, 1, 5, 1);
  // The line from x 0 to x 5 sets all six pixels, end point included, and nothing past it.
  for (int x = 0; x <= 5; ++x) EXPECT_EQ(pixel(c, x, 1), 0) << x;
  EXPECT_EQ(pixel(c, 6, 1), 255);
  EXPECT_EQ(pixel(c, 0, 0), 255);
}

TEST_F(CanvasTest, RectanglesAndRegionsFollowTheFillAndFrameFlags) {
  OMMemCanvas c(10, 10, 8);
  c.fillColor = OMColor(0, 0, 0, 4);
  c.frameColor = OMColor(0, 0, 0, 1);
  // The rectangle excludes its right and bottom edges: the outline lies on 1 and 7, the fill
  // inside, and 8 stays untouched.
  c.draw(OMRect(1, 1, 8, 8));
  EXPECT_EQ(pixel(c, 1, 1), 1);
  EXPECT_EQ(pixel(c, 7, 7), 1);
  EXPECT_EQ(pixel(c, 2, 2), 4);
  EXPECT_EQ(pixel(c, 8, 8), 255);
  c.frame = 0;  // filled only: the outline takes the fill colour
  c.draw(OMRect(1, 1, 8, 8));
  EXPECT_EQ(pixel(c, 1, 1), 4);
  EXPECT_EQ(pixel(c, 7, 7), 4);
  c.setBkgdColor(OMColor(0xFFFF, 0xFFFF, 0xFFFF));
  c.fill = 0;
  c.frame = 1;
  c.penSize = 2;
  // A 2-pixel pen frames the region inward from its edge, covering x 2 and 3 but not 4.
  c.draw(OMRegion(OMRect(2, 2, 8, 8)));
  EXPECT_EQ(pixel(c, 3, 5), 1);
  EXPECT_EQ(pixel(c, 4, 5), 255);
}

TEST_F(CanvasTest, OnlyTheCanvasInsideItsBracketDrawsWithItsClip) {
  OMMemCanvas outer(10, 10, 8), other(10, 10, 8);
  outer.clip.set(OMRect(0, 0, 2, 2));
  other.clip.set(OMRect(0, 0, 2, 2));
  // While outer is active, another canvas draws without its own clip and only outer applies its
  // clip; resetAfterDraw ends the bracket.
  outer.setupToDraw();
  EXPECT_EQ(OMCanvas::activeCanvas, &outer);
  other.fillColor = OMColor(0, 0, 0, 3);
  other.frame = 0;
  other.draw(OMRect(0, 0, 10, 10));  // its clip is ignored
  EXPECT_EQ(pixel(other, 8, 8), 3);
  outer.fillColor = OMColor(0, 0, 0, 3);
  outer.frame = 0;
  outer.draw(OMRect(0, 0, 10, 10));
  EXPECT_EQ(pixel(outer, 1, 1), 3);
  EXPECT_EQ(pixel(outer, 5, 5), 255);
  outer.resetAfterDraw();
  EXPECT_EQ(OMCanvas::activeCanvas, nullptr);
}

TEST_F(CanvasTest, AWindowCanvasDrawsOnlyWhereItsWindowShows) {
  OMWndCanvas* wnd = openWindow(0, 0, 100, 100);
  // The cover spans x 50 to 149, hiding the right half of the first window.
  OMWindow cover(OMRect(50, 0, 150, 100), 0, 0);
  cover.bringToTop();
  pump();
  wnd->fillColor = OMColor(0, 0, 0, 2);
  wnd->frame = 0;
  wnd->draw(OMRect(0, 0, 100, 100));
  EXPECT_TRUE(plat::headless::AreaIs({0, 0, 50, 100}, 2));
  EXPECT_FALSE(plat::headless::PixelAt(60, 50) == 2);
  // The background colour is painted by the erase that it asks for.
  cover.canvas()->setBkgdColor(OMColor(0, 0, 0, 5));
  EXPECT_TRUE(plat::headless::AreaIs({50, 0, 150, 100}, 5));
}

}  // namespace

namespace {

// A bitmap file of 8 bits per pixel, bottom row first, with the system palette's colours.
std::vector<std::uint8_t> bitmapFile(int w, int h, const std::vector<std::uint8_t>& topDownPixels) {
  // Bitmap rows are padded to four bytes, so width 3 gives 4.
  const int rowBytes = (w + 3) & ~3;
  // 14-byte file header, 40-byte info header and 1024 bytes of palette, 256 entries of four bytes,
  // then the pixel rows.
  std::vector<std::uint8_t> out(14 + 40 + 1024 + rowBytes * h, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  // Header size 40, the width, a positive height for bottom-up rows, one plane and 8 bits per
  // pixel.
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  out[26] = 1;
  out[28] = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[14 + 40 + 1024 + (h - 1 - y) * rowBytes + x] = topDownPixels[y * w + x];
  return out;
}

TEST_F(CanvasTest, BitmapsDrawWithOrWithoutTheirInvisibleColour) {
  OMMemCanvas c(6, 4, 8);
  // Top row 1, 252, 2 and bottom row 3, 4, 252, drawn at (1, 1).
  const std::vector<std::uint8_t> file = bitmapFile(3, 2, {1, 252, 2, 3, 4, 252});
  OMBitmap bitmap(static_cast<OMIStream*>(nullptr));
  bitmap.createInstance(file.data(), file.size());
  ASSERT_EQ(bitmap.getWidth(), 3);
  EXPECT_EQ(bitmap.invisibleColor().index, 252);
  c.draw(1, 1, bitmap);
  EXPECT_EQ(pixel(c, 1, 1), 1);
  EXPECT_EQ(pixel(c, 2, 1), 252);
  EXPECT_EQ(pixel(c, 3, 2), 252);
  c.setBkgdColor(OMColor(0, 0, 0, 7));
  // With transparent set, pixels of index 252 are skipped, leaving the 7 that setBkgdColor filled
  // the canvas with.
  c.transparent = 1;
  c.draw(1, 1, bitmap);
  EXPECT_EQ(pixel(c, 1, 1), 1);
  EXPECT_EQ(pixel(c, 2, 1), 7);
  EXPECT_EQ(pixel(c, 1, 2), 3);
  EXPECT_EQ(pixel(c, 3, 2), 7);
  // Truncated or foreign data leaves the bitmap empty, and drawing it does nothing.
  for (std::size_t size : {std::size_t{0}, std::size_t{20}, file.size() - 1}) {
    OMBitmap broken(static_cast<OMIStream*>(nullptr));
    broken.createInstance(file.data(), size);
    EXPECT_TRUE(broken.isEmpty()) << size;
    c.draw(0, 0, broken);
  }
}

}  // namespace

namespace {

TEST_F(CanvasTest, TheActiveWindowKeepsTheForegroundPalette) {
  std::vector<OMColor> first = ramp(), second = ramp();
  // Every entry of the second palette is one colour, 5, 6, 7 in 8-bit terms.
  for (OMColor& c : second) c = OMColor(0x0500, 0x0600, 0x0700);
  OMWndCanvas* active = openWindow(0, 0, 50, 50);
  active->setPalette(first.data());
  OMWindow other(OMRect(100, 0, 150, 50), 0, 0);
  other.canvas()->setPalette(second.data());  // realised for a moment
  other.show();
  plat::PaletteEntry system[256];
  plat::GetSystemPaletteEntries(nullptr, 0, 256, system);
  // The active window's palette holds the system palette, while static entry 9 keeps its colour.
  EXPECT_EQ(system[100].red, first[100].red >> 8);
  EXPECT_EQ(system[9], plat::StaticColors()[9]);
  // Bringing the other window to the top realises its palette instead.
  other.bringToTop();
  plat::GetSystemPaletteEntries(nullptr, 0, 256, system);
  EXPECT_EQ(system[100], (plat::PaletteEntry{5, 6, 7, 0}));
  // System entry 255 holds the last of the twenty static colours: entries 246 to 255 hold static
  // colours 10 to 19.
  EXPECT_EQ(system[255], plat::StaticColors()[19]);
}

}  // namespace
