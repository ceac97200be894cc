/*
 * Builds a talking guide's resources from one manifest line. ParseGuide checks the line's words
 * into a Guide, and GuideEntries reads the table into entries with their sound numbers. BuildGuide
 * speaks each entry, measures its loudness frame by frame and turns each level into a talking
 * pose. talkingPictures renders the rig once in each talking pose, and again mirrored when a
 * left-facing number is given, and sayings packs those few pictures with one sequence per entry
 * into a single animation. The table, the voice table and the rig's files are noted as inputs of
 * the build.
 */
#include "content/guide.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/generators.h"
#include "content/picture_generators.h"
#include "content/sound_generators.h"
#include "picture/game_palette.h"
#include "picture/scene.h"

namespace content {
namespace {

// The largest number accepted for the animations, the sound base and every entry's sound.
constexpr int kLargestId = 0x7FFF;

// Succeeds only when from_chars consumes every character and the value lies in 1..kLargestId:
// "12x" fails because parsing stops before the x, and "0" fails the range, though *value may
// already hold the partial result.
bool number(const std::string& text, int* value) {
  const char* end = text.data() + text.size();
  const auto [at, problem] = std::from_chars(text.data(), end, *value);
  return problem == std::errc() && at == end && *value >= 1 && *value <= kLargestId;
}

// The rig in each of its talking poses, facing right or left, as the pictures of an animation and
// the step that shows each one with the rig's origin at the animation's place.
struct Talking {
  std::vector<picture::Image> pictures;
  std::vector<picture::Step> steps;  // one a talking pose, quiet to loud
};

// Renders a scene of rig->talk.size() frames, frame k holding talk pose k, onto a canvas centred
// on the rig's origin. For a picture 40 pixels wide the canvas is 81 wide with corner_x at -40.
bool talkingPictures(const std::shared_ptr<picture::Rig>& rig, bool faceLeft, Talking* talking,
                     std::string* error) {
  // A canvas twice the rig's picture each way around its origin holds any talking pose.
  picture::Scene scene;
  scene.width = static_cast<int>(2 * rig->picture->width()) + 1;
  scene.height = static_cast<int>(2 * rig->picture->height()) + 1;
  scene.corner_x = -scene.width / 2;
  scene.corner_y = -scene.height / 2;
  scene.rate = kGuideRate;
  scene.frames = static_cast<int>(rig->talk.size());
  picture::SceneNode& node = scene.nodes.emplace_back();
  node.name = "guide";
  node.rig = rig;
  node.face_left = faceLeft;
  for (std::size_t k = 0; k < rig->talk.size(); ++k) {
    picture::PlayKey& key = node.play.emplace_back();
    key.frame = static_cast<double>(k);
    key.pose = rig->talk[k];
  }
  picture::SceneFrames frames;
  if (!picture::RenderScene(scene, nullptr, &frames, error)) return false;
  talking->pictures = std::move(frames.pictures);
  // Only the first scene.frames steps are kept, one per talking pose, so that steps[k] shows pose
  // k.
  talking->steps.assign(frames.steps.begin(), frames.steps.begin() + scene.frames);
  return true;
}

// The animation of every saying, each a list of talking poses (an index into talking.steps) ended
// by the rest picture, drawn with one way's pictures.
std::vector<std::uint8_t> sayings(const Talking& talking,
                                  const std::vector<std::vector<std::size_t>>& poses,
                                  const picture::Palette& palette) {
  picture::Animation animation;
  animation.frame_rate = kGuideRate;
  for (const picture::Image& image : talking.pictures)
    animation.pictures.push_back(picture::MapToPalette(image, palette));
  // The rest step is talk pose 0, the quietest. Every saying returns to it before the end mark.
  const picture::Step rest = talking.steps.front(), end{0, 0, picture::kEndStep};
  // Sequence 0 is the guide at rest, so the saying of entry n lands in sequence n + 1.
  animation.sequences.push_back({rest, end});
  for (const std::vector<std::size_t>& saying : poses) {
    std::vector<picture::Step>& steps = animation.sequences.emplace_back();
    for (std::size_t pose : saying) steps.push_back(talking.steps[pose]);
    steps.push_back(rest);
    steps.push_back(end);
  }
  return picture::WriteAseq(animation);
}

}  // namespace

// After "guide TABLE" the words come in key and value pairs. The four required pairs give 10
// words, and pace and left can add two pairs, up to 14. Each key is taken once: a repeat fails its
// "not yet set" test and falls to the usage error. pace and left cannot parse to 0, so that test
// holds for them too.
bool ParseGuide(const std::vector<std::string>& words, Guide* guide, std::string* error) {
  const char* usage =
      "expected: guide TABLE speaker NAME rig RIG anim ID sound N[+code] [pace STRETCH] "
      "[left ID]";
  *guide = Guide{};
  if (words.size() < 10 || words.size() > 14 || words.size() % 2 != 0 || words[0] != "guide") {
    *error = usage;
    return false;
  }
  guide->table = words[1];
  bool anim = false, sound = false;
  for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
    const std::string &key = words[i], &value = words[i + 1];
    if (key == "speaker" && guide->speaker.empty()) {
      guide->speaker = value;
    } else if (key == "rig" && guide->rig.empty()) {
      guide->rig = value;
    } else if (key == "anim" && !anim) {
      anim = number(value, &guide->anim);
      if (!anim) {
        *error = "the animation's number should be 1 to 32767";
        return false;
      }
    } else if (key == "left" && guide->left == 0) {
      if (!number(value, &guide->left)) {
        *error = "the left-facing animation's number should be 1 to 32767";
        return false;
      }
    } else if (key == "sound" && !sound) {
      // "200+code" sets byCode and numbers from 200. A bare "+code" is no longer than the suffix,
      // so it is parsed whole as a number and fails.
      const std::string code = "+code";
      guide->byCode = value.size() > code.size() &&
                      value.compare(value.size() - code.size(), code.size(), code) == 0;
      sound = number(guide->byCode ? value.substr(0, value.size() - code.size()) : value,
                     &guide->sound);
      if (!sound) {
        *error =
            "the sounds are numbered \"N\" (from N in table order) or \"N+code\" (N plus "
            "the entry's character code), N from 1 to 32767";
        return false;
      }
    } else if (key == "pace" && guide->pace == 0) {
      // The whole value must parse as a float within 0.5..3: "1.5" is taken, "1.5x" is not.
      const char* end = value.data() + value.size();
      const auto [at, problem] = std::from_chars(value.data(), end, guide->pace);
      if (problem != std::errc() || at != end || guide->pace < 0.5f || guide->pace > 3) {
        *error = "the pace is a duration stretch from 0.5 to 3";
        return false;
      }
    } else {
      *error = usage;
      return false;
    }
  }
  // speaker, rig, anim and sound are required; pace and left may be left out.
  if (guide->speaker.empty() || guide->rig.empty() || !anim || !sound) {
    *error = usage;
    return false;
  }
  return true;
}

