#include "content/guide.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/generators.h"
#include "content/manifest.h"
#include "content/sound_generators.h"
#include "picture/aseq_reader.h"
#include "picture/rig.h"
#include "res/istream_dll16.h"
#include "trinket/aseq.h"

namespace {

namespace fs = std::filesystem;

// A post with two mouths, in a 40 x 40 document: its origin is the post's foot (20, 30), and the
// leftmost and topmost drawn pixels are the mouth's (2, 28) and the post's top (18, 10).
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="post"><rect x="18" y="10" width="4" height="20" fill="#ff0000"/></g>
  <g id="mouth_shut"><rect x="2" y="30" width="8" height="2" fill="#000000"/></g>
  <g id="mouth_open"><rect x="2" y="28" width="8" height="8" fill="#ffff00"/></g>
</svg>)";
constexpr const char* kRig = R"({
  "picture": "post.svg", "origin": [20, 30], "poses": ["post.poses"],
  "bones": [{"name": "pole", "pivot": [20, 30]}],
  "slots": [{"part": "post", "bone": "pole"}, {"part": "mouth_shut", "bone": "pole"},
            {"part": "mouth_open", "bone": "pole", "visible": false}],
  "talk": ["shut", "open"]
})";
constexpr const char* kPoses = R"({"poses": {
  "shut": {"show": ["mouth_shut"], "hide": ["mouth_open"]},
  "open": {"show": ["mouth_open"], "hide": ["mouth_shut"]}}})";

class GuideTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("qb-guide-" + std::to_string(getpid()));
    fs::create_directories(folder / "cast");
    fs::create_directories(folder / "lib");
    fs::copy_file(fs::path(QB_CONTENT) / "palette.gpl", folder / "palette.gpl");
    write("voices.txt", "Quillby rms 0 1.05 1.4\n");
    write("cast/post.svg", kSvg);
    write("cast/post.rig", kRig);
    write("cast/post.poses", kPoses);
    write("lib/words.txt", "cat\n\nsun\n");
    write("lib/letters.txt", "s phones: pau s pau\nm phones: pau m pau\n");
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
    return (folder / name).string();
  }
  // Builds the library of a manifest; false with the error when it fails.
  bool build(const std::string& manifestText, rsc::Library* library, std::string* error) {
    content::Manifest manifest;
    return content::LoadManifest(write("lib/manifest", manifestText), &manifest, error) &&
           content::BuildLibrary(manifest, library, error);
  }
  static const rsc::Resource* find(const rsc::Library& library, const std::string& type, int id) {
    for (const rsc::Resource& r : library.resources)
      if (r.typeName == type && r.id == id) return &r;
    return nullptr;
  }

  fs::path folder;
};

constexpr const char* kLines =
    "guide words.txt speaker Quillby rig ../cast/post.rig anim 50 sound 51\n"
    "guide letters.txt rig ../cast/post.rig speaker Quillby sound 100+code anim 70 pace 1.6\n";

