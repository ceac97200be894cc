#pragma once

#include "engine/level_scene.h"

// The change to a new level: Deridi announces it over a banner ("Level two!"), or, when the
// activity is complete, celebrates every level won. A click ends it.
class SK_Transition : public LevelScene {
 public:
  SK_Transition();
  ~SK_Transition() override;
  void event(const void* info) override;

 private:
  int announce_ = 0;
};
