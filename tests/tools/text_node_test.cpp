// Words on the art: the content build's text node against the game's own Text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "app/app.h"
#include "engine/game_window.h"
#include "engine/text.h"
#include "picture/scene.h"
#include "platform/headless_screen.h"
#include "res/res_path.h"
#include "support/headless.h"
#include "trinket/background.h"
#include "trinket/trinket_window.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Absolute path of a file in the content source tree, e.g. "font/card.font" becomes QB_CONTENT +
// "/font/card.font".
std::string content(const std::string& path) {
  return std::string(QB_CONTENT) + "/" + path;
}

// Builds both sides of each comparison: a scratch folder holding the card picture and the scene
// files, and a 640 x 480 headless app and trinket window on which the game's Text draws with fonts
// from the built resources.
class TextNodeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern needs a writable buffer ending
    // in exactly those six characters.
    std::string pattern = (std::filesystem::temp_directory_path() / "qbtextXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    // A card with its label area at (37, 21)-(187, 85), off the canvas's grid of tens.
    write("card.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="120">
      <g id="card"><rect x="30" y="14" width="164" height="78" fill="#ffffff"/>
      <rect id="area" x="37" y="21" width="150" height="64" fill="#fff2cd"/></g></svg>)");
    app_ = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    theWindow = new OMTrinketWindow(OMRect(0, 0, 640, 480), new OMTBackground, 0);
    theWindow->show();
    theWindow->bringToTop();
    // The resource path is switched to the built library before loadFonts, so the fonts are read
    // from there; TearDown puts the saved path back only after deleteFonts.
    savedPath_ = gResPath;
    gResPath = std::string(QB_BUILT_RSC) + "/";
    Text::loadFonts();
  }
  // Undoes SetUp in reverse: fonts before the resource path, the window deleted and the global
  // cleared before the app, then the scratch folder.
  void TearDown() override {
    Text::deleteFonts();
    gResPath = savedPath_;
    delete theWindow;
    theWindow = nullptr;
    delete app_;
    std::filesystem::remove_all(dir_);
    HeadlessTest::TearDown();
  }

  // Overwrites the file and returns its path; the temporary stream is flushed and closed at the
  // end of the statement, so the file is complete before the path is used.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }

  // The pixels of the scene's frame `step` in the label's colour (#2b1f17 unless told).
  bool sceneInk(const std::string& scene, std::size_t step, Pixels* ink, std::string* error,
                long colour = 0x2b1f17) const {
    // Loads the scene file and renders its frames; if either step fails, the message is left in
    // error, false is returned and ink is not touched.
    picture::Scene loaded;
    picture::SceneFrames frames;
    if (!picture::LoadScene(write("s.scene", scene), &loaded, error) ||
        !picture::RenderScene(loaded, nullptr, &frames, error))
      return false;
    // The step's cel chooses the picture and its x, y place it, so the ink is collected in scene
    // coordinates; .at throws rather than reading past the end of either list.
    const picture::Step& s = frames.steps.at(step);
    const picture::Image& p = frames.pictures.at(static_cast<std::size_t>(s.cel));
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        // Pixels are four RGBA bytes in rows; one counts when its alpha is not zero and its RGB
        // packed as 0xRRGGBB equals colour, e.g. bytes 2b 1f 17 make 0x2b1f17.
        const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
        if (c[3] && ((c[0] << 16) | (c[1] << 8) | c[2]) == colour) ink->insert({x + s.x, y + s.y});
      }
    return true;
  }

  // The pixels the game's Text paints on an empty screen, placed by `place`.
  template <class Place>
  Pixels gameInk(const std::string& word, int font, Place place) const {
    // The 249 in the colour is the value that the scan below looks for with PixelAt.
    auto* text = new Text(word.c_str(), 0, 0, font, OMColor(0, 0, 0, 249), 3);
    // The text is placed before the window is serviced, so the single service draws it where it
    // ends up.
    place(text);
    theWindow->service();
    Pixels ink;
    // Only the top-left 300 x 200 is scanned, the size of the test scenes, so both pixel sets
    // share one frame of coordinates.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (plat::headless::PixelAt(x, y) == 249) ink.insert({x, y});
    // The text is deleted and the window serviced again, so the next call starts on an empty
    // screen.
    delete text;
    theWindow->service();
    return ink;
  }

  // The scratch folder made by mkdtemp, removed with everything in it in TearDown.
  std::string dir_;
  // The resource path as it was before SetUp.
  std::string savedPath_;
  OMApp* app_ = nullptr;
};

// The five reading fonts in the order the game numbers them (NFNT 500 to 504 of font.rsc).
const char* const kFonts[] = {"title", "label", "card", "list", "caption"};

