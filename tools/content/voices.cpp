/*
 * Reads voice tables and speaks with flite. registry is the one list of linked voices:
 * LoadVoiceTable checks names against it, FliteVoices lists it, and fliteVoice registers voices
 * from it the first time each is used. Synthesise sets the stretch on the shared voice, seeds
 * rand, synthesises text or phones, and converts the samples to floats before shifting the pitch.
 */
#include "content/voices.h"

#include <flite/flite.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "content/audio_shaping.h"

extern "C" {
// Registration functions of the flite voices linked into this build, declared with C linkage.
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_kal(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace content {
namespace {

using Register = cst_voice* (*)(const char*);

// Built once; FliteVoices takes its names from this map, so they come in sorted order.
const std::map<std::string, Register>& registry() {
  static const std::map<std::string, Register> voices = {{"rms", register_cmu_us_rms},
                                                         {"awb", register_cmu_us_awb},
                                                         {"slt", register_cmu_us_slt},
                                                         {"kal", register_cmu_us_kal},
                                                         {"kal16", register_cmu_us_kal16}};
  return voices;
}

// Each flite voice is loaded once, when first used.
cst_voice* fliteVoice(const std::string& name) {
  // Every lookup stores an entry, even a null one, so the map is empty only on the first call, and
  // flite_init runs once.
  static std::map<std::string, cst_voice*> loaded;
  if (loaded.empty()) flite_init();
  const auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  const auto known = registry().find(name);
  // An unknown name is stored as null too, so later calls return null without searching again.
  cst_voice* voice = known == registry().end() ? nullptr : known->second(nullptr);
  loaded[name] = voice;
  return voice;
}

}  // namespace

const std::vector<std::string>& FliteVoices() {
  // Built on first use from the registry, in its sorted order: awb, kal, kal16, rms, slt.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, _] : registry()) all.push_back(name);
    return all;
  }();
  return names;
}

bool LoadVoiceTable(const std::string& path, std::vector<Voice>* voices, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read the voice table " + path;
    return false;
  }
  voices->clear();
  std::string line;
  // Blank and comment lines are counted too, so the number in an error matches the line in the
  // file.
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Voice voice;
    // A line with no words after its comment is cut away is skipped.
    if (!(words >> voice.speaker)) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::string rest;
    // Exactly five fields are required; a sixth word fails the line just as a missing one does.
    if (!(words >> voice.flite >> voice.pitch >> voice.linePace >> voice.wordPace) ||
        (words >> rest)) {
      *error = where + "expected: SPEAKER VOICE PITCH LINE_PACE WORD_PACE";
      return false;
    }
    if (!registry().count(voice.flite)) {
      *error = where + "unknown flite voice '" + voice.flite + "'";
      return false;
    }
    // The same ranges that readLine enforces for a line's own stretch also apply to each pace
    // here.
    if (std::fabs(voice.pitch) > 12 || voice.linePace < 0.5f || voice.linePace > 3 ||
        voice.wordPace < 0.5f || voice.wordPace > 3) {
      *error = where + "pitch -12 to 12 semitones and paces 0.5 to 3, please";
      return false;
    }
    // A repeated speaker fails. The check scans the voices loaded so far, so loading takes time
    // quadratic in the table's length.
    if (FindVoice(*voices, voice.speaker)) {
      *error = where + voice.speaker + " has a voice already";
      return false;
    }
    voices->push_back(voice);
  }
  return true;
}

// Returns the first match, as a pointer into the vector that is valid while the vector is
// unchanged.
const Voice* FindVoice(const std::vector<Voice>& voices, const std::string& speaker) {
  for (const Voice& voice : voices)
    if (voice.speaker == speaker) return &voice;
  return nullptr;
}

bool Synthesise(const Voice& voice, const std::string& text, bool phones, float stretch,
                std::vector<float>* samples, int* rate, std::string* error) {
  cst_voice* flite = fliteVoice(voice.flite);
  if (!flite) {
    *error = "the flite voice '" + voice.flite + "' is missing";
    return false;
  }
  // Set on the shared voice at every call, so each synthesis uses its own stretch.
  feat_set_float(flite->features, "duration_stretch", stretch);
  // flite draws the noise of its voices from rand(): a fixed seed makes every build say every line
  // the same, so that the hearing check's figures repeat.
  std::srand(1);
  cst_wave* wave = nullptr;
  if (phones) {
    cst_utterance* utterance = flite_synth_phones(text.c_str(), flite);
    if (utterance) {
      // The wave is copied before the utterance is deleted, because deleting the utterance frees
      // its wave.
      if (utt_wave(utterance)) wave = copy_wave(utt_wave(utterance));
      delete_utterance(utterance);
    }
  } else {
    wave = flite_text_to_wave(text.c_str(), flite);
  }
  // A missing or empty wave is freed, if present, and reported with the text.
  if (!wave || wave->num_samples <= 0) {
    *error = "flite made no sound of '" + text + "'";
    if (wave) delete_wave(wave);
    return false;
  }
  samples->resize(static_cast<std::size_t>(wave->num_samples));
  // flite's 16-bit samples are scaled into -1 to 1: -32768 becomes -1.0.
  for (std::size_t i = 0; i < samples->size(); ++i) (*samples)[i] = wave->samples[i] / 32768.0f;
  *rate = wave->sample_rate;
  delete_wave(wave);
  *samples = ShiftPitch(*samples, *rate, voice.pitch);
  return true;
}

}  // namespace content
