#include <cstdint>
#include <vector>

#include "platform/dirty_rects.h"
#include "platform/frame_presenter.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "support/headless.h"

using namespace plat;

namespace {

TEST(DirtyRects, KeepsApartWhatIsApartAndMergesWhatMeets) {
  const struct {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> kept;
  } cases[] = {
      {"apart", {{0, 0, 10, 10}, {50, 50, 60, 60}}, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
      {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
      {"a merge reaches a third",
       {{0, 0, 10, 10}, {30, 0, 40, 10}, {8, 0, 32, 10}},
       {{0, 0, 40, 10}}},
      {"clipped to the screen",
       {{-5, -5, 10, 10}, {630, 470, 700, 500}},
       {{0, 0, 10, 10}, {630, 470, 640, 480}}},
      {"empty and outside", {{5, 5, 5, 9}, {700, 0, 800, 10}}, {}},
  };
  for (const auto& c : cases) {
    DirtyRects dirty({0, 0, 640, 480});
    for (const Rect& r : c.added) dirty.add(r);
    EXPECT_EQ(dirty.rects(), c.kept) << c.what;
  }
  // Too many separate pieces become their bounding box.
  DirtyRects many({0, 0, 640, 480});
  for (int i = 0; i <= static_cast<int>(DirtyRects::kMaxRects); ++i)
    many.add({i * 20, i * 10, i * 20 + 5, i * 10 + 5});
  EXPECT_EQ(many.rects(), (std::vector<Rect>{{0, 0, 16 * 20 + 5, 16 * 10 + 5}}));
}

TEST(Letterbox, TheScreenKeepsItsShapeCentred) {
  const struct {
    int w, h;
    Rect box;
  } cases[] = {{640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
               {1920, 1080, {240, 0, 1680, 1080}}, {1000, 700, {33, 0, 966, 700}},
               {800, 1200, {0, 300, 800, 900}},    {0, 480, {}}};
  for (const auto& c : cases)
    EXPECT_EQ(LetterboxRect(640, 480, c.w, c.h), c.box) << c.w << "x" << c.h;
}

LRESULT quietProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

// What the display shows after a whole conversion of the screen as it is now: the picture every
// partial update must agree with, pixel for pixel.
std::vector<std::uint32_t> wholePicture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  FramePresenter fresh;
  fresh.update(TheScreen(), {pixels.data(), width, height, width});
  return pixels;
}

class DisplayUpdateTest : public HeadlessTest {
 public:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterClass({"Frame", 0, quietProc, 0, nullptr});
    frame = CreateWindow("Frame", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0);
  }
  void fill(const Rect& r, int index) {
    HDC dc = GetDC(frame);
    HBRUSH b = CreateSolidBrush(PALETTEINDEX(index));
    FillRect(dc, r, b);
    DeleteObject(b);
    ReleaseDC(frame, dc);
  }
  // A rest of the loop shows what was drawn.
  void present() { WaitForNextTick(); }
  HWND frame = 0;
};

TEST_F(DisplayUpdateTest, PartialUpdatesShowWhatAWholeRedrawShows) {
  // In a window at the game's size, scaled by two, scaled unevenly, and full screen, wider.
  const struct {
    int width, height;
  } displays[] = {{640, 480}, {1280, 960}, {1000, 700}, {1920, 1080}};
  for (const auto& d : displays) {
    SCOPED_TRACE(testing::Message() << d.width << "x" << d.height);
    headless::ShowDisplay(d.width, d.height);
    fill({0, 0, 640, 480}, 7);
    present();
    EXPECT_EQ(headless::DisplayPixels(), wholePicture(d.width, d.height));
    // Small pieces at odd places, the edges and corners included, one present at a time.
    const Rect pieces[] = {{0, 0, 1, 1},       {639, 479, 640, 480}, {101, 33, 117, 211},
                           {300, 0, 301, 480}, {0, 240, 640, 241},   {5, 5, 635, 9}};
    int index = 20;
    for (const Rect& r : pieces) {
      fill(r, index++);
      fill({r.left + 200, r.top + 100, r.right + 203, r.bottom + 101}, index++);
      present();
      ASSERT_EQ(headless::DisplayPixels(), wholePicture(d.width, d.height))
          << r.left << "," << r.top;
    }
    // A new system palette recolours every pixel.
    HDC dc = GetDC(frame);
    HPALETTE palette = CreatePalette(std::vector<PaletteEntry>(256, PaletteEntry{200, 10, 90, 0}));
    HPALETTE old = SelectPalette(dc, palette, false);
    RealizePalette(dc);
    SelectPalette(dc, old, false);
    ReleaseDC(frame, dc);
    DeleteObject(palette);
    present();
    EXPECT_EQ(headless::DisplayPixels(), wholePicture(d.width, d.height));
  }
}

TEST_F(DisplayUpdateTest, OnlyTheChangedPartTravelsUntilTheWindowChanges) {
  headless::ShowDisplay(1280, 960);
  present();
  const std::uint64_t whole = 1280ull * 960 * 4;
  EXPECT_EQ(headless::DisplayBytesUploaded(), whole);
  fill({10, 10, 20, 30}, 1);  // a static colour: other entries are black until a palette is set
  present();
  EXPECT_EQ(headless::DisplayBytesUploaded(), whole + 20ull * 40 * 4);
  present();  // nothing drawn: nothing sent
  EXPECT_EQ(headless::DisplayBytesUploaded(), whole + 20ull * 40 * 4);
  // A resize (or an expose) shows everything again, the black bands included.
  headless::ShowDisplay(1920, 1080);
  fill({10, 10, 11, 11}, 2);
  present();
  EXPECT_EQ(headless::DisplayPixels(), wholePicture(1920, 1080));
  EXPECT_EQ(headless::DisplayPixels()[0], 0xFF000000u);
}

// Static colours (entries 0-9 and 246-255): the others are black until a palette is realised.
TEST_F(DisplayUpdateTest, OnlyPixelsThatReallyDifferTravel) {
  headless::ShowDisplay(640, 480);
  fill({0, 0, 640, 480}, 7);
  fill({100, 100, 200, 200}, 9);
  present();
  const struct {
    const char* what;
    void (*change)(DisplayUpdateTest*);
    std::uint64_t bytes;
  } cases[] = {
      {"the same pixels drawn again",
       [](DisplayUpdateTest* t) {
         t->fill({300, 300, 400, 400}, 7);
       },
       0},
      {"one pixel of a large area drawn differently",
       [](DisplayUpdateTest* t) {
         t->fill({100, 100, 200, 200}, 9);
         t->fill({150, 150, 151, 151}, 1);
       },
       4},
      {"two pixels far apart in one area: two bands, not the rows between",
       [](DisplayUpdateTest* t) {
         t->fill({0, 0, 640, 480}, 7);
         t->fill({100, 100, 200, 200}, 9);
         t->fill({150, 150, 151, 151}, 9);
         t->fill({10, 10, 11, 11}, 2);
         t->fill({600, 400, 601, 401}, 3);
       },
       4 + 4 + 4},
      {"a palette entry changed: only its pixels",
       [](DisplayUpdateTest*) {
         TheScreen().palette[9] = PaletteEntry{1, 2, 3, 0};
         TheScreen().changed = true;
       },
       100ull * 100 * 4},
  };
  for (const auto& c : cases) {
    const std::uint64_t before = headless::DisplayBytesUploaded();
    c.change(this);
    present();
    EXPECT_EQ(headless::DisplayBytesUploaded() - before, c.bytes) << c.what;
    EXPECT_EQ(headless::DisplayPixels(), wholePicture(640, 480)) << c.what;
  }
}

}  // namespace
