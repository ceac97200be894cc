#include "activities/framing/end_game.h"

std::int32_t EndGame = 0;
