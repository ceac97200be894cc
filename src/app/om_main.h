#pragma once

class OMApp;

// The application object while the game runs.
extern OMApp* gApp;

// The game's main function: checks the machine, creates the application and runs its loop.
void OMMain();
// For automated runs: the loop stops after this many milliseconds of program time (-1: never).
void OMMainSetRunLimit(long ms);
