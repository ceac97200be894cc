/*
 * Checks how pictures draw groups taken from other SVG files through use elements whose href has
 * the form FILE#ID. The fixture writes kShed into places/ in a temporary folder, and picture()
 * builds pictures in the sibling menu/ folder, so hrefs reach the place through "../". Drawing
 * tests render the using picture and the place's own part on 100 × 80 surfaces with the same
 * transform and compare their raw bytes. Other tests cover part lookup and box positions, renaming
 * of clashing ids, the list of files a picture reads, which rigs, scenes and the content build
 * take from it, and errors that name the file at fault. ResolveFileUses is also checked alone, on
 * a picture with no uses of other files.
 */
#include "picture/svg_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/generators.h"
#include "picture/image.h"
#include "picture/rig.h"
#include "picture/scene.h"
#include "picture/svg_picture.h"

namespace {

// A place as its own file: outline colour and width on the root, a clip in its <defs>, a 2 px
// outline, a 1.5 px inner line, strokes that are shapes (an 8 px rail, a double line: yellow over
// a wide dark one, a yellow line that takes the root's width) and a door.
constexpr const char* kShed = R"~(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="60" height="50" viewBox="0 0 60 50"
     stroke="#2b1f17" stroke-width="2" stroke-linejoin="round">
  <defs><clipPath id="cut"><rect x="6" y="6" width="20" height="20"/></clipPath></defs>
  <g id="shed">
    <rect id="walls" x="4" y="10" width="40" height="30" fill="#d14d3d"/>
    <path id="rail" fill="none" stroke="#737580" stroke-width="8" d="M4 46 H56"/>
    <circle cx="16" cy="16" r="14" fill="#ffd133" clip-path="url(#cut)" style="stroke-width:1.5"/>
    <path fill="none" stroke-width="7" d="M6 34 H26"/>
    <path fill="none" stroke="#f2b84d" stroke-width="3" d="M6 34 H26"/>
    <path fill="none" stroke="#f2b84d" d="M8 38 H20"/>
    <g id="door"><rect x="30" y="22" width="10" height="18" fill="#386bc7"/></g>
  </g>
  <g id="elsewhere"><rect width="5" height="5" fill="#00ff00"/></g>
</svg>)~";

// Each test gets its own folder, so relative hrefs can reach only the files that test wrote.
class SvgUseTest : public ::testing::Test {
 protected:
  SvgUseTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbuseXXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder. Its path is kept in dir_, and the
    // destructor removes the folder.
    dir_ = mkdtemp(pattern.data());
    // places/ and menu/ are siblings, so "../places/shed.svg" written in a menu picture reaches
    // the shed file.
    std::filesystem::create_directories(dir_ + "/places");
    std::filesystem::create_directories(dir_ + "/menu");
    write("places/shed.svg", kShed);
  }
  ~SvgUseTest() override { std::filesystem::remove_all(dir_); }

  // Returns the full path, so a caller can write a file and open it in one expression.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }

  // A 100 x 80 picture in menu/ with `body` inside it.
  std::string picture(const std::string& body, const std::string& name = "menu/valley.svg") const {
    // The 100 × 80 size matches the surfaces drawn() makes, so pictures compare pixel for pixel.
    // The xlink namespace lets the xlink:href form parse.
    return write(name,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"80\">" +
                     body + "</svg>");
  }

  std::string dir_;
};

using Draw = std::function<bool(cairo_t*, std::string*)>;

// Draws onto a fresh, cleared 100 × 80 surface and returns its pixels. If draw fails, the failure
// is recorded but an image is still returned.
picture::Image drawn(const Draw& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 80);
  cairo_t* cr = cairo_create(surface);
  std::string error;
  EXPECT_TRUE(draw(cr, &error)) << error;
  cairo_destroy(cr);
  picture::Image image = picture::ImageFromSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}

// Records a failure and returns null when the file does not open. Callers ASSERT on the result
// before using it.
std::unique_ptr<picture::SvgDocument> open(const std::string& path) {
  std::string error;
  auto document = picture::SvgDocument::Open(path, &error);
  EXPECT_TRUE(document) << error;
  return document;
}

