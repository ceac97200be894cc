/*
 * Base for native controls: ties a platform child window to its OMNControl through the window's
 * user data, and keeps the control's rectangle, colours and focus links. The control joins its
 * owning window's control list. alienProc handles messages for such children: it finds the control
 * by matching handles in the parent's list, runs the lost-focus link, moves focus on Tab, and
 * passes everything else to the control's own procedure. The move and resize helpers all go
 * through setRect, so the stored rectangle and the platform window change together.
 */
#include "app/ncontrol.h"

#include "app/window.h"
#include "gfx/canvas.h"
#include "platform/messages.h"

OMNControl::OMNControl(OMWindow* window, const OMRect& rect, OMNTabStop tabStop,
                       const OMColor& text, const OMColor& background, const OMFont* font)
    : tabStop_(tabStop),
      rect_(rect),
      text_(text),
      background_(background),
      font_(font),
      window_(window) {
  // With no window the control is in no list, and alienProc can never find it.
  if (window_) window_->controls().toTail(this);
}

OMNControl::~OMNControl() {
  if (window_) window_->controls() -= this;
  // brush_ stays null until setColors has made a brush.
  plat::DeleteObject(brush_);
  if (handle_) plat::DestroyWindow(handle_);
}

void OMNControl::setHandle(plat::HWND handle) {
  handle_ = handle;
  // Slot 0 of the window's extra data holds the control, set whenever a concrete control stores
  // its handle.
  plat::SetWindowLongPtr(handle_, 0, reinterpret_cast<std::intptr_t>(this));
}

void OMNControl::lostFocus() {
  if (lostFocusLink_) lostFocusLink_->execute();
}

void OMNControl::receivedFocus() {
  if (receivedFocusLink_) receivedFocusLink_->execute();
}

plat::HBRUSH OMNControl::setColors(plat::HDC hdc) {
  // A "none" text colour leaves the context's text colour untouched.
  if (!text_.isNone()) plat::SetTextColor(hdc, OMCanvasMakeColorRef(nullptr, text_));
  if (background_.isNone())
    return text_.isNone() ? nullptr : plat::GetStockBrush(plat::WHITE_BRUSH);
  const plat::COLORREF color = OMCanvasMakeColorRef(nullptr, background_);
  // The new brush is made before the old one is deleted, so the control owns exactly one brush
  // after every paint.
  plat::HBRUSH brush = plat::CreateSolidBrush(color);
  plat::DeleteObject(brush_);
  brush_ = brush;
  plat::SetBkColor(hdc, color);
  plat::SetBkMode(hdc, plat::TRANSPARENT);
  return brush_;
}

void OMNControl::setHitLink(const OMLink* link) {
  hitLink_.set(link);
}
void OMNControl::setLostFocusLink(const OMLink* link) {
  lostFocusLink_.set(link);
}
void OMNControl::setReceivedFocusLink(const OMLink* link) {
  receivedFocusLink_.set(link);
}

void OMNControl::setColors(const OMColor& text, const OMColor& background) {
  text_ = text;
  background_ = background;
  if (handle_) plat::InvalidateRect(handle_, nullptr, true);
}

void OMNControl::setRect(const OMRect& rect) {
  rect_ = rect;
  if (handle_) plat::MoveWindow(handle_, rect.left, rect.top, rect.width(), rect.height(), true);
}

void OMNControl::moveTo(int x, int y) {
  // Width and height are kept: moving (0,0,50,30) to 10,20 gives (10,20,60,50).
  setRect(OMRect(x, y, x + rect_.width(), y + rect_.height()));
}

void OMNControl::offset(int dx, int dy) {
  moveTo(rect_.left + dx, rect_.top + dy);
}

void OMNControl::resize(int width, int height) {
  setRect(OMRect(rect_.left, rect_.top, rect_.left + width, rect_.top + height));
}

void OMNControl::setVisible(int visible) {
  plat::ShowWindow(handle_, visible ? plat::SW_SHOWNA : plat::SW_HIDE);
}

int OMNControl::getVisible() const {
  return plat::IsWindowVisible(handle_);
}

void OMNControl::setText(const char* text) {
  plat::SetWindowText(handle_, text ? text : "");
}

std::string OMNControl::getText() const {
  return plat::GetWindowText(handle_);
}

void OMNControl::focus() {
  plat::SetFocus(handle_);
  // The received-focus link runs straight after SetFocus rather than waiting for a focus message.
  receivedFocus();
}

void OMNControl::setActive(int active) {
  active_ = active;
}

int OMNControl::isInFocus() const {
  return handle_ && plat::GetFocus() == handle_;
}

int OMNControl::cCovers(const void* point) const {
  const auto* p = static_cast<const plat::Point*>(point);
  // The zero rectangle never covers anything; the right and bottom edges are outside, so
  // (0,0,50,30) holds x 49 but not 50.
  return !(rect_ == OMRect::zero) && p->x >= rect_.left && p->x < rect_.right &&
         p->y >= rect_.top && p->y < rect_.bottom;
}

plat::LRESULT alienProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                        plat::LPARAM lParam) {
  // When the parent is not an OMWindow, the message gets 0 and no default processing.
  OMWindow* window = OMWindow::fromHandle(plat::GetParent(hwnd));
  if (!window) return 0;
  OMNControl* control = nullptr;
  OMListLocator<OMNControl> at(window->controls());
  // The loop does not stop at a match, so the last matching control in the list is used.
  for (at.setToFirst(); OMNControl* c = at.current(); at++)
    if (c->handle() == hwnd) control = c;
  if (!control) return 0;
  if (message == plat::WM_KILLFOCUS) control->lostFocus();
  // Character 9 is Tab; controls with tab stop 2 get it passed to their own procedure instead.
  if (message == plat::WM_CHAR && wParam == 9 && control->tabStop() != 2) {
    // Tab moves to the next control in the tab order, wrapping from the last to the first.
    OMListLocator<OMNControl> next(window->controls());
    next.setTo(control);
    for (;;) {
      next++;
      if (!next.current()) next.setToFirst();
      // Coming back round to this control means no other control takes Tab, and the key is
      // swallowed.
      if (next.current() == control) return 0;
      if (next.current()->tabStop() != 0) {
        next.current()->focus();
        return 0;
      }
    }
  }
  // A control with no procedure of its own gets default processing.
  const plat::WNDPROC own = control->windowProc();
  return own ? own(hwnd, message, wParam, lParam)
             : plat::DefWindowProc(hwnd, message, wParam, lParam);
}
