#pragma once

// The game palette as a committed, editable source: a GIMP palette file (.gpl) of 256 lines
// "R G B name", which any paint program opens.

#include <string>

#include "picture/palette_writer.h"

namespace picture {

bool ReadPaletteFile(const std::string& path, Palette* palette, std::string* error);
std::string PaletteFileText(const Palette& palette);

}  // namespace picture
