#pragma once

#include "app/owned_link.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/region.h"

class OMIStream;
class OMMemCanvas;
class OMRes;

// Shown when a second background is made while one exists.
inline constexpr char kTwoBackgroundsMessage[] = "Are you sure you need two backgrounds at once?";

// What a trinket window paints under its trinkets. The base paints white; mouse events over no
// trinket go to its links.
class OMTBackground {
 public:
  // The same bits as a trinket's suspended links.
  static constexpr int kSuspendMouseDown = 0x01, kSuspendMouseUp = 0x02, kSuspendMouseMove = 0x04,
                       kSuspendDblClick = 0x08;

  OMTBackground();
  virtual ~OMTBackground();
  OMTBackground(const OMTBackground&) = delete;
  OMTBackground& operator=(const OMTBackground&) = delete;

  virtual void bkSetRes(OMRes*) {}
  virtual void bkSetRes(OMIStream*) {}
  virtual OMMemCanvas* bkGetCanvas() const { return nullptr; }
  // Paints area of canvas; a non-zero result asks the window to restore and show extra as well.
  virtual int bkRestore(OMMemCanvas* canvas, const OMRegion& area, OMRect& extra);
  virtual void bkSetPalette(const OMColor*) {}

  // Whether some background exists (the game has one at a time).
  static bool exists();

#define OM_BACKGROUND_LINK(name)           \
  void name##SetLink(const OMLink* link) { \
    name##Link_.set(link);                 \
  }                                        \
  const OMLink* name##GetLink() const {    \
    return name##Link_;                    \
  }
  OM_BACKGROUND_LINK(mouseDown)
  OM_BACKGROUND_LINK(mouseUp)
  OM_BACKGROUND_LINK(mouseMove)
  OM_BACKGROUND_LINK(mouseDblClick)
#undef OM_BACKGROUND_LINK

  int suspended = 0;

 private:
  OMOwnedLink mouseDownLink_;
  OMOwnedLink mouseUpLink_;
  OMOwnedLink mouseMoveLink_;
  OMOwnedLink mouseDblClickLink_;
};
