/*
 * Answers system queries from the shared state record or by forwarding calls to the backend.
 * Cursors are static objects handed out by address. SetCursor keeps the current cursor in the
 * state record and tells the backend only when it changes to a non-null one.
 */
#include "platform/system.h"

#include "platform/state.h"

#ifndef QB_PRODUCT_NAME
#define QB_PRODUCT_NAME "Quillby"
#endif
#ifndef QB_PRODUCT_VERSION
#define QB_PRODUCT_VERSION "0.0.0"
#endif

namespace plat {

using detail::backend;
using detail::state;

LoopStats GetLoopStats() {
  auto& s = detail::state();
  // The loop's counts are copied from the state record. Upload bytes and elapsed time are read
  // from the backend only when one exists, so stats can be asked for before one is set up.
  LoopStats stats = s.stats;
  if (s.backend) {
    stats.bytesUploaded = s.backend->bytesUploaded();
    stats.elapsedMs = s.backend->now();
  }
  return stats;
}

std::uint32_t timeGetTime() {
  return backend().now();
}
std::uint64_t GetAvailableVirtualMemory() {
  return backend().availableMemory();
}

UINT waveOutGetNumDevs() {
  const int count = backend().waveDeviceCount();
  // A negative count from the backend is reported as zero devices.
  return count > 0 ? static_cast<UINT>(count) : 0;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return state().screen.width;
    case SM_CYSCREEN:
      return state().screen.height;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    default:
      return 0;
  }
}

int GetScreenDeviceCaps(int index) {
  if (index == BITSPIXEL) return state().screen.depth;
  if (index == PLANES) return 1;
  return 0;
}

void MessageBeep(UINT) {
  backend().beep();
}

int MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  return backend().messageBox(text, caption, flags);
}

void SetFullscreen(bool on) {
  backend().setFullscreen(on);
}

bool IsFullscreen() {
  return backend().isFullscreen();
}

std::string GetVersionValue(const std::string& name) {
  if (name == "ProductName") return QB_PRODUCT_NAME;
  if (name == "ProductVersion") return QB_PRODUCT_VERSION;
  return {};
}

HCURSOR LoadCursor(int systemId) {
  // Function-local statics give each shape one address for the whole run, so handles compare equal
  // across calls and stay valid.
  static const Cursor arrow{SystemCursor::Arrow}, ibeam{SystemCursor::IBeam},
      wait{SystemCursor::Wait}, cross{SystemCursor::Cross};
  switch (systemId) {
    case IDC_ARROW:
      return &arrow;
    case IDC_IBEAM:
      return &ibeam;
    case IDC_WAIT:
      return &wait;
    case IDC_CROSS:
      return &cross;
    default:
      return nullptr;
  }
}

// Numbers other than 1 and 2 give no cursor.
HCURSOR LoadProgramCursor(int number) {
  static const Cursor spot{SystemCursor::Hand}, grab{SystemCursor::Grab};
  if (number == 1) return &spot;
  if (number == 2) return &grab;
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& s = state();
  const HCURSOR previous = s.currentCursor;
  // Setting the same cursor again does nothing. A null cursor is stored but does not reach the
  // backend, which keeps its previous shape.
  if (cursor != previous) {
    s.currentCursor = cursor;
    // No cursor at all hides it, as on the desktop; the backend shows the arrow for a null cursor's
    // successor.
    if (cursor) backend().setCursor(cursor->shape);
  }
  return previous;
}

HCURSOR GetCursor() {
  return state().currentCursor;
}

bool ClaimInstance(const std::string& name) {
  return backend().claimInstance(name);
}
bool ForwardRunningInstance(const std::string& name) {
  return backend().forwardRunningInstance(name);
}

}  // namespace plat
