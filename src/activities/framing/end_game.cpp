/*
 * Holds the flag that Closing sets and the main menu reads.
 */
#include "activities/framing/end_game.h"

int EndGame = 0;
