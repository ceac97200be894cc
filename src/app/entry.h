#pragma once

// The program's entry once the platform is up: a second start brings the first one forward;
// otherwise the module start hooks, the game and the stop hooks. Returns 0 in every case.
int OMEntry();

// The game's main function, which the game defines.
void OMMain();
