#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture/scene.h"

namespace {

// A figure with its origin at its feet (20, 30), symmetric about x = 20 but for an arm that
// reaches right from its shoulder (20, 10), a shine left of its head (kept where the light puts
// it), a badge whose stem is on its left (kept readable) and a strap drawn in front that gives way
// to a twin behind the body when it looks the other way.
constexpr const char* kFigureSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="strap_far"><rect x="12" y="27" width="16" height="2" fill="#00ffff"/></g>
  <g id="body"><rect x="16" y="14" width="8" height="16" fill="#00ff00"/></g>
  <g id="strap_near"><rect x="16" y="24" width="8" height="2" fill="#ffff00"/></g>
  <g id="shine"><rect x="12" y="2" width="4" height="4" fill="#ffffff"/></g>
  <g id="badge"><rect x="26" y="20" width="6" height="2" fill="#ff00ff"/>
                <rect x="26" y="22" width="2" height="6" fill="#ff00ff"/></g>
  <g id="arm"><rect x="20" y="8" width="14" height="4" fill="#ff0000"/></g>
</svg>)";

constexpr const char* kFigureRig = R"({
  "picture": "figure.svg", "origin": [20, 30], "poses": ["figure.poses"],
  "bones": [{"name": "root", "pivot": [20, 30]},
            {"name": "arm", "parent": "root", "pivot": [20, 10]}],
  "slots": [{"part": "strap_far", "bone": "root", "visible": false},
            {"part": "body", "bone": "root"}, {"part": "strap_near", "bone": "root"},
            {"part": "shine", "bone": "root"}, {"part": "badge", "bone": "root"},
            {"part": "arm", "bone": "arm"}],
  "mirror": {"keep": ["shine"], "upright": ["badge"], "swap": [["strap_near", "strap_far"]]}
})";

// The arm lifts a quarter turn (clockwise on the screen) over two frames, then stays up.
constexpr const char* kFigurePoses = R"({
  "poses": {"rest": {}, "up": {"bones": {"arm": {"rotate": 90}}}},
  "animations": {"lift": {"length": 3, "keys": [{"frame": 0, "pose": "rest"},
                                                {"frame": 2, "pose": "up"}]}}
})";

// A 4 x 4 blue tile, and a 20 x 20 grey square.
constexpr const char* kTileSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
  <rect width="4" height="4" fill="#0000ff"/></svg>)";
constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <rect width="20" height="20" fill="#808080"/></svg>)";

constexpr long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
               kMagenta = 0xFF00FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF, kClear = -1;

class PictureFacingTest : public ::testing::Test {
 protected:
  PictureFacingTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbfacingXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    write("figure.svg", kFigureSvg);
    write("figure.rig", kFigureRig);
    write("figure.poses", kFigurePoses);
    write("tile.svg", kTileSvg);
    write("square.svg", kSquareSvg);
  }
  ~PictureFacingTest() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }

  // Every frame of a scene, whole.
  std::vector<picture::Image> frames(const std::string& scene) const {
    picture::Scene loaded;
    std::vector<picture::Image> out;
    std::string error;
    const bool ok = picture::LoadScene(write("s.scene", scene), &loaded, &error) &&
                    picture::RenderSceneFrames(
                        loaded, nullptr,
                        [&](int, picture::Image image, std::string*) {
                          out.push_back(std::move(image));
                          return true;
                        },
                        &error);
    EXPECT_TRUE(ok) << error;
    return out;
  }

  std::string dir_;
};

long colourAt(const picture::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return kClear;
  const std::uint8_t* c = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return c[3] ? (c[0] << 16) | (c[1] << 8) | c[2] : kClear;
}

// The middle of the pixels of one colour, and how many there are.
struct Spot {
  double x = 0, y = 0;
  int count = 0;
};
Spot spotOf(const picture::Image& image, long colour) {
  Spot s;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (colourAt(image, x, y) == colour) {
        s.x += x + 0.5;
        s.y += y + 0.5;
        ++s.count;
      }
  if (s.count) s.x /= s.count, s.y /= s.count;
  return s;
}