TEST_F(GuideTest, SaysEachEntryUnderItsNumberAndMovesTheMouthWithItsLoudness) {
  rsc::Library library;
  std::string error;
  ASSERT_TRUE(build(kLines, &library, &error)) << error;
  EXPECT_EQ(library.resources.size(), 2u + 2u + 2u);

  // Each entry sounds exactly as a spoken line of it does, at the line's pace if it has one.
  const struct {
    int id;
    const char* source;
  } sounds[] = {{51, "cat"},
                {52, "sun"},
                {100 + 's', "phones: pau s pau\nstretch 1.6"},
                {100 + 'm', "phones: pau m pau\nstretch 1.6"}};
  for (const auto& sound : sounds) {
    const rsc::Resource* made = find(library, "WAVE", sound.id);
    ASSERT_NE(made, nullptr) << sound.id;
    std::vector<std::uint8_t> said;
    ASSERT_TRUE(content::Generate(
        "speech", write("lib/said.say", std::string(sound.source) + "\nspeaker Quillby\n"), &said,
        &error))
        << error;
    EXPECT_EQ(made->data, said) << sound.source;
  }

  const struct {
    int anim;
    std::vector<int> sounds;  // of sequences 1, 2, ...
  } anims[] = {{50, {51, 52}}, {70, {100 + 's', 100 + 'm'}}};
  for (const auto& a : anims) {
    const rsc::Resource* made = find(library, "ASEQ", a.anim);
    ASSERT_NE(made, nullptr) << a.anim;
    picture::Animation animation;
    ASSERT_TRUE(picture::ReadAseq(made->data, &animation, &error)) << error;
    EXPECT_EQ(animation.frame_rate, content::kGuideRate);
    // The two talking pictures, shared by every saying, placed by the rig's origin.
    ASSERT_EQ(animation.pictures.size(), 2u);
    ASSERT_EQ(animation.sequences.size(), 1 + a.sounds.size());
    const picture::Step rest = animation.sequences[0][0];
    EXPECT_EQ(rest.x, 2 - 20);
    EXPECT_EQ(rest.y, 10 - 30);
    EXPECT_EQ(animation.sequences[0][1].cel, picture::kEndStep);
    for (std::size_t s = 0; s < a.sounds.size(); ++s) {
      std::vector<double> levels;
      ASSERT_TRUE(content::WaveLoudness(find(library, "WAVE", a.sounds[s])->data,
                                        content::kGuideRate, &levels, &error));
      const std::vector<picture::Step>& steps = animation.sequences[s + 1];
      ASSERT_EQ(steps.size(), levels.size() + 2) << a.sounds[s];
      int open = 0;
      for (std::size_t f = 0; f < levels.size(); ++f) {
        EXPECT_EQ(steps[f].cel == rest.cel, levels[f] < 0.5) << a.sounds[s] << " frame " << f;
        EXPECT_EQ(steps[f].x, rest.x);
        open += steps[f].cel != rest.cel;
      }
      EXPECT_GT(open, 0) << a.sounds[s];
      EXPECT_EQ(steps[levels.size()].cel, rest.cel) << "ends with the mouth shut";
      EXPECT_EQ(steps.back().cel, picture::kEndStep);
    }
  }

  // What the hearing check is told, and what a change must rebuild.
  content::Manifest manifest;
  ASSERT_TRUE(content::LoadManifest((folder / "lib/manifest").string(), &manifest, &error));
  std::vector<content::Spoken> spoken;
  ASSERT_TRUE(content::SpokenLines(manifest, &spoken, &error)) << error;
  ASSERT_EQ(spoken.size(), 4u);
  EXPECT_EQ(spoken[1].id, 52);
  EXPECT_EQ(spoken[1].said, "sun");
  EXPECT_EQ(spoken[2].id, 100 + 's');
  EXPECT_EQ(spoken[2].source, "letters.txt#s");
  EXPECT_EQ(spoken[2].said, "phones: pau s pau");
  const std::vector<std::string> inputs = content::Inputs(manifest);
  for (const char* file : {"lib/words.txt", "lib/letters.txt", "cast/post.rig", "cast/post.svg",
                           "cast/post.poses", "voices.txt", "palette.gpl"}) {
    const bool listed = std::any_of(inputs.begin(), inputs.end(), [&](const std::string& input) {
      return fs::weakly_canonical(input) == fs::weakly_canonical(folder / file);
    });
    EXPECT_TRUE(listed) << file;
  }
}

// The guide's picture of a step turned round about his origin (x = 0): the pixels of each row in
// reverse order, placed as far left of the origin as the original reaches right of it.
picture::Picture mirrored(const picture::Picture& picture) {
  picture::Picture turned = picture;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      turned.pixels[y * picture.width + x] =
          picture.pixels[y * picture.width + picture.width - 1 - x];
  return turned;
}

// The share of the drawn pixels of `a` or `b` that are the same in both, which are of one size.
double Agreement(const picture::Picture& a, const picture::Picture& b) {
  int drawn = 0, same = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] >= 0 || b.pixels[i] >= 0) {
      ++drawn;
      same += a.pixels[i] == b.pixels[i];
    }
  return drawn ? static_cast<double>(same) / drawn : 1;
}

// Checks that `left` says what `right` says step for step, every picture turned round about the
// guide's origin so that his feet stay in place. A rig's parts that are not flipped with it (a
// highlight, a letter on his satchel) leave a turned picture only mostly a mirror image: then
// `exact` is false and most of it must be, far more than it is the unturned picture.
void ExpectMirrored(const picture::Animation& right, const picture::Animation& left,
                    bool exact = true) {
  EXPECT_EQ(left.frame_rate, right.frame_rate);
  EXPECT_EQ(left.pictures.size(), right.pictures.size());
  ASSERT_EQ(left.sequences.size(), right.sequences.size());
  for (std::size_t s = 0; s < right.sequences.size(); ++s) {
    ASSERT_EQ(left.sequences[s].size(), right.sequences[s].size()) << "sequence " << s;
    for (std::size_t k = 0; k < right.sequences[s].size(); ++k) {
      SCOPED_TRACE("sequence " + std::to_string(s) + " step " + std::to_string(k));
      const picture::Step &r = right.sequences[s][k], &l = left.sequences[s][k];
      if (r.cel < 0) {
        EXPECT_EQ(l.cel, r.cel);
        continue;
      }
      ASSERT_GE(l.cel, 0);
      ASSERT_LT(static_cast<std::size_t>(l.cel), left.pictures.size());
      const picture::Picture &rp = right.pictures[r.cel], &lp = left.pictures[l.cel];
      EXPECT_EQ(l.y, r.y);
      EXPECT_EQ(l.x, -(r.x + rp.width));
      ASSERT_EQ(lp.width, rp.width);
      ASSERT_EQ(lp.height, rp.height);
      if (exact) {
        EXPECT_EQ(lp.pixels, mirrored(rp).pixels);
      } else {
        EXPECT_GT(Agreement(lp, mirrored(rp)), 0.9);
        EXPECT_LT(Agreement(lp, rp), 0.5);
      }
    }
  }
}

