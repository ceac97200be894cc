/*
 * Child windows of the application frame, each backed by a platform window whose class is
 * registered with the first window and unregistered after the last. The platform window's extra
 * data holds the OMWindow pointer and a marker, and fromHandle checks the marker before trusting
 * the pointer. notOnTopList holds every window in stacking order, with the top at its tail.
 * bringToTop, sendToBottom and hide reorder it, then OMWindowShowWindows restacks the platform
 * windows from it and redraws the captions. Each event method runs its link when one is set.
 */
#include "app/window.h"

#include <cstring>

#include "app/app.h"
#include "app/ncontrol.h"
#include "app/sys.h"
#include "gfx/wnd_canvas.h"
#include "platform/messages.h"

OMWindow* OMWindow::activeWindow = nullptr;
OMList<OMWindow> OMWindow::notOnTopList;
int OMWindow::extraButtonsEnabled = 0;
int OMWindow::sysCommandFlag = 0;
int OMWindow::maximizingFromMinimized = 0;
int OMWindow::restoringFromMinimized = 0;

namespace {

constexpr const char* kClassName = "OMWindowChildClass";
int liveWindows = 0;

// Style 0 or an unknown value gives a plain child; 1 adds a border, 2 a caption with system menu
// and minimize box, and 3 also a sizing frame and maximize box.
std::uint32_t styleFor(OMWindowStyle style) {
  const std::uint32_t base = plat::WS_CHILD | plat::WS_CLIPSIBLINGS;
  switch (style) {
    case 1:
      return base | plat::WS_BORDER;
    case 2:
      return base | plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX;
    case 3:
      return base | plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_THICKFRAME |
             plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX;
    default:
      return base;
  }
}

// Without an application this is 0, and windows are created without a parent.
plat::HWND frameWindow() {
  return OMApp::theApp ? OMApp::theApp->frame() : 0;
}

int isVisibleWindow(const OMWindow* w, const void*) {
  return w->isVisible();
}

void resetCursorIf(OMWindow* w, const void* cursor) {
  if (w->canvas() && w->canvas()->getCursor() == cursor) w->canvas()->setCursor(nullptr);
}

}  // namespace

OMWindow::OMWindow(const OMRect& rect, OMWindowStyle style, OMWindowRectType type) : style_(style) {
  // Only the first live window registers the class; every window adds to the count.
  if (liveWindows++ == 0) {
    plat::WindowClass cls;
    cls.name = kClassName;
    cls.style = plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS | plat::CS_OWNDC;
    cls.proc = OMWindowChildWndProc;
    // Two pointer-sized slots: one for the object pointer, one for the marker.
    cls.extraBytes = 2 * static_cast<int>(sizeof(std::intptr_t));
    plat::RegisterClass(cls);
  }
  const std::uint32_t platformStyle = styleFor(style);
  plat::Rect outer = rect;
  // Type 1 treats the rectangle as the client area and grows it to the outer size for this style.
  if (type == 1) outer = plat::AdjustWindowRect(outer, platformStyle);
  hwnd_ = plat::CreateWindow(kClassName, "", platformStyle, outer.left, outer.top, outer.width(),
                             outer.height(), frameWindow());
  plat::SetWindowLongPtr(hwnd_, kPointerOffset, reinterpret_cast<std::intptr_t>(this));
  plat::SetWindowLongPtr(hwnd_, kMarkerOffset, kMarker);
  canvas_ = new OMWndCanvas(this);
  // A new window goes to the head, the bottom of the stacking order, until brought to the top.
  notOnTopList.toHead(this);
}

