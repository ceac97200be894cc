#pragma once

#include "engine/component.h"

// The title: Quillby and his friends, the game's name, its music and Quillby saying the name, with
// the credit line along the bottom (part of the background picture, so its letters are smooth). A
// click skips it; the opening film follows.
class Title : public PComponent {
 public:
  Title();
  ~Title() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
};
