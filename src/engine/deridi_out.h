#pragma once

#include "engine/level_scene.h"

// The end of a won level: Earnest's board goes, and Deridi cheers the level just won. It plays on
// its own sequencer, so that the activity's score sequencer is free for what follows. A click ends
// it.
class DeridiOut : public LevelScene {
 public:
  DeridiOut();
  ~DeridiOut() override;
  void event(const void* info) override;
};
