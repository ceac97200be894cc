/*
 * Turns a ".say" source into a game sound. readLine parses the text, an optional "phones:" prefix,
 * the speaker and an optional stretch. VoiceTableFor finds the nearest voices.txt, and Say looks
 * the speaker up in the cached table, chooses a pace, synthesises and shapes the sound.
 * WaveLoudness reads such a sound back as per-frame levels scaled to the loudest frame.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content/audio_shaping.h"
#include "content/sound_generators.h"
#include "content/voices.h"
#include "sound/wave_header.h"
#include "wave/wave_writer.h"

namespace content {
namespace {

// One parsed source. The text is the first line, with any phones prefix removed.
struct Line {
  std::string text;
  bool phones = false;
  std::string speaker;
  float stretch = 0;  // 0: the speaker's own pace
};

bool readLine(const std::string& source, Line* line, std::string* error) {
  std::ifstream in(source);
  if (!in) {
    *error = "cannot read " + source;
    return false;
  }
  // Only the first line is spoken; every later line is read as a setting.
  std::getline(in, line->text);
  const std::string phones = "phones:";
  // rfind at position 0 tests for a prefix, so "phones:" counts only at the very start of the
  // line.
  if (line->text.rfind(phones, 0) == 0) {
    line->phones = true;
    line->text.erase(0, phones.size());
  }
  // The test runs after the prefix is cut, so a bare "phones:" also fails as empty.
  if (line->text.find_first_not_of(" \t\r") == std::string::npos) {
    *error = source + ": nothing to say";
    return false;
  }
  // Lines with unknown keys are ignored, and a later "speaker" line replaces an earlier one.
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    std::string key;
    if (!(words >> key)) continue;
    if (key == "speaker") words >> line->speaker;
    // A stretch that is missing its number or lies outside 0.5 to 3 fails. The default 0 remains
    // only when no stretch line appears.
    if (key == "stretch" &&
        (!(words >> line->stretch) || line->stretch < 0.5f || line->stretch > 3)) {
      *error = source + ": stretch wants a number from 0.5 to 3";
      return false;
    }
  }
  if (line->speaker.empty()) {
    *error = source + ": names no speaker (a line \"speaker NAME\")";
    return false;
  }
  return true;
}

// Each voice table is read once, since one library may hold hundreds of spoken words.
const std::vector<Voice>* voiceTable(const std::string& path, std::string* error) {
  // Tables are keyed by the path as given, so two spellings of one file load twice. A table that
  // fails to load is not stored and is read again on the next call.
  static std::map<std::string, std::vector<Voice>> tables;
  const auto found = tables.find(path);
  if (found != tables.end()) return &found->second;
  std::vector<Voice> voices;
  if (!LoadVoiceTable(path, &voices, error)) return nullptr;
  // The returned pointer stays valid while the map lives, because std::map never moves its
  // elements on insertion.
  return &(tables[path] = std::move(voices));
}

}  // namespace

std::string VoiceTableFor(const std::string& source) {
  namespace fs = std::filesystem;
  // Walks up from the source's absolute folder; at the root, parent_path returns the folder itself
  // and the search ends empty.
  for (fs::path folder = fs::absolute(source).parent_path();; folder = folder.parent_path()) {
    if (fs::exists(folder / "voices.txt")) return (folder / "voices.txt").string();
    if (folder == folder.parent_path()) return "";
  }
}

bool Say(const std::string& tablePath, const std::string& speaker, const std::string& text,
         bool phones, float stretch, std::vector<std::uint8_t>* out, std::string* error) {
  const std::vector<Voice>* voices = voiceTable(tablePath, error);
  if (!voices) return false;
  const Voice* voice = FindVoice(*voices, speaker);
  if (!voice) {
    *error = speaker + " has no voice in " + tablePath;
    return false;
  }
  // Only plain text without a space counts as one word: "cat" takes wordPace, "the cat" takes
  // linePace, and phones always take linePace.
  const bool oneWord = !phones && text.find(' ') == std::string::npos;
  // readLine leaves 0 when the source has no stretch line, so the speaker's pace applies.
  if (stretch <= 0) stretch = oneWord ? voice->wordPace : voice->linePace;
  std::vector<float> samples;
  int rate = 0;
  if (!Synthesise(*voice, text, phones, stretch, &samples, &rate, error)) return false;
  *out = wave::WriteRiff(ShapeSpeech(samples, rate, phones), kGameRate, wave::Role::kSpeech);
  return true;
}

// The source holds the words to say on its first line, or after "phones:" the phones of a letter
// sound ("phones: pau b ax pau"), then a line "speaker NAME" naming a voice of the voice table and
// perhaps a line "stretch X" that slows this one line.
bool Speech(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  Line line;
  if (!readLine(source, &line, error)) return false;
  const std::string tablePath = VoiceTableFor(source);
  if (tablePath.empty()) {
    *error = source + ": no voices.txt in its folder or above it";
    return false;
  }
  if (!Say(tablePath, line.speaker, line.text, line.phones, line.stretch, out, error)) {
    *error = source + ": " + *error;
    return false;
  }
  return true;
}

// Each frame covers header.rate / rate samples, at least 1. At 22050 Hz and 12 frames a second
// that is 1837 samples. A short last frame is averaged over its own count.
bool WaveLoudness(const std::vector<std::uint8_t>& wave, int rate, std::vector<double>* levels,
                  std::string* error) {
  const long size = static_cast<long>(wave.size());
  const OMWaveHeader header = OMWaveParseHeader(wave.data(), size, size);
  // The rate check also keeps the division below from dividing by zero.
  if (header.length <= 0 || header.rate <= 0 || rate <= 0) {
    *error = "the sound is empty";
    return false;
  }
  const long perFrame = std::max(1L, static_cast<long>(header.rate / rate));
  double loudest = 0;
  levels->clear();
  for (long at = 0; at < header.length; at += perFrame) {
    double sum = 0;
    const long end = std::min(header.length, at + perFrame);
    // 8-bit unsigned samples sit at 128 for silence, so the level is the mean distance from 128.
    for (long i = at; i < end; ++i) sum += std::abs(wave[header.dataOffset + i] - 128);
    levels->push_back(sum / static_cast<double>(end - at));
    loudest = std::max(loudest, levels->back());
  }
  // When every frame is silent, the loudest level is 0 and every level stays 0 rather than
  // dividing by zero.
  for (double& level : *levels) level = loudest > 0 ? level / loudest : 0;
  return true;
}

}  // namespace content
