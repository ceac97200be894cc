#pragma once

// The cast's voices. Each speaker of the game always sounds the same: a flite voice with its own
// pitch and pace, written once in the voice table (content/voices.txt) that every spoken line
// names its speaker from. flite's own voices ignore a pitch target, so the pitch is moved after
// synthesis, keeping the pace.

#include <string>
#include <vector>

namespace content {

struct Voice {
  std::string speaker;
  std::string flite;   // one of FliteVoices()
  float pitch = 0;     // semitones above (or below) the flite voice's own pitch
  float linePace = 1;  // flite's duration stretch for a sentence: above 1 is slower
  float wordPace = 1;  // the same for a word said on its own
};

// The flite voices this build can speak with.
const std::vector<std::string>& FliteVoices();

// Reads a table of lines "SPEAKER VOICE PITCH LINE_PACE WORD_PACE"; '#' starts a comment.
bool LoadVoiceTable(const std::string& path, std::vector<Voice>* voices, std::string* error);
const Voice* FindVoice(const std::vector<Voice>& voices, const std::string& speaker);

// Says text (or, with phones, a string of flite phones) in the voice, at its pitch and the given
// duration stretch; the samples come at the flite voice's own rate.
bool Synthesise(const Voice& voice, const std::string& text, bool phones, float stretch,
                std::vector<float>* samples, int* rate, std::string* error);

}  // namespace content
