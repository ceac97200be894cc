#include "app/cursor.h"

#include "platform/system.h"

namespace {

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

OMCursor::OMCursor(short id, OMResFile*) : id_(id), handle_(nullptr) {
  if (id < 0) {
    handle_ = plat::LoadCursor(systemCursorFor(id));
    return;
  }
  // No cursor resources can be read yet: a cursor that cannot be loaded becomes the arrow.
  id_ = -1;
  handle_ = plat::LoadCursor(plat::IDC_ARROW);
}

OMCursor::~OMCursor() = default;
