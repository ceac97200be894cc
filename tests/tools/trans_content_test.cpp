/*
 * Checks the passage screens built into trans.rsc, first as data and then by playing them.
 * kPassages ties each screen class to its screen id, the animations started once and whether a
 * pause follows; resource() reads any typed resource from the library by id, and readAnimation,
 * samplesOf and pictureSteps build on it. The data tests read each screen's info text, background,
 * palette, animations and frame sounds, compare the door pictures with their backgrounds, and
 * measure each sound's length, peaks, silences, loudness and onsets. The fixture test plays every
 * passage through the game's sequencer on the headless clock, and the last test feeds bad effect
 * recipes to the generator.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "content/audio_shaping.h"
#include "content/generators.h"
#include "engine/background.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "engine/screen_info.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/transitions.h"
#include "picture/aseq_reader.h"
#include "picture/game_palette.h"
#include "platform/headless.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"
#include "sound/wave_header.h"
#include "sound/wave_sound.h"
#include "support/headless.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace {

// Every resource the tests read comes from this one built library.
const std::string kLibrary = std::string(QB_BUILT_RSC) + "/trans.rsc";

// The passages as the game plays them: the screen class (the way home picks one of its two
// screens by the random generator), its screen, the animations started once (the first is waited
// for) and whether a two-second pause follows.
struct Passage {
  const char* name;
  // Only MM_Trans picks by it; the other classes list 0.
  int choice;  // what rand() % 2 gives, for the way home
  // The id of the screen's TEXT resource, which names its palette, background, animations and
  // sounds.
  int screen;
  // The first id is the animation whose end is waited for.
  std::vector<int> once;
  bool pause;
};
// MM_Trans appears twice, once for each choice, with a different screen.
const Passage kPassages[] = {
    {"L_Trans", 0, 22003, {553}, true},   {"MU_Trans", 0, 22001, {551}, true},
    {"S_Trans", 0, 22004, {562}, true},   {"WT_Trans", 0, 22006, {554, 555}, true},
    {"MM_Trans", 0, 22005, {567}, false}, {"MM_Trans", 1, 22002, {556}, false},
};

// Seeds the random generator so that the next rand() % 2 gives the choice.
void seedFor(int choice) {
  // Tries seeds 1, 2, ... until the first rand() after srand gives choice, then seeds again with
  // the same value so that the game's own next rand() gives it.
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    if (std::rand() % 2 == choice) {
      std::srand(seed);
      return;
    }
  }
}

// Returns the resource's bytes, or an empty vector when getData reports a size of zero or less.
std::vector<std::uint8_t> resource(const char* type, int id) {
  OMIStreamDLL16 stream(static_cast<short>(id), type, kLibrary.c_str(), -1, nullptr);
  const long size = stream.getData();
  if (size <= 0) return {};
  return {stream.data(), stream.data() + size};
}

bool readAnimation(int id, picture::Animation* a) {
  // The reader's message is dropped; callers only see false.
  std::string error;
  return picture::ReadAseq(resource("ASEQ", id), a, &error);
}

// Picture steps before the first end or repeat of the first sequence.
int pictureSteps(const picture::Animation& a) {
  // Steps with a negative cel other than end or repeat are passed over without stopping, e.g. cels
  // 0, 1, a marker, 2, end count 3.
  int n = 0;
  for (const picture::Step& s : a.sequences.at(0)) {
    if (s.cel == picture::kEndStep || s.cel == picture::kRepeatStep) break;
    n += s.cel >= 0;
  }
  return n;
}

// The header is parsed over the whole resource; a length of zero or less gives no samples,
// otherwise the bytes from dataOffset on, read elsewhere as 8-bit samples centred on 128.
std::vector<std::uint8_t> samplesOf(int id, OMWaveHeader* header) {
  const std::vector<std::uint8_t> bytes = resource("WAVE", id);
  const long size = static_cast<long>(bytes.size());
  *header = OMWaveParseHeader(bytes.data(), size, size);
  if (header->length <= 0) return {};
  return {bytes.begin() + header->dataOffset, bytes.begin() + header->dataOffset + header->length};
}

TEST(TransContent, ScreenInfosNameOnlyWhatTheLibraryHolds) {
  for (const Passage& p : kPassages) {
    SCOPED_TRACE("screen " + std::to_string(p.screen));
    const std::vector<std::uint8_t> text = resource("TEXT", p.screen);
    ASSERT_FALSE(text.empty());
    const std::string s(text.begin(), text.end());
    // Every LF must follow a CR; at > 0 also rejects a text that starts with LF.
    for (std::size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', at + 1))
      ASSERT_TRUE(at > 0 && s[at - 1] == '\r') << "lines end with CR LF";
    // The screen info must hold a USER_SECTION line with more than 20 bytes after its start.
    const std::size_t user = s.find("USER_SECTION\r\n");
    ASSERT_NE(user, std::string::npos);
    EXPECT_GT(s.size(), user + 20) << "a description for authors follows";

    int palette = 0, background = 0;
    std::set<int> animations;
    std::vector<ScreenInfoLine> sounds;
    // A kHotAnim line carries its animation id as its fifth number; a kAnimInfo line carries
    // animation, sound and frame as its first three.
    for (const ScreenInfoLine& line : ParseScreenInfo(text.data(), text.size())) {
      switch (line.kind) {
        case ScreenInfoLine::kPalette:
          palette = line.numbers[0];
          break;
        case ScreenInfoLine::kBackground:
          // palette starts at 0 and is set only by a palette line, so a background before any
          // palette line fails here.
          EXPECT_NE(palette, 0) << "the palette comes first";
          background = line.numbers[0];
          break;
        case ScreenInfoLine::kHotAnim:
          animations.insert(line.numbers[4]);
          break;
        case ScreenInfoLine::kAnimInfo:
          sounds.push_back(line);
          break;
        case ScreenInfoLine::kHotSpot:
          ADD_FAILURE() << "a passage has no buttons";
      }
    }
    picture::Palette colours;
    std::string error;
    EXPECT_TRUE(picture::ReadPalette(resource("QBGB", palette), &colours, &error)) << error;
    picture::Animation scene;
    ASSERT_TRUE(readAnimation(background, &scene)) << "background " << background;
    ASSERT_EQ(scene.pictures.size(), 1u);
    EXPECT_EQ(scene.pictures[0].width, 640);
    EXPECT_EQ(scene.pictures[0].height, 480);
    // The background must be fully opaque: not one transparent pixel.
    EXPECT_EQ(std::count(scene.pictures[0].pixels.begin(), scene.pictures[0].pixels.end(),
                         picture::kTransparent),
              0);
    for (int id : p.once) EXPECT_TRUE(animations.count(id)) << id;
    for (int id : animations) {
      picture::Animation a;
      EXPECT_TRUE(readAnimation(id, &a)) << "animation " << id;
    }
    ASSERT_FALSE(sounds.empty());
    for (const ScreenInfoLine& line : sounds) {
      const int id = line.numbers[0], sound = line.numbers[1], frame = line.numbers[2];
      SCOPED_TRACE("sound " + std::to_string(sound) + " of " + std::to_string(id));
      EXPECT_EQ(line.letter, 'S');
      ASSERT_TRUE(animations.count(id)) << "the animation is on this screen";
      OMWaveHeader header;
      EXPECT_FALSE(samplesOf(sound, &header).empty());
      picture::Animation a;
      ASSERT_TRUE(readAnimation(id, &a));
      // Frames are counted from 1, and the last one allowed is the last picture step before the
      // first end or repeat.
      EXPECT_GE(frame, 1);
      EXPECT_LE(frame, pictureSteps(a)) << "a frame that is never shown plays nothing";
    }
  }
}

// The passage screens played through the game's own sequencer, on the headless platform's virtual
// clock.
class TransPassageTest : public HeadlessTest {
 protected:
  // The transition screens are registered so MakeScreen can find them by class name, and auto
  // advance is turned off so virtual time moves only in tick.
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterTransitionScreens();
    plat::headless::SetAutoAdvance(false);
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    savedPath = gResPath;
    gResPath = std::string(QB_BUILT_RSC) + "/";
  }
  void TearDown() override {
    gResPath = savedPath;
    delete app;
    HeadlessTest::TearDown();
  }
  // Lets 5 ms of virtual time pass with the sequencer, the mixer and the window turning.
  void tick(Sequencer& seq) {
    // The order is fixed: time first, then the sequencer, the mixer and the window react to it.
    plat::headless::Advance(5);
    seq.service();
    OMWaveSound::performTask();
    if (theWindow) theWindow->service();
  }

  OMApp* app = nullptr;
  std::string savedPath;
};

TEST_F(TransPassageTest, EachPassagePlaysOnceInThreeToFiveSecondsWhileTheSceneLivesOn) {
  for (const Passage& p : kPassages) {
    SCOPED_TRACE("screen " + std::to_string(p.screen));
    plat::headless::ClearMessageBoxes();
    plat::headless::ClearAudioRecords();
    seedFor(p.choice);
    PComponent* screen = MakeScreen(p.name);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->background, nullptr);
    Sequencer* seq = screen->sequencer;
    ASSERT_NE(seq->getAO(p.once[0]), nullptr) << "screen " << p.screen << " was read";

    int waited = -1, ms = 0;
    // Runs in 5 ms steps for at most 12 s; waited records the first moment the sequencer pauses,
    // or for a passage without a pause the moment it is done.
    for (; ms < 12000 && seq->state() != Sequencer::kDone; ms += 5) {
      tick(*seq);
      if (waited < 0 && seq->state() == Sequencer::kPausing) waited = ms;
      if (waited < 0 && !p.pause && seq->state() == Sequencer::kDone) waited = ms;
    }
    EXPECT_EQ(seq->state(), Sequencer::kDone);
    EXPECT_GE(waited, 3000);
    EXPECT_LE(waited, 5000);
    // After the wait the passage must finish within 2.1 s if it pauses and 0.1 s if it does not.
    EXPECT_LE(ms, waited + (p.pause ? 2100 : 100));
    // The message is only streamed when the check fails, so MessageBoxes()[0] is read only when it
    // holds something.
    EXPECT_TRUE(plat::headless::MessageBoxes().empty()) << plat::headless::MessageBoxes()[0].text;

    // What was started once waits on its last picture; the rest goes round for ever.
    for (int i = 0; i < seq->itemCount(); ++i) {
      if (!seq->itemIsAnimation(i)) continue;
      const int id = seq->itemResource(i);
      const myOMAnimation* a = seq->getAO(id);
      SCOPED_TRACE("animation " + std::to_string(id));
      EXPECT_TRUE(a->trGetVisible());
      const bool once = std::find(p.once.begin(), p.once.end(), id) != p.once.end();
      EXPECT_EQ(a->playState(), once ? OMAnimation::kPaused : OMAnimation::kPlaying);
      // Its pictures run straight into a repeat: a pause, hold, end or cue before it would stop
      // the animation or end the wait early.
      int k = 0;
      while (k < a->steps().count && a->steps().at(k).cel >= 0) ++k;
      EXPECT_GT(k, 0);
      EXPECT_EQ(a->steps().at(k).cel, kAORepeat) << "step " << k;
    }

    // The frame sounds were heard.
    int loudest = 0;
    // Samples are unsigned 8-bit with 128 as silence, so the loudest sound is the largest distance
    // from 128.
    for (std::uint8_t b : plat::headless::AudioPlayed())
      loudest = std::max(loudest, std::abs(b - 128));
    EXPECT_GT(loudest, 60);

    // Deleting the screen stops it before the next passage is made.
    delete screen;  // the passage ends here instead of handing over
  }
}

// The first picture of an animation's step, placed on the screen.
struct Placed {
  const picture::Picture* picture;
  int x, y;
  // Takes screen coordinates; anywhere outside the picture reads as transparent.
  int at(int sx, int sy) const {
    const int px = sx - x, py = sy - y;
    if (px < 0 || py < 0 || px >= picture->width || py >= picture->height)
      return picture::kTransparent;
    return picture->pixels[static_cast<std::size_t>(py * picture->width + px)];
  }
};

// Of the pixels that `over` draws, how many differ from `under` at the same place on the screen.
int differing(const Placed& over, const Placed& under) {
  int n = 0;
  for (int y = 0; y < over.picture->height; ++y)
    for (int x = 0; x < over.picture->width; ++x) {
      const int mine = over.picture->pixels[static_cast<std::size_t>(y * over.picture->width + x)];
      const int theirs = under.at(over.x + x, over.y + y);
      n += mine != picture::kTransparent && theirs != picture::kTransparent && mine != theirs;
    }
  return n;
}

TEST(TransContent, DoorPassagesPickQuillbyUpWhereHeWalkedAndShutOnTheBackgroundsDoor) {
  const struct {
    int animation, background;
  } cases[] = {{553, 22003}, {551, 22001}, {562, 22004}, {567, 22005}};
  for (const auto& c : cases) {
    SCOPED_TRACE("animation " + std::to_string(c.animation));
    picture::Animation a, scene;
    ASSERT_TRUE(readAnimation(c.animation, &a));
    ASSERT_TRUE(readAnimation(c.background, &scene));
    const std::vector<picture::Step>& steps = a.sequences.at(0);
    auto placed = [&](const picture::Step& s) {
      return Placed{&a.pictures.at(static_cast<std::size_t>(s.cel)), s.x, s.y};
    };
    // The walk ends where the door, a taller picture, takes over: Quillby stands where he was.
    std::size_t door = 1;
    while (door < steps.size() && steps[door].cel >= 0 &&
           a.pictures.at(steps[door].cel).height < a.pictures.at(0).height + 20)
      ++door;
    // The door must have at least one step after it.
    ASSERT_LT(door + 1, steps.size());
    EXPECT_EQ(steps[door].x, steps[door - 1].x) << "his back stays where it was";
    EXPECT_LT(differing(placed(steps[door - 1]), placed(steps[door])), 120)
        << "nothing of him moves but his mouth as he talks";

    // last is the final picture step after the door before any negative cel.
    std::size_t last = door;
    while (last + 1 < steps.size() && steps[last + 1].cel >= 0) ++last;
    const Placed shut = placed(steps[last]);
    // Wherever both are opaque, the shut door matches the background exactly.
    EXPECT_EQ(differing(shut, Placed{&scene.pictures[0], 0, 0}), 0);
    EXPECT_GT(
        shut.picture->pixels.size() - std::count(shut.picture->pixels.begin(),
                                                 shut.picture->pixels.end(), picture::kTransparent),
        10000u)
        << "the door is drawn";
  }
}

// Times (seconds) at which a sound's level jumps up after a quieter stretch.
std::vector<double> onsets(const std::vector<std::uint8_t>& samples) {
  constexpr std::size_t kWindow = 220;  // 10 ms
  std::vector<double> level;
  for (std::size_t i = 0; i + kWindow <= samples.size(); i += kWindow) {
    int peak = 0;
    for (std::size_t k = i; k < i + kWindow; ++k) peak = std::max(peak, std::abs(samples[k] - 128));
    level.push_back(peak);
  }
  const double top = *std::max_element(level.begin(), level.end());
  std::vector<double> out;
  bool quiet = true;
  // An onset is a window above half the top level after a stretch below 15%, or at the start, e.g.
  // with top 100 levels 10, 60, 70, 10, 55 give onsets at 0.01 and 0.04.
  for (std::size_t w = 0; w < level.size(); ++w) {
    if (quiet && level[w] > top * 0.5) out.push_back(w * 0.01);
    if (level[w] > top * 0.5) quiet = false;
    if (level[w] < top * 0.15) quiet = true;
  }
  return out;
}

TEST(TransContent, SoundsAreClearAndFitTheirMoments) {
  const struct {
    int id;
    const char* what;
    double minSeconds, maxSeconds;
    int minPeak;  // of an effect; a spoken line is as loud as every other instead
    bool speech;
  } cases[] = {
      {22101, "footsteps", 0.7, 0.9, 50, false},
      {22102, "door", 0.8, 1.0, 80, false},
      {22103, "whoosh", 0.5, 0.7, 80, false},
      {22104, "whistle", 0.9, 1.1, 80, false},
      {22105, "chugging", 1.5, 2.5, 70, false},
      {22106, "chime", 1.0, 1.5, 80, false},
      {22107, "pop", 0.1, 0.2, 70, false},
      {22108, "click", 0.02, 0.05, 70, false},
      {22111, "Let's find the pairs!", 0.8, 2.4, 0, true},
      {22112, "Time to go home!", 0.8, 2.4, 0, true},
      {22113, "Let's put labels on things!", 0.8, 2.4, 0, true},
      {22114, "Let's sort some words!", 0.8, 2.4, 0, true},
      {22115, "Let's go back home!", 0.8, 2.4, 0, true},
      {22116, "All aboard the word train!", 0.8, 2.4, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OMWaveHeader header;
    const std::vector<std::uint8_t> samples = samplesOf(c.id, &header);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(header.rate, 22050);
    // One byte per sample, so 22050 samples last 1 s.
    const double seconds = samples.size() / 22050.0;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    int peak = 0;
    std::size_t quiet = 0, longestQuiet = 0;
    for (std::uint8_t s : samples) {
      peak = std::max(peak, std::abs(s - 128));
      // Counts the run of samples within 3 of 128; the longest run must be under 22050 * 35 / 100
      // = 7717 samples, about 0.35 s.
      quiet = std::abs(s - 128) < 3 ? quiet + 1 : 0;
      longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_GE(peak, c.minPeak);
    if (c.speech) {
      std::vector<float> line;
      // Scales samples to about -1 to 1 for the loudness measure.
      for (std::uint8_t s : samples) line.push_back((s - 128) / 127.0f);
      EXPECT_NEAR(content::Loudness(line, 22050), content::kSpeechLoudness, 1.0);
    }
    EXPECT_LT(longestQuiet, 22050u * 35 / 100) << "no long silence inside";
    if (c.speech) {
      const auto first = std::find_if(samples.begin(), samples.end(),
                                      [](std::uint8_t s) { return std::abs(s - 128) >= 5; });
      // The first sample 5 or more from 128 must come within 22050 * 80 / 1000 = 1764 samples.
      EXPECT_LT(first - samples.begin(), 22050 * 80 / 1000) << "starts at once";
    }
  }
  // Footsteps fall in step with Quillby's stride (a foot every three frames at 15 a second), and
  // the engine's chuffs come quicker as it pulls away.
  OMWaveHeader header;
  const std::vector<double> steps = onsets(samplesOf(22101, &header));
  ASSERT_EQ(steps.size(), 4u);
  // Each gap between footsteps must be 0.225 s within 0.015.
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.225, 0.015);
  const std::vector<double> chuffs = onsets(samplesOf(22105, &header));
  ASSERT_GE(chuffs.size(), 8u);
  // The gap between the ninth and eighth chuffs must be shorter than between the second and first.
  EXPECT_LT(chuffs[8] - chuffs[7], chuffs[1] - chuffs[0]);
}

TEST(TransContent, EffectRecipesRefuseBadNumbers) {
  // The process id in the name keeps parallel runs from sharing the recipe file; each case
  // overwrites it.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qb-recipe-" + std::to_string(getpid()))).string();
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"steps\n", "steps wants a count"},       {"steps 4 5\n", "steps wants a count"},
      {"steps 0 0.2\n", "steps wants a count"}, {"chug 1\n", "chug wants a count"},
      {"chug many\n", "chug wants a count"},    {"door\nlevel 2\n", "level wants a peak"},
      {"door\nlevel\n", "level wants a peak"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << c.source;
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(content::Generate("effect", path, &out, &error)) << c.source;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::filesystem::remove(path);
}

}  // namespace
