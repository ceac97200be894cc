/*
 * Exercises the headless GDI layer: clipping of window drawing by children, siblings and a
 * selected region, bitwise raster operations on 8-bit palette indexes, block transfers cut to both
 * surfaces, palette realisation, colour resolution, lines, rectangles, region frames and
 * device-independent bitmaps. MemSurface gives a test an 8-bit memory context whose pixels it
 * reads and writes directly through at(). GdiTest creates a 640x480 frame that clips its children,
 * and makes children of a class with its own context. Results on screen are read back through
 * headless::AreaIs, PixelAt and ColorAt, which report palette indexes and their current colours.
 */
#include "platform/gdi.h"

#include <cstdint>
#include <vector>

#include "platform/headless_screen.h"
#include "platform/messages.h"
#include "support/headless.h"

using namespace plat;

namespace {

LRESULT quietProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

// A memory context over a fresh 8-bit top-down bitmap with the system palette as colour table.
struct MemSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  // Filled in by CreateDIBSection with the section's pixel memory, which at() indexes directly.
  std::uint8_t* bits = nullptr;
  int width, height;

  // The colour table copies the system palette at construction, so index i in this bitmap starts
  // with the colour of system entry i; tests that need other colours replace the table with
  // SetDIBColorTable.
  MemSurface(int w, int h) : width(w), height(h) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows top-down: row 0 in memory is the top row, so at(x, y) needs
    // no flipping.
    info.bmiHeader.biHeight = -h;
    PaletteEntry system[256];
    GetSystemPaletteEntries(nullptr, 0, 256, system);
    for (int i = 0; i < 256; ++i)
      info.bmiColors[i] = {system[i].blue, system[i].green, system[i].red, 0};
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits);
    // Selecting the bitmap is what makes drawing through dc land in bits.
    SelectObject(dc, bitmap);
  }
  // The bitmap is deselected before it is deleted, since DeleteObject refuses an object still
  // selected, as the palette test below checks for palettes.
  ~MemSurface() {
    SelectObject(dc, static_cast<HBITMAP>(nullptr));
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Rows start every DibRowBytes(width, 8) bytes, which can exceed width: the 3-pixel rows in the
  // bitmap test below are padded to 4 bytes.
  std::uint8_t& at(int x, int y) { return bits[y * DibRowBytes(width, 8) + x]; }
  void fill(std::uint8_t v) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) at(x, y) = v;
  }
};

class GdiTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterClass({"Frame", 0, quietProc, 0, nullptr});
    // Windows of class Own keep one device context for their whole life, so anything selected into
    // it, such as a palette, stays there for later GetDC calls.
    RegisterClass({"Own", CS_OWNDC, quietProc, 0, nullptr});
    frame = CreateWindow("Frame", "", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 640, 480, 0);
  }
  HWND child(int x, int y, int w, int h) {
    return CreateWindow("Own", "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, x, y, w, h, frame);
  }
  void fillWindow(HWND hwnd, const Rect& r, int index) {
    // For an Own child this returns the same context each time, so a palette selected on it
    // earlier decides how an index fill resolves.
    HDC dc = GetDC(hwnd);
    HBRUSH b = CreateSolidBrush(PALETTEINDEX(index));
    FillRect(dc, r, b);
    DeleteObject(b);
    ReleaseDC(hwnd, dc);
  }
  HWND frame = 0;
};

