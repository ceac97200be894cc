// Input routing of the trinket window: the topmost trinket under the pointer receives the mouse
// and keeps it until the button comes up; keys go to the focused trinket.

#include "app/event.h"
#include "gfx/mem_canvas.h"
#include "trinket/background.h"
#include "trinket/trinket.h"
#include "trinket/trinket_window.h"

namespace {

// Takes the point as void* to fit the list's search callback. A trinket qualifies only when it is
// touchy, visible and covers the point.
int isTarget(const OMTrinket* t, const void* point) {
  return t->trGetTouchy() && t->trGetVisible() && t->covers(*static_cast<const OMPoint*>(point));
}

}  // namespace

// Returns the last qualifying trinket in list order; the list compares by compareZ, and the class
// comment treats that trinket as the topmost.
OMTrinket* OMTrinketWindow::topmostAt(const OMPoint& point) const {
  return trinkets_.last(&isTarget, &point);
}

// Fills the static twUserEventInfo before the link runs, so the link reads this event's kind and
// point. When it returns false, every caller drops the event unrouted.
bool OMTrinketWindow::recordEvent(int kind, const OMPoint& point) {
  if (inputOff) return false;
  twUserEventInfo.kind = kind;
  twUserEventInfo.mouse = point;
  if (userEventLink_) userEventLink_->execute(&twUserEventInfo);
  return true;
}

// Any kind other than down, up or move falls to the double-click link and bit. The inside test
// uses the off-screen canvas size: on a 640 by 480 canvas, (640, 10) is outside because x must be
// below the width.
const OMLink* OMTrinketWindow::backgroundLink(int kind, const OMPoint& point) const {
  if (!background_ || !canvas_) return nullptr;
  const OMLink* link = nullptr;
  int bit = 0;
  switch (kind) {
    case kEventMouseDown:
      link = background_->mouseDownGetLink(), bit = OMTBackground::kSuspendMouseDown;
      break;
    case kEventMouseUp:
      link = background_->mouseUpGetLink(), bit = OMTBackground::kSuspendMouseUp;
      break;
    case kEventMouseMove:
      link = background_->mouseMoveGetLink(), bit = OMTBackground::kSuspendMouseMove;
      break;
    default:
      link = background_->mouseDblClickGetLink(), bit = OMTBackground::kSuspendDblClick;
      break;
  }
  const bool inside = point.x >= 0 && point.y >= 0 && point.x < canvas_->getWidth() &&
                      point.y < canvas_->getHeight();
  return link && !(background_->suspended & bit) && inside ? link : nullptr;
}

// An existing receiver is kept, so a held or captured trinket goes on receiving the mouse wherever
// the pointer goes.
void OMTrinketWindow::twFindEventReceiver(const OMPoint& point) {
  if (!receiver_) receiver_ = topmostAt(point);
}

// While a receiver holds the mouse the cursor is left alone. spotShown is set over any target,
// even one that is not movable, so leaving any trinket restores the background cursor once.
void OMTrinketWindow::twProcessCursor(const OMPoint& point) {
  if (receiver_) return;
  const OMTrinket* t = topmostAt(point);
  if (!t) {
    if (spotShown) {
      twShowCursor(backgroundCursor());
      spotShown = 0;
    }
    return;
  }
  if (t->trGetMovable()) twShowCursor(spotCursor_);
  spotShown = 1;
}

