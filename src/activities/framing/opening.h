#pragma once

#include "activities/framing/iris.h"
#include "engine/component.h"

// The opening film: Quillby's morning, stamped frame by frame into the background at 8 frames a
// second under the narration, closed at the end by an iris that drifts to his front door. A click
// ends it at once; the narration's end ends it too.
class Opening : public PComponent {
 public:
  static constexpr int kFirstFrame = 31001, kLastFrame = 31329;
  static constexpr int kIrisFrom = 31304, kIrisTo = 31336;

  Opening();
  ~Opening() override;
  void idle() override;
  void event(const void* info) override;

  int frame() const { return frame_; }

 private:
  void nextFrame(long now);
  void iris(long now);

  int frame_ = 31000;
  long startTick_ = 0;
  long nextFrameTick_ = 0;
  long irisStartTick_ = 0;
  IrisView view_;
  Sequencer* narration_ = nullptr;
};
