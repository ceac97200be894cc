#pragma once

#include "engine/level_scene.h"

// The start of a level. On a fresh level above the first, Deridi announces it and Earnest gives its
// new board; on a complete activity, Deridi celebrates it and counts the activities complete. A
// click or a key ends it. Afterwards Earnest's board for the level shows one mark per point scored.
class DeridiIn : public LevelScene {
 public:
  DeridiIn();
  ~DeridiIn() override;
  void event(const void* info) override;

 private:
  int level_ = 0;
  bool complete_ = false;
};
