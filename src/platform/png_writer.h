#pragma once

#include <string>

#include "platform/screen.h"

namespace plat {

// Writes the screen as it looks through the system palette, as an RGB PNG.
bool WriteScreenPng(const Screen& screen, const std::string& path);

}  // namespace plat
