#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Draws every printable character of a strike font with the game's own text drawing and writes
// the sheet as a PNG. Returns false with a reason when the font or the file cannot be used.
bool WriteFontSheet(const std::vector<std::uint8_t>& fontBytes, const std::string& pngPath,
                    std::string* error);
