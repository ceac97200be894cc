#pragma once

#include <string>

#include "font/nfnt_writer.h"

namespace nfnt {

// Renders the printable characters (space to '~') of a TrueType face at a pixel size, without
// anti-aliasing, plus a box drawn for characters the font lacks.
bool Rasterize(const std::string& facePath, int pixelSize, Font* font, std::string* error);

}  // namespace nfnt
