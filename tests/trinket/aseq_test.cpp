/*
 * Checks the aseq picture decoder on its own: resources written by picture::WriteAseq are decoded
 * with OMAODecode, then pictures are drawn onto an 8-bit memory canvas and hit-tested pixel by
 * pixel. Expected canvases are built independently from the source picture, so drawing, clipping
 * and transparency are checked against plain pixel arithmetic. Damaged and truncated copies of a
 * good resource must either be refused with no counts set or drawn without reading past their
 * bytes, and an OMAnimation built on a refused resource shows nothing.
 */
#include <cstring>
#include <functional>
#include <memory>

#include "animation_fixture.h"

namespace {

// A 4 x 3 picture with a literal run, a colour run and transparent pixels.
picture::Picture sample() {
  const int T = picture::kTransparent;
  // Row 0 is a literal run, row 1 a run of three 20s then a transparent pixel, row 2 alternates
  // transparent and opaque.
  return picture::Picture{4, 3, {10, 11, 12, 13, 20, 20, 20, T, T, 30, T, 31}};
}

picture::Animation sampleAnimation() {
  picture::Animation a;
  a.frame_rate = 10;
  a.sequences = {{{0, 0, 0}, {1, 1, 1}, {0, 0, picture::kEndStep}}};
  // Picture 1 is a single 4-pixel row of one colour.
  a.pictures = {sample(), picture::Picture{4, 1, {250, 250, 250, 250}}};
  return a;
}

using Canvas = std::unique_ptr<OMMemCanvas>;

Canvas blank(int w, int h) {
  Canvas c = std::make_unique<OMMemCanvas>(w, h, 8);
  for (int y = 0; y < h; ++y)
    std::memset(c->pixels() + y * c->rowBytes(), 0, static_cast<std::size_t>(w));
  return c;
}

std::vector<std::uint8_t> pixelsOf(const OMMemCanvas& c) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < c.getHeight(); ++y)
    out.insert(out.end(), c.pixels() + y * c.rowBytes(),
               c.pixels() + y * c.rowBytes() + c.getWidth());
  return out;
}

class AseqTest : public HeadlessTest {};

TEST_F(AseqTest, PicturesDrawTheirOpaquePixelsInsideTheClipAndTheCanvasOnly) {
  struct Case {
    int x, y;
    OMRect clip;
  };
  const picture::Picture pic = sample();
  for (const Case c : {Case{2, 1, OMRect(0, 0, 8, 6)}, Case{-2, -1, OMRect(0, 0, 8, 6)},
                       Case{6, 4, OMRect(0, 0, 8, 6)}, Case{1, 1, OMRect(2, 2, 4, 3)},
                       Case{3, 2, OMRect(-5, -5, 50, 50)}, Case{9, 0, OMRect(0, 0, 8, 6)},
                       Case{0, 0, OMRect::zero}}) {
    // Case 1,1 with clip 2,2 to 4,3 lets through only canvas x 2 and 3 on row 2, that is picture
    // pixels 1,1 and 2,1, both 20; 9,0 lies off the canvas and an empty clip draws nothing.
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Each case decodes fresh bytes, so no case depends on an earlier decode.
    std::vector<std::uint8_t> bytes = picture::WriteAseq(sampleAnimation());
    OMAOData data;
    ASSERT_NE(OMAODecode(data, bytes.data(), static_cast<long>(bytes.size())), nullptr);
    Canvas canvas = blank(8, 6);
    OMAODrawPicture(OMAOGetPicture(data, 0), canvas.get(), c.x, c.y, c.clip);
    std::vector<std::uint8_t> expected(8 * 6, 0);
    // The clip limited to the 8 x 6 canvas: a pixel is expected only where it is opaque and inside
    // both.
    const OMRect area = c.clip * OMRect(0, 0, 8, 6);
    for (int py = 0; py < pic.height; ++py)
      for (int px = 0; px < pic.width; ++px) {
        const int v = pic.pixels[static_cast<std::size_t>(py * pic.width + px)];
        const int X = c.x + px, Y = c.y + py;
        if (v >= 0 && X >= area.left && X < area.right && Y >= area.top && Y < area.bottom)
          expected[static_cast<std::size_t>(Y * 8 + X)] = static_cast<std::uint8_t>(v);
      }
    EXPECT_EQ(pixelsOf(*canvas), expected);
  }
}

TEST_F(AseqTest, VisiblePixelsAreThoseOfColourAndLiteralRuns) {
  std::vector<std::uint8_t> bytes = picture::WriteAseq(sampleAnimation());
  OMAOData data;
  ASSERT_NE(OMAODecode(data, bytes.data(), static_cast<long>(bytes.size())), nullptr);
  const OMAOPicture p = OMAOGetPicture(data, 0);
  const picture::Picture pic = sample();
  for (int y = -1; y <= pic.height; ++y)
    for (int x = -1; x <= pic.width; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < pic.width && y < pic.height;
      const bool opaque = inside && pic.pixels[static_cast<std::size_t>(y * pic.width + x)] >= 0;
      // The frame one pixel outside the picture must report false, as must transparent pixels
      // inside.
      EXPECT_EQ(OMAOVisiblePixel(p, x, y), opaque) << x << "," << y;
    }
}

