#include <flite/flite.h>

#include <fstream>
#include <sstream>

#include "content/audio_shaping.h"
#include "content/sound_generators.h"
#include "wave/wave_writer.h"

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace content {
namespace {

cst_voice* voice() {
  static cst_voice* slt = [] {
    flite_init();
    return register_cmu_us_slt(nullptr);
  }();
  return slt;
}

}  // namespace

// The source holds the words to say on its first line, or after "phones:" the phones of a letter
// sound ("phones: pau b ax pau"); a line "stretch X" sets the slowing. A single word is said slowly
// (stretch 1.5) so that a child hears every sound in it; a sentence only a little slower than
// flite's pace.
bool Speech(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  std::ifstream in(source);
  if (!in) {
    *error = "cannot read " + source;
    return false;
  }
  std::string text, line;
  std::getline(in, text);
  const std::string phones = "phones:";
  const bool isPhones = text.rfind(phones, 0) == 0;
  float stretch = isPhones || text.find(' ') == std::string::npos ? 1.5f : 1.15f;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    if (words >> key && key == "stretch") words >> stretch;
  }
  if (text.empty()) {
    *error = source + ": nothing to say";
    return false;
  }
  cst_voice* slt = voice();
  if (!slt) {
    *error = "the slt voice is missing";
    return false;
  }
  feat_set_float(slt->features, "duration_stretch", stretch);
  cst_wave* wave = nullptr;
  if (isPhones) {
    cst_utterance* utterance = flite_synth_phones(text.c_str() + phones.size(), slt);
    if (utterance) {
      if (utt_wave(utterance)) wave = copy_wave(utt_wave(utterance));
      delete_utterance(utterance);
    }
  } else {
    wave = flite_text_to_wave(text.c_str(), slt);
  }
  if (!wave || wave->num_samples <= 0) {
    *error = source + ": flite made no sound";
    if (wave) delete_wave(wave);
    return false;
  }
  std::vector<float> samples(static_cast<std::size_t>(wave->num_samples));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = wave->samples[i] / 32768.0f;
  const int rate = wave->sample_rate;
  delete_wave(wave);
  samples = TrimSilence(samples, rate, 0.04f, 30);
  samples = Resample(samples, rate, kGameRate);
  FadeEnds(&samples, kGameRate, 5);
  Normalise(&samples, 0.9f);
  *out = wave::WriteRiff(ToUnsigned8(samples), kGameRate);
  return true;
}

}  // namespace content
