#include "app/app.h"

#include <algorithm>
#include <cstdint>

#include "app/event.h"
#include "app/menubar.h"
#include "app/sys.h"
#include "app/task.h"
#include "app/window.h"
#include "platform/messages.h"
#include "platform/session.h"
#include "platform/system.h"

OMApp* OMApp::theApp = nullptr;
long OMApp::defaultRunLimitMs = -1;

namespace {

// A task sorts after every task whose priority is lower or equal: first come, first served.
int taskOrder(const OMTask* a, const OMTask* b) {
  return a->priority() <= b->priority();
}

std::uint32_t frameStyleFor(OMAppStyle style) {
  switch (style) {
    case 0:
      return plat::WS_OVERLAPPEDWINDOW | plat::WS_CLIPCHILDREN;
    case 1:
      return plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX | plat::WS_CLIPCHILDREN;
    default:
      // No border: the game's picture fills the screen to its edges.
      return plat::WS_POPUP | plat::WS_CLIPCHILDREN;
  }
}

}  // namespace

std::string OMApp::frameClassName() {
  return "Vop: " + plat::GetVersionValue("ProductName") + " " +
         plat::GetVersionValue("ProductVersion");
}

OMApp::OMApp(OMAppStyle style, const OMRect& rect, const OMColor& bkgdColor) : style_(style) {
  theApp = this;
  runLimitMs_ = defaultRunLimitMs;
  tasks_.compare = taskOrder;
  if (bkgdColor.index != OMColor::kNone) bkgdColor_ = bkgdColor;

  const std::string className = frameClassName();
  plat::WindowClass cls;
  cls.name = className;
  cls.style = plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS;
  cls.proc = frameProc;
  cls.cursor = plat::LoadCursor(plat::IDC_ARROW);
  plat::RegisterClass(cls);

  defaultMenubar_ = new OMMenubar;
  menubar_ = defaultMenubar_;

  productName_ = plat::GetVersionValue("ProductName");
  productVersion_ = plat::GetVersionValue("ProductVersion");
  title_ = productName_;

  frameRect_ = style == 0 ? rect : OMSysScrnRect();
  frame_ = plat::CreateWindow(className, title_, frameStyleFor(style), frameRect_.left,
                              frameRect_.top, frameRect_.width(), frameRect_.height(), 0);
  setUpSystemMenu();
  plat::BringWindowToTop(frame_);
  plat::ShowWindow(frame_, plat::SW_SHOW);
  plat::SetFocus(frame_);
  plat::SetEmergencySave([] {
    if (theApp) theApp->saveProgress();
  });
}

OMApp::~OMApp() {
  menubar_ = nullptr;
  delete defaultMenubar_;
  theApp = nullptr;
  plat::SetEmergencySave(nullptr);
  plat::DestroyWindow(frame_);
  frame_ = 0;
  plat::UnregisterClass(frameClassName());
  // The tasks belong to their owners, who delete them.
  tasks_.flush(0);
}

// The frame has no system menu of its own in the game's style; the other styles only drop the input
// given while it would have been rebuilt.
void OMApp::setUpSystemMenu() {
  if (style_ == 2) return;
  OMEventFlush();
}

void OMApp::run() {
  plat::RedrawWindow(frame_, nullptr,
                     plat::RDW_INVALIDATE | plat::RDW_INTERNALPAINT | plat::RDW_ERASE |
                         plat::RDW_ALLCHILDREN | plat::RDW_UPDATENOW);
  OMEventFlush();
  setMenubar(menubar_);
  running_ = 1;
  long stamp = 0;
  for (bool first = true; running_; first = false) {
    // The rest, if the pass finds no input, lasts until the earliest work the last pass left.
    const long previous = stamp;
    stamp = OMSysTickCount() * 1000 / 60;
    if (runLimitMs_ >= 0 && stamp >= runLimitMs_) {
      stop();
      break;
    }
    if (const auto rest = restAfterPass(previous); !first && rest) plat::SetNextRest(*rest);
    plat::MSG msg;
    const bool got = sleeping_ ? plat::GetMessage(&msg, 0, 0, 0)
                               : plat::PeekMessage(&msg, 0, 0, 0, plat::PM_REMOVE);
    if (got) {
      OMEventSet(msg);
      preProcessEvent();
      msg = OMEventGet();
      // A pre-processor swallows a message by clearing its number.
      if (msg.message != 0) {
        plat::TranslateMessage(&msg);
        plat::DispatchMessage(&msg);
      }
      postProcessEvent();
    }
    if (!sleeping_) {
      idle();
      tasks_.apply(performTask, &stamp);
    }
  }
}

namespace {

// The first clock millisecond at which the pass stamp (whole ticks of 1/60 s, in milliseconds)
// reaches a due time.
std::uint32_t clockTimeOfStamp(long due) {
  const long long ticks = (static_cast<long long>(due) * 60 + 999) / 1000;
  return static_cast<std::uint32_t>((ticks * 1000 + 59) / 60);
}

}  // namespace

