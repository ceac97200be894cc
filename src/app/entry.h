#pragma once

// The program's entry once the platform is up: a second start brings the first one forward;
// otherwise the module start hooks, the game's main function and the stop hooks. Returns 0 in every
// case. The game hands its main function down, since the layers below the game do not know it.
int OMEntry(void (*gameMain)());
