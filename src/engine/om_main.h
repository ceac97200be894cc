#pragma once

class OMApp;

// The application object while the game runs.
extern OMApp* gApp;

// The game's main function, called by the entry point: checks the machine, creates the application,
// reads the settings and runs the loop.
void OMMain();