// Each damage turns a good resource into one that must be refused as a whole.
TEST_F(AseqTest, ResourcesWhoseCountsOffsetsOrCelsDoNotFitAreRejected) {
  const std::vector<std::uint8_t> good = picture::WriteAseq(sampleAnimation());
  // Layout of the sample: header 10, 2 offsets, 1 slot, then the sequence at 22.
  const long sequence = 10 + 4 * 2 + 4 * 1;
  struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
  };
  // Stores v as a 16-bit little-endian word, low byte first: 300 becomes 0x2C then 0x01, and -1
  // becomes 0xFF 0xFF.
  auto setWord = [](std::vector<std::uint8_t>& b, long at, int v) {
    b[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v & 0xFF);
    b[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  const std::vector<Damage> damages = {
      {"too many sequences", [&](auto& b) { setWord(b, 0, 300); }},
      {"negative picture count", [&](auto& b) { setWord(b, 2, -1); }},
      {"more pictures than offsets fit", [&](auto& b) { setWord(b, 2, 30000); }},
      {"a sequence longer than the resource", [&](auto& b) { setWord(b, sequence, 4000); }},
      {"a negative sequence length", [&](auto& b) { setWord(b, sequence, -3); }},
      {"a cel past the pictures", [&](auto& b) { setWord(b, sequence + 2 + 8 + 4, 2); }},
      {"a picture offset past the end", [&](auto& b) { setWord(b, 14, 0x7000); }},
      {"a negative picture offset",
       [&](auto& b) { setWord(b, 10, 0xFFFF), setWord(b, 12, 0xFFFF); }},
      {"shorter than a header", [&](auto& b) { b.resize(7); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<std::uint8_t> bytes = good;
    d.apply(bytes);
    OMAOData data;
    EXPECT_EQ(OMAODecode(data, bytes.data(), static_cast<long>(bytes.size())), nullptr);
    // A refused resource leaves no partial counts in the data.
    EXPECT_EQ(data.numSequences, 0);
    EXPECT_EQ(data.numPictures, 0);
  }
}

TEST_F(AseqTest, ARejectedBigEndianResourceIsLeftUnswapped) {
  std::vector<std::uint8_t> bytes = picture::WriteAseq(sampleAnimation(), picture::ByteOrder::kBig);
  bytes[1] = 99;  // sequence count 99, big-endian
  const std::vector<std::uint8_t> before = bytes;
  OMAOData data;
  EXPECT_EQ(OMAODecode(data, bytes.data(), static_cast<long>(bytes.size())), nullptr);
  // The bytes are unchanged, so a refused big-endian buffer is not swapped.
  EXPECT_EQ(bytes, before);
}

// Every cut of a resource either is refused or draws and hit-tests without leaving its bytes (the
// address sanitizer build checks the reads and writes).
TEST_F(AseqTest, TruncatedResourcesAreRejectedOrDrawnOnlyAsFarAsTheyGo) {
  const std::vector<std::uint8_t> good = picture::WriteAseq(sampleAnimation());
  int drawn = 0;
  // Every prefix from empty to one byte short of the whole is tried.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
    OMAOData data;
    if (!OMAODecode(data, bytes.data(), static_cast<long>(bytes.size()))) continue;
    ++drawn;
    Canvas canvas = blank(8, 6);
    for (int cel = 0; cel < data.numPictures; ++cel) {
      const OMAOPicture p = OMAOGetPicture(data, cel);
      OMAODrawPicture(p, canvas.get(), 1, 1, OMRect(0, 0, 8, 6));
      // Drawing at -1,-1 also runs the clipping at the canvas's top and left.
      OMAODrawPicture(p, canvas.get(), -1, -1, OMRect(0, 0, 8, 6));
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) OMAOVisiblePixel(p, x, y);
      // Each picture the decoder accepts must end within the decoded bytes.
      EXPECT_LE(OMAOPictureEnd(p), data.end);
    }
  }
  EXPECT_GT(drawn, 0);  // the cuts inside the last picture's rows decode
}

TEST_F(AseqTest, ARunLongerThanItsRowDoesNotSpillPastThePicture) {
  std::vector<std::uint8_t> bytes = picture::WriteAseq(sampleAnimation());
  ASSERT_EQ(bytes[bytes.size() - 3], 0xFF);  // the last picture's one run: 0xFF 250 4
  // The run's count becomes 200 in a row only 4 pixels wide.
  bytes.back() = 200;
  OMAOData data;
  ASSERT_NE(OMAODecode(data, bytes.data(), static_cast<long>(bytes.size())), nullptr);
  Canvas canvas = blank(8, 6);
  OMAODrawPicture(OMAOGetPicture(data, 1), canvas.get(), 3, 2, OMRect(0, 0, 8, 6));
  std::vector<std::uint8_t> expected(8 * 6, 0);
  // Only the row's 4 pixels are drawn, at x 3 to 6 on row 2; nothing spills into later rows.
  for (int x = 3; x < 7; ++x) expected[static_cast<std::size_t>(2 * 8 + x)] = 250;
  EXPECT_EQ(pixelsOf(*canvas), expected);
}

TEST_F(AnimationTest, AnAnimationOfARejectedResourceHasNothingToShow) {
  std::vector<std::uint8_t>& bytes = keep(picture::WriteAseq(threeColours({{{0, 0, 0}}})));
  // The low byte of the little-endian sequence count.
  bytes[0] = 0x7F;  // 127 sequences that are not there
  auto* a = new OMAnimation(new OMIStreamMem(static_cast<long>(bytes.size()), bytes.data()), 5, 5,
                            window);
  a->activate();
  // Marks everything dirty so the repaint covers the animation's area and the white check below
  // means something.
  a->trMakeAllDirty();
  serviceAt(100);
  EXPECT_EQ(a->shownCel(), -1);
  EXPECT_EQ(a->playState(), OMAnimation::kStopped);  // its one step is the implicit end
  EXPECT_EQ(screen(8, 8), kWhite);
}

}  // namespace
