#pragma once

#include <climits>

#include "app/owned_link.h"
#include "gfx/point.h"
#include "gfx/rect.h"
#include "gfx/region.h"
#include "script/scriptable.h"

class OMTrinketWindow;

// A sprite of a trinket window: a box, a depth and a few behaviour flags. Subclasses draw it into
// the window's off-screen canvas; the window decides when and how much of it is redrawn.
class OMTrinket : public OMScriptableObject {
 public:
  // How much of the trinket can be redrawn: 0 only all of it, 1 a rectangle, 2 any region.
  using OMTrinketClippingSupport = int;
  // 0 clean, 1 partly dirty (the dirty region says where), 2 all dirty.
  using OMTrinketDirtyState = int;
  // 0 x, 1 y, 2 x and y, 3 z, 4 visible, 5 movable, 6 cloneable, 7 stamped.
  using OMTrinketProperty = int;

  static constexpr int kClipNone = 0, kClipRect = 1, kClipRegion = 2;
  static constexpr int kClean = 0, kPartlyDirty = 1, kAllDirty = 2;
  static constexpr int kPropX = 0, kPropY = 1, kPropXY = 2, kPropZ = 3, kPropVisible = 4,
                       kPropMovable = 5, kPropCloneable = 6, kPropStamped = 7;
  // Mouse states.
  static constexpr int kMouseHeld = 1, kMouseIdle = 2, kMouseCaptured = 4;
  // Suspended-link bits.
  static constexpr int kSuspendMouseDown = 0x01, kSuspendMouseUp = 0x02, kSuspendMouseMove = 0x04,
                       kSuspendDblClick = 0x08, kSuspendKeyDown = 0x20;

  OMTrinket(OMTrinketWindow* window, OMTrinketClippingSupport clipping);
  ~OMTrinket() override;

  void sobGetInfo(char* buffer) const override;
  void sobAssignProperties() override;

  virtual void trInvalidate();
  virtual void trInvalidate(const OMRegion& region);
  virtual void trSetGrabCursor();
  virtual void trSetSpotCursor();
  virtual void trTouch(OMTrinketProperty property, int a, int b);
  virtual const OMRegion& region() const;
  virtual bool covers(const OMPoint& point) const;
  virtual bool overlaps(const OMRect& rect) const;
  virtual bool overlaps(const OMRegion& region) const;
  virtual bool overlaps(const OMTrinket* other) const;
  virtual bool overlaps(const OMTrinket& other) const;
  virtual OMRect box() const { return box_; }
  virtual void trTop();
  virtual void trSetX(int x) { trTouch(kPropX, x, 0); }
  virtual int trGetX() const { return box_.left; }
  virtual void trSetY(int y) { trTouch(kPropY, y, 0); }
  virtual int trGetY() const { return box_.top; }
  virtual void trSetXY(int x, int y) { trTouch(kPropXY, x, y); }
  virtual OMPoint trGetXY() const { return OMPoint(box_.left, box_.top); }
  virtual void trSetZ(int z) { trTouch(kPropZ, z, 0); }
  virtual int trGetZ() const { return z_; }
  virtual void trZop();
  virtual void trZBottom();
  virtual void trSetVisible(int v) { trTouch(kPropVisible, v, 0); }
  virtual int trGetVisible() const { return visible_; }
  virtual void trSetMovable(int m) { trTouch(kPropMovable, m, 0); }
  virtual int trGetMovable() const { return movable_; }
  virtual void trSetStamped(int s) { trTouch(kPropStamped, s, 0); }
  virtual int trGetStamped() const { return stamped_; }
  virtual void trSetCloneable(int c) { trTouch(kPropCloneable, c, 0); }
  virtual int trGetCloneable() const { return cloneable_; }
  virtual void trShow() { trSetVisible(1); }
  virtual void trHide() { trSetVisible(0); }
  virtual void trThaw() { trSetMovable(1); }
  virtual void trFreeze() { trSetMovable(0); }
  virtual void trStamp() { trSetStamped(1); }
  virtual void trUnstamp() { trSetStamped(0); }
  virtual void keyDown();
  virtual void mouseDown();
  virtual void mouseUp();
  virtual void mouseMove();
  virtual void mouseDblClick();
  virtual void trSnap();
  virtual void trOffset(int& dx, int& dy);
  virtual void trShift(int& dx, int& dy) { trOffset(dx, dy); }
  virtual void trMakeAllDirty();
  virtual void trMakePartlyDirty(const OMRegion& region);
  virtual void trMakePartlyDirtier(const OMRegion& region);
  virtual void trSetDirtyState(OMTrinketDirtyState state) { dirtyState_ = state; }
  virtual void trUpdate() {}
  // The tick (1/60 s, as OMSysTickCount) at which the trinket next changes by itself; kNoTick when
  // only something from outside changes it.
  static constexpr long kNoTick = LONG_MAX;
  virtual long trNextTick() const { return kNoTick; }
  virtual void trDraw() = 0;
  virtual void trDisplay();