OMWindow::~OMWindow() {
  controls_.flush(1);
  // The stacking order must never hold a destroyed window, application or not.
  notOnTopList -= this;
  delete canvas_;
  canvas_ = nullptr;
  // The marker is cleared first, so messages arriving during destruction no longer resolve to this
  // object.
  plat::SetWindowLongPtr(hwnd_, kMarkerOffset, 0);
  plat::DestroyWindow(hwnd_);
  if (activeWindow == this) {
    // The topmost visible child of the frame becomes active and is brought to the top.
    activeWindow = OMApp::theApp ? getTopWindow() : nullptr;
    if (activeWindow) activeWindow->bringToTop();
  } else if (OMApp::theApp) {
    // When another window was active, the remaining windows are only restacked.
    OMWindowShowWindows(1);
  }
  delete[] title_;
  if (--liveWindows == 0) plat::UnregisterClass(kClassName);
}

void OMWindow::runLink(const OMLink* link) {
  if (link) link->execute();
}

void OMWindow::activated() {
  runLink(activatedLink_);
}
void OMWindow::close() {
  runLink(closeLink_);
}
void OMWindow::deactivated() {
  runLink(deactivatedLink_);
}
void OMWindow::draw() {
  runLink(drawLink_);
}
void OMWindow::keyDown() {
  runLink(keyDownLink_);
}
void OMWindow::maximized() {
  runLink(maximizedLink_);
}
void OMWindow::minimized() {
  runLink(minimizedLink_);
}
void OMWindow::mouseDblClick() {
  runLink(mouseDblClickLink_);
}
void OMWindow::mouseDown() {
  runLink(mouseDownLink_);
}
void OMWindow::mouseMove() {
  runLink(mouseMoveLink_);
}
void OMWindow::mouseUp() {
  runLink(mouseUpLink_);
}
void OMWindow::moved() {
  runLink(movedLink_);
}
void OMWindow::restored() {
  runLink(restoredLink_);
}
void OMWindow::sized() {
  runLink(sizedLink_);
}

int OMWindow::isMinimized() const {
  return plat::IsIconic(hwnd_);
}

int OMWindow::isVisible() const {
  return (plat::GetWindowStyle(hwnd_) & plat::WS_VISIBLE) != 0;
}

void OMWindow::bringToTop() {
  // The previous active window is deactivated before this one takes its place.
  if (activeWindow && activeWindow != this) activeWindow->doDeactivate();
  activeWindow = this;
  canvas_->activatePalette();
  plat::ShowWindow(hwnd_, plat::SW_SHOWNA);
  notOnTopList -= this;
  // The tail of the list is the top of the stacking order.
  notOnTopList.toTail(this);
  doActivate();
}

void OMWindow::doActivate() {
  canvas_->activatePalette();
  // The activated link runs once per activation and only when the window is visible; while
  // maximizing or restoring from minimized the flag is still set, but the link is skipped.
  if (!activated_ && isVisible()) {
    if (!maximizingFromMinimized && !restoringFromMinimized) activated();
    activated_ = 1;
  }
  OMWindowShowWindows(1);
}

void OMWindow::doDeactivate() {
  canvas_->deactivatePalette();
  if (activated_) {
    if (!maximizingFromMinimized && !restoringFromMinimized) deactivated();
    activated_ = 0;
  }
  OMWindowShowWindows(0);
}

void OMWindow::show() {
  if (activeWindow && activeWindow != this) {
    // The active window keeps the foreground palette.
    canvas_->activatePalette();
    activeWindow->canvas_->activatePalette();
    // Draws the shown window's caption as inactive, because it does not take over activation.
    plat::DefWindowProc(hwnd_, plat::WM_NCACTIVATE, 0, 0);
    plat::ShowWindow(hwnd_, plat::SW_SHOWNA);
  } else {
    bringToTop();
  }
}

void OMWindow::hide() {
  plat::ShowWindow(hwnd_, plat::SW_HIDE);
  if (activeWindow != this) return;
  // The window was hidden first, so the search for the topmost visible window passes over it.
  OMWindow* next = notOnTopList.last(isVisibleWindow, nullptr);
  doDeactivate();
  activeWindow = next;
  if (next) next->bringToTop();
}