TEST_F(GdiTest, WindowDrawingStaysInsideWhatTheWindowShows) {
  const HWND lower = child(100, 100, 100, 100);
  const HWND upper = child(150, 150, 100, 100);  // created later: on top
  fillWindow(frame, {0, 0, 640, 480}, 1);
  // The frame clips its children: their areas keep the screen's initial 0.
  EXPECT_TRUE(headless::AreaIs({0, 0, 100, 480}, 1));
  EXPECT_TRUE(headless::AreaIs({100, 100, 200, 150}, 0));
  EXPECT_TRUE(headless::AreaIs({150, 150, 250, 250}, 0));
  // The rectangle spills past the lower child on every side; only its own 100x100 area at screen
  // (100, 100) to (200, 200), minus the upper child's corner from (150, 150), may change.
  fillWindow(lower, {-50, -50, 500, 500}, 2);
  EXPECT_TRUE(headless::AreaIs({100, 100, 200, 150}, 2));
  EXPECT_TRUE(headless::AreaIs({100, 150, 150, 200}, 2));
  EXPECT_TRUE(headless::AreaIs({150, 150, 250, 250}, 0));  // the upper window covers it
  EXPECT_EQ(headless::PixelAt(99, 99), 1);
  EXPECT_EQ(headless::PixelAt(200, 120), 1);
  // Once the upper window is hidden, the lower one draws where it was.
  ShowWindow(upper, SW_HIDE);
  // With the upper child hidden, the overlap from (150, 150) to (200, 200) belongs to the lower
  // child again.
  fillWindow(lower, {0, 0, 100, 100}, 3);
  EXPECT_TRUE(headless::AreaIs({100, 100, 200, 200}, 3));
  // Bringing the hidden one back to the top and drawing it covers the lower one again.
  ShowWindow(upper, SW_SHOWNA);
  fillWindow(upper, {0, 0, 100, 100}, 4);
  // Although it is drawn after the upper child, the lower one leaves the overlap alone because the
  // upper is on top.
  fillWindow(lower, {0, 0, 100, 100}, 5);
  EXPECT_TRUE(headless::AreaIs({150, 150, 250, 250}, 4));
  EXPECT_TRUE(headless::AreaIs({100, 100, 150, 200}, 5));
}

TEST_F(GdiTest, OwnContextIsTheSameForTheWholeLifeAndClipsToASelectedRegion) {
  const HWND w = child(10, 10, 50, 50);
  HDC dc = GetDC(w);
  EXPECT_EQ(GetDC(w), dc);
  // Region coordinates are the child's client coordinates: with the child at (10, 10), the squares
  // land at screen (10, 10) to (20, 20) and (30, 30) to (40, 40).
  Region clip(Rect{0, 0, 10, 10});
  clip.unite(Region(Rect{20, 20, 30, 30}));
  SelectClipRgn(dc, &clip);
  HBRUSH b = CreateSolidBrush(PALETTEINDEX(7));
  FillRect(dc, {0, 0, 50, 50}, b);
  EXPECT_TRUE(headless::AreaIs({10, 10, 20, 20}, 7));
  EXPECT_TRUE(headless::AreaIs({30, 30, 40, 40}, 7));
  EXPECT_TRUE(headless::AreaIs({20, 10, 30, 20}, 0));
  // A null region removes the clip, so the whole 50x50 client area, screen (10, 10) to (60, 60),
  // takes the fill.
  SelectClipRgn(dc, nullptr);
  FillRect(dc, {0, 0, 50, 50}, b);
  EXPECT_TRUE(headless::AreaIs({10, 10, 60, 60}, 7));
  DeleteObject(b);
}

// Raster operations combine the stored indexes bit by bit, not their colours; DSTINVERT ignores
// the source, giving ~0xA5 = 0x5A.
TEST_F(GdiTest, RasterOperationsCombinePaletteIndexes) {
  struct Case {
    DWORD rop;
    std::uint8_t expected;
  } cases[] = {
      {SRCCOPY, 0x3C},
      {SRCAND, 0x3C & 0xA5},
      {SRCPAINT, 0x3C | 0xA5},
      {SRCINVERT, 0x3C ^ 0xA5},
      {DSTINVERT, static_cast<std::uint8_t>(~0xA5)},
  };
  MemSurface src(8, 8), dst(8, 8);
  src.fill(0x3C);
  for (const Case& c : cases) {
    dst.fill(0xA5);
    // The 4x4 block covers destination (2, 2) to (5, 5); probes at both inner corners and just
    // outside them check size and position.
    ASSERT_TRUE(BitBlt(dst.dc, 2, 2, 4, 4, src.dc, 0, 0, c.rop));
    EXPECT_EQ(dst.at(2, 2), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.at(5, 5), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.at(1, 1), 0xA5) << std::hex << c.rop;
    EXPECT_EQ(dst.at(6, 6), 0xA5) << std::hex << c.rop;
  }
}

