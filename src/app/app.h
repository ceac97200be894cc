#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/list.h"
#include "app/owned_link.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "platform/window.h"

class OMMenubar;
class OMTask;

// 0: an overlapped window of the given rectangle; 1: a captioned window over the whole screen;
// 2: a borderless pop-up over the whole screen (the game's).
using OMAppStyle = int;

// The application: its frame window over the screen, the message loop and the idle-time tasks.
class OMApp {
 public:
  static OMApp* theApp;
  // The run limit that new applications start with (set from the command line).
  static long defaultRunLimitMs;

  OMApp(OMAppStyle style, const OMRect& rect, const OMColor& bkgdColor);
  virtual ~OMApp();
  OMApp(const OMApp&) = delete;
  OMApp& operator=(const OMApp&) = delete;

  void run();
  void stop() { running_ = 0; }
  int isRunning() const { return running_; }
  // Ends the loop once program time reaches this many milliseconds (for automated runs); -1 never.
  void setRunLimit(long ms) { runLimitMs_ = ms; }
  void awake();
  void sleep();
  int isActive() const { return active_; }
  int isSleeping() const { return sleeping_; }
  int isSuspended() const { return suspended_; }

  void setBkgdColor(const OMColor& color);
  const OMColor& bkgdColor() const { return bkgdColor_; }
  void setTitle(const char* title);
  const std::string& title() const { return title_; }
  const std::string& productName() const { return productName_; }
  const std::string& productVersion() const { return productVersion_; }
  OMAppStyle style() const { return style_; }
  plat::HWND frame() const { return frame_; }
  OMList<OMTask>& taskList() { return tasks_; }

  // The menu bar whose menus get the frame's commands; the game's frame shows none. A new
  // application starts with an empty default one.
  OMMenubar* menubar() const { return menubar_; }
  void setMenubar(OMMenubar* bar);
  // Installs the default menu bar, made anew when there is none.
  void setDefaultMenubar();
  // A menu bar is being deleted: when it was the current one, the default takes its place.
  void menubarGone(OMMenubar* bar);

  // When the idle link next has work, in program-time milliseconds as for a task (OMTask::nextDue);
  // asked after each pass. Without a query an idle link is served every tick.
  using DueQuery = long (*)();
  void idleDueSetQuery(DueQuery query) { idleDue_ = query; }
  // Saves the player's progress through its link: on a termination signal (which then ends the
  // loop without asking, as WM_ENDSESSION) and when the display is lost.
  void saveProgress();

  virtual void about();
  virtual void activated();
  virtual void close();
  virtual void deactivated();
  virtual void idle();
  virtual void maximized();
  virtual void minimized();
  virtual void preProcessEvent();
  virtual void postProcessEvent();
  virtual void moved();
  virtual void resume();
  virtual void restored();
  virtual void sized();
  virtual void suspend();

#define OM_APP_LINK(name)                  \
  void name##SetLink(const OMLink* link) { \
    name##Link_.set(link);                 \
  }                                        \
  const OMLink* name##GetLink() const {    \
    return name##Link_;                    \
  }
  OM_APP_LINK(about)
  OM_APP_LINK(activated)
  OM_APP_LINK(deactivated)
  OM_APP_LINK(close)
  OM_APP_LINK(idle)
  OM_APP_LINK(maximized)
  OM_APP_LINK(minimized)
  OM_APP_LINK(preProcessEvent)
  OM_APP_LINK(postProcessEvent)
  OM_APP_LINK(moved)
  OM_APP_LINK(resume)
  OM_APP_LINK(restored)
  OM_APP_LINK(sized)
  OM_APP_LINK(suspend)
  OM_APP_LINK(saveProgress)
#undef OM_APP_LINK

  void doActivate();
  void doDeactivate();
  void doSuspend();
  void doResume();

  // The frame window procedure routes the platform's messages to the notifications above.
  static plat::LRESULT frameProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                 plat::LPARAM lParam);
  // "Vop: " with the product name and version: the frame's class, known to a second start.
  static std::string frameClassName();

 private:
  static void runLink(const OMLink* link);
  static void performTask(OMTask* task, const void* stamp);
  plat::LRESULT handleKeyDown(plat::WPARAM key);
  void handleChar();
  plat::LRESULT handleSysCommand(plat::HWND hwnd, plat::WPARAM wParam, plat::LPARAM lParam);
  void setUpSystemMenu();
  std::optional<std::uint32_t> restAfterPass(long stamp) const;

  std::string productName_;
  std::string productVersion_;
  int running_ = 0;
  OMColor bkgdColor_;
  OMRect frameRect_ = OMRect::zero;
  std::string title_;
  OMAppStyle style_;
  OMList<OMTask> tasks_;
  OMMenubar* menubar_ = nullptr;
  OMMenubar* defaultMenubar_ = nullptr;
  OMOwnedLink aboutLink_;
  OMOwnedLink activatedLink_;
  OMOwnedLink deactivatedLink_;
  OMOwnedLink closeLink_;
  OMOwnedLink idleLink_;
  OMOwnedLink maximizedLink_;
  OMOwnedLink minimizedLink_;
  OMOwnedLink preProcessEventLink_;
  OMOwnedLink postProcessEventLink_;
  OMOwnedLink movedLink_;
  OMOwnedLink resumeLink_;
  OMOwnedLink restoredLink_;
  OMOwnedLink sizedLink_;
  OMOwnedLink suspendLink_;
  OMOwnedLink saveProgressLink_;
  DueQuery idleDue_ = nullptr;
  int active_ = 0;
  int suspended_ = 0;
  int sleeping_ = 0;
  plat::HWND frame_ = 0;
  long runLimitMs_ = -1;
  bool restoring_ = false;
  bool ncDoubleClick_ = false;
};
