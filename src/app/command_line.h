#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct CommandLine {
  plat::Options platform;
  long quitAfterMs = -1;
  std::string startScreen;  // the first screen's class name; empty for the logo
  std::string inputFile;    // a script of timed input to play
  std::string recordFile;   // where to write the session's input as such a script
  bool report = false;      // print the players' progress and exit
  bool stats = false;       // print the loop's figures at exit
  bool help = false;
  bool version = false;
  std::string error;  // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
