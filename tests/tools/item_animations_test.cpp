/*
 * Builds item animations from small SVG pictures through the content generators and reads them
 * back with the ASEQ reader, checking that each kind of motion moves only what it names and begins
 * and ends on the item's still picture. The fixture writes every picture into a scratch items
 * folder beside a copy of the game's palette. Each test then writes an items.txt, and a manifest
 * where needed, and either builds a library in process, calls the series generator directly, or
 * runs the resource tool as a command. frameOf and pixelAt place a step's cel in a box widened on
 * every side by the motion reach, so probes can compare one point between the still and a later
 * frame. The last test checks the library built from the real content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/generators.h"
#include "content/manifest.h"
#include "picture/aseq_reader.h"
#include "picture/item_motion.h"
#include "res/istream_dll16.h"
#include "support/run_command.h"

namespace {

// Margin in pixels added on each side of a picture to form the box a motion may move within;
// frameOf and pixelAt both shift coordinates by it.
constexpr int kReach = picture::kMotionReach;

// Small pictures, one for each kind, and damaged ones.
const struct {
  const char* name;
  const char* svg;
} kPictures[] = {
    {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="body"><rect x="10" y="8" width="20" height="28" fill="#e04040" stroke="#2b1f17"/></g>
</svg>)"},
    {"eyes.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="body"><circle cx="20" cy="20" r="15" fill="#ffb826"/></g>
  <g id="eyes_open"><circle cx="15" cy="16" r="3" fill="#2b1f17"/><circle cx="25" cy="16" r="3"/></g>
  <g id="eyes_shut" style="display:none" stroke="#2b1f17" stroke-width="2">
    <path d="M12 22 L18 22 M22 22 L28 22"/></g>
</svg>)"},
    {"lamp.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="glow" style="display:none"><circle cx="20" cy="20" r="19" fill="#ffe45c"/></g>
  <g id="body"><rect x="12" y="12" width="16" height="16" fill="#e04040"/></g>
</svg>)"},
    {"fan.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="body"><rect x="18" y="20" width="4" height="18" fill="#4c8ce6"/></g>
  <g id="spin"><rect x="6" y="18" width="28" height="4" fill="#ffffff"/>
    <circle id="spin_centre" cx="20" cy="20" r="3" fill="#2b1f17"/></g>
</svg>)"},
    {"pot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="body"><rect x="6" y="20" width="28" height="16" fill="#e04040"/></g>
  <g id="lid"><rect x="8" y="12" width="24" height="6" fill="#c8c0b4"/></g>
</svg>)"},
    {"awake.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="body"><circle cx="20" cy="20" r="15" fill="#ffb826"/></g>
  <g id="eyes_open"><circle cx="15" cy="16" r="3"/></g><g id="eyes_shut"><path d="M12 22 L18 22"/></g>
</svg>)"},
    {"nested.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="body"><g id="spin"><rect x="6" y="18" width="28" height="4"/>
    <circle id="spin_centre" cx="20" cy="20" r="3"/></g></g>
</svg>)"},
    {"emptyglow.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="glow" style="display:none"/><g id="body"><rect x="12" y="12" width="16" height="16"/></g>
</svg>)"},
    {"big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <g id="body"><rect width="200" height="200" fill="#e04040"/></g>
</svg>)"},
    {"broken.svg", "<svg width=\"40\" height=\"40\"><g id=\"body\"></svg>"},
};

// A scratch folder of the pictures, under a content folder whose palette is the game's.
class ItemAnimationsTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, hence the mutable string passed through data();
  // QB_PALETTE is removed from the environment so a value set outside the test cannot reach the
  // generators.
  ItemAnimationsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbitemsXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::filesystem::create_directory(dir_ + "/items");
    std::filesystem::copy_file(std::string(QB_CONTENT) + "/palette.gpl", dir_ + "/palette.gpl");
    unsetenv("QB_PALETTE");
    for (const auto& p : kPictures) write(p.name, p.svg);
  }
  // Removes the whole scratch folder, including every file a test wrote into it.
  ~ItemAnimationsTest() override { std::filesystem::remove_all(dir_); }

  // Writes into the items folder, replacing any earlier file of that name; the stream is a
  // temporary, so the file is closed before the path is returned.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/items/" + name) << text;
    return dir_ + "/items/" + name;
  }

  std::string dir_;
};

// The frame of step `step` over the box round a picture of `size` pixels: palette indices, or
// kTransparent.
std::vector<int> frameOf(const picture::Animation& a, int step, int size) {
  // The box is square: a 40-pixel picture with a reach of R gives 40 + 2R pixels per side, filled
  // with kTransparent wherever no cel pixel lands.
  const int box = size + 2 * kReach;
  std::vector<int> pixels(static_cast<std::size_t>(box * box), picture::kTransparent);
  // Only the first sequence is read; the step's cel selects the picture, and its x and y are
  // picture coordinates that kReach then shifts into the box.
  const picture::Step& s = a.sequences[0][static_cast<std::size_t>(step)];
  const picture::Picture& p = a.pictures[static_cast<std::size_t>(s.cel)];
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int bx = s.x + x + kReach, by = s.y + y + kReach;
      // A pixel outside the box fails the test but is not written, so the returned frame never
      // indexes out of range; the library test calls this only for that check.
      EXPECT_TRUE(bx >= 0 && by >= 0 && bx < box && by < box)
          << "step " << step << " leaves its box";
      if (bx >= 0 && by >= 0 && bx < box && by < box)
        pixels[static_cast<std::size_t>(by * box + bx)] =
            p.pixels[static_cast<std::size_t>(y * p.width + x)];
    }
  return pixels;
}

// Takes a point in picture coordinates, so x and y may be negative down to -kReach; a bounce probe
// at y = 8 - 14 = -6 reads row kReach - 6 of the box.
int pixelAt(const std::vector<int>& frame, int size, int x, int y) {
  const int box = size + 2 * kReach;
  return frame[static_cast<std::size_t>((y + kReach) * box + x + kReach)];
}

// A failed read is reported as a test failure, and whatever the reader filled in is still
// returned.
picture::Animation read(const std::vector<std::uint8_t>& bytes) {
  picture::Animation a;
  std::string error;
  EXPECT_TRUE(picture::ReadAseq(bytes, &a, &error)) << error;
  return a;
}

// Each animation plays its frames at the kinds' rate, once, starting and ending on the still,
// where the still picture of the same document stands.
void expectStartsAndEndsOnTheStill(const picture::Animation& a, const std::string& svg) {
  ASSERT_EQ(a.frame_rate, picture::kMotionRate);
  ASSERT_EQ(a.sequences.size(), 1u);
  const std::vector<picture::Step>& steps = a.sequences[0];
  // kMotionFrames shown steps plus one kEndStep marker; the last shown step, not the marker, must
  // repeat the first, so the animation comes to rest where it began.
  ASSERT_EQ(steps.size(), picture::kMotionFrames + 1u);
  EXPECT_EQ(steps.back().cel, picture::kEndStep);
  const picture::Step first = steps.front(), last = steps[picture::kMotionFrames - 1];
  EXPECT_EQ(last.cel, first.cel);
  EXPECT_EQ(last.x, first.x);
  EXPECT_EQ(last.y, first.y);

  // The still is the same SVG generated as a plain picture; the animation's first step must stand
  // where the still's single step stands and show identical palette indices.
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(content::Generate("picture", svg, &bytes, &error)) << error;
  const picture::Animation still = read(bytes);
  ASSERT_EQ(still.pictures.size(), 1u);
  EXPECT_EQ(first.x, still.sequences[0][0].x);
  EXPECT_EQ(first.y, still.sequences[0][0].y);
  EXPECT_EQ(a.pictures[static_cast<std::size_t>(first.cel)].pixels, still.pictures[0].pixels);
}

TEST_F(ItemAnimationsTest, EveryKindMovesWhatItNamesAndRestsOnTheStill) {
  // Resource ids come from the manifest's base 7100 plus the item's order, not from the 7000-range
  // identities; the comment line and the blank line take no place, so six items give six
  // resources.
  write("items.txt",
        "# IDENTITY WORD FILE KIND [PART]\n"
        "7000 rock plain.svg wiggle\n"
        "\n"
        "7001 hop plain.svg bounce\n"
        "7002 cat eyes.svg blink\n"
        "7003 lamp lamp.svg glow\n"
        "7004 fan fan.svg spin\n"
        "7005 pot pot.svg bounce lid\n");
  write("manifest", "ASEQ 7100 items items.txt\n");
  content::Manifest manifest;
  rsc::Library library;
  std::string error;
  ASSERT_TRUE(content::LoadManifest(dir_ + "/items/manifest", &manifest, &error)) << error;
  ASSERT_TRUE(content::BuildLibrary(manifest, &library, &error)) << error;
  ASSERT_EQ(library.resources.size(), 6u);

  // The items in the list's order from the line's number; a repeated pose is stored once (a hop
  // moves the still itself).
  const struct {
    const char* file;
    std::size_t pictures;
  } items[] = {{"plain.svg", 5}, {"plain.svg", 2}, {"eyes.svg", 2},
               {"lamp.svg", 2},  {"fan.svg", 11},  {"pot.svg", 8}};
  std::vector<picture::Animation> animations;
  for (std::size_t i = 0; i < library.resources.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(library.resources[i].id, 7100 + static_cast<int>(i));
    animations.push_back(read(library.resources[i].data));
    expectStartsAndEndsOnTheStill(animations.back(), dir_ + "/items/" + items[i].file);
    EXPECT_EQ(animations.back().pictures.size(), items[i].pictures);
  }

  // Where each kind shows its motion, as a frame compared with the still (frame 0).
  enum Expect { kSame, kChanged, kClear, kDrawn };
  // Each probe reads one pixel of a 40-pixel picture at step 0 and at a later step. The plain
  // rectangle's top is at y = 8 and the pot lid's at y = 12, so probes 14 above them expect the
  // raised picture or lid to reach there at frame 4.
  const struct {
    const char* what;
    int item, frame, x, y;
    Expect expect;
  } probes[] = {
      {"a wiggle rocks right: the top-left corner leaves", 0, 2, 11, 9, kClear},
      {"and left: the top-right corner leaves", 0, 6, 29, 9, kClear},
      {"its foot stays", 0, 2, 20, 30, kSame},
      {"a bounce is up at its height", 1, 4, 20, 8 - 14, kDrawn},
      {"and on the ground when it lands", 1, 7, 20, 35, kDrawn},
      {"a blink shuts the eyes", 2, 2, 15, 16, kChanged},
      {"and the shut eyes show", 2, 2, 15, 22, kChanged},
      {"and opens them again", 2, 4, 15, 16, kSame},
      {"a glow lights round the picture", 3, 1, 20, 3, kDrawn},
      {"a spin turns the blades", 4, 4, 32, 20, kChanged},
      {"about their centre", 4, 4, 20, 20, kSame},
      {"a part's bounce lifts the part", 5, 4, 20, 12 - 14, kDrawn},
      {"and leaves the rest", 5, 4, 20, 30, kSame},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.what);
    // Both frames are rebuilt for every probe, and frameOf also fails the probe if either step
    // leaves its box.
    const std::vector<int> still = frameOf(animations[p.item], 0, 40);
    const std::vector<int> frame = frameOf(animations[p.item], p.frame, 40);
    const int was = pixelAt(still, 40, p.x, p.y), now = pixelAt(frame, 40, p.x, p.y);
    switch (p.expect) {
      case kSame:
        EXPECT_EQ(now, was);
        break;
      case kChanged:
        EXPECT_NE(now, was);
        break;
      case kClear:
        EXPECT_NE(was, picture::kTransparent);
        EXPECT_EQ(now, picture::kTransparent);
        break;
      case kDrawn:
        EXPECT_NE(now, picture::kTransparent);
        break;
    }
  }
}

TEST_F(ItemAnimationsTest, ADamagedLineFailsWithItsFileLineAndWhatIsWrong) {
  const struct {
    const char* lines;
    int line;
    const char* why;
  } cases[] = {
      {"7000 cat", 2, "expected: IDENTITY WORD FILE KIND [PART]"},
      {"7000 cat eyes.svg bounce lid more", 2, "expected: IDENTITY WORD FILE KIND [PART]"},
      {"cat cat eyes.svg blink", 2, "the identity 'cat' is no number"},
      {"7000 cat eyes.svg blink\n7000 dog eyes.svg blink", 3, "identity 7000 again (line 2)"},
      {"7000 cat eyes.svg wobble", 2, "unknown kind 'wobble'"},
      {"7000 cat eyes.svg blink eyes_open", 2, "only a bounce names a part"},
      {"7000 cat gone.svg wiggle", 2, "gone.svg"},
      {"7000 cat broken.svg wiggle", 2, "broken.svg"},
      {"7000 cat plain.svg blink", 2, "plain.svg: blink needs a group 'eyes_open'"},
      {"7000 cat awake.svg blink", 2, "awake.svg: the group 'eyes_shut' should be hidden"},
      {"7000 cat eyes.svg bounce eyes_shut", 2, "the group 'eyes_shut' should be shown"},
      {"7000 gas plain.svg glow", 2, "glow needs a group 'glow'"},
      {"7000 gas emptyglow.svg glow", 2, "emptyglow.svg: the animation never changes"},
      {"7000 fan plain.svg spin", 2, "spin needs a group 'spin'"},
      {"7000 fan nested.svg spin", 2, "'spin' should stand at the top of the document"},
      {"7000 lid plain.svg bounce lid", 2, "bounce needs a group 'lid'"},
      {"7000 big big.svg wiggle", 2, "big.svg: frame 1 reaches past the box"},
      {"# nothing", 0, "names no items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // The same items.txt is overwritten for each case, so the expected path prefix is the same
    // every time.
    const std::string list = write("items.txt", std::string("# items\n") + c.lines + "\n");
    std::vector<std::vector<std::uint8_t>> out;
    std::string error;
    EXPECT_FALSE(content::GenerateSeries("items", list, &out, &error));
    const std::string where = c.line ? list + ":" + std::to_string(c.line) + ": " : list + ": ";
    // rfind starting at position 0 can only match at the very start, so this checks the prefix.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST_F(ItemAnimationsTest, TheContentBuildStopsOnADamagedLineAndWritesNoLibrary) {
  write("items.txt", "7000 cat eyes.svg blink\n7001 dog eyes.svg blinks\n");
  write("manifest", "# the word pictures\nASEQ 7100 items items.txt\n");
  int status = 0;
  const std::string out = dir_ + "/items.rsc";
  // The braces group the command so that 2>&1 sends the tool's error output into the text
  // RunCommand returns.
  const std::string said = RunCommand(
      "{ " + std::string(QB_RSC_TOOL) + " build " + out + " " + dir_ + "/items/manifest 2>&1; }",
      &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("line 2: " + dir_ + "/items/items.txt:2: unknown kind 'blinks'"),
            std::string::npos)
      << said;
  // A failed build must leave no library file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The built library: every word picture's animation, numbered by its place in items.txt.
TEST(ItemLibrary, AnimatesEveryWordPictureFromItsStill) {
  // Both paths come from build definitions: the real content folder and the folder of built
  // resource libraries.
  const std::string folder = std::string(QB_CONTENT) + "/items";
  const std::string library = std::string(QB_BUILT_RSC) + "/items.rsc";
  std::ifstream list(folder + "/items.txt");
  int position = 0;
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string identity, word, file;
    // Lines with fewer than three words, and lines whose first word begins with '#', take no
    // number, so blank and comment lines do not shift the ids.
    if (!(words >> identity >> word >> file) || identity[0] == '#') continue;
    SCOPED_TRACE(file);
    // The id is 7100 plus the count of item lines already read, the same numbering the in-process
    // build test shows.
    OMIStreamDLL16 stream(static_cast<short>(7100 + position++), "ASEQ", library.c_str(), -1,
                          nullptr);
    const long size = stream.getData();
    ASSERT_GT(size, 0);
    const picture::Animation a = read({stream.data(), stream.data() + size});
    expectStartsAndEndsOnTheStill(a, folder + "/" + file);
    // The frames are discarded; frameOf runs only for its check that every shown step stays inside
    // the box of a 96-pixel picture.
    for (int step = 0; step < picture::kMotionFrames; ++step) frameOf(a, step, 96);
  }
  // The content's items.txt lists 70 items.
  EXPECT_EQ(position, 70);
}

}  // namespace