TEST_F(GuideTest, FacingLeftTheSameSayingsAreMirroredWithTheSameSounds) {
  const std::string line = "guide words.txt speaker Quillby rig ../cast/post.rig anim 50 sound 51";
  rsc::Library plain, both;
  std::string error;
  ASSERT_TRUE(build(line + "\n", &plain, &error)) << error;
  ASSERT_TRUE(build(line + " left 60\n", &both, &error)) << error;
  // Only the one animation more: the sounds are the same and made once.
  ASSERT_EQ(both.resources.size(), plain.resources.size() + 1);
  for (const rsc::Resource& r : plain.resources) {
    const rsc::Resource* same = find(both, r.typeName, r.id);
    ASSERT_NE(same, nullptr) << r.typeName << " " << r.id;
    EXPECT_EQ(same->data, r.data) << r.typeName << " " << r.id;
  }
  const rsc::Resource* left = find(both, "ASEQ", 60);
  ASSERT_NE(left, nullptr);
  picture::Animation rightAnimation, leftAnimation;
  ASSERT_TRUE(picture::ReadAseq(find(both, "ASEQ", 50)->data, &rightAnimation, &error)) << error;
  ASSERT_TRUE(picture::ReadAseq(left->data, &leftAnimation, &error)) << error;
  ASSERT_EQ(leftAnimation.sequences.size(), 3u);
  ExpectMirrored(rightAnimation, leftAnimation);
  // The post's mouth, left of its foot as drawn, is right of it turned round.
  const picture::Step rest = leftAnimation.sequences[0][0];
  EXPECT_EQ(rest.x, 20 - 22);
  EXPECT_EQ(rest.x + leftAnimation.pictures[rest.cel].width, 38 - 20);
}

TEST_F(GuideTest, RefusesABadLineWithItsNumberAndWhatIsWrong) {
  write("lib/pair.txt", "ab phones: pau s pau\n");
  write("lib/typo.txt", "cat\nx phonez: pau s pau\n");
  write("lib/empty.txt", "\n");
  write("lib/cat.say", "cat\nspeaker Quillby\n");
  // The post's rig, but with no "talk".
  const std::string rigText = kRig;
  write("cast/mute.rig", rigText.substr(0, rigText.find(",\n  \"talk\"")) + "\n}");
  const std::string rig = " rig ../cast/post.rig";
  const struct {
    std::string manifest;
    std::string error;
  } cases[] = {
      {"guide words.txt speaker Quillby" + rig + " anim 50", "manifest:1: expected: guide"},
      {"guide words.txt speaker Quillby speaker Mit anim 50 sound 51", "manifest:1: expected"},
      {"guide words.txt speaker Quillby" + rig + " anim 0 sound 51", "1 to 32767"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51 pace 9", "the pace"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51 pace", "expected: guide"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51 left 0", "left-facing"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51 left 60 left 61", "expected"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51 left 50",
       "line 1: ASEQ 50 is made on line 1 already"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51+cod", "manifest:1: the sounds"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 32767", "words.txt:3: the sound"},
      {"guide pair.txt speaker Quillby" + rig + " anim 50 sound 1+code", "pair.txt:1: numbered"},
      {"guide typo.txt speaker Quillby" + rig + " anim 50 sound 51", "typo.txt:2: expected: WORD"},
      {"guide empty.txt speaker Quillby" + rig + " anim 50 sound 51", "nothing to say"},
      {"guide none.txt speaker Quillby" + rig + " anim 50 sound 51", "line 1: cannot read"},
      {"guide words.txt speaker Nobody" + rig + " anim 50 sound 51", "Nobody has no voice"},
      {"guide words.txt speaker Quillby rig ../cast/none.rig anim 50 sound 51", "none.rig"},
      {"guide words.txt speaker Quillby rig ../cast/mute.rig anim 50 sound 51", "no talking"},
      {"WAVE 52 speech cat.say\nguide words.txt speaker Quillby" + rig + " anim 50 sound 51",
       "line 2: WAVE 52 is made on line 1 already"},
      {"guide words.txt speaker Quillby" + rig + " anim 50 sound 51\nASEQ 50 raw words.txt",
       "line 1: ASEQ 50 is made on line 2 already"}};
  for (const auto& c : cases) {
    rsc::Library library;
    std::string error;
    EXPECT_FALSE(build(c.manifest, &library, &error)) << c.manifest;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.manifest << "\n  gave: " << error;
  }
}