TEST_F(GdiTest, BlockTransfersAreCutToBothSurfaces) {
  MemSurface src(10, 10), dst(10, 10);
  // Each source pixel holds y * 10 + x, so a copied value tells which source pixel it came from.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) src.at(x, y) = static_cast<std::uint8_t>(y * 10 + x);
  struct Case {
    int x, y, w, h, sx, sy;
    Point probe;   // a destination pixel
    int expected;  // its value, -1 for untouched
  } cases[] = {
      {0, 0, 5, 5, -2, -3, {2, 3}, 0},  // source partly above-left: shifted onto (2, 3)
      {0, 0, 5, 5, -2, -3, {1, 1}, -1},
      {7, 8, 5, 5, 0, 0, {9, 9}, 12},  // destination partly outside
      {-3, -3, 5, 5, 0, 0, {0, 0}, 33},
      {0, 0, 5, 5, 8, 8, {1, 1}, 99},  // source partly beyond the right and bottom
      {0, 0, 5, 5, 8, 8, {2, 2}, -1},
      {0, 0, 5, 5, 20, 20, {0, 0}, -1},  // wholly outside
      {0, 0, -5, 5, 0, 0, {0, 0}, -1},   // inverted
      {2000000000, 0, 5, 5, 0, 0, {0, 0}, -1},
      {0, 0, 2000000000, 2000000000, -2000000000, 0, {0, 0}, -1},
  };
  // Traced: from (-2, -3), destination (2, 3) reads source (0, 0) = 0 while (1, 1) reads (-1, -2),
  // outside; destination (7, 8) reaches (9, 9) with source (2, 1) = 12; destination (-3, -3) puts
  // source (3, 3) = 33 at (0, 0); source (8, 8) gives (1, 1) source (9, 9) = 99, and (2, 2) falls
  // on (10, 10), outside. The cases near 2000000000 expect nothing at (0, 0), so position plus
  // size must not wrap.
  for (const Case& c : cases) {
    dst.fill(200);
    BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY);
    EXPECT_EQ(dst.at(c.probe.x, c.probe.y), c.expected < 0 ? 200 : c.expected)
        << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << "," << c.sy;
  }
}

TEST_F(GdiTest, RealisingAPaletteChangesOnlyTheMiddleOfTheSystemPalette) {
  const HWND w = child(0, 0, 20, 20);
  HDC dc = GetDC(w);
  // Every entry of the first palette is (9, 9, 9), so any index realised from it shows that grey.
  HPALETTE first = CreatePalette(std::vector<PaletteEntry>(256, PaletteEntry{9, 9, 9, 0}));
  HPALETTE old = SelectPalette(dc, first, false);
  RealizePalette(dc);
  // Index 100 lies in the realisable middle, so it takes the first palette's grey.
  fillWindow(w, {0, 0, 20, 20}, 100);
  EXPECT_EQ(headless::PixelAt(5, 5), 100);
  const PaletteEntry before = headless::ColorAt(5, 5);
  EXPECT_EQ(before, (PaletteEntry{9, 9, 9, 0}));
  // The PC_RESERVED entries are still realised; as the checks below expect, the system palette
  // keeps their colour with flags 0.
  std::vector<PaletteEntry> entries(256, PaletteEntry{1, 2, 3, PC_RESERVED});
  HPALETTE pal = CreatePalette(entries);
  SelectPalette(dc, pal, false);
  // The result counts the entries placed: the 236 middle entries 10 to 245, that is 256 minus the
  // 20 static colours.
  EXPECT_EQ(RealizePalette(dc), 236u);
  SelectPalette(dc, old, false);
  DeleteObject(first);
  PaletteEntry system[256];
  GetSystemPaletteEntries(nullptr, 0, 256, system);
  // The 20 static colours sit at system entries 0 to 9 and 246 to 255, so statics[i - 236] pairs
  // entry 246 with static 10.
  const auto& statics = StaticColors();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(system[i], statics[i]) << i;
  for (int i = 246; i < 256; ++i) EXPECT_EQ(system[i], statics[i - 236]) << i;
  for (int i = 10; i < 246; ++i) EXPECT_EQ(system[i], (PaletteEntry{1, 2, 3, 0})) << i;
  // The pixels stay; what the screen shows changed.
  EXPECT_EQ(headless::PixelAt(5, 5), 100);
  EXPECT_FALSE(headless::ColorAt(5, 5) == before);
  EXPECT_EQ(headless::ColorAt(5, 5), (PaletteEntry{1, 2, 3, 0}));
  // The stock palette can never be deleted.
  EXPECT_FALSE(DeleteObject(GetStockPalette()));
  SelectPalette(dc, pal, false);
  EXPECT_FALSE(DeleteObject(pal));  // still selected
  SelectPalette(dc, old, false);
  EXPECT_TRUE(DeleteObject(pal));
}

