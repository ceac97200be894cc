#pragma once

#include <string>

#include "app/list.h"
#include "app/owned_link.h"
#include "gfx/point.h"
#include "gfx/rect.h"
#include "platform/window.h"

class OMCursor;
class OMNControl;
class OMWndCanvas;

// 0: no border (the game's windows); 1: a border; 2: caption, system menu and minimise box;
// 3: as 2, sizeable and with a maximise box.
using OMWindowStyle = int;
// 0: the rectangle is the outer window rectangle; 1: it is the client rectangle.
using OMWindowRectType = int;

// A child window of the application's frame with its own canvas. The program keeps its own stacking
// order and its one active window, which alone receives keyboard and mouse input.
class OMWindow {
 public:
  static OMWindow* activeWindow;
  // Every window from the bottom (head) to the top (tail).
  static OMList<OMWindow> notOnTopList;
  // Non-zero: the right and middle buttons act like the left one.
  static int extraButtonsEnabled;
  static constexpr std::intptr_t kMarker = 0x2B2B4D4F;  // "OM++"
  static constexpr int kPointerOffset = 0;
  static constexpr int kMarkerOffset = static_cast<int>(sizeof(std::intptr_t));

  OMWindow(const OMRect& rect, OMWindowStyle style, OMWindowRectType type);
  virtual ~OMWindow();
  OMWindow(const OMWindow&) = delete;
  OMWindow& operator=(const OMWindow&) = delete;

  virtual void activated();
  virtual void close();
  virtual void deactivated();
  virtual void draw();
  virtual void keyDown();
  virtual void maximized();
  virtual void minimized();
  virtual void mouseDblClick();
  virtual void mouseDown();
  virtual void mouseMove();
  virtual void mouseUp();
  virtual void moved();
  virtual void restored();
  virtual void sized();

  void bringToTop();
  void show();
  void hide();
  void sendToBottom();
  void doActivate();
  void doDeactivate();
  // The window of the top-most visible child of the frame in the platform's order, if it is one.
  static OMWindow* getTopWindow();
  // The window whose platform window this is, or null.
  static OMWindow* fromHandle(plat::HWND hwnd);

  OMRect getRect() const;  // outer rectangle in the frame's client coordinates
  void setRect(const OMRect& rect, OMWindowRectType type);
  void moveTo(int x, int y);
  void offset(int dx, int dy);
  OMPoint getMouse(int* buttons) const;
  void setTitle(const char* title);
  const char* getTitle() const { return title_; }
  static void cursorDeleted(OMCursor* cursor);

  OMWndCanvas* canvas() const { return canvas_; }
  plat::HWND handle() const { return hwnd_; }
  OMWindowStyle style() const { return style_; }
  int isActivated() const { return activated_; }
  int isMinimized() const;
  int isVisible() const;
  OMList<OMNControl>& controls() { return controls_; }

#define OM_WINDOW_LINK(name)               \
  void name##SetLink(const OMLink* link) { \
    name##Link_.set(link);                 \
  }                                        \
  const OMLink* name##GetLink() const {    \
    return name##Link_;                    \
  }
  OM_WINDOW_LINK(activated)
  OM_WINDOW_LINK(close)
  OM_WINDOW_LINK(deactivated)
  OM_WINDOW_LINK(draw)
  OM_WINDOW_LINK(keyDown)
  OM_WINDOW_LINK(maximized)
  OM_WINDOW_LINK(minimized)
  OM_WINDOW_LINK(mouseDblClick)
  OM_WINDOW_LINK(mouseDown)
  OM_WINDOW_LINK(mouseMove)
  OM_WINDOW_LINK(mouseUp)
  OM_WINDOW_LINK(moved)
  OM_WINDOW_LINK(restored)
  OM_WINDOW_LINK(sized)
#undef OM_WINDOW_LINK

  // Set while a child's move, size, maximise or restore command is carried out, and while a
  // minimised window is maximised or restored.
  static int sysCommandFlag;
  static int maximizingFromMinimized;
  static int restoringFromMinimized;

 private:
  static void runLink(const OMLink* link);

  OMList<OMNControl> controls_;
  OMOwnedLink activatedLink_;
  OMOwnedLink closeLink_;
  OMOwnedLink deactivatedLink_;
  OMOwnedLink drawLink_;
  OMOwnedLink keyDownLink_;
  OMOwnedLink maximizedLink_;
  OMOwnedLink minimizedLink_;
  OMOwnedLink mouseDblClickLink_;
  OMOwnedLink mouseDownLink_;
  OMOwnedLink mouseMoveLink_;
  OMOwnedLink mouseUpLink_;
  OMOwnedLink movedLink_;
  OMOwnedLink restoredLink_;
  OMOwnedLink sizedLink_;
  OMWndCanvas* canvas_ = nullptr;
  char* title_ = nullptr;
  OMWindowStyle style_;
  plat::HWND hwnd_ = 0;
  int activated_ = 0;
};

// Applies the program's stacking order to the platform; activeCaption non-zero draws the active
// window's caption as active.
void OMWindowShowWindows(int activeCaption);
// Routes a mouse message that receiver got to target, the active window.
void OMWindowDoMouseEvent(OMWindow* receiver, OMWindow* target, void (OMWindow::*member)(),
                          plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
plat::LRESULT OMWindowChildWndProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam);
