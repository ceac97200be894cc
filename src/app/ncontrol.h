#pragma once

#include <string>

#include "app/owned_link.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "platform/gdi.h"
#include "platform/window.h"

class OMFont;
class OMWindow;

// 0: not in the tab order; 1: in it; 2: handles Tab itself.
using OMNTabStop = int;

// A native control placed in a window. The window lists it (without owning it); the control takes
// itself off the list when deleted. Concrete controls create their platform window and give it
// alienProc as its procedure, with the control in its user data.
class OMNControl {
 public:
  OMNControl(OMWindow* window, const OMRect& rect, OMNTabStop tabStop, const OMColor& text,
             const OMColor& background, const OMFont* font);
  virtual ~OMNControl();
  OMNControl(const OMNControl&) = delete;
  OMNControl& operator=(const OMNControl&) = delete;

  // The control's own window procedure, which alienProc passes messages on to.
  virtual plat::WNDPROC windowProc() const = 0;
  virtual void lostFocus();
  virtual void receivedFocus();
  // Prepares the control's context for painting; returns the background brush, or null.
  virtual plat::HBRUSH setColors(plat::HDC hdc);
  virtual void setFont(const OMFont* font) { font_ = font; }
  virtual void command(plat::LPARAM source, plat::WPARAM word) = 0;
  virtual void setHitLink(const OMLink* link);
  virtual void setRect(const OMRect& rect);
  virtual void moveTo(int x, int y);
  virtual void offset(int dx, int dy);
  virtual void resize(int width, int height);
  virtual void setVisible(int visible);
  virtual int getVisible() const;
  virtual void setText(const char* text);
  virtual std::string getText() const;
  virtual void focus();
  virtual void setActive(int active);

  int isActive() const { return active_; }
  int isInFocus() const;
  // The rectangle is not the empty one and holds the point (an OMPoint or plat::Point).
  int cCovers(const void* point) const;
  void setColors(const OMColor& text, const OMColor& background);
  void setLostFocusLink(const OMLink* link);
  void setReceivedFocusLink(const OMLink* link);
  const OMLink* hitLink() const { return hitLink_; }
  plat::HWND handle() const { return handle_; }
  OMWindow* window() const { return window_; }
  OMNTabStop tabStop() const { return tabStop_; }
  const OMRect& rect() const { return rect_; }

 protected:
  // Concrete controls store their platform window here once created.
  void setHandle(plat::HWND handle);

 private:
  plat::HBRUSH brush_ = nullptr;
  OMNTabStop tabStop_;
  OMRect rect_;
  OMColor text_;
  OMColor background_;
  const OMFont* font_;
  plat::HWND handle_ = 0;
  int active_ = 1;
  OMWindow* window_;
  OMOwnedLink hitLink_;
  OMOwnedLink lostFocusLink_;
  OMOwnedLink receivedFocusLink_;
};

// The procedure of every native control: focus loss, Tab between the window's controls, and
// everything else to the control's own procedure.
plat::LRESULT alienProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                        plat::LPARAM lParam);
