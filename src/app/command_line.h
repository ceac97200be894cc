#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct CommandLine {
  plat::Options platform;
  long quitAfterMs = -1;
  bool help = false;
  bool version = false;
  std::string error;  // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
