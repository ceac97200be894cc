#pragma once

// Generators of "WAVE" resources: 8-bit unsigned mono RIFF files at 22050 Hz.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Speech from text, with flite's "slt" voice.
bool Speech(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// A synthesised effect from a one-line recipe.
bool Effect(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// A music loop from ABC notation, rendered with a General MIDI sound font.
bool Music(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);

}  // namespace content