void OMWindow::sendToBottom() {
  // With fewer than two windows there is no order to change.
  if (notOnTopList.count() < 2) return;
  notOnTopList -= this;
  notOnTopList.toHead(this);
  OMListLocator<OMWindow> top(notOnTopList);
  top.setToLast();
  // When the active window goes to the bottom, the window now on top becomes active; otherwise the
  // windows are only restacked.
  if (activeWindow == this && top.current() != this)
    top.current()->bringToTop();
  else
    OMWindowShowWindows(1);
}

OMWindow* OMWindow::fromHandle(plat::HWND hwnd) {
  // Without the marker, the handle belongs to some other window, such as a native control, and
  // gives null.
  if (!plat::IsWindow(hwnd) || plat::GetWindowLongPtr(hwnd, kMarkerOffset) != kMarker)
    return nullptr;
  return reinterpret_cast<OMWindow*>(plat::GetWindowLongPtr(hwnd, kPointerOffset));
}

OMWindow* OMWindow::getTopWindow() {
  // Walks the frame's children from the top in platform order; the first visible one decides, and
  // gives null when it is not an OMWindow.
  for (plat::HWND h = plat::GetTopWindow(frameWindow()); h; h = plat::GetNextWindow(h))
    if (plat::IsWindowVisible(h)) return fromHandle(h);
  return nullptr;
}

OMRect OMWindow::getRect() const {
  const plat::Rect r = plat::GetWindowRect(hwnd_);
  const plat::Point origin = plat::ClientToScreen(frameWindow(), {0, 0});
  // Screen coordinates become frame-client coordinates: a window at screen (120,80) under a frame
  // client origin (100,50) gives (20,30).
  return OMRect(r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y);
}

void OMWindow::setRect(const OMRect& rect, OMWindowRectType type) {
  // A minimized or maximized window keeps its rectangle, and the call is ignored.
  if (plat::IsIconic(hwnd_) || plat::IsZoomed(hwnd_)) return;
  plat::Rect outer = rect;
  if (type == 1) outer = plat::AdjustWindowRect(outer, plat::GetWindowStyle(hwnd_));
  plat::MoveWindow(hwnd_, outer.left, outer.top, outer.width(), outer.height(), true);
}

void OMWindow::moveTo(int x, int y) {
  const OMRect r = getRect();
  // Type 0 means the outer rectangle, so the window keeps its current size.
  setRect(OMRect(x, y, x + r.width(), y + r.height()), 0);
}

void OMWindow::offset(int dx, int dy) {
  const OMRect r = getRect();
  moveTo(r.left + dx, r.top + dy);
}

OMPoint OMWindow::getMouse(int* buttons) const {
  const OMPoint p = OMSysGetMouse(buttons);
  return OMPoint(plat::ScreenToClient(hwnd_, p));
}

void OMWindow::setTitle(const char* title) {
  delete[] title_;
  title_ = nullptr;
  // A null title clears the stored copy but leaves the platform window's text as it was.
  if (!title) return;
  title_ = new char[std::strlen(title) + 1];
  std::strcpy(title_, title);
  plat::SetWindowText(hwnd_, title_);
}

void OMWindow::cursorDeleted(OMCursor* cursor) {
  notOnTopList.apply(resetCursorIf, cursor);
}

void OMWindowShowWindows(int activeCaption) {
  plat::HWND above = 0;
  OMListLocator<OMWindow> at(OMWindow::notOnTopList);
  // Walks from top to bottom, placing each window below the previous one, so the platform order
  // mirrors the list.
  for (at.setToLast(); OMWindow* w = at.current(); at--) {
    plat::DefWindowProc(w->handle(), plat::WM_NCACTIVATE, 0, 0);
    plat::SetWindowZOrderBelow(w->handle(), above);
    above = w->handle();
  }
  // Every caption was drawn inactive above; only the active window's is redrawn active, and only
  // when asked.
  if (activeCaption && OMWindow::activeWindow)
    plat::DefWindowProc(OMWindow::activeWindow->handle(), plat::WM_NCACTIVATE, 1, 0);
}
