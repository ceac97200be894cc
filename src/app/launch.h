#pragma once

#include <cstdio>
#include <string>

// The process entry's whole work: options, the platform layer, then the game's main function.
// Returns the exit status: 0, or 2 for unusable options, 1 when the display cannot be opened.
int QuillbyMain(int argc, char** argv, void (*gameMain)());

// What the loop did (--stats): wake-ups a second, frames presented, bytes uploaded, share asleep.
void PrintLoopStats(std::FILE* out);

// The screen named by --start, or empty.
extern std::string gStartScreen;
// The program's exit status once the platform is up; 0 unless the game set another.
extern int gExitStatus;

// Prints the players' progress for --report and returns the exit status; set by the program,
// which knows the player file.
extern int (*gReportProgress)();
