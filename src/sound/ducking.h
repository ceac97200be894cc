#pragma once

// Ducking: music sinks under speech and comes back after it. The gain moves in straight ramps of
// at most one step per sample, so it never jumps (no click), and holds a moment after the speech
// ends so that the pause between two lines does not make the music swell and sink again.

struct OMDuck {
  // How far music sinks (-9 dB) and how fast: the full depth in 100 ms going down, 400 ms coming
  // back, after a hold of 300 ms.
  static constexpr float kDepth = 0.355f;
  static constexpr int kDownMs = 100;
  static constexpr int kUpMs = 400;
  static constexpr int kHoldMs = 300;

  float gain = 1;     // applied to music now
  long holdLeft = 0;  // samples the gain stays down after the last speech

  // The gain for the next sample at rate samples a second, speaking or not.
  float step(bool speaking, long rate);
  // At rest: music at its full level, and no speech to hold it down for.
  bool resting() const { return gain == 1 && holdLeft == 0; }

 private:
  void setRate(long rate);
  // The steps for the rate last asked for, worked out once.
  long rate_ = 0;
  float downStep_ = 0, upStep_ = 0;
  long holdSamples_ = 0;
};
