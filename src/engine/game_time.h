#pragma once

// Game delays in milliseconds of the multimedia clock; deadlines compare without sign, so they
// keep working when the 32-bit clock wraps.
unsigned long getTime();
unsigned long setDelay(unsigned long ms);
bool checkDelay(unsigned long deadline);
