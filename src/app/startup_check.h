#pragma once

// Whether this machine can run the game: memory, a wave device, a 640 x 480 screen of 256 colours.
// The first failing test shows its one message box and makes the check fail.
int OMStartupCheck();
