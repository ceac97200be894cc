#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace plat {

// Writes the screen as it looks through the system palette, as an RGB PNG.
bool WriteScreenPng(const Screen& screen, const std::string& path);
// Writes a picture of 0xAARRGGBB pixels, row after row, as an RGB PNG.
bool WritePicturePng(const std::vector<std::uint32_t>& argb, int width, int height,
                     const std::string& path);
// The screen as the player sees it, with whatever the platform shows over it (menus, panels).
bool WriteShownScreenPng(const Screen& screen, const std::string& path);

}  // namespace plat
