/*
 * Tests the path from art to palette-indexed pictures: fitting a palette to images, mapping pixels
 * onto its free entries, writing and reading GIMP palette files and ASEQ animations, and
 * generating picture, palette and png resources from a scratch content folder. The fixture only
 * creates the folder and its lib subfolder; each test that needs a palette writes palette.gpl
 * itself, through writePalette or from a palette built in the test, before a generator reads it.
 * Static entries lie outside the range kFirstFree to kFirstFree + kFreeColours - 1, and the tests
 * expect art pixels to map only into that free range.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/generators.h"
#include "content/picture_generators.h"
#include "picture/aseq_reader.h"
#include "picture/game_palette.h"
#include "picture/palette_file.h"
#include "picture/png_io.h"

namespace {

// A scratch content folder: <dir>/palette.gpl, <dir>/palette.list and <dir>/lib/<pictures>.
class PictureArtTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place; QB_PALETTE is removed so a value set outside the test
  // cannot reach the generators.
  PictureArtTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbartXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::filesystem::create_directory(dir_ + "/lib");
    unsetenv("QB_PALETTE");
  }
  ~PictureArtTest() override { std::filesystem::remove_all(dir_); }

  // A palette file whose static entries are grey steps and whose free entries are black.
  void writePalette() const {
    // palette{} starts all zero, so only static entries are set, each grey at its own index; entry
    // 250 becomes (250, 250, 250), which the art test expects to survive recomputation.
    picture::Palette palette{};
    for (int i = 0; i < 256; ++i)
      if (i < picture::kFirstFree || i >= picture::kFirstFree + picture::kFreeColours)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                      static_cast<std::uint8_t>(i)};
    write("palette.gpl", picture::PaletteFileText(palette));
  }

  // Names are relative to the folder, so lib/ball.svg lands in the subfolder; the temporary stream
  // is closed before the path is returned.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }

  std::string dir_;
};

TEST(GamePalette, KeepsStaticColoursAndFindsFewColoursExactly) {
  // Four opaque colours, each used twice across the eight pixels of a 4 x 2 image.
  const std::vector<std::vector<std::uint8_t>> colours = {
      {250, 10, 10}, {10, 200, 30}, {20, 20, 240}, {1, 2, 3}};
  picture::Image image{4, 2, {}};
  for (int copy = 0; copy < 2; ++copy)
    for (const auto& c : colours) image.rgba.insert(image.rgba.end(), {c[0], c[1], c[2], 255});
  image.rgba[3] = 0;  // a clear pixel's colour takes no entry of its own
  // Pixel 0 is now clear and its red is 99, a value used nowhere else, so it must neither take a
  // palette entry nor map to a colour.
  image.rgba[0] = 99;
  // Every current entry is (7, 8, 9), so any entry returned with that colour was kept from the
  // current palette.
  picture::Palette current{};
  for (int i = 0; i < 256; ++i) current[i] = {7, 8, 9};
  const picture::Palette palette = picture::ComputePalette({image}, current);

  // Indices 0, 9, 246 and 255 are expected to be static and kept; with only four colours the last
  // free entry is unused and must be cleared to black.
  EXPECT_EQ(palette[0], (picture::Rgb{7, 8, 9}));
  EXPECT_EQ(palette[9], (picture::Rgb{7, 8, 9}));
  EXPECT_EQ(palette[246], (picture::Rgb{7, 8, 9}));
  EXPECT_EQ(palette[255], (picture::Rgb{7, 8, 9}));
  EXPECT_EQ(palette[picture::kFirstFree + picture::kFreeColours - 1], (picture::Rgb{0, 0, 0}))
      << "unused free entries do not keep old colours";
  const picture::Picture mapped = picture::MapToPalette(image, palette);
  EXPECT_EQ(mapped.pixels[0], picture::kTransparent);
  for (std::size_t p = 1; p < mapped.pixels.size(); ++p) {
    const int index = mapped.pixels[p];
    ASSERT_GE(index, picture::kFirstFree);
    ASSERT_LT(index, picture::kFirstFree + picture::kFreeColours);
    // The image repeats the four colours, so pixel p holds colours[p % 4]; so few colours must map
    // back exactly.
    const auto& c = colours[p % 4];
    EXPECT_EQ(palette[index], (picture::Rgb{c[0], c[1], c[2]})) << "pixel " << p;
  }
}

TEST(GamePalette, CutsTransparencyAtHalfAlphaAndMapsToTheNearestFreeEntry) {
  // All entries start black, so every free entry but 20 and 30 is black as well.
  picture::Palette palette{};
  for (int i = 0; i < 256; ++i) palette[i] = {0, 0, 0};
  palette[0] = {200, 0, 0};  // static entries never take art pixels
  palette[20] = {190, 10, 10};
  palette[30] = {0, 0, 250};
  // Exact red maps to 20 rather than the identical static entry 0; alpha 128 is drawn and 127 is
  // clear; near-black (5, 5, 5) is nearest the black free entries, and index 10 is expected.
  const struct {
    std::uint8_t r, g, b, a;
    int index;
  } cases[] = {{200, 0, 0, 255, 20},
               {10, 0, 230, 128, 30},
               {10, 0, 230, 127, picture::kTransparent},
               {5, 5, 5, 255, 10}};
  for (const auto& c : cases) {
    // Each case maps a one-pixel image.
    const picture::Picture p = picture::MapToPalette({1, 1, {c.r, c.g, c.b, c.a}}, palette);
    EXPECT_EQ(p.pixels[0], c.index)
        << int(c.r) << "," << int(c.g) << "," << int(c.b) << " alpha " << int(c.a);
  }
}

TEST_F(PictureArtTest, PaletteFileReadsBackAndRefusesDamage) {
  picture::Palette palette{};
  for (int i = 0; i < 256; ++i)
    palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 3};
  const std::string text = picture::PaletteFileText(palette);
  picture::Palette back{};
  std::string error;
  // A file written from a palette must read back identical to it.
  ASSERT_TRUE(picture::ReadPaletteFile(write("p.gpl", text), &back, &error)) << error;
  EXPECT_EQ(back, palette);

  // last is the final line with its newline: the search starts before the trailing newline, so it
  // finds the end of the line before the last.
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  // Dropping the last line leaves 255 colours and repeating it gives 257; a line of two numbers
  // and a channel of 256 both fail as not R G B.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {{"JASC-PAL\n", "not a GIMP palette"},
               {text.substr(0, text.size() - last.size()), "255 colours"},
               {text + last, "more than 256"},
               {text + "1 2\n", "R G B"},
               {text.substr(0, text.size() - last.size()) + "256 0 0\n", "R G B"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(picture::ReadPaletteFile(write("bad.gpl", c.text), &back, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(AseqReader, ReadsBackWhatWasWrittenInBothOrders) {
  picture::Animation a;
  a.frame_rate = 7;
  // The first picture mixes kTransparent with 0 and 255, and the second is 300 wide, a width that
  // does not fit in one byte.
  a.pictures = {{3, 2, {1, picture::kTransparent, 255, 0, 0, 0}},
                {300, 1, std::vector<int>(300, 9)}};
  // Steps include a pause marker, a negative x, a y of 300, a cel of -600 and the end marker; each
  // is compared field by field after the round trip.
  a.sequences = {{{1, 2, 0},
                  {0, 0, picture::kPauseStep},
                  {-5, 300, 1},
                  {0, 0, -600},
                  {0, 0, picture::kEndStep}},
                 {{0, 0, 1}, {0, 0, picture::kEndStep}}};
  // ReadAseq takes no byte order, so it must read both kinds of output from the bytes alone.
  for (auto order : {picture::ByteOrder::kLittle, picture::ByteOrder::kBig}) {
    picture::Animation back;
    std::string error;
    ASSERT_TRUE(picture::ReadAseq(picture::WriteAseq(a, order), &back, &error)) << error;
    EXPECT_EQ(back.frame_rate, 7);
    ASSERT_EQ(back.pictures.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(back.pictures[i].width, a.pictures[i].width);
      EXPECT_EQ(back.pictures[i].pixels, a.pictures[i].pixels);
    }
    ASSERT_EQ(back.sequences.size(), 2u);
    for (int s = 0; s < 2; ++s)
      for (std::size_t i = 0; i < a.sequences[s].size(); ++i) {
        EXPECT_EQ(back.sequences[s][i].x, a.sequences[s][i].x);
        EXPECT_EQ(back.sequences[s][i].y, a.sequences[s][i].y);
        EXPECT_EQ(back.sequences[s][i].cel, a.sequences[s][i].cel);
      }
  }
}

TEST(AseqReader, RejectsDamagedResources) {
  picture::Animation a;
  a.pictures = {{4, 1, {1, 2, 3, 4}}};
  a.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
  // Written with the default byte order; each case damages its own copy of these bytes.
  const std::vector<std::uint8_t> good = picture::WriteAseq(a);
  std::vector<std::uint8_t> wide = good;
  wide[wide.size() - 5] = 0xFF;  // a colour run of 5 pixels in a 4-pixel row
  wide[wide.size() - 3] = 5;
  std::vector<std::uint8_t> steps = good;
  steps[18] = 200;  // 200 steps that are not there
  // The cases cut the resource to its first 8 bytes, drop its last byte, make a run longer than
  // its row, and claim more steps than are present.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"header", {good.begin(), good.begin() + 8}},
               {"rows", {good.begin(), good.end() - 1}},
               {"run past the row", wide},
               {"step count", steps}};
  for (const auto& c : cases) {
    picture::Animation back;
    std::string error;
    EXPECT_FALSE(picture::ReadAseq(c.bytes, &back, &error)) << c.name;
  }
}

TEST_F(PictureArtTest, ArtBecomesTheSameResourceEveryTime) {
  // palette.list names the scene, so the recomputed palette comes from the pictures that scene
  // uses.
  write("palette.list", "# the art\nlib/ball.scene\n");
  writePalette();
  write("lib/ball.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
        R"(<g id="ball"><circle cx="20" cy="20" r="18" fill="#f03030" stroke="#202020"/></g>)"
        "</svg>");
  const std::string art = write("lib/ball.scene", R"({"size": [40, 60], "rate": 15, "frames": 2,
      "nodes": [{"picture": "ball.svg", "part": "ball",
                 "path": [{"frame": 0, "at": [0, 0]}, {"frame": 1, "at": [0, 10]}]}]})");
  std::vector<std::uint8_t> first, second;
  std::string error;
  // The palette is recomputed before generating, so the scene's colours have free entries to map
  // onto.
  ASSERT_TRUE(content::RecomputePalette(dir_ + "/palette.gpl", dir_ + "/palette.list", &error))
      << error;
  ASSERT_TRUE(content::Generate("picture", art, &first, &error)) << error;
  ASSERT_TRUE(content::Generate("picture", art, &second, &error)) << error;
  // Two runs over the same files must produce identical bytes.
  EXPECT_EQ(first, second);
  // A file that is neither a .scene nor an .svg is refused by the picture generator.
  EXPECT_FALSE(
      content::Generate("picture", write("lib/ball.art", "picture 4 4 ball\n"), &first, &error));
  EXPECT_NE(error.find("a .scene or an .svg"), std::string::npos) << error;

  picture::Animation a;
  ASSERT_TRUE(picture::ReadAseq(second, &a, &error)) << error;
  EXPECT_EQ(a.frame_rate, 15);
  ASSERT_EQ(a.pictures.size(), 1u) << "the ball moved is the same picture";
  const auto& round = a.pictures[0];
  EXPECT_EQ(round.pixels[0], picture::kTransparent) << "the corner lies outside the ball";
  // Index of the pixel at the middle of the ball, which must lie in the free range.
  const int middle = round.pixels[(round.height / 2) * round.width + round.width / 2];
  EXPECT_GE(middle, picture::kFirstFree);
  EXPECT_LT(middle, picture::kFirstFree + picture::kFreeColours);
  // The path moves the ball 10 down from frame 0 to frame 1, and both steps reuse picture 0.
  EXPECT_EQ(a.sequences[0][1].y, a.sequences[0][0].y + 10);
  EXPECT_EQ(a.sequences[0][1].cel, 0);

  // The recomputed palette file, as a resource, holds the colours the pictures use and keeps its
  // static entries.
  std::vector<std::uint8_t> paletteBytes;
  picture::Palette palette;
  ASSERT_TRUE(content::Generate("palette", dir_ + "/palette.gpl", &paletteBytes, &error)) << error;
  ASSERT_TRUE(picture::ReadPalette(paletteBytes, &palette, &error));
  // The middle index looks up the recomputed palette, which must hold the ball's red fill, while
  // static entry 250 keeps its grey.
  const picture::Rgb red = palette[middle];
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 100);
  EXPECT_EQ(palette[250], (picture::Rgb{250, 250, 250}));
}

TEST_F(PictureArtTest, PngBecomesOnePictureWithItsHoles) {
  // Only entries 12 and 13 are set; all others stay black.
  picture::Palette palette{};
  palette[12] = {240, 60, 60};
  palette[13] = {30, 30, 30};
  write("palette.gpl", picture::PaletteFileText(palette));
  const picture::Picture drawn{
      3, 2, {12, picture::kTransparent, 13, 13, 12, picture::kTransparent}};
  std::string error;
  // The PNG is written from palette indices, with kTransparent pixels left as holes.
  ASSERT_TRUE(picture::WriteIndexedPng(dir_ + "/lib/in.png", drawn, palette, 0, &error)) << error;

  picture::Image read;
  ASSERT_TRUE(picture::ReadPng(dir_ + "/lib/in.png", &read, &error)) << error;
  // Reading back gives RGBA: the first pixel is entry 12's red, opaque, and the second, a hole, is
  // all zero.
  EXPECT_EQ(std::vector<std::uint8_t>(read.rgba.begin(), read.rgba.begin() + 8),
            (std::vector<std::uint8_t>{240, 60, 60, 255, 0, 0, 0, 0}));

  std::vector<std::uint8_t> bytes;
  // Generating maps the png onto the folder's palette, so indices may differ from 12 and 13; only
  // the holes and which pixels share a colour are compared.
  ASSERT_TRUE(content::Generate("png", dir_ + "/lib/in.png", &bytes, &error)) << error;
  picture::Animation a;
  ASSERT_TRUE(picture::ReadAseq(bytes, &a, &error)) << error;
  ASSERT_EQ(a.pictures.size(), 1u);
  const auto& p = a.pictures[0].pixels;
  EXPECT_EQ(a.pictures[0].width, 3);
  EXPECT_EQ(p[1], picture::kTransparent);
  EXPECT_EQ(p[5], picture::kTransparent);
  EXPECT_NE(p[0], p[2]);
  EXPECT_EQ(p[0], p[4]);
  EXPECT_EQ(p[2], p[3]);
  ASSERT_EQ(a.sequences.size(), 1u);
  // A png gives one sequence, ending in the end marker.
  EXPECT_EQ(a.sequences[0].back().cel, picture::kEndStep);
}

}  // namespace