// The figure stands at (50, 50); the tile is held by its middle ("at" [-2, -2] on its path) at
// the arm's end, (14, 2) from the shoulder. At rest that is (14, -18) from the feet; the arm a
// quarter turned, (-2, -6); an eighth turned, (8.49, -8.69). Mirrored, x turns about the feet;
// scaled, both shrink towards them; the tile turns with the arm and keeps its size in pixels
// only at scale 1.
TEST_F(PictureFacingTest, AHeldPropLandsAtTheBonesPointFacingEitherWayAtAnyScale) {
  const struct {
    const char* face;
    double scale;
    int frame;
    double x, y;
  } cases[] = {
      {"right", 1, 0, 64, 32},   {"right", 1, 2, 48, 44},        {"right", 1, 1, 58.49, 41.31},
      {"left", 1, 0, 36, 32},    {"left", 1, 2, 52, 44},         {"left", 1, 1, 41.51, 41.31},
      {"right", 0.5, 0, 57, 41}, {"right", 0.5, 2, 49, 47},      {"left", 0.5, 0, 43, 41},
      {"left", 0.5, 2, 51, 47},  {"left", 0.5, 1, 45.76, 45.66},
  };
  for (const auto& c : cases) {
    const std::string face = c.face, scale = std::to_string(c.scale);
    const auto shown = frames(R"({"size": [100, 100], "frames": 3, "nodes": [
        {"name": "fig", "rig": "figure.rig", "face": ")" +
                              face + R"(",
         "path": [{"frame": 0, "at": [50, 50], "scale": )" +
                              scale + R"(}],
         "play": [{"frame": 0, "animation": "lift"}]},
        {"picture": "tile.svg", "path": [{"frame": 0, "at": [-2, -2]}],
         "held_by": {"node": "fig", "bone": "arm", "at": [14, 2], "turn": true}}]})");
    ASSERT_EQ(shown.size(), 3u);
    const Spot tile = spotOf(shown[static_cast<std::size_t>(c.frame)], kBlue);
    SCOPED_TRACE(face + " at scale " + scale + ", frame " + std::to_string(c.frame));
    EXPECT_NEAR(tile.x, c.x, 0.35);
    EXPECT_NEAR(tile.y, c.y, 0.35);
    EXPECT_NEAR(tile.count, 16 * c.scale * c.scale, 16 * c.scale * c.scale * 0.4)
        << "the tile is sized with its holder";
  }
}