TEST_F(GdiTest, ColourReferencesResolveToTheNearestEntryOfTheTarget) {
  const HWND w = child(0, 0, 20, 20);
  std::vector<PaletteEntry> entries(256);
  for (int i = 0; i < 256; ++i)
    entries[i] = {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i), 0};
  HPALETTE pal = CreatePalette(entries);
  HDC dc = GetDC(w);
  SelectPalette(dc, pal, false);
  RealizePalette(dc);
  // A memory context resolves colours through its bitmap's colour table, not through the window's
  // palette.
  MemSurface mem(4, 4);
  mem.at(0, 0) = 0;
  RGBQUAD table[256];
  for (int i = 0; i < 256; ++i) table[i] = {0, static_cast<std::uint8_t>(i), 0, 0};  // greens
  SetDIBColorTable(mem.dc, 0, 256, table);
  struct Case {
    HDC dc;
    COLORREF color;
    int expected;
  } cases[] = {
      {dc, PALETTEINDEX(40), 40},          // realised: the same system entry
      {dc, PALETTERGB(101, 0, 154), 101},  // nearest entry of the selected palette
      {dc, PALETTERGB(101, 2, 154), 101},
      {dc, RGB(250, 5, 5), 249},           // plain RGB: the nearest static colour
      {mem.dc, PALETTERGB(0, 77, 0), 77},  // memory: the bitmap's colour table
      {mem.dc, RGB(10, 78, 10), 78},
  };
  // PALETTERGB(101, 2, 154) differs from entry 101 only by a green of 2, so 101 stays the nearest;
  // in the table of greens, RGB(10, 78, 10) lands on 78.
  for (const Case& c : cases)
    EXPECT_EQ(ResolveColor(c.dc, c.color), c.expected) << std::hex << c.color;
  // The palette is deselected first because DeleteObject refuses a palette that is still selected.
  SelectPalette(dc, GetStockPalette(), false);
  DeleteObject(pal);
}

