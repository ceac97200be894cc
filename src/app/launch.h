#pragma once

// The process entry's whole work: options, the platform layer, then the program. Returns the exit
// status: 0, or 2 for unusable options, 1 when the display cannot be opened.
int QuillbyMain(int argc, char** argv);
