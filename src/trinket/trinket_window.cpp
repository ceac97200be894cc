/*
 * Composes trinkets over a background in an off-screen 8-bit canvas and copies only the changed
 * parts to the window. Trinkets add rectangles to restoreRegion_ (repaint from the background) and
 * displayRegion_ (copy to the screen), then call twNeedsService. The window's task then runs
 * service, which updates each trinket, restores the background, redraws the trinkets and blits the
 * display region, clearing both regions. scheduleService sets the task's next due time from the
 * trinkets' next ticks. The background cursor is file-level state shared by all windows.
 */
#include "trinket/trinket_window.h"

#include <algorithm>
#include <cstring>

#include "app/app.h"
#include "app/cursor.h"
#include "app/sys.h"
#include "app/task.h"
#include "gfx/mem_canvas.h"
#include "gfx/wnd_canvas.h"
#include "platform/constants.h"
#include "trinket/background.h"
#include "trinket/trinket.h"

namespace {

// Shared by every window: the first window constructed with a canvas records that canvas's cursor,
// unless twSetBackgroundCursor has already set one.
const OMCursor* bkgdCursor = nullptr;
bool bkgdCursorSet = false;

}  // namespace

// Statics shared by all windows, so the user-event info, the last mouse point and the spot flag do
// not belong to any one window.
OMTrinketWindow::UserEventInfo OMTrinketWindow::twUserEventInfo;
OMPoint OMTrinketWindow::lastMouse;
int OMTrinketWindow::spotShown = 0;

// The off-screen canvas matches the window rect at depth 8. It must exist before
// twRefreshBackground, which returns early without canvas_; the refresh marks the whole canvas
// dirty so the first service paints everything. The task joins the application's task list only
// when an application exists.
OMTrinketWindow::OMTrinketWindow(const OMRect& rect, OMTBackground* background, OMWindowStyle style)
    : OMWindow(rect, style, 0), background_(background) {
  trinkets_.compare = &OMTrinket::compareZ;
  canvas_ = new OMMemCanvas(rect.width(), rect.height(), 8);
  grabCursor_ = new OMCursor(2, nullptr);
  spotCursor_ = new OMCursor(1, nullptr);
  if (!bkgdCursorSet && canvas()) {
    bkgdCursor = canvas()->getCursor();
    bkgdCursorSet = true;
  }
  twRefreshBackground();
  const OMLinkToObj<OMTrinketWindow> perform(this, &OMTrinketWindow::serviceStamped);
  task_ = new OMTask(&perform, kServicePriority);
  if (OMApp::theApp) OMApp::theApp->taskList() >>= task_;
}

// The task goes first so service cannot run on a half-torn window; the trinkets are detached
// before the canvas and background they draw on are deleted, and the window's canvas gets the
// background cursor back.
OMTrinketWindow::~OMTrinketWindow() {
  delete task_;  // leaves the application's task list
  task_ = nullptr;
  receiver_ = nullptr;
  trinkets_.detachAll(1);
  twShowCursor(bkgdCursor);
  delete grabCursor_;
  delete spotCursor_;
  delete canvas_;
  canvas_ = nullptr;
  delete background_;
  background_ = nullptr;
  twClearDirtyRects();
}

// Adapts service to the link signature; the argument is ignored.
void OMTrinketWindow::serviceStamped(const void*) {
  service();
}

void OMTrinketWindow::twAddTrinket(OMTrinket* trinket) {
  trinkets_ >>= trinket;
}

void OMTrinketWindow::twRemoveTrinket(OMTrinket* trinket) {
  trinkets_ -= trinket;
}

// Only widens the z range, never narrows it: from [0, 0], z = -3 gives [-3, 0], then z = 5 gives
// [-3, 5].
void OMTrinketWindow::twWidenZ(int z) {
  if (z < lowestZ_) lowestZ_ = z;
  if (z > highestZ_) highestZ_ = z;
}

// Every trinket is updated on each turn, but drawing happens only while needsService_ is set. With
// autoBlit off, only twBlt clears the regions and the flag, so both persist until it is called.
void OMTrinketWindow::service() {
  twUpdateTrinkets();
  if (needsService_) {
    twRestoreBackground();
    twDrawTrinkets();
    if (autoBlit) twBlt();
  }
  scheduleService();
}

// The next service is due at the next animation frame; a repaint left for someone else's blit keeps
// the tick pace; a still window waits for input.
void OMTrinketWindow::scheduleService() {
  // No task means the window is being torn down, so there is nothing to schedule.
  if (!task_) return;
  long next = OMTrinket::kNoTick;
  for (OMListLocator<OMTrinket> it(trinkets_); it.current(); it++)
    next = std::min(next, it.current()->trNextTick());
  if (needsService_) {
    task_->setNextDue(OMTask::kDueEveryTick);
  } else if (next == OMTrinket::kNoTick) {
    task_->setNextDue(OMTask::kDueNever);
  } else {
    // Never sooner than the next tick: a frame already due is drawn in the next pass anyway.
    next = std::max(next, OMSysTickCount() + 1);
    // Ticks are converted to milliseconds at 60 per second: tick 120 becomes 2000.
    task_->setNextDue(next * 1000 / 60);
  }
}

void OMTrinketWindow::twUpdateTrinkets() {
  trinkets_.apply(&OMTrinket::trUpdate);
}