// How long the next rest may last: until the earliest of the tasks', the idle link's and the run
// limit's due times, or until input when none is due; none (the next tick) for work paced by ticks.
std::optional<std::uint32_t> OMApp::restAfterPass(long stamp) const {
  long due = OMTask::kDueNever;
  bool everyTick = false;
  auto consider = [&](long d) {
    if (d == OMTask::kDueEveryTick)
      everyTick = true;
    else
      due = std::min(due, d);
  };
  if (!sleeping_) {
    for (OMListLocator<OMTask> it(tasks_); it.current(); it++) consider(it.current()->nextDue());
    if (idleLink_) consider(idleDue_ ? idleDue_() : OMTask::kDueEveryTick);
  }
  if (runLimitMs_ >= 0) due = std::min(due, runLimitMs_);
  const long now = OMSysTickCount() * 1000 / 60;
  if (due <= std::max(stamp, now)) return 0;
  if (everyTick) return std::nullopt;  // the next tick comes before any later due time
  if (due == OMTask::kDueNever) return plat::kRestUntilInput;
  const std::uint32_t clock = plat::timeGetTime();
  const std::uint32_t wake = clockTimeOfStamp(due);
  return wake > clock ? wake - clock : 1;
}

void OMApp::setMenubar(OMMenubar* bar) {
  menubar_ = bar;
  // The game's borderless frame shows no bar; its menus still get the frame's commands.
  plat::SetMenu(frame_, style_ == 2 || !bar ? 0 : bar->handle());
  if (bar) bar->genUniqueIDs();
}

void OMApp::setDefaultMenubar() {
  plat::SetMenu(frame_, 0);
  if (!defaultMenubar_) defaultMenubar_ = new OMMenubar;
  setMenubar(defaultMenubar_);
}

void OMApp::menubarGone(OMMenubar* bar) {
  if (bar == defaultMenubar_) defaultMenubar_ = nullptr;
  if (bar != menubar_) return;
  menubar_ = nullptr;
  setDefaultMenubar();
}

void OMApp::saveProgress() {
  runLink(saveProgressLink_);
}

void OMApp::performTask(OMTask* task, const void* stamp) {
  task->setStamp(*static_cast<const long*>(stamp));
  task->perform();
}

void OMApp::awake() {
  if (!active_) sleeping_ = 0;
}

void OMApp::sleep() {
  if (!active_) sleeping_ = 1;
}

void OMApp::setBkgdColor(const OMColor& color) {
  if (color.index == OMColor::kNone) return;
  bkgdColor_ = color;
  plat::InvalidateRect(frame_, nullptr, true);
  plat::UpdateWindow(frame_);
}

void OMApp::setTitle(const char* title) {
  title_ = title ? title : "";
  plat::SetWindowText(frame_, title_);
}

void OMApp::runLink(const OMLink* link) {
  if (link) link->execute();
}

void OMApp::about() {
  if (aboutLink_) {
    aboutLink_->execute();
    return;
  }
  const std::string text = productName_ + " " + productVersion_;
  OMSysUserMessage(text.c_str(), plat::MB_TASKMODAL, "About");
}

void OMApp::close() {
  if (closeLink_)
    closeLink_->execute();
  else
    stop();
}

void OMApp::activated() {
  runLink(activatedLink_);
}
void OMApp::deactivated() {
  runLink(deactivatedLink_);
}
void OMApp::idle() {
  runLink(idleLink_);
}
void OMApp::maximized() {
  runLink(maximizedLink_);
}
void OMApp::minimized() {
  runLink(minimizedLink_);
}
void OMApp::preProcessEvent() {
  runLink(preProcessEventLink_);
}
void OMApp::postProcessEvent() {
  runLink(postProcessEventLink_);
}
void OMApp::moved() {
  runLink(movedLink_);
}
void OMApp::resume() {
  runLink(resumeLink_);
}
void OMApp::restored() {
  runLink(restoredLink_);
}
void OMApp::sized() {
  runLink(sizedLink_);
}
void OMApp::suspend() {
  runLink(suspendLink_);
}

void OMApp::doActivate() {
  if (!active_) {
    awake();
    active_ = 1;
    activated();
  }
  if (OMWindow::activeWindow) OMWindow::activeWindow->bringToTop();
  plat::SetFocus(frame_);
}

void OMApp::doDeactivate() {
  doResume();
  if (OMWindow::activeWindow) OMWindow::activeWindow->doDeactivate();
  if (active_) {
    active_ = 0;
    sleep();
    deactivated();
  }
  plat::ReleaseCapture();
}

void OMApp::doSuspend() {
  if (!suspended_) {
    suspended_ = 1;
    suspend();
  }
}

void OMApp::doResume() {
  if (suspended_) {
    suspended_ = 0;
    resume();
  }
}
