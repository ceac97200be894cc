// The shared props and the kit's pieces: the parts and anchors activities rely on, the moving
// belt, and the reward pieces as the content build stores them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/aseq_reader.h"
#include "picture/scene.h"
#include "res/istream_dll16.h"

namespace {

// Joins a path under the content folder passed in by the build as QB_CONTENT, so callers give only
// the relative name, such as "props/crate.svg".
std::string content(const std::string& path) {
  return std::string(QB_CONTENT) + "/" + path;
}

// Each prop lists the part ids that activities look up by name. A missing id or an out-of-bounds
// box fails only that prop's expectation, so one run reports every broken prop.
TEST(PropsTest, PropsHaveThePartsAndAnchorsActivitiesUse) {
  const struct {
    const char* file;
    std::vector<const char*> parts;
  } props[] = {
      {"word_box.svg", {"shadow", "back", "front", "label", "anchor_drop"}},
      {"crate.svg", {"shadow", "inside", "body", "card", "lid", "anchor_drop"}},
      {"bucket.svg", {"shadow", "handle", "back", "body", "label", "anchor_drop"}},
      {"tile.svg", {"shadow", "tile", "face"}},
      {"shelf.svg",
       {"shadow", "brackets", "board", "anchor_slot_1", "anchor_slot_2", "anchor_slot_3",
        "anchor_slot_4"}},
      {"trash_bin.svg", {"shadow", "inside", "bin", "lid", "anchor_drop"}},
      {"conveyor.svg",
       {"shadow", "legs", "belt", "belt_top", "treads", "anchor_left", "anchor_middle",
        "anchor_right"}},
      {"crane.svg", {"shadow", "base", "mast", "arm", "cable", "hook", "anchor_hook"}},
      {"train.svg",
       {"track", "engine", "engine_wheels", "sign", "sign_label", "car_1", "car_1_label",
        "car_1_wheels", "car_2", "car_2_label", "car_2_wheels", "car_3", "car_3_label",
        "car_3_wheels"}},
      {"stars.svg", {"star_big", "star_gold", "star_pink", "star_blue", "twinkle"}},
      {"confetti.svg",
       {"paper_red", "paper_blue", "paper_yellow", "paper_green", "paper_pink", "streamer"}},
      {"ribbon.svg", {"tails", "rosette", "centre", "anchor_pin"}},
      {"medal.svg", {"ribbon", "medal", "face", "star"}},
  };
  // ASSERT_TRUE on the open stops the test at the first prop that cannot be read, because svg is
  // null and the part checks would dereference it.
  for (const auto& prop : props) {
    std::string error;
    const auto svg = picture::SvgDocument::Open(content("props/") + prop.file, &error);
    ASSERT_TRUE(svg) << error;
    for (const char* part : prop.parts) {
      picture::Box box;
      EXPECT_TRUE(svg->partBox(part, &box, &error)) << prop.file << ": " << error;
      // The box must fit inside 0..width and 0..height. For example, a box at x 90 that is 20 wide
      // in a 100-wide picture fails, because 90 + 20 = 110 exceeds 100.
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= svg->width() &&
                  box.y + box.height <= svg->height())
          << prop.file << " " << part << " lies outside the picture";
    }
  }
  // An anchor is an invisible dot: its part box's centre is the point.
  std::string error;
  const auto box = picture::SvgDocument::Open(content("props/word_box.svg"), &error);
  picture::Box drop;
  ASSERT_TRUE(box && box->partBox("anchor_drop", &drop, &error)) << error;
  // The point is the box's x plus half its width. A 2 × 2 dot box at (84, 48) gives (85, 49), the
  // drop point checked here.
  EXPECT_DOUBLE_EQ(drop.x + drop.width / 2, 85);
  EXPECT_DOUBLE_EQ(drop.y + drop.height / 2, 49);
}

TEST(PropsTest, TheBeltsTreadsComeRoundWithoutAJump) {
  picture::Scene scene;
  std::string error;
  ASSERT_TRUE(picture::LoadScene(content("kit/belt.scene"), &scene, &error)) << error;
  // One frame past the cycle must show what its first frame shows.
  const int cycle = scene.frames;
  // Drawing cycle + 1 frames makes frame index `cycle` exist. With a cycle of 8, frames 0..8 are
  // drawn and frame 8 must equal frame 0.
  scene.frames = cycle + 1;
  std::vector<picture::Image> frames;
  ASSERT_TRUE(picture::RenderSceneFrames(
      scene, nullptr,
      [&](int, picture::Image image, std::string*) {
        frames.push_back(std::move(image));
        return true;
      },
      &error))
      << error;
  // Comparing frames 1 and 0 rules out a belt that never changes, which would pass the wrap-around
  // check trivially.
  EXPECT_NE(frames[1].rgba, frames[0].rgba) << "the treads move";
  EXPECT_EQ(frames[static_cast<std::size_t>(cycle)].rgba, frames[0].rgba);
}

TEST(PropsTest, TheKitsRewardsPlayOnceAndTheParadeStoresOneWalkCycle) {
  const std::string library = std::string(QB_BUILT_RSC) + "/kit.rsc";
  const struct {
    int id;
    int frames;
  } rewards[] = {{100, 14}, {101, 45}, {102, 40}, {103, 150}};
  for (const auto& reward : rewards) {
    OMIStreamDLL16 stream(static_cast<short>(reward.id), "ASEQ", library.c_str(), -1, nullptr);
    const long size = stream.getData();
    ASSERT_GT(size, 0) << reward.id;
    picture::Animation a;
    std::string error;
    ASSERT_TRUE(picture::ReadAseq({stream.data(), stream.data() + size}, &a, &error)) << error;
    ASSERT_EQ(a.sequences.size(), 1u);
    const auto& steps = a.sequences[0];
    // A sequence holds one step per frame plus a closing step, so a reward of 14 frames has 15
    // steps, the last being kEndStep.
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(reward.frames) + 1) << reward.id;
    EXPECT_EQ(steps.back().cel, picture::kEndStep) << reward.id;
    if (reward.id == 103) {
      // Reward 103 plays 150 frames but may store at most 13 pictures, so its frames must reuse
      // the pictures of one walk cycle.
      EXPECT_LE(a.pictures.size(), 13u) << "a picture a frame of one walk cycle, and the first";
    }
  }
}

}  // namespace