// Blank lines are skipped but still counted for error positions. A one-word line is a word said as
// itself. A longer line needs "phones:" as its second word and at least one phone after it; the
// phones are joined by single spaces. So "cat dog" fails.
bool GuideEntries(const std::string& folder, const Guide& guide, std::vector<GuideEntry>* entries,
                  std::string* error) {
  const std::string path = folder + "/" + guide.table;
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read the guide's table " + path;
    return false;
  }
  entries->clear();
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    GuideEntry entry;
    if (!(words >> entry.name)) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::string word;
    if (words >> word) {
      entry.phones = word == "phones:";
      for (std::string phone; entry.phones && words >> phone;)
        entry.said += (entry.said.empty() ? "" : " ") + phone;
      if (!entry.phones || entry.said.empty()) {
        *error = where + "expected: WORD, or NAME phones: PHONES";
        return false;
      }
    } else {
      entry.said = entry.name;
    }
    if (guide.byCode && entry.name.size() != 1) {
      *error = where + "numbered by character code, an entry's name is one character";
      return false;
    }
    // In table order, base 100 gives the entries 100, 101, 102 and so on. By character code, base
    // 1000 and the name "a" give 1000 + 97 = 1097. The unsigned char cast makes bytes above 127
    // add 128..255 rather than a negative amount. Two entries with the same name get the same
    // number, which BuildLibrary rejects as a duplicate.
    entry.sound = guide.sound + (guide.byCode ? static_cast<unsigned char>(entry.name[0])
                                              : static_cast<int>(entries->size()));
    if (entry.sound > kLargestId) {
      *error = where + "the sound's number passes 32767";
      return false;
    }
    entries->push_back(entry);
  }
  if (entries->empty()) {
    *error = path + ": the guide has nothing to say";
    return false;
  }
  return true;
}

