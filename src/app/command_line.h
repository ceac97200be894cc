#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct CommandLine {
  plat::Options platform;
  long quitAfterMs = -1;
  std::string startScreen;  // the first screen's class name; empty for the logo
  bool stats = false;       // print the loop's figures at exit
  bool help = false;
  bool version = false;
  std::string error;  // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
