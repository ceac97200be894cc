/*
 * Reads the prebuilt demo_anim.rsc library and checks its ASEQ animations and its QBGB palette,
 * then runs the rsc tool's show and pictures commands on the same library. resource loads one
 * resource's bytes by type and id through OMIStreamDLL16, and animation decodes them with
 * ReadAseq, reporting a decode failure without stopping the test. The tests check picture sizes,
 * the colour range of the pixels, transparency, how the sequences open and close, pixels at chosen
 * points of the window, palette entries, the text that show prints, and the indexed PNGs the
 * pictures command writes against the same palette.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/aseq_reader.h"
#include "picture/game_palette.h"
#include "picture/png_io.h"
#include "res/istream_dll16.h"
#include "support/run_command.h"

namespace {

const std::string kLibrary = std::string(QB_BUILT_RSC) + "/demo_anim.rsc";

// getData's result is the byte count; a size of zero or less gives an empty vector, so ReadAseq or
// ReadPalette then fails with its own error.
std::vector<std::uint8_t> resource(const char* type, short id) {
  OMIStreamDLL16 stream(id, type, kLibrary.c_str(), -1, nullptr);
  const long size = stream.getData();
  if (size <= 0) return {};
  return {stream.data(), stream.data() + size};
}

picture::Animation animation(short id) {
  picture::Animation a;
  std::string error;
  // EXPECT rather than ASSERT: on failure a default Animation comes back, and the callers' later
  // ASSERTs on pictures or sequences stop that case.
  EXPECT_TRUE(picture::ReadAseq(resource("ASEQ", id), &a, &error))
      << "ASEQ " << id << ": " << error;
  return a;
}

// Counts the steps in all sequences whose cel equals the value given; the tests pass the special
// step values kPauseStep and kRepeatStep.
int countCel(const picture::Animation& a, int cel) {
  int n = 0;
  for (const auto& seq : a.sequences)
    for (const auto& s : seq) n += s.cel == cel;
  return n;
}

TEST(DemoAnim, HoldsTheDescribedPicturesAndSequences) {
  // Only ASEQ 1000 must match its size exactly and has no transparent pixels; for the others the
  // size is an upper bound, and the picture count may fall in a range, as 4 to 8 for 1002.
  const struct {
    short id;
    int width, height;  // exactly, or at most for a figure cut to what it draws
    bool exact;
    int minPictures, maxPictures;
    bool pauses;
    bool clear;  // has transparent pixels
  } cases[] = {
      {1000, 640, 480, true, 1, 1, false, false},
      {1001, 80, 80, false, 3, 3, true, true},
      {1002, 130, 120, false, 4, 8, false, true},
      {1003, 200, 200, false, 1, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("ASEQ " + std::to_string(c.id));
    const picture::Animation a = animation(c.id);
    ASSERT_GE(static_cast<int>(a.pictures.size()), c.minPictures);
    ASSERT_LE(static_cast<int>(a.pictures.size()), c.maxPictures);
    bool clear = false;
    for (const auto& p : a.pictures) {
      EXPECT_LE(p.width, c.width);
      EXPECT_LE(p.height, c.height);
      if (c.exact) {
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
      }
      for (int px : p.pixels) {
        clear |= px == picture::kTransparent;
        // Each opaque pixel must lie in the free range [kFirstFree, kFirstFree + kFreeColours), so
        // the art never uses the palette's other entries.
        if (px != picture::kTransparent) {
          ASSERT_TRUE(px >= picture::kFirstFree && px < picture::kFirstFree + picture::kFreeColours)
              << px;
        }
      }
    }
    EXPECT_EQ(clear, c.clear);
    EXPECT_EQ(countCel(a, picture::kPauseStep) > 0, c.pauses);
    ASSERT_FALSE(a.sequences.empty());
    for (const auto& seq : a.sequences) {
      ASSERT_FALSE(seq.empty());
      // Every sequence must close on kEndStep and start with a step whose cel is zero or more,
      // that is, a picture.
      EXPECT_EQ(seq.back().cel, picture::kEndStep);
      EXPECT_GE(seq.front().cel, 0) << "every sequence opens on a picture";
    }
  }
}

TEST(DemoAnim, WindowPanesAreOpenAndItsFrameIsNot) {
  const picture::Animation a = animation(1003);
  const picture::Picture& window = a.pictures.at(0);
  const picture::Step& shown = a.sequences.at(0).at(0);
  // Maps a position in the shown window to the picture by subtracting the first step's offset; any
  // point outside the picture counts as transparent, so the far corners pass either when they are
  // holes or when they fall off the picture.
  auto at = [&](int x, int y) {
    x -= shown.x;
    y -= shown.y;
    const bool inside = x >= 0 && y >= 0 && x < window.width && y < window.height;
    return inside ? window.pixels[y * window.width + x] : picture::kTransparent;
  };
  // The middle of each pane, and the corners outside the round frame.
  for (auto [x, y] : {std::pair{70, 70}, {130, 70}, {70, 130}, {130, 130}, {2, 2}, {197, 197}})
    EXPECT_EQ(at(x, y), picture::kTransparent) << x << "," << y;
  // On the ring (top and left) and on the cross of bars.
  for (auto [x, y] : {std::pair{100, 10}, {10, 100}, {100, 100}, {100, 60}})
    EXPECT_NE(at(x, y), picture::kTransparent) << x << "," << y;
}

TEST(DemoAnim, WalkMovesRightAndCyclesItsPictures) {
  const picture::Animation walk = animation(1002);
  const auto& steps = walk.sequences.at(0);
  int pictureSteps = 0;
  // From the second step up to the first step with a negative cel, x must grow and the cel must
  // advance by one, wrapping: with 4 pictures the cels go 0, 1, 2, 3, 0. pictureSteps counts these
  // comparisons and must exceed the number of pictures, so the cycle wraps at least once.
  for (std::size_t i = 1; i < steps.size() && steps[i].cel >= 0; ++i, ++pictureSteps) {
    EXPECT_GT(steps[i].x, steps[i - 1].x);
    EXPECT_EQ(steps[i].cel, (steps[i - 1].cel + 1) % static_cast<int>(walk.pictures.size()));
  }
  EXPECT_GT(pictureSteps, static_cast<int>(walk.pictures.size()));
  // A single repeat step across all sequences.
  EXPECT_EQ(countCel(walk, picture::kRepeatStep), 1);
}

TEST(DemoAnim, PaletteKeepsTheStaticColoursAndColoursTheArt) {
  picture::Palette palette;
  std::string error;
  ASSERT_TRUE(picture::ReadPalette(resource("QBGB", 1000), &palette, &error)) << error;
  // Entries 0, 7, 249 and 255 must hold exactly these colours.
  EXPECT_EQ(palette[0], (picture::Rgb{0, 0, 0}));
  EXPECT_EQ(palette[7], (picture::Rgb{192, 192, 192}));
  EXPECT_EQ(palette[249], (picture::Rgb{255, 0, 0}));
  EXPECT_EQ(palette[255], (picture::Rgb{255, 255, 255}));
  // The scene's top-left is sky: a light blue.
  const picture::Picture scene = animation(1000).pictures.at(0);
  // Pixel 0 is the scene's top-left corner; its index is looked up in the library's palette.
  const picture::Rgb sky = palette[scene.pixels[0]];
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.b, sky.r);
}

TEST(DemoAnim, RscShowsSequencesAndPalettes) {
  int status = -1;
  const std::string ball =
      RunCommand(std::string(QB_RSC_TOOL) + " show " + kLibrary + " ASEQ 1001", &status);
  EXPECT_EQ(status, 0);
  // The trailing newlines in "1: pause\n", "2: picture 0 at 10,25\n", "repeat\n" and "end\n" make
  // each match a whole line ending rather than the start of a longer one.
  for (const char* line :
       {"frame rate 15, little-endian", "3 pictures", "  2: 76x42,", "1 sequences",
        "    1: pause\n", "    2: picture 0 at 10,25\n", "repeat\n", "end\n"})
    EXPECT_NE(ball.find(line), std::string::npos) << line << " in\n" << ball;

  const std::string palette =
      RunCommand(std::string(QB_RSC_TOOL) + " show " + kLibrary + " QBGB 1000", &status);
  EXPECT_EQ(status, 0);
  // The first line must be index 0, padded to three places, then its colour, so the listing starts
  // "  0 #000000".
  EXPECT_EQ(palette.substr(0, 12), "  0 #000000\n");
  EXPECT_NE(palette.find("\n255 #ffffff\n"), std::string::npos);

  // ASEQ 1999 is not expected in the library, so show must exit nonzero.
  RunCommand(std::string(QB_RSC_TOOL) + " show " + kLibrary + " ASEQ 1999", &status);
  EXPECT_NE(status, 0);
}

TEST(DemoAnim, RscWritesIndexedPngsWithTheirHoles) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qbpngXXXXXX").string();
  const std::string dir = mkdtemp(pattern.data());
  int status = -1;
  // The pictures command writes each picture of ASEQ 1001 as dir/<index>.png.
  RunCommand(std::string(QB_RSC_TOOL) + " pictures " + kLibrary + " 1001 " + dir, &status);
  EXPECT_EQ(status, 0);
  const picture::Animation ball = animation(1001);
  picture::Palette palette;
  std::string error;
  ASSERT_TRUE(picture::ReadPalette(resource("QBGB", 1000), &palette, &error));
  for (std::size_t i = 0; i < ball.pictures.size(); ++i) {
    const std::string file = dir + "/" + std::to_string(i) + ".png";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 26u) << file;
    // Byte 25 is the IHDR colour type (8 signature bytes, 4 length, 4 type, 4 width, 4 height, 1
    // bit depth); 3 means palette-indexed.
    EXPECT_EQ(bytes[25], 3) << "colour type: indexed";
    // A tRNS chunk must be present, since these pictures have holes.
    EXPECT_NE(bytes.find("tRNS"), std::string::npos);
    picture::Image image;
    ASSERT_TRUE(picture::ReadPng(file, &image, &error)) << error;
    const auto& p = ball.pictures[i];
    // Pixels correspond one to one: each transparent index must read back with alpha 0, and every
    // other one as its palette colour, fully opaque.
    for (std::size_t k = 0; k < p.pixels.size(); ++k) {
      const std::uint8_t* rgba = &image.rgba[k * 4];
      if (p.pixels[k] == picture::kTransparent) {
        ASSERT_EQ(rgba[3], 0) << file << " pixel " << k;
      } else {
        const picture::Rgb c = palette[p.pixels[k]];
        ASSERT_EQ((std::vector<std::uint8_t>{rgba[0], rgba[1], rgba[2], rgba[3]}),
                  (std::vector<std::uint8_t>{c.r, c.g, c.b, 255}))
            << file << " pixel " << k;
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
