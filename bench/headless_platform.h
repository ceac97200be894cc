#pragma once

#include <string>

#include "platform/platform.h"

// The benchmarks run on the headless platform layer, up for this object's lifetime.
struct HeadlessPlatform {
  HeadlessPlatform() {
    plat::Options options;
    options.headless = true;
    options.echoMessageBoxes = false;
    std::string error;
    plat::Start(options, &error);
  }
  ~HeadlessPlatform() { plat::Stop(); }
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
};
