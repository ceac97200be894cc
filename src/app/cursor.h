#pragma once

#include "platform/window.h"

class OMResFile;

// A mouse cursor: negative identifiers name the system's shapes (-4 cross, -3 I-beam, -2 wait, any
// other the arrow); identifiers of 0 or more name cursor resources.
class OMCursor {
 public:
  OMCursor(short id, OMResFile* file);
  ~OMCursor();
  OMCursor(const OMCursor&) = delete;
  OMCursor& operator=(const OMCursor&) = delete;

  short id() const { return id_; }
  plat::HCURSOR handle() const { return handle_; }

 private:
  short id_;
  plat::HCURSOR handle_;
};

// The wait cursor on the active window's canvas around a long operation, and the cursor it had
// back. The pair does not nest.
void gSetWaitCursor();
void gRestoreCursor();