TEST_F(PictureFacingTest, AHeldPropCanSitBehindAPartOfItsHolder) {
  // The tile held on the resting arm's top edge: in its own place after the figure it covers
  // the arm; under the arm, the arm covers it, though the figure is drawn on one layer.
  for (const bool under : {false, true}) {
    const std::string hold = under ? R"(, "under": "arm")" : "";
    const auto shown = frames(R"({"size": [100, 100], "frames": 1, "nodes": [
        {"name": "fig", "rig": "figure.rig", "path": [{"frame": 0, "at": [50, 50]}]},
        {"picture": "tile.svg", "path": [{"frame": 0, "at": [-2, -2]}],
         "held_by": {"node": "fig", "bone": "arm", "at": [6, -2])" +
                              hold + "}}]}");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(colourAt(shown[0], 56, 29), under ? kRed : kBlue) << (under ? "under" : "over");
    EXPECT_EQ(colourAt(shown[0], 56, 27), kBlue) << "the tile shows where the arm does not";
  }
}

TEST_F(PictureFacingTest, MirroredPartsKeepTheirLightTheirReadingAndTheirTwins) {
  // Facing right from the start, then turned round by a path key on frame 1, and back by a play
  // key on frame 2 though a path key of that frame says left.
  const auto shown = frames(R"({"size": [100, 100], "frames": 3, "nodes": [
      {"rig": "figure.rig", "path": [{"frame": 0, "at": [50, 50]},
                                     {"frame": 1, "at": [50, 50], "face": "left"},
                                     {"frame": 2, "at": [50, 50], "face": "left"}],
       "play": [{"frame": 2, "face": "right"}]}]})");
  ASSERT_EQ(shown.size(), 3u);
  const struct {
    int frame, x, y;
    long colour;
    const char* what;
  } cases[] = {
      {0, 60, 30, kRed, "the arm reaches right"},
      {0, 44, 23, kWhite, "the shine at the head's top left"},
      {0, 59, 41, kMagenta, "the badge's bar"},
      {0, 56, 46, kMagenta, "the badge's stem on its left"},
      {0, 50, 45, kYellow, "the strap in front"},
      {0, 44, 48, kClear, "its twin hidden"},
      {1, 40, 30, kRed, "mirrored: the arm reaches left"},
      {1, 60, 30, kClear, "and not right"},
      {1, 44, 23, kWhite, "the shine stays at the top left"},
      {1, 56, 23, kClear, "not mirrored to the right"},
      {1, 41, 41, kMagenta, "the badge moves to the left"},
      {1, 38, 46, kMagenta, "its stem still on its left"},
      {1, 42, 46, kClear, "not flipped to its right"},
      {1, 50, 45, kGreen, "the near strap gives way"},
      {1, 44, 48, kCyan, "to its twin behind the body"},
      {2, 60, 30, kRed, "a play key turns it back"},
      {2, 50, 45, kYellow, "with its strap in front again"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(colourAt(shown[static_cast<std::size_t>(c.frame)], c.x, c.y), c.colour)
        << "frame " << c.frame << ": " << c.what;
}

TEST_F(PictureFacingTest, PathKeysScaleSmoothlyAndPicturesMirrorAboutTheirMiddle) {
  // A 20-pixel square at (10, 10): scale 1 to 2 over four frames with the path's smooth ease, a
  // key without a scale keeps 2, the node's own scale halves it all.
  const auto shown = frames(R"({"size": [100, 100], "frames": 6, "nodes": [
      {"picture": "square.svg", "scale": 0.5,
       "path": [{"frame": 0, "at": [10, 10], "scale": 1, "ease": "smooth"},
                {"frame": 4, "at": [10, 10], "scale": 2},
                {"frame": 5, "at": [10, 10]}]}]})");
  ASSERT_EQ(shown.size(), 6u);
  // Smooth at t = 1/4, 1/2, 3/4: 0.15625, 0.5, 0.84375 of the way.
  const double sizes[] = {10, 11.5625, 15, 18.4375, 20, 20};
  for (std::size_t f = 0; f < 6; ++f) {
    const Spot square = spotOf(shown[f], 0x808080);
    EXPECT_NEAR(std::sqrt(square.count), sizes[f], 1.0) << "frame " << f;
    EXPECT_NEAR(square.x, 10 + sizes[f] / 2, 0.5) << "frame " << f << " grows from its corner";
  }

  // The tile's left half red: facing left it stays in its place with the red on its right.
  write("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">
    <rect width="2" height="2" fill="#ff0000"/><rect x="2" width="2" height="2" fill="#0000ff"/>
    </svg>)");
  for (const char* face : {"right", "left"}) {
    const auto half = frames(std::string(R"({"size": [20, 20], "frames": 1, "nodes": [
        {"picture": "half.svg", "face": ")") +
                             face + R"(", "path": [{"frame": 0, "at": [8, 8]}]}]})");
    const bool left = face == std::string("left");
    EXPECT_EQ(colourAt(half[0], 8, 8), left ? kBlue : kRed) << face;
    EXPECT_EQ(colourAt(half[0], 11, 9), left ? kRed : kBlue) << face;
  }
}

}  // namespace