void OMTrinketWindow::twDoMouseDown(const OMPoint& point) {
  twFindEventReceiver(point);
  OMTrinket* r = receiver_;
  if (r) {
    // A trinket already held does not take a second press; only an idle or captured one does.
    if (r->trGetMouseState() == OMTrinket::kMouseIdle ||
        r->trGetMouseState() == OMTrinket::kMouseCaptured) {
      r->mouseDown();
      if (receiver_ == r) r->sobPass("mouseDown");
      // The handlers may have deleted the trinket or released the mouse.
      if (receiver_ == r) {
        // A movable trinket is raised, shows the grab cursor and is held, so moves drag it until
        // the button comes up. Otherwise, unless captured, the receiver is released at once and
        // the next event looks for a target afresh.
        if (r->trGetMovable()) {
          r->trTop();
          r->trSetGrabCursor();
          if (r->trGetMouseState() != OMTrinket::kMouseCaptured)
            r->trSetMouseState(OMTrinket::kMouseHeld);
        } else if (r->trGetMouseState() != OMTrinket::kMouseCaptured) {
          receiver_ = nullptr;
        }
      }
    }
  } else if (const OMLink* link = backgroundLink(kEventMouseDown, point)) {
    link->execute(&point);
  } else {
    OMWindow::mouseDown();
  }
  // Drag deltas are measured from this point.
  lastMouse = point;
}

// The trinket moves by the change since the last event: lastMouse (100, 50) and point (104, 47)
// give trOffset(4, -3).
void OMTrinketWindow::twDoMouseMove(const OMPoint& point) {
  if (OMTrinket* r = receiver_) {
    r->mouseMove();
    if (receiver_ == r && r->trGetMovable()) {
      int dx = point.x - lastMouse.x, dy = point.y - lastMouse.y;
      r->trOffset(dx, dy);
    }
  } else if (const OMLink* link = backgroundLink(kEventMouseMove, point)) {
    link->execute(&point);
  } else {
    OMWindow::mouseMove();
  }
  // The cursor is updated after routing; lastMouse is set last so the next move measures from
  // here.
  twProcessCursor(point);
  lastMouse = point;
}

// The overshoot is cleared and the trinket snapped before the handlers run. A captured trinket
// stays the receiver after the button comes up; any other trinket goes idle and is released.
void OMTrinketWindow::twDoMouseUp(const OMPoint& point) {
  if (OMTrinket* r = receiver_) {
    r->trClearOvershoot();
    r->trSnap();
    r->mouseUp();
    if (receiver_ == r) r->sobPass("mouseUp");
    if (receiver_ == r && r->trGetMouseState() != OMTrinket::kMouseCaptured) {
      r->trSetMouseState(OMTrinket::kMouseIdle);
      receiver_ = nullptr;
    }
  } else if (const OMLink* link = backgroundLink(kEventMouseUp, point)) {
    link->execute(&point);
  } else {
    OMWindow::mouseUp();
  }
  twProcessCursor(point);
}

// Unlike a press, a double click changes no mouse state, so a trinket found here stays the
// receiver.
void OMTrinketWindow::twDoMouseDblClick(const OMPoint& point) {
  twFindEventReceiver(point);
  if (OMTrinket* r = receiver_) {
    r->mouseDblClick();
    if (receiver_ == r) r->sobPass("dblClick");
  } else if (const OMLink* link = backgroundLink(kEventDblClick, point)) {
    link->execute(&point);
  } else {
    OMWindow::mouseDblClick();
  }
}

// The point comes from the current event; nothing is routed when recordEvent refuses it.
void OMTrinketWindow::mouseDown() {
  const OMPoint p = OMEventGetMouse();
  if (recordEvent(kEventMouseDown, p)) twDoMouseDown(p);
}

void OMTrinketWindow::mouseUp() {
  const OMPoint p = OMEventGetMouse();
  if (recordEvent(kEventMouseUp, p)) twDoMouseUp(p);
}

void OMTrinketWindow::mouseMove() {
  const OMPoint p = OMEventGetMouse();
  if (recordEvent(kEventMouseMove, p)) twDoMouseMove(p);
}

void OMTrinketWindow::mouseDblClick() {
  const OMPoint p = OMEventGetMouse();
  if (recordEvent(kEventDblClick, p)) twDoMouseDblClick(p);
}

// Recorded with the pointer position, but routed by focus: the focused trinket gets the key
// wherever the pointer is, and the base window gets it otherwise.
void OMTrinketWindow::keyDown() {
  if (!recordEvent(kEventKeyDown, OMEventGetMouse())) return;
  if (OMTrinket* f = OMTrinket::focused())
    f->keyDown();
  else
    OMWindow::keyDown();
}