  void trFocus();
  void trUnfocus();
  bool isInFocus() const;
  static OMTrinket* focused();
  void trSetTouchy(int touchy);
  int trGetTouchy() const { return touchy_; }
  // Where whoever receives this trinket's clicks reads the value it stands for (not owned).
  void trSetValuePointer(const int* value) { valuePointer_ = value; }
  const int* trGetValuePointer() const { return valuePointer_; }
  void trRestoreCursor();
  void trCheckCursor();

  void trSetLimits(const OMRect& limits) { limits_ = limits; }
  const OMRect& trGetLimits() const { return limits_; }
  void trSetGrid(int gx, int gy, int originX, int originY);
  void trSetSnapArea(const OMRect& area) { snapArea_ = area; }
  void trClearOvershoot() { overshootX_.pending = overshootY_.pending = false; }
  int trGetMouseState() const { return mouseState_; }
  void trSetMouseState(int state) { mouseState_ = state; }
  int clipping() const { return clipping_; }
  OMTrinketDirtyState dirtyState() const { return dirtyState_; }
  const OMRegion& dirtyRegion() const { return dirtyRegion_; }
  OMTrinketWindow* window() const { return window_; }
  int suspendedLinks() const { return suspended_; }
  void suspendLinks(int bits) { suspended_ |= bits; }
  void resumeLinks(int bits) { suspended_ &= ~bits; }

#define OM_TRINKET_LINK(name)              \
  void name##SetLink(const OMLink* link) { \
    name##Link_.set(link);                 \
  }                                        \
  const OMLink* name##GetLink() const {    \
    return name##Link_;                    \
  }
  OM_TRINKET_LINK(mouseDown)
  OM_TRINKET_LINK(mouseUp)
  OM_TRINKET_LINK(mouseMove)
  OM_TRINKET_LINK(mouseDblClick)
  OM_TRINKET_LINK(keyDown)
  OM_TRINKET_LINK(unfocus)
#undef OM_TRINKET_LINK

  // Depth order of the window's list: a before b when z(a) <= z(b).
  static int compareZ(const OMTrinket* a, const OMTrinket* b) {
    return a->z_ <= b->z_;
  }

 protected:
  // Copies the state that a copy of a trinket starts with (not its links or window place).
  void copyStateFrom(const OMTrinket& other);
  // Keeps a move inside the limits, holding the overshoot while the pointer is past an edge.
  void trNormalize(int& dx, int& dy);
  void setBox(const OMRect& box) {
    box_ = box;
  }

  // Script accessors.
  void scriptPlace();
  void scriptOffset();
  void scriptSetX(const void* text);
  void scriptGetX(const void* buffer);
  void scriptSetY(const void* text);
  void scriptGetY(const void* buffer);
  void scriptSetVisible(const void* text);
  void scriptGetVisible(const void* buffer);
  void scriptSetMovable(const void* text);
  void scriptGetMovable(const void* buffer);
  void scriptSetZ(const void* text);
  void scriptGetZ(const void* buffer);

 private:
  // A virtual position held while a drag is stopped at a limit. Its own flag tells whether one is
  // pending, so that a virtual position of 0 is not taken for none.
  struct Overshoot {
    bool pending = false;
    int position = 0;
  };
  static void normalizeAxis(int& d, int position, int size, int lo, int hi, Overshoot& overshoot);

  OMTrinketClippingSupport clipping_;
  OMTrinketDirtyState dirtyState_ = kClean;
  OMRegion dirtyRegion_;
  OMRect snapArea_ = OMRect::zero;
  OMRect box_ = OMRect::zero;
  int z_ = 0;
  OMTrinketWindow* window_;
  OMRect limits_;
  int mouseState_ = kMouseIdle;
  const int* valuePointer_ = nullptr;
  int touchy_ = 1;
  int gridX_ = 0, gridY_ = 0;
  int gridOriginX_ = 0, gridOriginY_ = 0;
  Overshoot overshootX_, overshootY_;
  int visible_ = 1;
  int movable_ = 1;
  int cloneable_ = 0;

 protected:
  // Subclasses that can be stamped into the background record it here.
  int stamped_ = 0;

 private:
  OMOwnedLink mouseDownLink_;
  OMOwnedLink mouseUpLink_;
  OMOwnedLink mouseMoveLink_;
  OMOwnedLink mouseDblClickLink_;
  OMOwnedLink keyDownLink_;
  OMOwnedLink unfocusLink_;
  int suspended_ = 0;
};