// The place's part drawn by its own file after the transform (a, b, c, d, e, f).
picture::Image placeDrawn(const std::string& file, const std::string& part,
                          const cairo_matrix_t& m) {
  const auto place = open(file);
  if (!place) return {};
  return drawn([&](cairo_t* cr, std::string* error) {
    // cairo_transform multiplies m into the current matrix before the part is drawn, so the part
    // lands where the use's transform would put it.
    cairo_transform(cr, &m);
    return place->drawPart(cr, part, error);
  });
}

// Alpha is every fourth byte starting at index 3. Any nonzero alpha counts the pixel as drawn.
int opaque(const picture::Image& image) {
  int n = 0;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] != 0;
  return n;
}

TEST_F(SvgUseTest, AUsedPlaceDrawsAsThePlaceItselfAtItsTransform) {
  const struct {
    const char* use;
    cairo_matrix_t m;
  } cases[] = {
      {R"~(href="../places/shed.svg#shed" transform="translate(30 20)")~", {1, 0, 0, 1, 30, 20}},
      {R"~(xlink:href="../places/shed.svg#shed" x="5" y="6" transform="translate(30 20)")~",
       {1, 0, 0, 1, 35, 26}},
      {R"~(href="../places/shed.svg#shed" transform="translate(80 0) rotate(90)")~",
       {0, 1, -1, 0, 80, 0}},
      {R"~(href="../places/shed.svg#door" transform="matrix(1 0 0 1 -10 -5)")~",
       {1, 0, 0, 1, -10, -5}},
  };
  // The use's x and y are applied together with its transform: x 5 y 6 with translate(30 20)
  // expects e = 35 and f = 26. translate(80 0) rotate(90) expects (0, 1, -1, 0, 80, 0).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    const auto valley = open(picture(std::string("<use ") + c.use + "/>"));
    ASSERT_TRUE(valley);
    const picture::Image used =
        drawn([&](cairo_t* cr, std::string* error) { return valley->draw(cr, error); });
    const std::string part =
        std::string(c.use).find("#door") != std::string::npos ? "door" : "shed";
    const picture::Image own = placeDrawn(dir_ + "/places/shed.svg", part, c.m);
    // More than 100 drawn pixels rules out both images being empty and therefore trivially equal.
    EXPECT_GT(opaque(own), 100);
    EXPECT_EQ(used.rgba, own.rgba);
  }
}

TEST_F(SvgUseTest, ScaledDownOutlinesKeepTheirWidthOnScreenAndWideStrokesScale) {
  const auto valley = open(picture(
      R"~(<use href="../places/shed.svg#shed" transform="translate(10 10) scale(0.5)"/>)~"));
  ASSERT_TRUE(valley);
  const picture::Image used =
      drawn([&](cairo_t* cr, std::string* error) { return valley->draw(cr, error); });
  // What it should be: the same place with its outlines (2 and 1.5 px) drawn twice as wide and
  // its other strokes as they were, at half size.
  std::string wide = kShed;
  // Each find locates the first occurrence, and in kShed the first stroke-width="2" is on the
  // root. The root becomes 4 and the circle's width becomes 3. The yellow line that inherited the
  // root's 2 gets its own 2, so it halves like the other coloured strokes.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"stroke-width=\"2\"", "stroke-width=\"4\""},
        {"stroke-width:1.5", "stroke-width:3"},
        {"stroke=\"#f2b84d\" d=", "stroke=\"#f2b84d\" stroke-width=\"2\" d="}})
    wide.replace(wide.find(from), from.size(), to);
  const picture::Image expected =
      placeDrawn(write("places/wide.svg", wide), "shed", {0.5, 0, 0, 0.5, 10, 10});
  EXPECT_EQ(used.rgba, expected.rgba);
  const picture::Image thin =
      placeDrawn(dir_ + "/places/shed.svg", "shed", {0.5, 0, 0, 0.5, 10, 10});
  // The unchanged shed at half scale must differ, showing that the widened outlines are what made
  // the two images match.
  EXPECT_NE(used.rgba, thin.rgba);
}

