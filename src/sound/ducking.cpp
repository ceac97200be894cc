/*
 * Works out the music's gain one sample at a time, keeping the ramp steps and the hold length for
 * the last rate seen so they are recomputed only when the rate changes.
 */
#include "sound/ducking.h"

#include <algorithm>

void OMDuck::setRate(long rate) {
  if (rate == rate_) return;
  rate_ = rate;
  // At 22050 Hz this gives 22.05 samples per ms, a hold of 6615 samples and a step down of
  // 0.645/2205; a rate below 1 counts as 1.
  const float perMs = static_cast<float>(std::max(1L, rate)) / 1000.0f;
  downStep_ = (1 - kDepth) / (kDownMs * perMs);
  upStep_ = (1 - kDepth) / (kUpMs * perMs);
  holdSamples_ = static_cast<long>(kHoldMs * perMs);
}

float OMDuck::step(bool speaking, long rate) {
  setRate(rate);
  if (speaking) holdLeft = holdSamples_;
  const bool down = speaking || holdLeft > 0;
  if (!speaking && holdLeft > 0) --holdLeft;
  if (down)
    gain = std::max(kDepth, gain - downStep_);
  else
    gain = std::min(1.0f, gain + upStep_);
  return gain;
}