TEST_F(GdiTest, LinesRectanglesAndRegionFrames) {
  MemSurface m(20, 20);
  m.fill(0);
  // Through the system-palette colour table, white resolves to index 255, as the first check
  // shows.
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTERGB(255, 255, 255));
  SelectObject(m.dc, pen);
  MoveToEx(m.dc, 2, 2, nullptr);
  // The line from x 2 to x 7 paints 2 through 6.
  LineTo(m.dc, 7, 2);
  EXPECT_EQ(m.at(2, 2), 255);
  EXPECT_EQ(m.at(6, 2), 255);
  EXPECT_EQ(m.at(7, 2), 0);  // the end point is left out
  MoveToEx(m.dc, 0, 0, nullptr);
  EXPECT_TRUE(LineTo(m.dc, -2000000000, 2000000000));  // nothing to draw, and no endless walk

  m.fill(0);
  HBRUSH brush = CreateSolidBrush(PALETTERGB(255, 0, 0));
  SelectObject(m.dc, brush);
  Rectangle(m.dc, 10, 10, 2, 2);  // inverted corners make the same rectangle
  // The pen outlines rows and columns 2 and 9, the red brush inside resolves to the static 249,
  // and the right and bottom edge at 10 stays out.
  EXPECT_EQ(m.at(2, 2), 255);
  EXPECT_EQ(m.at(9, 9), 255);
  EXPECT_EQ(m.at(3, 3), 249);
  EXPECT_EQ(m.at(8, 8), 249);
  EXPECT_EQ(m.at(10, 10), 0);
  SelectObject(m.dc, GetStockPen(NULL_PEN));
  m.fill(0);
  Rectangle(m.dc, 2, 2, 10, 10);  // without a pen the fill ends one short
  EXPECT_EQ(m.at(8, 8), 249);
  EXPECT_EQ(m.at(9, 9), 0);

  m.fill(0);
  Region ring(Rect{4, 4, 14, 14});
  // The frame is 2 pixels wide and 1 high, inside the region's edge: columns 4 and 5 and row 4
  // take the brush, while column 6, row 5 and column 3 outside stay 0.
  FrameRgn(m.dc, ring, brush, 2, 1);
  EXPECT_EQ(m.at(4, 8), 249);
  EXPECT_EQ(m.at(5, 8), 249);
  EXPECT_EQ(m.at(6, 8), 0);
  EXPECT_EQ(m.at(8, 4), 249);
  EXPECT_EQ(m.at(8, 5), 0);
  EXPECT_EQ(m.at(3, 8), 0);
  // Stock objects replace the pen and brush so that deleting those two succeeds.
  SelectObject(m.dc, GetStockPen(BLACK_PEN));
  SelectObject(m.dc, GetStockBrush(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiTest, DeviceIndependentBitmapsDrawAtTheSameSizeBothWaysUp) {
  MemSurface m(8, 8);
  m.fill(9);
  BITMAPINFO info;
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = 2;  // bottom row first
  info.bmiHeader.biClrUsed = 256;
  PaletteEntry system[256];
  GetSystemPaletteEntries(nullptr, 0, 256, system);
  for (int i = 0; i < 256; ++i)
    info.bmiColors[i] = {system[i].blue, system[i].green, system[i].red, 0};
  const std::uint8_t bits[8] = {1, 2, 3, 0, 4, 5, 6, 0};  // rows padded to 4 bytes
  // The result is the number of rows drawn. Bottom-up, the first stored row {1, 2, 3} becomes the
  // lower row y 2 and {4, 5, 6} the upper row y 1, hence 4 at (1, 1) and 3 at (3, 2).
  EXPECT_EQ(StretchDIBits(m.dc, 1, 1, 3, 2, 0, 0, 3, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(m.at(1, 1), 4);
  EXPECT_EQ(m.at(3, 2), 3);
  // A destination size other than the source's, 6x4 from 3x2, draws nothing and returns 0.
  EXPECT_EQ(StretchDIBits(m.dc, 1, 1, 6, 4, 0, 0, 3, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
  // A one-bit mask: black and white become the darkest and the lightest entry.
  info.bmiHeader.biBitCount = 1;
  // A negative height makes this single row top-down.
  info.bmiHeader.biHeight = -1;
  info.bmiColors[0] = {0, 0, 0, 0};
  info.bmiColors[1] = {255, 255, 255, 0};
  // Bits are read from the top bit down, so 0xA0, bits 1010, gives pixels 1, 0, 1 across the width
  // of 3.
  const std::uint8_t mask[4] = {0xA0, 0, 0, 0};  // 1 0 1
  m.fill(9);
  // Under SRCAND a white bit becomes 255 and keeps the 9, and a black bit becomes 0 and clears it;
  // column 3 lies outside the 3-pixel width.
  StretchDIBits(m.dc, 0, 0, 3, 1, 0, 0, 3, 1, mask, &info, DIB_RGB_COLORS, SRCAND);
  EXPECT_EQ(m.at(0, 0), 9 & 255);
  EXPECT_EQ(m.at(1, 0), 0);
  EXPECT_EQ(m.at(2, 0), 9);
  EXPECT_EQ(m.at(3, 0), 9);
}

TEST_F(GdiTest, TransfersToTheScreenMatchColoursThroughTheSelectedPalette) {
  const HWND w = child(0, 0, 4, 1);
  MemSurface m(4, 1);
  // The bitmap's entry 20 is pure red; the window's palette holds it at 30.
  RGBQUAD table[256] = {};
  table[20] = {0, 0, 255, 0};
  SetDIBColorTable(m.dc, 0, 256, table);
  for (int x = 0; x < 4; ++x) m.at(x, 0) = 20;
  std::vector<PaletteEntry> entries(256, PaletteEntry{0, 0, 0, 0});
  entries[30] = {255, 0, 0, 0};
  HPALETTE pal = CreatePalette(entries);
  HDC dc = GetDC(w);
  SelectPalette(dc, pal, false);
  RealizePalette(dc);
  // Each source index is matched by colour: the bitmap's red finds entry 30 of the selected,
  // realised palette, and the screen pixel stores 30.
  BitBlt(dc, 0, 0, 4, 1, m.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(headless::PixelAt(0, 0), 30);
  EXPECT_EQ(headless::ColorAt(3, 0), (PaletteEntry{255, 0, 0, 0}));
  SelectPalette(dc, GetStockPalette(), false);
  DeleteObject(pal);
}

}  // namespace
