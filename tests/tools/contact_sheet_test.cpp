/*
 * Runs the contact-sheet tool as a separate process against a temporary folder that holds a small
 * stick figure (its picture, rig and poses), then checks the PNG sheet the tool writes, the
 * dependency file written beside it, and what it prints. The constructor writes the fixture files;
 * each test calls run with a kind (cast, places, props, items or shots), an output PNG, a
 * dependency path and sources, and reads the results back through ReadPng or read. Sheets are
 * judged by counting strongly red pixels, because the arm and the test screenshots are the only
 * red drawn. The failing cases check for a nonzero exit, a message naming the damaged file, and no
 * sheet or .part file left behind.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "picture/png_io.h"

namespace {

// A two-part figure whose arm reaches right, with two poses and an animation.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <g id="body"><rect x="8" y="4" width="4" height="16" fill="#00ff00"/></g>
  <g id="arm"><rect x="10" y="8" width="8" height="2" fill="#ff0000"/></g>
</svg>)";
// The arm slot's "bone": "arm" is the first match of that text, and it sits on the fifth line; the
// damaged-rig case replaces it and expects "stick.rig:5".
constexpr const char* kRig = R"({"picture": "stick.svg", "origin": [10, 20],
  "poses": ["stick.poses"],
  "bones": [{"name": "root", "pivot": [10, 20]},
            {"name": "arm", "parent": "root", "pivot": [10, 9]}],
  "slots": [{"part": "body", "bone": "root"}, {"part": "arm", "bone": "arm"}]})";
// Two poses and a two-frame animation: together with showing each pose both ways, these make the
// six figures the cast test counts.
constexpr const char* kPoses = R"({"poses": {"rest": {}, "up": {"bones": {"arm": {"rotate": -90}}}},
  "animations": {"lift": {"length": 2, "keys": [{"frame": 0, "pose": "rest"}]}}})";

class ContactSheetTest : public ::testing::Test {
 protected:
  ContactSheetTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbcontactXXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern lives in a writable string;
    // its result is the folder that every path here is built from.
    dir_ = mkdtemp(pattern.data());
    write("stick.svg", kSvg);
    write("stick.rig", kRig);
    write("stick.poses", kPoses);
  }
  ~ContactSheetTest() override { std::filesystem::remove_all(dir_); }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int run(const std::string& args) const {
    // Both stdout and stderr go into "said" in the folder, so a test can search the tool's
    // messages after it exits; callers only compare the returned std::system status with zero.
    const std::string command =
        std::string(QB_CONTACT_TOOL) + " " + args + " > " + dir_ + "/said 2>&1";
    return std::system(command.c_str());
  }

  std::string dir_;
};

TEST_F(ContactSheetTest, TheCastSheetShowsEveryPoseBothWaysAndNamesWhatItRead) {
  ASSERT_EQ(run("cast " + dir_ + "/cast.png " + dir_ + "/cast.d " + dir_ + "/stick.rig"), 0)
      << read("said");
  picture::Image sheet;
  std::string error;
  ASSERT_TRUE(picture::ReadPng(dir_ + "/cast.png", &sheet, &error)) << error;
  // Two poses each way and two frames of the animation: six figures, so six arms.
  int red = 0;
  // Strongly red means R over 200 with G and B under 60, which excludes the green body; each 8 x 2
  // arm gives 16 such pixels, so six arms give 96, with 12 pixels of leeway in all.
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
    red += sheet.rgba[i] > 200 && sheet.rgba[i + 1] < 60 && sheet.rgba[i + 2] < 60;
  EXPECT_NEAR(red, 6 * 16, 12) << "six arms of 8 x 2 pixels";
  const std::string deps = read("cast.d");
  // The dependency file must name every source the sheet read by its full path, the picture and
  // poses included, though only the rig was given.
  for (const char* file : {"stick.rig", "stick.svg", "stick.poses"})
    EXPECT_NE(deps.find(dir_ + "/" + file), std::string::npos) << deps;

  // A damaged rig fails the sheet with the file and line, and leaves no sheet behind.
  write("stick.rig", std::string(kRig).replace(std::string(kRig).find("\"bone\": \"arm\""), 13,
                                               "\"bone\": \"leg\""));
  EXPECT_NE(run("cast " + dir_ + "/bad.png " + dir_ + "/bad.d " + dir_ + "/stick.rig"), 0);
  EXPECT_NE(read("said").find("stick.rig:5: slot arm hangs from 'leg'"), std::string::npos)
      << read("said");
  // The failure leaves neither the requested sheet nor its .part file.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/bad.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/bad.png.part"));
}

TEST_F(ContactSheetTest, APictureThatUsesAnotherFileNamesItAmongWhatTheSheetRead) {
  write("yard.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <g id="yard"><use href="stick.svg#arm"/></g></svg>)");
  const std::string yard = dir_ + "/yard.svg";
  // yard.svg pulls in stick.svg#arm through <use>, so stick.svg must appear in places.d even
  // though only yard.svg was named on the command line.
  ASSERT_EQ(run("places " + dir_ + "/places.png " + dir_ + "/places.d " + yard), 0) << read("said");
  EXPECT_NE(read("places.d").find(dir_ + "/stick.svg"), std::string::npos) << read("places.d");
}

TEST_F(ContactSheetTest, AnEmptyFolderStillMakesASheetThatSaysSo) {
  for (const char* kind : {"props", "places", "items", "cast"}) {
    const std::string png = dir_ + "/" + kind + ".png";
    // With no sources at all, each kind must still exit zero and write a PNG that ReadPng accepts;
    // the dependency file is the PNG's path plus ".d".
    ASSERT_EQ(run(std::string(kind) + " " + png + " " + png + ".d"), 0) << read("said");
    picture::Image sheet;
    std::string error;
    EXPECT_TRUE(picture::ReadPng(png, &sheet, &error)) << error;
  }
}

TEST_F(ContactSheetTest, ScreenshotsShowAtHalfSizeAndADamagedOneIsNamed) {
  // Two red screens of 640 x 480.
  for (const char* name : {"000s.png", "001s.png"}) {
    // An RGB24 surface painted pure red and saved as a PNG serves as a 640 x 480 screenshot.
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cairo_t* cr = cairo_create(shot);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(shot, (dir_ + "/" + name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(shot);
  }
  const std::string png = dir_ + "/screens.png";
  ASSERT_EQ(run("shots " + png + " " + png + ".d " + dir_ + "/000s.png " + dir_ + "/001s.png"), 0)
      << read("said");
  picture::Image sheet;
  std::string error;
  ASSERT_TRUE(picture::ReadPng(png, &sheet, &error)) << error;
  int red = 0;
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
    red += sheet.rgba[i] > 200 && sheet.rgba[i + 1] < 60 && sheet.rgba[i + 2] < 60;
  // At half size each shot covers 320 x 240 = 76800 pixels, so two give 153600 red pixels, with
  // 2600 pixels of leeway.
  EXPECT_NEAR(red, 2 * 320 * 240, 2 * 1300) << "two shots of 320 x 240";
  EXPECT_NE(read("screens.png.d").find(dir_ + "/001s.png"), std::string::npos);

  // A text file with a .png name: the tool must fail and name it in what it prints.
  write("002s.png", "not a picture");
  EXPECT_NE(run("shots " + png + " " + png + ".d " + dir_ + "/002s.png"), 0);
  EXPECT_NE(read("said").find("002s.png"), std::string::npos) << read("said");
}

}  // namespace