// The game's guide library says every word of the word table and every letter sound, each
// under the number its manifest's rule gives, with one animation for each.
TEST(GuideLibrary, SaysTheWholeTableAndTheAlphabet) {
  content::Manifest manifest;
  std::vector<content::Spoken> spoken;
  std::string error;
  ASSERT_TRUE(
      content::LoadManifest(std::string(QB_CONTENT) + "/guide/manifest", &manifest, &error) &&
      content::SpokenLines(manifest, &spoken, &error))
      << error;
  std::ifstream tableFile(std::string(QB_CONTENT) + "/qb1dbs/word_table.txt");
  std::vector<std::string> table;
  for (std::string word; tableFile >> word;) table.push_back(word);
  ASSERT_EQ(table.size(), 214u);
  ASSERT_EQ(spoken.size(), 214u + 26u);
  for (std::size_t n = 0; n < table.size(); ++n) {
    EXPECT_EQ(spoken[n].id, 1001 + static_cast<int>(n));
    EXPECT_EQ(spoken[n].said, table[n]);
  }
  for (int n = 0; n < 26; ++n) {
    EXPECT_EQ(spoken[214 + n].id, 1301 + n);
    EXPECT_EQ(spoken[214 + n].said.rfind("phones: pau ", 0), 0u) << spoken[214 + n].said;
  }

  picture::Rig quillby;
  ASSERT_TRUE(picture::LoadRig(std::string(QB_CONTENT) + "/cast/quillby.rig", &quillby, &error))
      << error;
  const std::size_t talking = quillby.talk.size();
  const std::string library = std::string(QB_BUILT_RSC) + "/guide.rsc";
  const auto bytesOf = [&](int id) {
    OMIStreamDLL16 stream(static_cast<short>(id), "ASEQ", library.c_str(), -1, nullptr);
    const long size = stream.getData();
    return size > 0 ? std::vector<std::uint8_t>(stream.data(), stream.data() + size)
                    : std::vector<std::uint8_t>();
  };
  // The game's own decoder takes each animation whole, facing either way: every saying ends, and
  // shows only the shared pictures.
  for (const auto& [id, sequences] :
       {std::pair{1000, 215}, std::pair{1300, 27}, std::pair{1500, 215}, std::pair{1600, 27}}) {
    std::vector<std::uint8_t> bytes = bytesOf(id);
    const long size = static_cast<long>(bytes.size());
    ASSERT_GT(size, 0) << id;
    OMAOData data;
    ASSERT_NE(OMAODecode(data, bytes.data(), size), nullptr) << id;
    EXPECT_EQ(data.numSequences, sequences);
    EXPECT_EQ(static_cast<std::size_t>(data.numPictures), talking)
        << "a picture for each of Quillby's mouths";
    for (const OMAOSequence& sequence : data.sequences) {
      ASSERT_GE(sequence.count, 2);
      EXPECT_EQ(sequence.at(sequence.count - 1).cel, kAOEnd);
      for (int step = 0; step + 1 < sequence.count; ++step)
        EXPECT_TRUE(sequence.at(step).cel >= 0 && sequence.at(step).cel < data.numPictures);
    }
  }
  // The words and the letters facing left are the ones facing right turned round (his satchel's
  // letter and the light on him stay as they are).
  for (const auto& [right, left] : {std::pair{1000, 1500}, std::pair{1300, 1600}}) {
    picture::Animation rightAnimation, leftAnimation;
    ASSERT_TRUE(picture::ReadAseq(bytesOf(right), &rightAnimation, &error)) << error;
    ASSERT_TRUE(picture::ReadAseq(bytesOf(left), &leftAnimation, &error)) << error;
    SCOPED_TRACE(left);
    ExpectMirrored(rightAnimation, leftAnimation, false);
  }
}

}  // namespace
