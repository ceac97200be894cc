/*
 * Checks three content generators against files in a temporary folder: a film scene turned into
 * one ASEQ per frame, a manifest that numbers a film's frames from its item's id, and a mix recipe
 * that lays a spoken line over a tune. Before each test the fixture makes a fresh folder, points
 * QB_PALETTE at the content palette and writes the SVG. After each test it unsets the variable and
 * removes the folder. The film test rebuilds the screen by stamping each frame's opaque pixels
 * over the frames before it, then compares the result with the scene rendered whole and mapped to
 * the game palette.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/generators.h"
#include "content/manifest.h"
#include "picture/aseq_reader.h"
#include "picture/game_palette.h"
#include "picture/palette_file.h"
#include "picture/scene.h"
#include "sound/wave_header.h"

namespace {

// A white field with a red square that moves right on frames 1 and 2, then stands still.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
  <g id="field"><rect width="40" height="30" fill="#ffffff"/></g>
  <g id="square"><rect x="4" y="10" width="6" height="6" fill="#ff0000"/></g>
</svg>)";
// The square's path runs from offset 0 at frame 0 to 8 at frame 2, so it sits at x 4, 8 and 12 on
// frames 0, 1 and 2, and stays at 12 on frame 3.
constexpr const char* kScene = R"({"size": [40, 30], "rate": 8, "frames": 4, "nodes": [
  {"picture": "film.svg", "part": "field"},
  {"picture": "film.svg", "part": "square",
   "path": [{"frame": 0, "at": [0, 0]}, {"frame": 2, "at": [8, 0], "ease": "hold"}]}]})";

class FilmContentTest : public ::testing::Test {
 protected:
  FilmContentTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbfilmXXXXXX").string();
    // mkdtemp replaces the XXXXXX of the writable pattern in place and returns it.
    dir_ = mkdtemp(pattern.data());
    // The final 1 overwrites any QB_PALETTE already in the environment.
    setenv("QB_PALETTE", (std::string(QB_CONTENT) + "/palette.gpl").c_str(), 1);
    write("film.svg", kSvg);
  }
  ~FilmContentTest() override {
    unsetenv("QB_PALETTE");
    std::filesystem::remove_all(dir_);
  }
  // Creates or truncates the file and returns its full path.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }
  std::string dir_;
};

TEST_F(FilmContentTest, StampingEachFrameOverTheOnesBeforeGivesTheWholeFilm) {
  const std::string scene = write("film.scene", kScene);
  std::vector<std::vector<std::uint8_t>> series;
  std::string error;
  ASSERT_TRUE(content::GenerateSeries("film", scene, &series, &error)) << error;
  ASSERT_EQ(series.size(), 4u);

  // The frames as they should look, mapped to the game palette.
  picture::Scene loaded;
  picture::Palette palette;
  ASSERT_TRUE(picture::LoadScene(scene, &loaded, &error)) << error;
  ASSERT_TRUE(picture::ReadPaletteFile(std::string(QB_CONTENT) + "/palette.gpl", &palette, &error));
  std::vector<picture::Picture> expected;
  ASSERT_TRUE(picture::RenderSceneFrames(
      loaded, nullptr,
      [&](int, picture::Image full, std::string*) {
        expected.push_back(picture::MapToPalette(full, palette));
        return true;
      },
      &error));

  picture::Picture screen;
  // Frame 1 covers the old square (x 4 to 9) and the new one (8 to 13), giving x 4 and width 10.
  // Frame 2 covers x 8 to 17. Frame 3 changes nothing, so it is one pixel.
  const struct {
    int x, y, width, height;
  } changed[] = {{0, 0, 40, 30}, {4, 10, 10, 6}, {8, 10, 10, 6}, {0, 0, 1, 1}};
  for (std::size_t f = 0; f < series.size(); ++f) {
    SCOPED_TRACE(f);
    picture::Animation a;
    ASSERT_TRUE(picture::ReadAseq(series[f], &a, &error)) << error;
    ASSERT_EQ(a.pictures.size(), 1u);
    ASSERT_EQ(a.sequences.size(), 1u);
    const picture::Step at = a.sequences[0].at(0);
    const picture::Picture& p = a.pictures[0];
    EXPECT_EQ(a.sequences[0].at(1).cel, picture::kEndStep);
    // Only the rectangle that changed (the square's old and new places), or one clear pixel.
    EXPECT_EQ(at.x, changed[f].x);
    EXPECT_EQ(at.y, changed[f].y);
    EXPECT_EQ(p.width, changed[f].width);
    EXPECT_EQ(p.height, changed[f].height);
    // Frame 0 covers the whole 40 by 30 screen, so it seeds the screen that later frames are
    // stamped into with a row stride of 40.
    if (f == 0) screen = p;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const int pixel = p.pixels[static_cast<std::size_t>(y * p.width + x)];
        // Transparent pixels keep what earlier frames drew.
        if (pixel != picture::kTransparent)
          screen.pixels[static_cast<std::size_t>((at.y + y) * 40 + at.x + x)] = pixel;
      }
    EXPECT_EQ(screen.pixels, expected[f].pixels);
  }
}

TEST_F(FilmContentTest, AManifestNumbersAFilmsFramesFromItsItemOn) {
  write("film.scene", kScene);
  const std::string manifest =
      write("manifest", "ASEQ 500 film film.scene\nASEQ 600 picture film.svg\n");
  content::Manifest m;
  rsc::Library library;
  std::string error;
  ASSERT_TRUE(content::LoadManifest(manifest, &m, &error)) << error;
  ASSERT_TRUE(content::BuildLibrary(m, &library, &error)) << error;
  std::vector<int> ids;
  for (const rsc::Resource& r : library.resources) ids.push_back(r.id);
  // The four-frame film at 500 takes 500 to 503, and the single picture keeps 600.
  EXPECT_EQ(ids, (std::vector<int>{500, 501, 502, 503, 600}));

  // A name in place of a number loads, but the film's frames cannot be numbered from it, so
  // building fails.
  write("manifest", "ASEQ opening film film.scene\n");
  ASSERT_TRUE(content::LoadManifest(manifest, &m, &error)) << error;
  EXPECT_FALSE(content::BuildLibrary(m, &library, &error));
  EXPECT_NE(error.find("numbered"), std::string::npos) << error;
}

// Distance of an 8-bit sample from 128, the silent midpoint of unsigned PCM.
int deviation(std::uint8_t sample) {
  return std::abs(sample - 128);
}

TEST_F(FilmContentTest, AMixPutsItsLinesAtTheirMomentsOverTheTuneAndFadesOut) {
  std::filesystem::copy_file(std::string(QB_CONTENT) + "/voices.txt", dir_ + "/voices.txt");
  write("hi.say", "Hello there!\nspeaker Quillby\n");
  write("tune.abc", "X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nCDEF GABc|\n");
  const std::string recipe = write("story.mix",
                                   "# a line over a tune\nlength 4\n"
                                   "music tune.abc 0.2\nat 1.5 hi.say\n");
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(content::Generate("mix", recipe, &bytes, &error)) << error;
  const long size = static_cast<long>(bytes.size());
  const OMWaveHeader header = OMWaveParseHeader(bytes.data(), size, size);
  ASSERT_EQ(header.rate, 22050);
  ASSERT_EQ(header.length, 4 * 22050);
  // Loudest deviation between two times in seconds: at 22050 samples a second, 1.5 to 2.5 s reads
  // samples 33075 to 55124 past dataOffset.
  const auto peak = [&](double from, double to) {
    int loudest = 0;
    for (long i = static_cast<long>(from * 22050); i < static_cast<long>(to * 22050); ++i)
      loudest =
          std::max(loudest, deviation(bytes[static_cast<std::size_t>(header.dataOffset + i)]));
    return loudest;
  };
  EXPECT_GT(peak(0.1, 1.4), 5) << "the tune plays from the start";
  EXPECT_LT(peak(0.1, 1.4), 40) << "quietly, under the speech";
  EXPECT_GT(peak(1.5, 2.5), 80) << "the line comes at 1.5 s";
  // The last 0.02 s, 441 samples, must be near silence.
  EXPECT_LT(peak(3.98, 4.0), 5) << "the end has faded out";

  const struct {
    const char* recipe;
    const char* error;
  } bad[] = {{"music tune.abc 0.2\n", "no length"},
             {"length 4\nat soon hi.say\n", "expected"},
             {"length 4\nat 1 missing.say\n", "missing.say"}};
  // Each bad recipe overwrites bad.mix, and the error text must name its fault.
  for (const auto& b : bad) {
    write("bad.mix", b.recipe);
    EXPECT_FALSE(content::Generate("mix", dir_ + "/bad.mix", &bytes, &error)) << b.recipe;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

}  // namespace
