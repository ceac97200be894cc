#include "app/app.h"

#include <cstdint>

#include "app/event.h"
#include "app/sys.h"
#include "app/task.h"
#include "app/window.h"
#include "platform/messages.h"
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
      return plat::WS_POPUP | plat::WS_BORDER | plat::WS_CLIPCHILDREN;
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
}

OMApp::~OMApp() {
  theApp = nullptr;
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
  running_ = 1;
  while (running_) {
    const long stamp = static_cast<long>(OMSysTickCount() * 1000 * (1.0 / 60));
    if (runLimitMs_ >= 0 && stamp >= runLimitMs_) {
      stop();
      break;
    }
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
