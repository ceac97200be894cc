#pragma once

// Generators of "WAVE" resources: 8-bit unsigned mono RIFF files at 22050 Hz.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Speech from a ".say" source, in the voice of the speaker it names.
bool Speech(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// Text (or, with phones, flite phones) said by a speaker of a voice table and shaped for the game.
// A stretch of 0 takes the speaker's own pace: the slow word pace for one word alone, so that a
// child hears every sound in it, else the pace for lines.
bool Say(const std::string& voiceTable, const std::string& speaker, const std::string& text,
         bool phones, float stretch, std::vector<std::uint8_t>* out, std::string* error);
// A built sound's loudness for each frame at `rate` frames a second: the mean level of the frame's
// samples, 0 for silence to 1 for the loudest frame.
bool WaveLoudness(const std::vector<std::uint8_t>& wave, int rate, std::vector<double>* levels,
                  std::string* error);
// The voice table a ".say" source takes its voices from: the nearest voices.txt in its folder or
// above it ("" when there is none).
std::string VoiceTableFor(const std::string& source);
// A synthesised effect from a one-line recipe.
bool Effect(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// A music loop from ABC notation, rendered with a General MIDI sound font.
bool Music(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);

// A recipe of spoken lines at their moments ("at SECONDS FILE.say") over a tune that repeats
// under them ("music FILE.abc LEVEL") and fades out at the end, mixed to "length SECONDS".
bool Mix(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);

}  // namespace content