// bkRestore may report an extra rectangle it painted; that rectangle joins both regions so the
// trinkets redraw over it and it is blitted too.
void OMTrinketWindow::twRestoreBackground() {
  if (!background_ || restoreRegion_.isEmpty()) return;
  OMRect extra = OMRect::zero;
  if (background_->bkRestore(canvas_, restoreRegion_, extra)) {
    restoreRegion_ += OMRegion(extra);
    displayRegion_ += OMRegion(extra);
  }
}

// The display region starts over as the restored area, and trinkets add what they draw during
// trDisplay.
void OMTrinketWindow::twDrawTrinkets() {
  displayRegion_ = restoreRegion_;
  trinkets_.apply(&OMTrinket::trDisplay);
}

// Only the bounding rectangle of the display region is copied, clipped to the region itself. The
// regions and needsService_ are cleared even when display is off or nothing was copied, so that
// dirty state is dropped.
void OMTrinketWindow::twBlt() {
  if (displayEnabled && !displayRegion_.isEmpty() && canvas()) {
    const OMRect r = displayRegion_.bounds();
    canvas()->blt(canvas_, r.left, r.top, r.width(), r.height(), r.left, r.top, plat::SRCCOPY,
                  &displayRegion_);
  }
  twClearDirtyRects();
  needsService_ = 0;
}

// Copies the whole canvas with no clipping and leaves the dirty regions as they are.
void OMTrinketWindow::blit() {
  if (!displayEnabled || !canvas()) return;
  canvas()->blt(canvas_, 0, 0, canvas_->getWidth(), canvas_->getHeight(), 0, 0, plat::SRCCOPY,
                nullptr);
}

void OMTrinketWindow::draw() {
  blit();
  OMWindow::draw();
}

// A zero rect is ignored rather than added.
void OMTrinketWindow::twDisplay(const OMRect& rect) {
  if (rect != OMRect::zero) displayRegion_ += OMRegion(rect);
}

void OMTrinketWindow::twDisplay(const OMRegion& region) {
  displayRegion_ += region;
}

void OMTrinketWindow::twClearDirtyRects() {
  displayRegion_ = OMRegion();
  restoreRegion_ = OMRegion();
}

// The window owns its background: the old one is deleted unless it is the same object. With a null
// background the refresh does nothing.
void OMTrinketWindow::twSetBackground(OMTBackground* background) {
  if (background_ != background) delete background_;
  background_ = background;
  twRefreshBackground();
}

// A due time of 0 asks for the task's turn at once rather than at the next tick.
void OMTrinketWindow::twNeedsService() {
  needsService_ = 1;
  if (task_) task_->setNextDue(0);
}

void OMTrinketWindow::twRefreshBackground() {
  if (!background_ || !canvas_) return;
  const OMRect all(0, 0, canvas_->getWidth(), canvas_->getHeight());
  restoreRegion_ += OMRegion(all);
  displayRegion_ += OMRegion(all);
  twNeedsService();
}

// canvas_ is used without a null check, unlike the window's canvas.
void OMTrinketWindow::twSetPalette(const OMColor* colors) {
  canvas_->setPalette(colors);
  if (background_) background_->bkSetPalette(colors);
  if (canvas()) canvas()->setPalette(colors);
}

// Static: the cursor applies to every window from then on.
void OMTrinketWindow::twSetBackgroundCursor(const OMCursor* cursor) {
  bkgdCursor = cursor;
  bkgdCursorSet = true;
}

const OMCursor* OMTrinketWindow::backgroundCursor() {
  return bkgdCursor;
}

// setCursor takes a non-const cursor, hence the cast.
void OMTrinketWindow::twShowCursor(const OMCursor* cursor) {
  if (canvas()) canvas()->setCursor(const_cast<OMCursor*>(cursor));
}

namespace {

// A null name matches every trinket; a trinket with no class name matches only a null name.
bool nameMatches(const OMTrinket* t, const char* name) {
  return !name || (t->sobClassName() && std::strcmp(t->sobClassName(), name) == 0);
}

}  // namespace

void OMTrinketWindow::twSuspendTrinketLinks(int bits, const char* name) {
  for (OMListLocator<OMTrinket> at(trinkets_); at.current(); at++)
    if (nameMatches(at.current(), name)) at.current()->suspendLinks(bits);
}

void OMTrinketWindow::twResumeTrinketLinks(int bits, const char* name) {
  for (OMListLocator<OMTrinket> at(trinkets_); at.current(); at++)
    if (nameMatches(at.current(), name)) at.current()->resumeLinks(bits);
}

// True when another cloneable trinket with the receiver's class name overlaps the receiver. Two
// null names count as the same name. With no receiver the result is false.
bool OMTrinketWindow::twCloneOverlap() const {
  if (!receiver_) return false;
  for (OMListLocator<OMTrinket> at(trinkets_); at.current(); at++) {
    const OMTrinket* t = at.current();
    if (t == receiver_ || !t->trGetCloneable()) continue;
    const char* a = t->sobClassName();
    const char* b = receiver_->sobClassName();
    const bool sameName = (!a && !b) || (a && b && std::strcmp(a, b) == 0);
    if (sameName && t->overlaps(receiver_)) return true;
  }
  return false;
}

void OMTrinketWindow::twUserEventSetLink(const OMLink* link) {
  userEventLink_.set(link);
}
