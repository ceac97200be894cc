/*
 * Trinkets register with their window when built and leave it when destroyed. Each one tracks how
 * much of itself needs redrawing as a dirty state plus a dirty region. Moves, depth and visibility
 * go through trTouch, which invalidates the old area so the window restores what lay under it.
 * trDisplay chooses how much to redraw from the dirty state, the trinket's clipping support and
 * the window's display region, then calls trDraw. Drags go through trOffset, which clamps to the
 * limits while remembering overshoot. One file-wide pointer holds the focused trinket.
 */
#include "trinket/trinket.h"

#include <cstdio>
#include <cstdlib>

#include "app/cursor.h"
#include "gfx/mem_canvas.h"
#include "trinket/trinket_window.h"

namespace {

// The one focused trinket across all windows; it is cleared on unfocus, including when the trinket
// is destroyed.
OMTrinket* focus = nullptr;

// The integer nearest to value / step, the lower one on a tie (step > 0).
int nearestMultiple(int value, int step) {
  int n = value / step;
  // Integer division truncates toward zero, so negative values are stepped down to the floor: -7/4
  // gives -1, adjusted to -2, rest 1, result -2.
  if (value % step != 0 && value < 0) --n;  // floor
  const int rest = value - n * step;
  // Rounds up only past half a step: 6 with step 4 gives n 1 and rest 2, a tie, so the result is
  // 1.
  return 2 * rest > step ? n + 1 : n;
}

}  // namespace

OMTrinket::OMTrinket(OMTrinketWindow* window, OMTrinketClippingSupport clipping)
    : clipping_(clipping), window_(window) {
  const OMMemCanvas* canvas = window_->twCanvas();
  // Limits default to the whole canvas, or to the zero rectangle when there is no canvas.
  limits_ = canvas ? OMRect(0, 0, canvas->getWidth(), canvas->getHeight()) : OMRect::zero;
  window_->twAddTrinket(this);
  trMakeAllDirty();
}

OMTrinket::~OMTrinket() {
  // Unfocuses first, so the unfocus link runs while the trinket is still in the window.
  // Invalidates next, so its area gets repainted. Only then does it leave the window, drop any
  // event capture and recompute the cursor without it.
  trUnfocus();
  trInvalidate();
  window_->twRemoveTrinket(this);
  if (window_->twEventReceiver() == this) window_->twClearEventReceiver();
  trCheckCursor();
}

void OMTrinket::copyStateFrom(const OMTrinket& other) {
  snapArea_ = other.snapArea_;
  box_ = other.box_;
  limits_ = other.limits_;
  touchy_ = other.touchy_;
  gridX_ = other.gridX_;
  gridY_ = other.gridY_;
  gridOriginX_ = other.gridOriginX_;
  gridOriginY_ = other.gridOriginY_;
  visible_ = other.visible_;
  movable_ = other.movable_;
  stamped_ = other.stamped_;
  cloneable_ = other.cloneable_;
  suspended_ = other.suspended_;
  mouseDownLink_.set(other.mouseDownLink_);
  mouseUpLink_.set(other.mouseUpLink_);
  mouseMoveLink_.set(other.mouseMoveLink_);
  mouseDblClickLink_.set(other.mouseDblClickLink_);
  keyDownLink_.set(other.keyDownLink_);
  unfocusLink_.set(other.unfocusLink_);
  // Depth goes through trSetZ only when it differs, because that re-inserts the trinket in the
  // window's list.
  if (other.z_ != z_) trSetZ(other.z_);
  trMakeAllDirty();
}

void OMTrinket::trInvalidate() {
  if (!visible_) return;
  trMakeAllDirty();
  // Marks the whole box dirty and asks the window to restore what lies under it. Hidden trinkets
  // show nothing, so the method returns early for them.
  window_->twRestore(box_);
  window_->twNeedsService();
}

void OMTrinket::trInvalidate(const OMRegion& region) {
  if (!visible_) return;
  trMakePartlyDirty(region);
  window_->twRestore(region);
  window_->twNeedsService();
}

void OMTrinket::trSetGrabCursor() {
  window_->twShowCursor(window_->grabCursor());
}

void OMTrinket::trSetSpotCursor() {
  window_->twShowCursor(window_->spotCursor());
}

void OMTrinket::trRestoreCursor() {
  window_->twShowCursor(OMTrinketWindow::backgroundCursor());
}

void OMTrinket::trCheckCursor() {
  window_->twProcessCursor(OMTrinketWindow::lastMouse);
}

