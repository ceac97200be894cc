#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/generators.h"

namespace {

// A good little library's art, one key a line so that each damage has a line to point at: a
// stick figure's rig and poses, a prop, and a scene where the figure holds the prop.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <g id="body"><rect x="8" y="4" width="4" height="16" fill="#ff0000"/></g>
  <g id="arm"><rect x="10" y="8" width="8" height="2" fill="#0000ff"/></g>
</svg>)";

constexpr const char* kRig = R"({
  "picture": "stick.svg",
  "origin": [10, 20],
  "poses": ["stick.poses"],
  "bones": [
    {"name": "root", "pivot": [10, 20]},
    {"name": "arm", "parent": "root", "pivot": [10, 9]}
  ],
  "slots": [
    {"part": "body", "bone": "root"},
    {"part": "arm", "bone": "arm"}
  ],
  "mirror": {
    "keep": ["arm"]
  }
})";

constexpr const char* kPoses = R"({
  "poses": {
    "rest": {},
    "up": {
      "bones": {
        "arm": {"rotate": -45}
      }
    }
  },
  "animations": {
    "lift": {
      "length": 4,
      "keys": [
        {"frame": 0, "pose": "rest"},
        {"frame": 2, "pose": "up"}
      ]
    }
  }
})";

constexpr const char* kProp = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
  <g id="tile"><rect width="4" height="4" fill="#00ff00"/></g>
</svg>)";

constexpr const char* kScene = R"({
  "size": [40, 40],
  "frames": 2,
  "nodes": [
    {
      "name": "stick",
      "rig": "stick.rig",
      "path": [{"frame": 0, "at": [20, 30], "scale": 0.5}],
      "play": [{"frame": 0, "animation": "lift"}]
    },
    {
      "name": "tile",
      "picture": "prop.svg",
      "part": "tile",
      "held_by": {
        "node": "stick",
        "bone": "arm",
        "under": "arm"
      }
    }
  ]
})";

class ArtBadInputTest : public ::testing::Test {
 protected:
  ArtBadInputTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbbadartXXXXXX").string();
    root_ = mkdtemp(pattern.data());
    dir_ = root_ + "/lib";
    std::filesystem::create_directory(dir_);
    // The content build finds the palette beside the library folders.
    std::filesystem::copy_file(std::string(QB_CONTENT) + "/palette.gpl", root_ + "/palette.gpl");
    writeAll();
  }
  ~ArtBadInputTest() override { std::filesystem::remove_all(root_); }

  void writeAll() const {
    write("stick.svg", kSvg);
    write("stick.rig", kRig);
    write("stick.poses", kPoses);
    write("prop.svg", kProp);
    write("s.scene", kScene);
  }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }

  std::string root_, dir_;
};

