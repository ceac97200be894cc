#include "sound/ducking.h"

#include <algorithm>

float OMDuck::step(bool speaking, long rate) {
  const float perMs = static_cast<float>(std::max(1L, rate)) / 1000.0f;
  if (speaking) holdLeft = static_cast<long>(kHoldMs * perMs);
  const bool down = speaking || holdLeft > 0;
  if (!speaking && holdLeft > 0) --holdLeft;
  if (down)
    gain = std::max(kDepth, gain - (1 - kDepth) / (kDownMs * perMs));
  else
    gain = std::min(1.0f, gain + (1 - kDepth) / (kUpMs * perMs));
  return gain;
}
