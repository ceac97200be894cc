#pragma once

#include "activities/framing/iris.h"
#include "engine/component.h"

class myOMAnimation;

// The closing film for a child who has finished every activity: the friends celebrate, then an
// iris closes on Quillby. A click ends it; the main menu follows.
class Closing : public PComponent {
 public:
  static constexpr int kIrisFrom = 125, kIrisTo = 157;

  Closing();
  ~Closing() override;
  void idle() override;
  void event(const void* info) override;

 private:
  IrisView view_;
  myOMAnimation* watched_ = nullptr;
};
