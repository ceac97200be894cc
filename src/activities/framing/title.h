#pragma once

#include "engine/component.h"

class Text;

// The title: Quillby and his friends, the game's name, its music and Quillby saying the name, with
// the credit line along the bottom. A click skips it; the opening film follows.
class Title : public PComponent {
 public:
  Title();
  ~Title() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 private:
  Text* shadow_ = nullptr;
  Text* credit_ = nullptr;
};
