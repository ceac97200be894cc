#pragma once

#include <string>

#include "platform/platform.h"

// Fuzz targets that draw or play need the platform layer: the headless one, started once.
inline void StartHeadlessOnce() {
  static const bool started = [] {
    plat::Options options;
    options.headless = true;
    options.echoMessageBoxes = false;
    std::string error;
    return plat::Start(options, &error);
  }();
  if (!started) __builtin_trap();
}