TEST_F(SvgUseTest, PartsInsideAUsedPlaceAreThePicturesOwn) {
  const auto valley = open(picture(
      R"~(<use id="far_shed" href="../places/shed.svg#shed" transform="translate(30 20)"/>)~"));
  ASSERT_TRUE(valley);
  // Ids inside the used group, and the use's own id, become the picture's parts. "elsewhere" lies
  // outside the used group and does not.
  for (const char* part : {"far_shed", "walls", "door"}) EXPECT_TRUE(valley->hasPart(part)) << part;
  EXPECT_FALSE(valley->hasPart("elsewhere"));
  const picture::Image door =
      drawn([&](cairo_t* cr, std::string* error) { return valley->drawPart(cr, "door", error); });
  EXPECT_EQ(door.rgba, placeDrawn(dir_ + "/places/shed.svg", "door", {1, 0, 0, 1, 30, 20}).rgba);
  picture::Box box;
  std::string error;
  ASSERT_TRUE(valley->partBox("door", &box, &error)) << error;
  // The door rect sits at (30, 22) in the shed. The use's translate(30 20) places it at (60, 42)
  // in the picture.
  EXPECT_DOUBLE_EQ(box.x, 60);
  EXPECT_DOUBLE_EQ(box.y, 42);

  // A door rig over the picture opens the place's door; a scene draws its part; both list the
  // place among the files they read.
  write("menu/door.rig", R"~({"picture": "valley.svg", "origin": [0, 0],
    "bones": [{"name": "panel", "pivot": [60, 42]}], "slots": [{"part": "door", "bone": "panel"}]})~");
  // The rig's panel bone pivots at (60, 42), the door's top-left corner in the picture's
  // coordinates.
  picture::Rig rig;
  ASSERT_TRUE(picture::LoadRig(dir_ + "/menu/door.rig", &rig, &error)) << error;
  // The files lists are compared against the lexically normalised path, so the "menu/../places"
  // form must not appear in them.
  const std::string shed = std::filesystem::path(dir_ + "/places/shed.svg").lexically_normal();
  EXPECT_NE(std::find(rig.files.begin(), rig.files.end(), shed), rig.files.end());
  picture::Scene scene;
  ASSERT_TRUE(picture::LoadScene(
      write("menu/door.scene",
            R"~({"nodes": [{"name": "d", "picture": "valley.svg", "part": "door"}]})~"),
      &scene, &error))
      << error;
  EXPECT_NE(std::find(scene.files.begin(), scene.files.end(), shed), scene.files.end());
}

TEST_F(SvgUseTest, IdsStayUniqueWhenAPlaceIsUsedTwiceOrMeetsThePicturesOwn) {
  // The picture has its own "cut" (a clip that would hide everything of the place's circle).
  const auto valley =
      open(picture(R"~(<defs><clipPath id="cut"><rect width="1" height="1"/></clipPath></defs>
    <use href="../places/shed.svg#shed"/><use href="../places/shed.svg#shed" transform="translate(50 0)"/>)~"));
  ASSERT_TRUE(valley);
  EXPECT_TRUE(valley->hasPart("door"));
  EXPECT_TRUE(valley->hasPart("door_2"));
  const picture::Image both =
      drawn([&](cairo_t* cr, std::string* error) { return valley->draw(cr, error); });
  // Each copy keeps its own clip: the place's circle shows in both (its yellow at (12, 14)).
  for (int x : {12, 62}) {
    // Byte offset (14 * 100 + x) * 4, with x 12 for the first copy and 62 for the copy moved 50 to
    // the right. Red 0xff and green 0xd1 are those of #ffd133.
    const std::size_t at = (14u * 100 + static_cast<std::size_t>(x)) * 4;
    EXPECT_EQ(both.rgba[at], 0xff) << x;
    EXPECT_EQ(both.rgba[at + 1], 0xd1) << x;
  }
}

TEST_F(SvgUseTest, ListsEveryFileItReadsEvenThroughAnotherPlace) {
  write("places/yard.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="50">
    <g id="yard"><use href="shed.svg#shed"/><rect x="50" width="5" height="5"/></g></svg>)~");
  const std::string path = picture(R"~(<use href="../places/yard.svg#yard"/>)~");
  const auto valley = open(path);
  ASSERT_TRUE(valley);
  const auto normal = [&](const char* name) {
    return std::filesystem::path(dir_ + "/" + name).lexically_normal().string();
  };
  // shed.svg is read only through yard.svg, yet it appears in the list. EXPECT_EQ requires exactly
  // this order.
  EXPECT_EQ(valley->files(),
            (std::vector<std::string>{normal("places/shed.svg"), normal("places/yard.svg")}));
  EXPECT_TRUE(valley->hasPart("door"));

  // The content build counts them among a library's inputs.
  setenv("QB_PALETTE", (std::string(QB_CONTENT) + "/palette.gpl").c_str(), 1);
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(content::Generate("picture", path, &bytes, &error)) << error;
  unsetenv("QB_PALETTE");
  // Both place files must be among the noted inputs, including shed.svg, which the picture reaches
  // only through yard.svg.
  const auto& noted = content::NotedInputs();
  for (const char* name : {"places/shed.svg", "places/yard.svg"})
    EXPECT_NE(std::find(noted.begin(), noted.end(), normal(name)), noted.end()) << name;
}

TEST_F(SvgUseTest, RefusesWhatItCannotDrawNamingTheFile) {
  write("places/loop_a.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9">
    <g id="a"><use href="loop_b.svg#b"/></g></svg>)~");
  write("places/loop_b.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9">
    <g id="b"><use href="loop_a.svg#a"/></g></svg>)~");
  write("places/leaky.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9">
    <clipPath id="outside"><rect width="2" height="2"/></clipPath>
    <g id="leaky"><rect width="9" height="9" clip-path="url(#outside)"/></g></svg>)~");
  write("places/broken.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="9"><g id="x">)~");
  const struct {
    const char* body;
    std::vector<const char*> said;  // all in the message
  } cases[] = {
      {R"~(<use href="../places/barn.svg#barn"/>)~", {"valley.svg", "barn.svg"}},
      {R"~(<use href="../places/shed.svg#barn"/>)~", {"valley.svg", "shed.svg", "'barn'"}},
      {R"~(<use href="../places/shed.svg"/>)~", {"valley.svg", "shed.svg", "FILE#ID"}},
      {R"~(<use href="../places/loop_a.svg#a"/>)~", {"loop_a.svg", "uses itself", "loop_b.svg"}},
      {R"~(<use href="../places/leaky.svg#leaky"/>)~", {"valley.svg", "leaky.svg", "'#outside'"}},
      {R"~(<use href="../places/broken.svg#x"/>)~", {"broken.svg"}},
      {R"~(<use href="../places/shed.svg#shed" transform="spin(3)"/>)~", {"valley.svg", "spin(3)"}},
  };
  // Cases, in order: a missing file, a missing id, an href without #id, two places using each
  // other, a clip defined outside the used group, unparsable XML, and an unknown transform. Each
  // message must contain every listed piece.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string error;
    EXPECT_FALSE(picture::SvgDocument::Open(picture(c.body), &error));
    for (const char* s : c.said) EXPECT_NE(error.find(s), std::string::npos) << error;
  }
  // A picture that uses itself.
  std::string error;
  // A picture that names its own file in an href is refused as using itself.
  const std::string self = picture(R"~(<g id="me"/><use href="valley.svg#me"/>)~");
  EXPECT_FALSE(picture::SvgDocument::Open(self, &error));
  EXPECT_NE(error.find("uses itself"), std::string::npos) << error;
}

TEST(SvgUse, LeavesAPictureWithoutUsesOfOtherFilesAsItIs) {
  const std::string text = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9">
  <defs><rect id="r" width="2" height="2"/></defs><use href="#r"/><!-- <use href="x.svg#y"/> --></svg>)~";
  std::string out, error;
  std::vector<std::string> files{"stale"};
  // files starts with "stale" to show the call empties it. Only a same-file use and a
  // commented-out use are present, so the text comes back unchanged.
  ASSERT_TRUE(picture::ResolveFileUses(text, "here.svg", &out, &files, &error)) << error;
  EXPECT_EQ(out, text);
  EXPECT_TRUE(files.empty());
}

}  // namespace