TEST_F(ArtBadInputTest, DamagedArtNamesTheFileTheLineAndTheFault) {
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(content::Generate("picture", dir_ + "/s.scene", &out, &error)) << error;

  const struct {
    const char* file;
    const char* from;  // the text replaced in the good file
    const char* to;
    const char* where;  // the file and line the message must start with
    const char* what;
  } cases[] = {
      // Not JSON at all, or not an object.
      {"stick.rig", R"("origin": [10, 20],)", R"("origin": [10, 20])", "stick.rig:4", "not JSON"},
      {"stick.poses", R"("rest": {},)", R"("rest": {,)", "stick.poses:3", "not JSON"},
      {"s.scene", "\"frames\": 2,", "\"frames\": 2,,", "s.scene:3", "not JSON"},
      // A missing field: on the line of the object that lacks it.
      {"stick.rig", "\"origin\": [10, 20],", "", "stick.rig:1", "\"origin\" is missing"},
      {"s.scene", R"("at": [20, 30], )", "", "s.scene:8", "\"at\" is missing"},
      // A wrong type: on the field's own line.
      {"stick.rig", R"({"part": "arm", "bone": "arm"})", R"({"part": "arm", "bone": 7})",
       "stick.rig:11", "\"bone\" should be a string"},
      {"stick.poses", R"({"rotate": -45})", R"({"rotate": "up"})", "stick.poses:6",
       "\"rotate\" should be a number"},
      {"s.scene", R"("scale": 0.5)", R"("scale": "half")", "s.scene:8",
       "\"scale\" should be a number"},
      {"s.scene", R"("under": "arm")", R"("under": ["arm"])", "s.scene:18",
       "\"under\" should be a string"},
      {"stick.rig", R"("keep": ["arm"])", R"("keep": "arm")", "stick.rig:14", "should be a list"},
      // A name that is not there: on the line of the key that names it.
      {"stick.rig", R"({"part": "arm", "bone": "arm"})", R"({"part": "leg", "bone": "arm"})",
       "stick.rig:11", "no part 'leg'"},
      {"stick.rig", R"("parent": "root")", R"("parent": "trunk")", "stick.rig:7",
       "not a bone above it"},
      {"stick.rig", R"("keep": ["arm"])", R"("keep": ["tail"])", "stick.rig:14",
       "not a part of the rig"},
      {"stick.poses", R"("arm": {"rotate": -45})", R"("wing": {"rotate": -45})", "stick.poses:6",
       "no bone 'wing'"},
      {"stick.poses", R"({"frame": 2, "pose": "up"})", R"({"frame": 2, "pose": "down"})",
       "stick.poses:15", "no pose 'down'"},
      {"s.scene", R"({"frame": 0, "animation": "lift"})", R"({"frame": 0, "animation": "wave"})",
       "s.scene:9", "no animation 'wave'"},
      {"s.scene", R"("part": "tile")", R"("part": "lid")", "s.scene:14", "no part 'lid'"},
      {"s.scene", R"("node": "stick")", R"("node": "tile")", "s.scene:16", "no rig node 'tile'"},
      {"s.scene", R"("bone": "arm")", R"("bone": "paw")", "s.scene:17", "no bone 'paw'"},
      {"s.scene", R"("under": "arm")", R"("under": "paw")", "s.scene:18", "no part 'paw'"},
      {"s.scene", R"("rig": "stick.rig")", R"("rig": "stack.rig")", "s.scene:7", "stack.rig"},
      // A damaged picture: the scene's line that names it, and the drawing's own complaint.
      {"prop.svg", "</svg>", "</svgg>", "s.scene:13", "prop.svg"},
      {"stick.svg", "<g id=\"arm\">", "<g id=\"arm\"", "stick.rig:2", "stick.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.to);
    writeAll();
    std::ifstream in(dir_ + "/" + c.file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    write(c.file, text);
    EXPECT_FALSE(content::Generate("picture", dir_ + "/s.scene", &out, &error));
    const std::string where = dir_ + "/" + c.where + ":";
    EXPECT_NE(error.find(where), std::string::npos) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
}

// The tool that builds a library: a damaged source fails it, says where, and leaves the library
// that was there as it was (never half of a new one).
TEST_F(ArtBadInputTest, AFailedBuildLeavesNoHalfMadeLibrary) {
  write("manifest", "ASEQ 1 picture s.scene\nASEQ 2 picture prop.svg\n");
  const std::string library = root_ + "/lib.rsc", log = root_ + "/log";
  const std::string build =
      std::string(QB_RSC_TOOL) + " build " + library + " " + dir_ + "/manifest > " + log + " 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0);
  const auto size = std::filesystem::file_size(library);
  const auto time = std::filesystem::last_write_time(library);

  write("stick.poses",
        std::string(kPoses).replace(std::string(kPoses).find("\"up\"}"), 4, "\"upp\""));
  EXPECT_NE(std::system(build.c_str()), 0);
  std::ifstream in(log);
  const std::string said{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(said.find("stick.poses:15: animation lift key: no pose 'upp'"), std::string::npos)
      << said;
  EXPECT_EQ(std::filesystem::file_size(library), size);
  EXPECT_EQ(std::filesystem::last_write_time(library), time);
  EXPECT_FALSE(std::filesystem::exists(library + ".part"));
}

}  // namespace
