// A spoken story over music: the lines of a ".mix" recipe placed at their moments over a tune
// that repeats under them and sinks while they are said, as the game's mixer ducks music under
// speech, mixed into one sound.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "content/audio_shaping.h"
#include "content/generators.h"
#include "content/manifest.h"
#include "content/sound_generators.h"
#include "sound/ducking.h"
#include "sound/wave_header.h"
#include "wave/wave_writer.h"

namespace content {
namespace {

// The samples of a generated 8-bit sound at the game's rate, in -1..1.
bool samplesOf(const std::string& generator, const std::string& source, std::vector<float>* out,
               std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Generate(generator, source, &bytes, error)) return false;
  const long size = static_cast<long>(bytes.size());
  const OMWaveHeader header = OMWaveParseHeader(bytes.data(), size, size);
  if (header.length <= 0 || header.rate != kGameRate) {
    *error = source + ": no sound at the game's rate";
    return false;
  }
  out->clear();
  for (long i = 0; i < header.length; ++i)
    out->push_back((bytes[static_cast<std::size_t>(header.dataOffset + i)] - 128) / 128.0f);
  return true;
}

}  // namespace

bool Mix(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  std::ifstream in(source);
  if (!in) {
    *error = "cannot read " + source;
    return false;
  }
  const std::string folder = FolderOf(source);
  double seconds = 0, musicLevel = 0;
  std::vector<float> music;
  std::vector<std::pair<double, std::vector<float>>> lines;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    const std::string where = source + ":" + std::to_string(number) + ": ";
    std::string file;
    double value = 0;
    if (key == "length" && words >> value && value > 0 && value <= 120) {
      seconds = value;
    } else if (key == "music" && words >> file >> value) {
      musicLevel = value;
      NoteInput(folder + "/" + file);
      if (!samplesOf("music", folder + "/" + file, &music, error)) return false;
    } else if (key == "at" && words >> value >> file && value >= 0) {
      NoteInput(folder + "/" + file);
      lines.emplace_back(value, std::vector<float>{});
      if (!samplesOf("speech", folder + "/" + file, &lines.back().second, error)) return false;
    } else {
      *error = where + "expected: length SECONDS, music FILE LEVEL or at SECONDS FILE";
      return false;
    }
  }
  if (seconds <= 0) {
    *error = source + ": no length";
    return false;
  }
  std::vector<float> mixed(static_cast<std::size_t>(seconds * kGameRate), 0.0f);
  std::vector<bool> speaking(mixed.size(), false);
  for (const auto& [at, speech] : lines) {
    const auto from = static_cast<std::size_t>(at * kGameRate);
    for (std::size_t i = 0; i < speech.size() && from + i < mixed.size(); ++i) {
      mixed[from + i] += speech[i];
      speaking[from + i] = true;
    }
  }
  // The tune repeats to the end and fades out over its last two seconds.
  const std::size_t fade = std::min<std::size_t>(mixed.size(), 2 * kGameRate);
  OMDuck duck;
  for (std::size_t i = 0; !music.empty() && i < mixed.size(); ++i) {
    const std::size_t left = mixed.size() - i;
    const float gain = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
    const float ducked = duck.step(speaking[i], kGameRate);
    mixed[i] += static_cast<float>(musicLevel) * gain * ducked * music[i % music.size()];
  }
  Limit(&mixed, kGameRate, 0.95f);
  FadeEnds(&mixed, kGameRate, 10);
  *out = wave::WriteRiff(DitherToUnsigned8(mixed, 7), kGameRate, wave::Role::kSpeech);
  return true;
}

}  // namespace content
