#pragma once

#include <string>

#include "font/nfnt_writer.h"

namespace nfnt {

// A strike font source of the content build: "key value" lines naming the TrueType face and the
// pixel size ("face /usr/share/fonts/...ttf", "pixels 24"), rasterised as the game's fonts are.
bool LoadFontSource(const std::string& path, Font* font, std::string* error);

}  // namespace nfnt
