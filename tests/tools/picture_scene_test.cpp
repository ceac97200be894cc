/*
 * Checks the scene tools end to end. Each test writes a small SVG, a rig that hangs its parts on
 * two bones and a poses file into a fresh temporary directory. Scenes are then loaded and rendered
 * into frames whose steps place shared pictures on a canvas, and colourAt reads single pixels back
 * through a step's offset. Other tests drive tweening directly through PoseAt and match the error
 * text for rig, poses and scene files that do not fit. The rest resolve scene anchors through the
 * screeninfo generator and draw every pose of the cast rigs with cairo.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/generators.h"
#include "picture/rig.h"
#include "picture/scene.h"

namespace {

// A post on a stand with a flag at its top, a dot that is hidden at rest and two mouths, in a
// 40 x 40 document: small enough to check pixel by pixel.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="post"><rect x="18" y="10" width="4" height="20" fill="#ff0000"/></g>
  <g id="flag"><rect x="22" y="10" width="10" height="6" fill="#0000ff"/></g>
  <g id="dot"><circle cx="8" cy="8" r="4" fill="#00ff00"/></g>
  <g id="mouth_shut"><rect x="2" y="30" width="8" height="2" fill="#000000"/></g>
  <g id="mouth_open"><rect x="2" y="28" width="8" height="8" fill="#ffff00"/></g>
</svg>)";

// The post turns about its foot (20, 30); the flag hangs from the post.
constexpr const char* kRig = R"({
  "picture": "post.svg", "origin": [20, 30], "poses": ["post.poses"],
  "bones": [{"name": "pole", "pivot": [20, 30]},
            {"name": "flag", "parent": "pole", "pivot": [22, 13]}],
  "slots": [{"part": "post", "bone": "pole"}, {"part": "flag", "bone": "flag"},
            {"part": "dot", "bone": "pole", "visible": false},
            {"part": "mouth_shut", "bone": "pole"},
            {"part": "mouth_open", "bone": "pole", "visible": false}],
  "talk": ["shut", "open"]
})";

// Only the pole bone is ever moved, so every expected value below is the pole's x or rotate. The
// talk list in kRig names shut and open, and each of these shows one mouth and hides the other.
constexpr const char* kPoses = R"({
  "poses": {"rest": {}, "right": {"bones": {"pole": {"x": 10}}},
            "tip": {"bones": {"pole": {"rotate": 90}}, "show": ["dot"]},
            "turned": {"bones": {"pole": {"rotate": 240}}},
            "shut": {"show": ["mouth_shut"], "hide": ["mouth_open"]},
            "open": {"show": ["mouth_open"], "hide": ["mouth_shut"]}},
  "animations": {
    "sway": {"length": 4, "loop": true,
             "keys": [{"frame": 0, "pose": "rest"}, {"frame": 2, "pose": "right"}]},
    "once": {"length": 3, "keys": [{"frame": 0, "pose": "rest", "ease": "smooth"},
                                   {"frame": 2, "pose": "right"}]},
    "jump": {"length": 3, "keys": [{"frame": 0, "pose": "rest", "ease": "step"},
                                   {"frame": 2, "pose": "right"}]},
    "speed": {"length": 3, "keys": [{"frame": 0, "pose": "rest", "ease": "in"},
                                    {"frame": 2, "pose": "right"}]},
    "spin": {"length": 2, "loop": true, "keys": [{"frame": 0, "pose": "turned"},
                                                 {"frame": 1, "pose": "rest"}]}}
})";

// Each test builds its own fixture and so gets its own mkdtemp directory with fresh copies of the
// three files. A test that rewrites post.poses or other files leaves nothing for the next one, and
// the destructor removes the whole directory.
class PictureSceneTest : public ::testing::Test {
 protected:
  PictureSceneTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbsceneXXXXXX").string();
    // mkdtemp overwrites the X's of the pattern in place, so the pattern must be a writable
    // std::string and not a literal.
    dir_ = mkdtemp(pattern.data());
    write("post.svg", kSvg);
    write("post.rig", kRig);
    write("post.poses", kPoses);
  }
  ~PictureSceneTest() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) const {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the returned path is used.
    std::ofstream(dir_ + "/" + name) << text;
    return dir_ + "/" + name;
  }

  // Writes the scene beside the rig files so that names such as post.rig and a sound file resolve
  // against dir_, then loads and renders it. The && skips rendering when the load fails, leaving
  // the load's message in error.
  bool render(const std::string& scene, picture::SceneFrames* frames, std::string* error,
              const picture::Loudness& loudness = nullptr) const {
    picture::Scene loaded;
    return picture::LoadScene(write("s.scene", scene), &loaded, error) &&
           picture::RenderScene(loaded, loudness, frames, error);
  }

  std::string dir_;
};

// The colour a frame shows at a place of the canvas, as 0xRRGGBB, or -1 where it is clear.
long colourAt(const picture::SceneFrames& frames, std::size_t step, int x, int y) {
  // Each step names a cel, which indexes frames.pictures, and the canvas place of that picture's
  // top left corner. The point is shifted into the picture's own coordinates, so a step at (18,
  // 10) read at (20, 20) looks at pixel (2, 10). at() throws for an index out of range.
  const picture::Step& s = frames.steps.at(step);
  const picture::Image& p = frames.pictures.at(static_cast<std::size_t>(s.cel));
  const int px = x - s.x, py = y - s.y;
  // Points outside the picture's box read as clear, the same as points where nothing was drawn.
  if (px < 0 || py < 0 || px >= p.width || py >= p.height) return -1;
  // Pixels are four bytes each, rows of width pixels one after another. A zero fourth byte counts
  // as clear; otherwise the first three bytes are packed as red, green and blue.
  const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(py) * p.width + px) * 4];
  return c[3] ? (c[0] << 16) | (c[1] << 8) | c[2] : -1;
}

TEST_F(PictureSceneTest, PosesTurnPartsAboutTheirPivotsWithWhatHangsFromThem) {
  picture::SceneFrames frames;
  std::string error;
  // The node stands at the rig's own origin (20, 30), so at rest every part lands where the SVG
  // draws it.
  ASSERT_TRUE(render(R"({"size": [60, 60], "frames": 2, "nodes": [
      {"rig": "post.rig", "path": [{"frame": 0, "at": [20, 30]}],
       "play": [{"frame": 0, "pose": "rest"}, {"frame": 1, "pose": "tip"}]}]})",
                     &frames, &error))
      << error;
  // At rest: the post stands up from its foot, the flag at its top, the dot hidden.
  EXPECT_EQ(colourAt(frames, 0, 20, 20), 0xFF0000);
  EXPECT_EQ(colourAt(frames, 0, 27, 13), 0x0000FF);
  EXPECT_EQ(colourAt(frames, 0, 8, 8), -1);
  // Turned a quarter clockwise: the post lies to the right of its foot, the flag below its end,
  // and the pose shows the dot.
  EXPECT_EQ(colourAt(frames, 1, 20, 20), -1);
  // A quarter turn clockwise about the foot (20, 30) maps an offset (dx, dy) to (-dy, dx) on
  // screen. The post's (20, 20), offset (0, -10), goes to (30, 30), and the flag's (27, 13),
  // offset (7, -17), goes to (37, 37). The dot's (8, 8), offset (-12, -22), goes to (42, 18):
  // inside the 60 by 60 canvas, though outside the 40 by 40 picture.
  EXPECT_EQ(colourAt(frames, 1, 30, 30), 0xFF0000);
  EXPECT_EQ(colourAt(frames, 1, 37, 37), 0x0000FF);
  EXPECT_EQ(colourAt(frames, 1, 8, 8), -1);
  EXPECT_EQ(colourAt(frames, 1, 42, 18), 0x00FF00) << "the dot turns with the pole";
}

TEST_F(PictureSceneTest, AnimationsTweenLoopEaseAndHold) {
  picture::Rig rig;
  std::string error;
  ASSERT_TRUE(picture::LoadRig(dir_ + "/post.rig", &rig, &error)) << error;
  // Sway loops over 4 frames, so frame 3 tweens from right (10) at 2 to rest (0) at 4, which is
  // frame 0 again, giving 5; frame -1 wraps to 3. Once does not loop, so frames before its first
  // key hold rest and frames after its last hold right. Its smooth ease gives 1.5625 at t = 0.25,
  // matching 10 × (3t² − 2t³). Jump's step ease keeps rest until the next key, and speed's in ease
  // gives 10 × 0.5² = 2.5.
  const struct {
    const char* animation;
    double frame, x;
  } cases[] = {
      {"sway", 0, 0},  {"sway", 1, 5},  {"sway", 2, 10}, {"sway", 3, 5},        {"sway", 4, 0},
      {"sway", 5, 5},  {"sway", -1, 5}, {"once", 1, 5},  {"once", 0.5, 1.5625}, {"once", 7, 10},
      {"once", -3, 0}, {"jump", 1, 0},  {"jump", 2, 10}, {"jump", 3, 10},       {"speed", 1, 2.5},
  };
  for (const auto& c : cases) {
    picture::Pose pose;
    // PoseAt takes fractional and negative frames and fills pose with the tweened bone values.
    ASSERT_TRUE(picture::PoseAt(rig, c.animation, c.frame, &pose, &error)) << error;
    EXPECT_DOUBLE_EQ(pose.bones["pole"].x, c.x) << c.animation << " at " << c.frame;
  }
  picture::Pose pose;
  // Turns take the shorter way: from 240 degrees on to 360, not back through 120, and from 0
  // back to 240 by way of -60.
  ASSERT_TRUE(picture::PoseAt(rig, "spin", 0.5, &pose, &error)) << error;
  EXPECT_DOUBLE_EQ(pose.bones["pole"].rotate, 300);
  ASSERT_TRUE(picture::PoseAt(rig, "spin", 1.5, &pose, &error)) << error;
  // Frame 1.5 lies between rest (0) at frame 1 and turned (240) at frame 2, which the loop maps
  // back to frame 0. The shorter way to 240 is -120, and halfway there is -60.
  EXPECT_DOUBLE_EQ(pose.bones["pole"].rotate, -60);
  // An animation name the rig lacks makes PoseAt fail.
  EXPECT_FALSE(picture::PoseAt(rig, "dance", 0, &pose, &error));
}

TEST_F(PictureSceneTest, RigFilesRefuseWhatDoesNotFit) {
  const struct {
    const char* from;
    const char* to;
    const char* error;
  } cases[] = {
      {R"("parent": "pole")", R"("parent": "mast")", "not a bone above it"},
      {R"({"part": "flag", "bone": "flag"})", R"({"part": "sail", "bone": "flag"})",
       "no part 'sail'"},
      {R"({"part": "flag", "bone": "flag"})", R"({"part": "flag", "bone": "boom"})", "not a bone"},
      {R"("origin": [20, 30])", R"("origin": [20])", "2 numbers"},
      {R"("talk": ["shut", "open"])", R"("talk": ["shut", "grin"])", "\"talk\""},
      {R"("post.svg")", R"("missing.svg")", "missing.svg"},
  };
  for (const auto& c : cases) {
    std::string rig = kRig;
    // Each from must occur in the text, since find would return npos and replace would then throw
    // std::out_of_range.
    rig.replace(rig.find(c.from), std::string(c.from).size(), c.to);
    write("bad.rig", rig);
    picture::Rig loaded;
    std::string error;
    EXPECT_FALSE(picture::LoadRig(dir_ + "/bad.rig", &loaded, &error)) << c.to;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // In the case expecting "should rise", the first match is the sway animation's last key, so
  // sway's key frames become 0 and 0.
  const struct {
    const char* from;
    const char* to;
    const char* error;
  } poses[] = {
      {R"({"pole": {"x": 10}})", R"({"mast": {"x": 10}})", "no bone 'mast'"},
      {R"("show": ["dot"])", R"("show": ["cat"])", "not a part of the rig"},
      {R"({"frame": 2, "pose": "right"}]},)", R"({"frame": 0, "pose": "right"}]},)", "should rise"},
      {R"({"frame": 2, "pose": "right"}]},)", R"({"frame": 2, "pose": "left"}]},)",
       "no pose 'left'"},
      {R"("ease": "smooth")", R"("ease": "bouncy")", "ease should be"},
      {R"({"x": 10})", R"({"x": "ten"})", "should be a number"},
  };
  for (const auto& c : poses) {
    std::string text = kPoses;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    // The poses file is reached only through the rig's poses list, so each bad post.poses is
    // checked by loading the untouched post.rig. Every case rebuilds the file from kPoses before
    // spoiling it.
    write("post.poses", text);
    picture::Rig loaded;
    std::string error;
    EXPECT_FALSE(picture::LoadRig(dir_ + "/post.rig", &loaded, &error)) << c.to;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(PictureSceneTest, PathsHoldAndTweenClipsCutAndFramesDrawnAgainAreShared) {
  picture::SceneFrames frames;
  std::string error;
  // The node is shown on frames 0 to 5, the end of [0, 6] being left out. The path holds at (0, 0)
  // until the key at frame 4, then moves to (40, 20) by frame 6.
  ASSERT_TRUE(render(R"({"size": [80, 60], "rate": 12, "frames": 7, "nodes": [
      {"picture": "post.svg", "part": "post", "clip": [0, 0, 70, 60], "show": [0, 6],
       "path": [{"frame": 0, "at": [0, 0], "ease": "hold"}, {"frame": 4, "at": [40, 0]},
                {"frame": 6, "at": [40, 20]}]}]})",
                     &frames, &error))
      << error;
  // Seven frame steps, then a repeat marker and an end marker.
  ASSERT_EQ(frames.steps.size(), 9u);
  // Held at its first place until frame 4, then eased along a line.
  const int xs[] = {18, 18, 18, 18, 58, 58};
  const int ys[] = {10, 10, 10, 10, 10, 20};
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(frames.steps[f].x, xs[f]) << "frame " << f;
    EXPECT_EQ(frames.steps[f].y, ys[f]) << "frame " << f;
  }
  // Frames that draw the same thing share one cel even when they draw it at another place, as
  // frames 3 and 4 do.
  EXPECT_EQ(frames.steps[0].cel, frames.steps[3].cel);
  EXPECT_EQ(frames.steps[3].cel, frames.steps[4].cel) << "the same picture, elsewhere";
  EXPECT_EQ(frames.pictures[0].width, 4);
  EXPECT_EQ(frames.pictures[0].height, 20);
  // Shown on frames 0 to 5 only; the frame without it is one clear pixel.
  EXPECT_EQ(colourAt(frames, 6, 0, 0), -1);
  // A frame where nothing is shown still gets a step, pointing at a one-pixel picture.
  EXPECT_EQ(frames.pictures.at(frames.steps[6].cel).width, 1);
  EXPECT_EQ(frames.steps[7].cel, picture::kRepeatStep);
  EXPECT_EQ(frames.steps[8].cel, picture::kEndStep);

  // With end set to hold, a hold marker comes before the end marker, where the scene above, which
  // sets no end, got a repeat marker.
  ASSERT_TRUE(render(R"({"size": [80, 60], "frames": 1, "end": "hold", "nodes": [
      {"picture": "post.svg", "part": "post", "clip": [0, 0, 20, 60]}]})",
                     &frames, &error))
      << error;
  // The clip's right edge at x 20 keeps the left half of the post, which spans 18 to 22, leaving 2
  // pixels.
  EXPECT_EQ(frames.pictures[0].width, 2) << "cut at x = 20";
  ASSERT_GE(frames.steps.size(), 2u);
  EXPECT_EQ(frames.steps[frames.steps.size() - 2].cel, picture::kHoldStep);
  EXPECT_EQ(frames.steps.back().cel, picture::kEndStep) << "a hold as the last step overran";

  // A node moves with its parent, and a canvas can reach left of and above the origin.
  ASSERT_TRUE(render(R"({"size": [100, 60], "corner": [-50, -30], "frames": 3, "nodes": [
      {"name": "cart", "path": [{"frame": 0, "at": [-40, 0]}, {"frame": 2, "at": [0, 0]}]},
      {"picture": "post.svg", "part": "post", "parent": "cart",
       "path": [{"frame": 0, "at": [0, -20]}, {"frame": 2, "at": [0, -10]}]}]})",
                     &frames, &error))
      << error;
  // Step places are in scene coordinates and are not shifted by the corner. Frame 0 is cart (-40,
  // 0) plus post (0, -20) plus the picture's corner (18, 10), giving (-22, -10). Frame 1 is
  // halfway on both paths: (-20, 0) + (0, -15) + (18, 10) = (-2, -5).
  EXPECT_EQ(frames.steps[0].x, -22);
  EXPECT_EQ(frames.steps[0].y, -10);
  EXPECT_EQ(frames.steps[1].x, -2);
  EXPECT_EQ(frames.steps[1].y, -5);
  EXPECT_EQ(frames.steps[2].x, 18);
  EXPECT_EQ(frames.steps[2].y, 0);
}

TEST_F(PictureSceneTest, TheMouthFollowsTheLoudnessOfWhatIsSaid) {
  std::string asked;
  // Records what the renderer asks for: the sound path resolved against the scene's directory, and
  // the scene's frame rate.
  const picture::Loudness loudness = [&](const std::string& sound, int rate,
                                         std::vector<double>* levels, std::string*) {
    asked = sound + " at " + std::to_string(rate);
    *levels = {0, 1, 0.2, 0.8};
    return true;
  };
  picture::SceneFrames frames;
  std::string error;
  ASSERT_TRUE(render(R"({"size": [40, 40], "rate": 10, "frames": 6, "nodes": [
      {"rig": "post.rig", "path": [{"frame": 0, "at": [20, 30]}],
       "say": {"sound": "line.say", "frame": 1}}]})",
                     &frames, &error, loudness))
      << error;
  EXPECT_EQ(asked, dir_ + "/line.say at 10");
  const long open = 0xFFFF00, shut = 0x000000;
  // Speech starts at frame 1, so frame 0 keeps the resting rig's shut mouth. The levels 0, 1, 0.2
  // and 0.8 fall on frames 1 to 4 and give shut, open, shut, open, and frame 5 lies past the
  // levels and is shut again. (4, 31) lies inside both mouth rectangles, so it reads whichever
  // mouth is shown.
  const long mouth[] = {shut, shut, open, shut, open, shut};
  for (int f = 0; f < 6; ++f) EXPECT_EQ(colourAt(frames, f, 4, 31), mouth[f]) << "frame " << f;

  const picture::Loudness failing = [](const std::string&, int, std::vector<double>*,
                                       std::string* why) {
    *why = "no voice";
    return false;
  };
  // A failing loudness stops the render, and its message comes back as error unchanged.
  EXPECT_FALSE(render(R"({"nodes": [{"rig": "post.rig", "say": {"sound": "x", "frame": 0}}]})",
                      &frames, &error, failing));
  EXPECT_EQ(error, "no voice");
}

// A dot that comes over a character in the second frame, drawn after him: a sign swinging over
// Quillby. Where it is drawn, what it says of itself and whether the rig is a character decide
// whether the scene may be built.
TEST_F(PictureSceneTest, OverlaysThatPaintOverTheCastAreRefusedUnlessTheySayTheyMay) {
  std::string actor = kRig;
  // actor.rig is kRig with a cast key added after its first brace; post.rig stays a prop's rig.
  actor.replace(actor.find('{'), 1, R"({"cast": true, )");
  write("actor.rig", actor);
  // Both node builders hold their node still at frame 0 and move it at frame 1, so any overlap can
  // only come in the second frame.
  const auto rig = [](const char* name, const char* file) {
    return std::string(R"({"name": ")") + name + R"(", "rig": ")" + file +
           R"(", "path": [{"frame": 0, "at": [20, 30], "ease": "hold"}, {"frame": 1, "at": [22, 30]}]})";
  };
  const std::string quillby = rig("quillby", "actor.rig");
  // Placed as in the path test, the dot's box starts at (34, 34) at frame 0, clear of the quillby
  // node. At frame 1 it starts at (16, 14), over the post, which has moved to x 20 to 24.
  const auto dot = [](const std::string& more) {
    return R"({"name": "sign", "picture": "post.svg", "part": "dot",
               "path": [{"frame": 0, "at": [30, 30], "ease": "hold"}, {"frame": 1, "at": [12, 10]}])" +
           more + "}";
  };
  const struct {
    const char* what;
    std::string nodes;
    const char* refused;  // the node named as painting over quillby, or null: built
  } cases[] = {
      {"a picture over a character", quillby + ", " + dot(""), "sign"},
      {"a prop's rig over a character", quillby + ", " + rig("door", "post.rig"), "door"},
      {"over him, allowed", quillby + ", " + dot(R"(, "over_cast": true)"), nullptr},
      {"behind him", dot("") + ", " + quillby, nullptr},
      {"held by him",
       quillby + ", " + dot(R"(, "held_by": {"node": "quillby", "bone": "pole", "at": [0, -20]})"),
       nullptr},
      {"a character in front of another", quillby + ", " + rig("mit", "actor.rig"), nullptr},
      {"over a prop's rig (hills over the sun)", rig("sun", "post.rig") + ", " + dot(""), nullptr},
  };
  for (const auto& c : cases) {
    picture::SceneFrames frames;
    std::string error;
    const bool built =
        render(R"({"size": [60, 60], "frames": 2, "nodes": [)" + c.nodes + "]}", &frames, &error);
    EXPECT_EQ(built, c.refused == nullptr) << c.what << ": " << error;
    if (c.refused) {
      // A refusal names both the node that paints over and quillby as the cast's node.
      EXPECT_NE(error.find(std::string("node ") + c.refused + " paints over"), std::string::npos)
          << c.what << ": " << error;
      EXPECT_NE(error.find("of the cast's node quillby in frame"), std::string::npos) << error;
    }
  }
}

TEST_F(PictureSceneTest, ScenesRefuseWhatDoesNotFit) {
  const struct {
    const char* scene;
    const char* error;
  } cases[] = {
      {R"({"nodes": [{"picture": "post.svg", "rig": "post.rig"}]})", "wants only one of"},
      {R"({"nodes": [{"picture": "post.svg", "parent": "sky"}]})", "no node 'sky' before it"},
      {R"({"nodes": [{"picture": "post.svg", "part": "sail"}]})", "no part 'sail'"},
      {R"({"nodes": [{"draw": "teapot", "box": [4, 4]}]})", "no drawing 'teapot'"},
      {R"({"nodes": [{"draw": "smoke"}]})", "\"box\" is missing"},
      {R"({"nodes": [{"picture": "post.svg", "path": [{"frame": 2, "at": [0, 0]},
          {"frame": 1, "at": [1, 1]}]}]})",
       "frames should rise"},
      {R"({"nodes": [{"picture": "post.svg", "play": [{"frame": 0, "pose": "rest"}]}]})",
       "only a rig plays"},
      {R"({"nodes": [{"rig": "post.rig", "play": [{"frame": 0, "animation": "fly"}]}]})",
       "no animation 'fly'"},
      {R"({"nodes": [{"rig": "post.rig", "play": [{"frame": 0}]}]})", "an animation or a pose"},
      {R"({"nodes": [{"picture": "post.svg", "say": {"sound": "a", "frame": 0}}]})",
       "only a rig with talking poses"},
      {R"({"frames": 0})", "1 to 10000 frames"},
      {R"({"end": "loop"})", "\"end\" should be"},
      {R"({"anchors": {"top": {"part": "sail"}}, "nodes": [{"picture": "post.svg"}]})",
       "no picture of the scene has a part 'sail'"},
      {R"({"anchors": {"top": {"node": "mast", "part": "post"}}, "nodes": [{"picture": "post.svg"}]})",
       "no picture of the scene named mast has a part 'post'"},
      {R"({"nodes": [{"picture": "post.svg", "clip": [0, 0, 1]}]})", "4 numbers"},
      {"[1, 2]", "not a JSON object"},
  };
  // Each scene must fail to load with the given words somewhere in its message; nothing is
  // rendered.
  for (const auto& c : cases) {
    picture::Scene scene;
    std::string error;
    EXPECT_FALSE(picture::LoadScene(write("bad.scene", c.scene), &scene, &error)) << c.scene;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.scene << " gave: " << error;
  }
}

TEST_F(PictureSceneTest, ScreenInfoTakesItsPlacesFromTheAnchors) {
  // The post node stands at (100, 50), so the post's top, (20, 10) in the SVG, is (120, 60) in the
  // scene; gate is a fixed place.
  write("yard.scene",
        R"({"nodes": [{"picture": "post.svg", "path": [{"frame": 0, "at": [100, 50]}]}],
      "anchors": {"top": {"part": "post", "at": "top"}, "gate": [300, 200]}})");
  // A scene without nodes still has a size and an origin, and these place it on an anchor.
  write("prop.scene", R"({"size": [10, 10], "origin": [5, 7]})");
  // {A on B#anchor} becomes the anchor's place less A's origin: (120, 60) − (5, 7) = (115, 53).
  // {B#anchor} alone gives the place itself, and spaces inside the braces are allowed. Output
  // lines end in CR LF.
  const std::string info = write("way.txt",
                                 "PALETTE 1\nHOT_ANIM {prop.scene on yard.scene#top} 2 0 N 5\n"
                                 "HOT_ANIM { yard.scene#gate } 3 0 N 6\n");
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(content::Generate("screeninfo", info, &out, &error)) << error;
  EXPECT_EQ(std::string(out.begin(), out.end()),
            "PALETTE 1\r\nHOT_ANIM 115 53 2 0 N 5\r\nHOT_ANIM 300 200 3 0 N 6\r\n");

  // info still holds the path of way.txt, so rewriting the file changes what the second Generate
  // reads.
  write("way.txt", "HOT_ANIM {prop.scene on yard.scene#door} 2 0 N 5\n");
  EXPECT_FALSE(content::Generate("screeninfo", info, &out, &error));
  EXPECT_NE(error.find("no anchor 'door'"), std::string::npos) << error;
}

// A moving part's place at a frame, for a table of where it goes (the word train's hook).
TEST_F(PictureSceneTest, AnAnchorAtAFrameFollowsItsNodesPath) {
  // The first node, a flag, has no name; the anchors name the lift node as well as the post part.
  write("lift.scene", R"({"frames": 11, "nodes": [{"picture": "post.svg", "part": "flag"},
      {"name": "lift", "picture": "post.svg", "part": "post", "path": [
      {"frame": 0, "at": [100, 50]}, {"frame": 10, "at": [200, 150], "scale": 2}]}],
      "anchors": {"start": {"node": "lift", "part": "post", "at": "top"},
                  "half": {"node": "lift", "part": "post", "at": "top", "frame": 5},
                  "end": {"node": "lift", "part": "post", "at": "top", "frame": 10}}})");
  const std::string info = write("lift.txt",
                                 "WORD 0 {lift.scene#start}\nWORD 5 {lift.scene#half}\n"
                                 "WORD 10 {lift.scene#end}\n");
  std::vector<std::uint8_t> out;
  std::string error;
  // At frame 5 the node is halfway, at (150, 100) with scale 1.5, so the top is (150 + 30, 100 +
  // 15) = (180, 115). At frame 10, (200, 150) with scale 2 gives (240, 170). The start anchor sets
  // no frame and reads as frame 0.
  ASSERT_TRUE(content::Generate("screeninfo", info, &out, &error)) << error;
  // The post's top is 20, 10 from its corner at scale 1, half again at frame 5, twice at 10.
  EXPECT_EQ(std::string(out.begin(), out.end()),
            "WORD 0 120 60\r\nWORD 5 180 115\r\nWORD 10 240 170\r\n");
}

// The cast are used by scenes in many libraries, and some by none yet: each rig must load, and
// each of its poses and animation frames must draw something.
TEST(CastRigs, LoadAndDrawEveryPoseAndAnimation) {
  for (const char* name : {"quillby", "mit", "deridi", "earnest"}) {
    SCOPED_TRACE(name);
    picture::Rig rig;
    std::string error;
    ASSERT_TRUE(picture::LoadRig(std::string(QB_CONTENT) + "/cast/" + name + ".rig", &rig, &error))
        << error;
    EXPECT_FALSE(rig.talk.empty()) << "every character speaks";
    std::vector<picture::Pose> poses;
    // Named poses are collected first, then the pose at each whole frame of each animation.
    // emplace_back's returned reference is the pose that PoseAt fills.
    for (const auto& [pose, unused] : rig.poses) poses.push_back(rig.poses.at(pose));
    for (const auto& [animation, a] : rig.animations)
      for (int frame = 0; frame < a.length; ++frame) {
        ASSERT_TRUE(picture::PoseAt(rig, animation, frame, &poses.emplace_back(), &error)) << error;
      }
    // One 200 by 200 surface is reused for every pose.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    for (const picture::Pose& pose : poses) {
      cairo_t* cr = cairo_create(surface);
      // CLEAR wipes the previous pose so its pixels are not counted again; OVER is restored for
      // drawing.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      // The rig's origin is placed at (100, 160) on the surface.
      cairo_translate(cr, 100, 160);
      EXPECT_TRUE(picture::DrawRig(cr, rig, pose, &error)) << error;
      cairo_destroy(cr);
      const picture::Image image = picture::ImageFromSurface(surface);
      int drawn = 0;
      // Starting at index 3 and stepping by 4 visits the fourth byte of each pixel, counting every
      // pixel with any coverage; more than 1500 of the 40000 must be covered.
      for (std::size_t i = 3; i < image.rgba.size(); i += 4) drawn += image.rgba[i] != 0;
      EXPECT_GT(drawn, 1500) << "a pose of " << name << " draws the character";
    }
    cairo_surface_destroy(surface);
  }
}

}  // namespace
