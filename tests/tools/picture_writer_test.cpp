/*
 * Checks the bytes the picture writers produce. The tests cover the row run-length encoding of
 * palette-indexed pictures, and the full animation resource in both byte orders: header, picture
 * offsets, sequences of steps and encoded pictures. They also cover the refusal of animations that
 * do not fit and the palette record layout. TwoPictures builds the one small animation that both
 * layout tests expect byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Marks a clear pixel, distinct from every palette index, since 0 and 255 are written as colours.
constexpr int T = picture::kTransparent;

struct RowCase {
  const char* name;
  std::vector<int> row;
  Bytes runs;
};

TEST(PictureWriter, EncodesRowsAsRuns) {
  // 256 alternating pixels, starting with 8, so no run forms: 254 go into the first literal, and
  // the 8 and 7 left over go into a second one.
  std::vector<int> long_literal;
  Bytes long_literal_runs = {254};
  for (int i = 0; i < 256; ++i) long_literal.push_back(i % 2 ? 7 : 8);
  for (int i = 0; i < 254; ++i) long_literal_runs.push_back(i % 2 ? 7 : 8);
  long_literal_runs.insert(long_literal_runs.end(), {2, 8, 7});

  // Runs read as 0x00 n for n clear pixels, 0xFF c n for n pixels of colour c, and any other first
  // byte k for k pixels listed one by one. Three or more equal colours become a run, while two
  // stay literal. Counts stop at 255 and literal counts at 254, so a 256-pixel colour run becomes
  // a run of 255 and a literal of one.
  const RowCase cases[] = {
      {"all transparent", {T, T, T}, {0x00, 3}},
      {"colour run", {5, 5, 5, 5}, {0xFF, 5, 4}},
      {"short repeats stay literal", {5, 5, 6}, {3, 5, 5, 6}},
      {"mixed", {T, 1, 2, 9, 9, 9, T, T}, {0x00, 1, 2, 1, 2, 0xFF, 9, 3, 0x00, 2}},
      {"palette ends as colours", {0, 255, 0, 0, 0}, {2, 0, 255, 0xFF, 0, 3}},
      {"long transparent run splits", std::vector<int>(300, T), {0x00, 255, 0x00, 45}},
      {"long colour run splits", std::vector<int>(256, 3), {0xFF, 3, 255, 1, 3}},
      {"long literal splits at 254", long_literal, long_literal_runs},
  };
  for (const auto& c : cases) {
    picture::Picture p{static_cast<int>(c.row.size()), 1, c.row};
    EXPECT_EQ(picture::EncodeRows(p), c.runs) << c.name;
  }
}

TEST(PictureWriter, RowsDoNotShareRuns) {
  // Each row of two equal pixels is encoded on its own as a literal of two, not as one run of
  // four.
  picture::Picture p{2, 2, {4, 4, 4, 4}};
  EXPECT_EQ(picture::EncodeRows(p), (Bytes{2, 4, 4, 2, 4, 4}));
}

// Two pictures, a 2 by 1 with one clear pixel and a 1 by 2, and two sequences of steps given as x,
// y and cel, where cel can also be a pause or end marker.
picture::Animation TwoPictures() {
  picture::Animation a;
  a.frame_rate = 15;
  a.pictures = {{2, 1, {7, T}}, {1, 2, {1, 2}}};
  a.sequences = {{{0, 0, 1}, {3, -2, picture::kPauseStep}, {0, 0, picture::kEndStep}},
                 {{-1, 5, 0}}};
  return a;
}

TEST(PictureWriter, LaysOutLittleEndianResource) {
  // Read as little-endian 16-bit words, the bytes hold the following. The header has the picture
  // and sequence counts, the frame rate byte, and a byte that is 0 here and 1 in big-endian order.
  // Then come 32-bit picture offsets 0 and 10, each picture taking 10 bytes. Each step is x, y,
  // cel and a spare word, so (3, -2) gives 3, 0 and 0xFE, 0xFF. Each picture is a spare word,
  // width, height and its runs, such as 1, 7 and 0x00, 1 for the row {7, T}.
  const Bytes expected = {
      2,    0,    2,    0,    15,   0,    0, 0, 0, 0,                          // header
      0,    0,    0,    0,    10,   0,    0, 0,                                // picture offsets
      0,    0,    0,    0,    0,    0,    0, 0,                                // sequence slots
      3,    0,                                                                 // first sequence
      0,    0,    0,    0,    1,    0,    0, 0,                                //
      3,    0,    0xFE, 0xFF, 0xFC, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,  //
      1,    0,                                                                 // second sequence
      0xFF, 0xFF, 5,    0,    0,    0,    0, 0,                                //
      0,    0,    2,    0,    1,    0,    1, 7, 0, 1,                          // picture 0
      0,    0,    1,    0,    2,    0,    1, 1, 1, 2,                          // picture 1
  };
  EXPECT_EQ(picture::WriteAseq(TwoPictures()), expected);
}

TEST(PictureWriter, BigEndianSwapsAllButStepCountsAndSpareWords) {
  // These are the same bytes with each multi-byte value swapped, except the step counts and spare
  // words, and with the order byte set to 1; the runs are single bytes and stay as they were.
  const Bytes expected = {
      0,    2,    0,    2,    15,   1,    0, 0,  0, 0,                          //
      0,    0,    0,    0,    0,    0,    0, 10,                                //
      0,    0,    0,    0,    0,    0,    0, 0,                                 //
      3,    0,                                                                  //
      0,    0,    0,    0,    0,    1,    0, 0,                                 //
      0,    3,    0xFF, 0xFE, 0xFF, 0xFC, 0, 0,  0, 0, 0, 0, 0xFF, 0xFF, 0, 0,  //
      1,    0,                                                                  //
      0xFF, 0xFF, 0,    5,    0,    0,    0, 0,                                 //
      0,    0,    0,    2,    0,    1,    1, 7,  0, 1,                          //
      0,    0,    0,    1,    0,    2,    1, 1,  1, 2,                          //
  };
  EXPECT_EQ(picture::WriteAseq(TwoPictures(), picture::ByteOrder::kBig), expected);
}

TEST(PictureWriter, RejectsMalformedInput) {
  struct Case {
    const char* name;
    void (*spoil)(picture::Animation*);
  };
  // Each case spoils one field of the valid animation: one pixel more than the size holds, an
  // index beyond a byte, a picture with no pixels, a cel naming a third picture when there are
  // two, and a frame rate of 128.
  const Case cases[] = {
      {"pixel count", [](picture::Animation* a) { a->pictures[0].pixels.push_back(1); }},
      {"pixel value", [](picture::Animation* a) { a->pictures[0].pixels[0] = 256; }},
      {"empty picture",
       [](picture::Animation* a) {
         a->pictures[0] = {0, 0, {}};
       }},
      {"cel past the pictures", [](picture::Animation* a) { a->sequences[0][0].cel = 2; }},
      {"frame rate", [](picture::Animation* a) { a->frame_rate = 128; }},
  };
  for (const auto& c : cases) {
    auto a = TwoPictures();
    c.spoil(&a);
    EXPECT_THROW(picture::WriteAseq(a), std::invalid_argument) << c.name;
  }
}

TEST(PictureWriter, WritesPaletteRecords) {
  picture::Palette palette;
  // Unset entries stay zero, as the bytes for entry 1 show.
  palette[0] = {0x12, 0x34, 0x56};
  palette[255] = {255, 0, 128};
  // Each of the 256 entries is written as six bytes, every channel byte twice, so 256 × 6 = 1536.
  const Bytes bytes = picture::WritePalette(palette);
  ASSERT_EQ(bytes.size(), 1536u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0x12, 0x12, 0x34, 0x34, 0x56, 0x56}));
  EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 12), Bytes(6, 0));
  EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), (Bytes{255, 255, 0, 0, 128, 128}));
}

}  // namespace
