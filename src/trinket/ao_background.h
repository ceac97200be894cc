#pragma once

#include "trinket/background.h"

// A trinket-window background painted from the first picture of an "ASEQ" resource.
class AOBackground : public OMTBackground {
 public:
  AOBackground(int width, int height);
  ~AOBackground() override;

  void bkSetRes(OMRes* res) override;
  void bkSetRes(OMIStream* stream) override;
  OMMemCanvas* bkGetCanvas() const override { return picture_; }
  int bkRestore(OMMemCanvas* canvas, const OMRegion& area, OMRect& extra) override;
  void bkSetPalette(const OMColor* colors) override;

 private:
  OMMemCanvas* picture_;
};