void OMTrinket::trTouch(OMTrinketProperty property, int a, int b) {
  switch (property) {
    case kPropX:
    case kPropY:
    case kPropXY: {
      // For kPropY the new y arrives in a, so dx is 0 and dy uses a. A box at (10,20) with kPropXY
      // 15,20 gives dx 5 and dy 0.
      const int dx = property == kPropY ? 0 : a - box_.left;
      const int dy = property == kPropX ? 0 : (property == kPropY ? a : b) - box_.top;
      if (dx == 0 && dy == 0) return;
      // The old place is invalidated before the box moves, so the window restores what the trinket
      // covered; a zero box stays zero.
      trInvalidate();
      if (box_ != OMRect::zero)
        box_ = OMRect(box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy);
      return;
    }
    case kPropZ:
      z_ = a;
      // Removing and re-adding the trinket lets the window place it for its new depth; the window
      // is then told of that depth.
      trTop();
      window_->twWidenZ(z_);
      return;
    case kPropVisible:
      // Hiding repaints the old area before visible_ drops to 0, because trInvalidate does nothing
      // once the trinket is hidden. Showing marks it all dirty for the next display.
      if (visible_ && !a) {
        trInvalidate();
        trMakeAllDirty();
      } else if (!visible_ && a) {
        trMakeAllDirty();
      }
      visible_ = a;
      return;
    case kPropMovable:
      movable_ = a;
      return;
    case kPropCloneable:
      cloneable_ = a;
      return;
    default:
      return;
  }
}

const OMRegion& OMTrinket::region() const {
  // Two alternating results, so that comparing two trinkets' regions works.
  static OMRegion results[2];
  static int next = 0;
  OMRegion& r = results[next];
  next ^= 1;
  // A zero box gives an empty region, not a zero rectangle.
  if (box_ == OMRect::zero)
    r = OMRegion();
  else
    r.set(box_);
  return r;
}

bool OMTrinket::covers(const OMPoint& point) const {
  const OMRect b = box_;
  // Half-open test: left and top edges are inside, right and bottom are outside. A zero box covers
  // nothing.
  return b != OMRect::zero && point.x >= b.left && point.x < b.right && point.y >= b.top &&
         point.y < b.bottom;
}

bool OMTrinket::overlaps(const OMRect& rect) const {
  return box_.overlaps(rect);
}

bool OMTrinket::overlaps(const OMRegion& region) const {
  return box_.overlaps(region);
}

bool OMTrinket::overlaps(const OMTrinket* other) const {
  return other && overlaps(other->region());
}

bool OMTrinket::overlaps(const OMTrinket& other) const {
  return overlaps(other.region());
}

void OMTrinket::trTop() {
  // Removing and then re-adding lets the window place the trinket again for its current depth.
  window_->twRemoveTrinket(this);
  window_->twAddTrinket(this);
  trMakeAllDirty();
}

void OMTrinket::trZop() {
  trSetZ(window_->twHighestZ() + 1);
}

void OMTrinket::trZBottom() {
  trSetZ(window_->twLowestZ() - 1);
}

void OMTrinket::keyDown() {
  // The link runs only when it is set and its suspend bit is clear; the mouse handlers below
  // follow the same rule.
  if (keyDownLink_ && !(suspended_ & kSuspendKeyDown)) keyDownLink_->execute();
}

void OMTrinket::mouseDown() {
  if (mouseDownLink_ && !(suspended_ & kSuspendMouseDown)) mouseDownLink_->execute();
}

void OMTrinket::mouseUp() {
  if (mouseUpLink_ && !(suspended_ & kSuspendMouseUp)) mouseUpLink_->execute();
}

void OMTrinket::mouseMove() {
  if (mouseMoveLink_ && !(suspended_ & kSuspendMouseMove)) mouseMoveLink_->execute();
}

void OMTrinket::mouseDblClick() {
  if (mouseDblClickLink_ && !(suspended_ & kSuspendDblClick)) mouseDblClickLink_->execute();
}

void OMTrinket::trSetGrid(int gx, int gy, int originX, int originY) {
  gridX_ = gx;
  gridY_ = gy;
  gridOriginX_ = originX;
  gridOriginY_ = originY;
}

