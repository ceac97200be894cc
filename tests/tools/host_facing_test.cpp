// Where Quillby stands in an activity, he faces its play; every scene that begins at his place
// begins facing that way too, so that he never turns round as a scene starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "picture/scene.h"

namespace {

namespace fs = std::filesystem;

bool IsQuillby(const picture::SceneNode& node) {
  if (!node.rig) return false;
  const auto& files = node.rig->files;
  return std::any_of(files.begin(), files.end(),
                     [](const std::string& f) { return fs::path(f).filename() == "quillby.rig"; });
}

// Which way the node looks in frame 0: its own facing, then a path key's, then a play key's.
bool FacesLeftAtStart(const picture::SceneNode& node) {
  bool left = node.face_left;
  for (const auto& k : node.path)
    if (k.frame == 0 && k.face_left) left = *k.face_left;
  for (const auto& k : node.play)
    if (k.frame == 0 && k.face_left) left = *k.face_left;
  return left;
}

TEST(HostFacing, EverySceneThatBeginsAtQuillbysPlaceBeginsFacingThePlay) {
  const struct {
    const char* folder;
    double x, y;  // his feet where he stands
    const char* play;
  } cases[] = {{"sorter", 330, 462, "the machine and the box on the belt"},
               {"muaniinf", 555, 256, "the crates"},
               {"l_main", 566, 330, "the crates"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QB_CONTENT) / c.folder)) {
      if (entry.path().extension() != ".scene") continue;
      picture::Scene scene;
      std::string error;
      ASSERT_TRUE(picture::LoadScene(entry.path().string(), &scene, &error)) << error;
      for (const auto& node : scene.nodes) {
        if (!IsQuillby(node) || node.path.empty() || node.path[0].frame != 0 ||
            std::abs(node.path[0].x - c.x) > 1 || std::abs(node.path[0].y - c.y) > 1)
          continue;
        ++scenes;
        EXPECT_TRUE(FacesLeftAtStart(node))
            << entry.path().filename().string() << ": Quillby begins facing away from " << c.play;
      }
    }
    EXPECT_GT(scenes, 3) << "Quillby's place";
  }
}

}  // namespace