// kFonts[font] names the file for font number font, so kFonts must follow Text's numbering and
// hold at least Text::kFonts entries.
TEST_F(TextNodeTest, AWordOnAPartIsTheGamesTextCentredInThatRectangle) {
  // Plain words, descenders and ascenders, a space, one letter, and a character the fonts lack
  // (UTF-8 "é": each of its bytes is drawn as the substitute box by both).
  const char* const words[] = {"cat", "mom", "jig", "a b", "b", "z\xc3\xa9"};
  for (int font = 0; font < Text::kFonts; ++font)
    for (const char* word : words) {
      SCOPED_TRACE(std::string(kFonts[font]) + " '" + word + "'");
      // The card sits at (11, 7) and the word goes on its "area" part, which puts the area at (48,
      // 28)-(198, 92) on the canvas: the rectangle handed to centerInRect below.
      const std::string scene = R"({"size": [300, 200], "nodes": [
          {"name": "card", "picture": "card.svg", "path": [{"frame": 0, "at": [11, 7]}]},
          {"name": "word", "text": ")" +
                                std::string(word) + R"(", "font": ")" + content("font/") +
                                kFonts[font] + R"(.font", "on": "card#area"}]})";
      Pixels drawn;
      std::string error;
      ASSERT_TRUE(sceneInk(scene, 0, &drawn, &error)) << error;
      const Pixels game = gameInk(
          word, font, [](Text* t) { t->centerInRect(OMRect(11 + 37, 7 + 21, 11 + 187, 7 + 85)); });
      // Guards the comparison: two empty sets would also be equal.
      EXPECT_GT(game.size(), 10u);
      EXPECT_EQ(drawn, game);
    }
}

// The anchor moves from (40, 100) to (52, 91), so the word, at (3, 2) from it, goes from (43, 102)
// to (55, 93) and every pixel shifts by (12, -9).
TEST_F(TextNodeTest, WithoutAPartThePathIsThePenOnTheBaselineAndTheWordMovesWithItsParent) {
  const std::string font = content("font/card.font");
  const std::string scene = R"({"size": [300, 200], "frames": 2, "nodes": [
      {"name": "anchor", "path": [{"frame": 0, "at": [40, 100]}, {"frame": 1, "at": [52, 91]}]},
      {"name": "word", "parent": "anchor", "text": "sun", "font": ")" +
                            font +
                            R"(", "colour": "#e64740", "path": [{"frame": 0, "at": [3, 2]}]}]})";
  Pixels drawn, moved;
  std::string error;
  ASSERT_TRUE(sceneInk(scene, 0, &drawn, &error, 0xe64740)) << error;
  ASSERT_TRUE(sceneInk(scene, 1, &moved, &error, 0xe64740)) << error;
  // Font 2 is "card" in kFonts order, the font the scene names.
  EXPECT_EQ(drawn, gameInk("sun", 2, [](Text* t) { t->offset(43, 102); }));
  Pixels shifted;
  for (const auto& [x, y] : drawn) shifted.insert({x + 12, y - 9});
  EXPECT_EQ(moved, shifted);
}

// Each case is a word node beside a plain card node; FONT stands for the real font path so that
// only the fault under test is left.
TEST_F(TextNodeTest, BadTextNodesFailWithWhatIsWrong) {
  const std::string font = content("font/card.font");
  const struct {
    const char* node;
    const char* says;
  } cases[] = {
      {R"("text": "cat", "font": "nowhere.font")", "cannot read"},
      {R"("text": "cat", "font": "FONT", "colour": "red")", "#rrggbb"},
      {R"("text": "cat", "font": "FONT", "on": "nobody#area")", "NODE#PART"},
      {R"("text": "cat", "font": "FONT", "on": "card")", "NODE#PART"},
      {R"("text": "cat", "font": "FONT", "on": "card#lid")", "no picture with a part 'lid'"},
      {R"("text": "elephants elephants", "font": "FONT", "on": "card#area")",
       "\"elephants elephants\" (274 x 49) does not fit in card#area (150 x 64)"},
      {R"("text": "cat", "font": "FONT", "on": "card#area", "parent": "card")", "not both"},
      {R"("text": "cat", "font": "FONT", "scale": 2)", "not scaled"},
      {R"("text": "cat", "font": "FONT", "picture": "card.svg")", "draws nothing else"},
      {R"("text": "cat")", "font"},
  };
  for (const auto& c : cases) {
    std::string node = c.node;
    // Only the first FONT is replaced; no case holds more than one.
    if (const auto at = node.find("FONT"); at != std::string::npos) node.replace(at, 4, font);
    picture::Scene scene;
    std::string error;
    EXPECT_FALSE(picture::LoadScene(write("bad.scene", R"({"nodes": [
        {"name": "card", "picture": "card.svg"}, {"name": "word", )" +
                                                           node + "}]}"),
                                    &scene, &error))
        << node;
    // Only a fragment of the message is checked, e.g. the word that is 274 wide cannot go in an
    // area 150 wide.
    EXPECT_NE(error.find(c.says), std::string::npos) << node << ": " << error;
  }
  // A scaled picture cannot carry a word: the strike has one size.
  picture::Scene scene;
  std::string error;
  // The word itself is sound here; only the card's scale 2 is at fault.
  EXPECT_FALSE(picture::LoadScene(write("scaled.scene", R"({"nodes": [
      {"name": "card", "picture": "card.svg", "scale": 2},
      {"name": "word", "text": "cat", "font": ")" + font + R"(", "on": "card#area"}]})"),
                                  &scene, &error));
  EXPECT_NE(error.find("is scaled"), std::string::npos) << error;
}

}  // namespace