void OMTrinket::trSnap() {
  // Snapping is off when both grid steps are 0, or when a snap area is set and the box does not
  // touch it.
  if (!gridX_ && !gridY_) return;
  if (snapArea_ != OMRect::zero && !snapArea_.overlaps(box_)) return;
  // Pending overshoot is cleared before and after the snap. Before, so an earlier drag past a
  // limit does not absorb the snap offset; after, so this clamp is not remembered for the next
  // drag.
  trClearOvershoot();
  int dx = 0, dy = 0;
  if (gridX_ > 0)
    dx = gridOriginX_ + gridX_ * nearestMultiple(box_.left - gridOriginX_, gridX_) - box_.left;
  if (gridY_ > 0)
    dy = gridOriginY_ + gridY_ * nearestMultiple(box_.top - gridOriginY_, gridY_) - box_.top;
  if (dx || dy) trOffset(dx, dy);
  trClearOvershoot();
}

void OMTrinket::normalizeAxis(int& d, int position, int size, int lo, int hi,
                              Overshoot& overshoot) {
  int next = position;
  // With no overshoot pending, the move is clamped to [lo, hi - size], and if a clamp happens the
  // unclamped position is kept.
  if (!overshoot.pending) {
    next = position + d;
    if (next + size > hi) {
      overshoot = {true, next};
      next = hi - size;
    }
    if (next < lo) {
      overshoot = {true, next};
      next = lo;
    }
  } else {
    // While overshoot is pending, the virtual position keeps moving and the trinket stays put
    // until that position is back in range. With lo 0, hi 100, size 20 and the trinket at 80, d 30
    // holds 110 with no move; d -20 gives 90, still out, so no move; d -15 gives 75, inside, so
    // the trinket jumps to 75.
    overshoot.position += d;
    if (overshoot.position >= lo && overshoot.position <= hi - size) {
      next = overshoot.position;
      overshoot.pending = false;
    }
  }
  // d is rewritten to the move actually allowed, and callers apply that value.
  d = next - position;
}

void OMTrinket::trNormalize(int& dx, int& dy) {
  normalizeAxis(dx, box_.left, box_.width(), limits_.left, limits_.right, overshootX_);
  normalizeAxis(dy, box_.top, box_.height(), limits_.top, limits_.bottom, overshootY_);
}

void OMTrinket::trOffset(int& dx, int& dy) {
  // A zero box has not been placed yet, so nothing moves and both deltas report 0.
  if (box_ == OMRect::zero) {
    dx = dy = 0;
    return;
  }
  trNormalize(dx, dy);
  // dx and dy are references, so callers learn the clamped move.
  if (dx || dy) trSetXY(box_.left + dx, box_.top + dy);
}

void OMTrinket::trMakeAllDirty() {
  dirtyState_ = kAllDirty;
  if (box_ == OMRect::zero)
    dirtyRegion_ = OMRegion();
  else
    dirtyRegion_.set(box_);
  // Each change asks the window for service, so a later display pass picks it up.
  window_->twNeedsService();
}

void OMTrinket::trMakePartlyDirty(const OMRegion& region) {
  dirtyRegion_ = region;
  dirtyState_ = kPartlyDirty;
  window_->twNeedsService();
}

void OMTrinket::trMakePartlyDirtier(const OMRegion& region) {
  // Adds to the current dirty region, where trMakePartlyDirty replaces it.
  dirtyRegion_ += region;
  dirtyState_ = kPartlyDirty;
  window_->twNeedsService();
}

void OMTrinket::trDisplay() {
  if (!visible_) return;
  OMMemCanvas* canvas = window_->twCanvas();
  const OMRegion& shown = window_->displayRegion();
  bool clipped = false;
  if (dirtyState_ == kAllDirty) {
    // A fully dirty trinket has its whole box shown and is drawn without a clip.
    window_->twDisplay(box_);
  } else {
    if (dirtyState_ == kPartlyDirty) window_->twDisplay(dirtyRegion_);
    if (box_ != OMRect::zero && box_ <= shown) {
      trMakeAllDirty();
    } else if (dirtyState_ == kPartlyDirty || box_.overlaps(shown)) {
      // Otherwise the part of the box inside the shown region is added according to the clipping
      // support. A rectangle trinket takes the bounds of the old dirty area joined with that part,
      // a region trinket takes their union, and one with no clipping goes fully dirty.
      const OMRegion inside = OMRegion(box_) * shown;
      if (clipping_ == kClipRect) {
        trMakePartlyDirty(OMRegion(dirtyRegion_.bounds() + inside.bounds()));
      } else if (clipping_ == kClipRegion) {
        trMakePartlyDirtier(inside);
      } else {
        trMakeAllDirty();
      }
      window_->twDisplay(dirtyRegion_);
      // Only a partly dirty result draws through the canvas clip, which is reset to an empty
      // region afterwards.
      clipped = dirtyState_ == kPartlyDirty;
    } else {
      return;  // untouched by this repaint
    }
  }
  if (clipped && canvas) {
    canvas->clip = dirtyRegion_;
    trDraw();
    canvas->clip = OMRegion();
  } else {
    trDraw();
  }
  // After drawing, the trinket stays clean until its next change.
  dirtyRegion_ = OMRegion();
  dirtyState_ = kClean;
}

