/*
 * Defines the game's shared trinket window pointer, which starts out null.
 */
#include "engine/game_window.h"

OMTrinketWindow* theWindow = nullptr;
