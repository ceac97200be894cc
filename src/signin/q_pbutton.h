#pragma once

#include "trinket/animation.h"

// "QPButton": a push button drawn by a three-frame animation (1 up, 2 down or pointed at,
// 3 disabled) that raises "hit" when the mouse comes up over it.
class QPButton : public OMAnimation {
 public:
  static constexpr int kUp = 1, kDown = 2, kDisabled = 3;
  // A press shown by the default method lasts this many ticks.
  static constexpr long kPressTicks = 15;

  QPButton(OMIStream* stream, int x, int y, OMTrinketWindow* window);
  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobGetInfo(char* buffer) const override;
  void sobAssignProperties() override;

  void mouseDown() override;
  void mouseMove() override;
  void mouseUp() override;
  void trUpdate() override;
  long trNextTick() const override;

  void setEnabled(bool on);
  bool enabled() const { return trGetTouchy() != 0; }
  void press();

 private:
  bool pointerOver() const;
  void scriptSetEnabled(const void* text);
  void scriptGetEnabled(const void* buffer);

  int x_, y_;
  long pressedAt_ = 0;
};