void OMTrinket::trFocus() {
  // Focusing first unfocuses the previous holder, which runs that trinket's unfocus link.
  if (focus && focus != this) focus->trUnfocus();
  focus = this;
}

void OMTrinket::trUnfocus() {
  if (focus != this) return;
  focus = nullptr;
  if (unfocusLink_) unfocusLink_->execute();
}

bool OMTrinket::isInFocus() const {
  return focus == this;
}

OMTrinket* OMTrinket::focused() {
  return focus;
}

void OMTrinket::trSetTouchy(int touchy) {
  touchy_ = touchy;
  // Turning touchiness off also drops the trinket as the window's event receiver.
  if (!touchy && window_->twEventReceiver() == this) window_->twClearEventReceiver();
}

void OMTrinket::sobGetInfo(char* buffer) const {
  std::sprintf(buffer, "%d %d %d %d", box_.left, box_.top, box_.right, box_.bottom);
}

void OMTrinket::sobAssignProperties() {
  sobAddEventProperty("mouseDown");
  sobAddEventProperty("mouseUp");
  sobAddEventProperty("dblClick");
  // Registers script events, methods and data properties. Each link binds this trinket to one
  // accessor, so setting "x" calls scriptSetX.
  OMLinkToObj<OMTrinket> place(this, &OMTrinket::scriptPlace);
  OMLinkToObj<OMTrinket> offset(this, &OMTrinket::scriptOffset);
  sobAddMethodProperty("place", &place);
  sobAddMethodProperty("offset", &offset);
  using L = OMLinkToObj<OMTrinket>;
  const L setX(this, &OMTrinket::scriptSetX), getX(this, &OMTrinket::scriptGetX);
  const L setY(this, &OMTrinket::scriptSetY), getY(this, &OMTrinket::scriptGetY);
  const L setV(this, &OMTrinket::scriptSetVisible), getV(this, &OMTrinket::scriptGetVisible);
  const L setM(this, &OMTrinket::scriptSetMovable), getM(this, &OMTrinket::scriptGetMovable);
  const L setZ(this, &OMTrinket::scriptSetZ), getZ(this, &OMTrinket::scriptGetZ);
  sobAddDataProperty("x", &setX, &getX);
  sobAddDataProperty("y", &setY, &getY);
  sobAddDataProperty("visible", &setV, &getV);
  sobAddDataProperty("movable", &setM, &getM);
  sobAddDataProperty("z", &setZ, &getZ);
}

namespace {

int number(const void* text) {
  return std::atoi(static_cast<const char*>(text));
}

// Formats the value as decimal text into the caller's buffer, writing at most 32 bytes including
// the terminator.
void write(const void* buffer, int value) {
  std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 32, "%d", value);
}

}  // namespace

void OMTrinket::scriptPlace() {
  // Reads two parameters from the script call, x first and then y.
  const int x = std::atoi(nextParameter());
  const int y = std::atoi(nextParameter());
  trSetXY(x, y);
}

void OMTrinket::scriptOffset() {
  int dx = std::atoi(nextParameter());
  int dy = std::atoi(nextParameter());
  // Unlike place, offset is clamped to the limits.
  trOffset(dx, dy);
}

void OMTrinket::scriptSetX(const void* text) {
  trSetX(number(text));
}
void OMTrinket::scriptGetX(const void* buffer) {
  write(buffer, trGetX());
}
void OMTrinket::scriptSetY(const void* text) {
  trSetY(number(text));
}
void OMTrinket::scriptGetY(const void* buffer) {
  write(buffer, trGetY());
}
void OMTrinket::scriptSetVisible(const void* text) {
  trSetVisible(number(text));
}
void OMTrinket::scriptGetVisible(const void* buffer) {
  write(buffer, trGetVisible());
}
void OMTrinket::scriptSetMovable(const void* text) {
  trSetMovable(number(text));
}
void OMTrinket::scriptGetMovable(const void* buffer) {
  write(buffer, trGetMovable());
}
void OMTrinket::scriptSetZ(const void* text) {
  trSetZ(number(text));
}
void OMTrinket::scriptGetZ(const void* buffer) {
  write(buffer, trGetZ());
}
