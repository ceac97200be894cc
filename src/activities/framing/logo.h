#pragma once

#include "engine/component.h"

// The studio's logo and its sting. A click or a key skips it; the title follows.
class Logo : public PComponent {
 public:
  Logo();
  ~Logo() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
};
