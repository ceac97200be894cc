#pragma once

// The sound calls an animation makes at its frames. The engine's sequencer, which owns the sounds
// of a screen, provides them.
class SequencerSounds {
 public:
  virtual ~SequencerSounds() = default;
  // Loads the sound if needed and starts it.
  virtual void playSound(int id) = 0;
  // Starts the program-wide streamed sound.
  virtual void streamSound(int id) = 0;
  virtual void stopSound(int id) = 0;
  virtual void unloadSound(int id) = 0;
};