// Appends to out without clearing it: one "WAVE" per entry in table order, then the right-facing
// "ASEQ", then the left-facing one if asked for. On a failure, out keeps whatever was already
// appended. The entries and the voice table are needed before any rendering, and the rig must have
// talking poses before talkingPictures indexes them.
bool BuildGuide(const std::string& folder, const Guide& guide, std::vector<rsc::Resource>* out,
                std::string* error) {
  std::vector<GuideEntry> entries;
  if (!GuideEntries(folder, guide, &entries, error)) return false;
  NoteInput(folder + "/" + guide.table);
  const std::string voices = VoiceTableFor(folder + "/" + guide.table);
  if (voices.empty()) {
    *error = folder + ": no voices.txt in the guide's folder or above it";
    return false;
  }
  NoteInput(voices);

  auto rig = std::make_shared<picture::Rig>();
  const std::string rigPath = folder + "/" + guide.rig;
  if (!picture::LoadRig(rigPath, rig.get(), error)) return false;
  for (const std::string& file : rig->files) NoteInput(file);
  if (rig->talk.empty()) {
    *error = rigPath + ": the guide's rig has no talking poses (\"talk\")";
    return false;
  }
  Talking right;
  picture::Palette palette;
  if (!talkingPictures(rig, false, &right, error) ||
      !PaletteFor(folder + "/" + guide.table, &palette, error))
    return false;

  std::vector<std::vector<std::size_t>> poses;
  for (const GuideEntry& entry : entries) {
    rsc::Resource& sound = out->emplace_back();
    rsc::ParseType("WAVE", &sound);
    sound.id = entry.sound;
    std::vector<double> levels;
    if (!Say(voices, guide.speaker, entry.said, entry.phones, guide.pace, &sound.data, error) ||
        !WaveLoudness(sound.data, kGuideRate, &levels, error)) {
      *error = guide.table + ": " + entry.name + ": " + *error;
      return false;
    }
    // Quiet frames keep the mouth shut and louder ones open it wider, as a scene's "say" does.
    std::vector<std::size_t>& saying = poses.emplace_back();
    // A level is scaled by the number of poses and clamped to the last one. With 4 poses, a level
    // of 0.6 gives pose 2, and a level of 1.0 gives 4, clamped to 3.
    for (double level : levels)
      saying.push_back(
          std::min(rig->talk.size() - 1, static_cast<std::size_t>(level * rig->talk.size())));
  }
  rsc::Resource& anim = out->emplace_back();
  rsc::ParseType("ASEQ", &anim);
  anim.id = guide.anim;
  anim.data = sayings(right, poses, palette);
  // The mirrored pictures reuse the same poses, so the left sequences match the right ones step
  // for step, and no sound is made again.
  if (guide.left) {
    Talking left;
    if (!talkingPictures(rig, true, &left, error)) return false;
    rsc::Resource& mirrored = out->emplace_back();
    rsc::ParseType("ASEQ", &mirrored);
    mirrored.id = guide.left;
    mirrored.data = sayings(left, poses, palette);
  }
  return true;
}

}  // namespace content
