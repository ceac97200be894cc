#include "app/cursor.h"

#include "app/window.h"
#include "gfx/wnd_canvas.h"
#include "platform/system.h"

namespace {

OMCursor* remembered = nullptr;
OMCursor* waitCursor = nullptr;

int systemCursorFor(short id) {
  switch (id) {
    case -4:
      return plat::IDC_CROSS;
    case -3:
      return plat::IDC_IBEAM;
    case -2:
      return plat::IDC_WAIT;
    default:
      return plat::IDC_ARROW;
  }
}

}  // namespace

OMCursor::OMCursor(short id, OMResFile* file) : id_(id), handle_(nullptr) {
  if (id < 0) {
    handle_ = plat::LoadCursor(systemCursorFor(id));
    return;
  }
  // Numbers name the program's own cursors; cursors inside resource libraries are not read, and a
  // cursor that cannot be loaded becomes the arrow.
  if (!file) handle_ = plat::LoadProgramCursor(id);
  if (!handle_) {
    id_ = -1;
    handle_ = plat::LoadCursor(plat::IDC_ARROW);
  }
}

OMCursor::~OMCursor() {
  OMWindow::cursorDeleted(this);
  if (remembered == this) remembered = nullptr;
}

void gSetWaitCursor() {
  OMWndCanvas* canvas = OMWindow::activeWindow ? OMWindow::activeWindow->canvas() : nullptr;
  if (!canvas) {
    remembered = nullptr;
    return;
  }
  remembered = canvas->getCursor();
  // A second call replaces the first: its wait cursor goes.
  OMCursor* previous = waitCursor;
  waitCursor = new OMCursor(-2, nullptr);
  canvas->setCursor(waitCursor);
  if (previous == remembered) remembered = nullptr;
  delete previous;
}

void gRestoreCursor() {
  if (OMWindow::activeWindow && OMWindow::activeWindow->canvas())
    OMWindow::activeWindow->canvas()->setCursor(remembered);
  delete waitCursor;
  waitCursor = nullptr;
  remembered = nullptr;
}
