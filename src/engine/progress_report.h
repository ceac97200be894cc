#pragma once

#include <string>

#include "engine/player_file.h"

// One line per player and activity, for tools:
//   <player>\t<activity>\tlevel=<1-based>\tscores=<s1,...>\tcomplete=<0|1>
std::string ProgressReport(const PlayerFile& file);
// Prints the report of the player file in the current folder; returns the exit status.
int PrintProgressReport();
