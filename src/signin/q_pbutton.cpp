/*
 * Implements a script push button drawn by an animation that is held on one frame. The mouse
 * handlers capture the mouse on press, show the down frame while the pointer stays over the
 * button, and raise "hit" only when the mouse is released over it. The script method press shows
 * the down frame for kPressTicks, after which trUpdate restores it; "enabled" switches touchiness
 * and the disabled frame.
 */
#include "signin/q_pbutton.h"

#include <cstdio>
#include <cstdlib>

#include "app/event.h"
#include "app/sys.h"
#include "res/get_source.h"
#include "signin/script_values.h"
#include "trinket/trinket_window.h"

QPButton::QPButton(OMIStream* stream, int x, int y, OMTrinketWindow* window)
    : OMAnimation(stream, x, y, window), x_(x), y_(y) {
  trSetMovable(0);
  // Held on a frame: an animation that never started would let every click through.
  playState_ = kPaused;
  setFrame(kUp);
  trMakeAllDirty();
}

OMScriptableObject* QPButton::make() {
  // The parameters are read in the order x, y, resource id, and all three are consumed even when
  // no window exists.
  const int x = std::atoi(nextParameter());
  const int y = std::atoi(nextParameter());
  const int id = std::atoi(nextParameter());
  if (!scriptWindow) return nullptr;
  OMIStream* stream = gGetSource(static_cast<short>(id), "ASEQ");
  if (!stream) return nullptr;
  return new QPButton(stream, x, y, scriptWindow);
}

OMScriptableObject* QPButton::copy() const {
  // A copy is the same button again: the default copy would share its pictures, not its state.
  return nullptr;
}

void QPButton::sobGetInfo(char* buffer) const {
  // Reports the position given at creation.
  std::snprintf(buffer, OMSDataProperty::kValueBufferSize, "%d %d", x_, y_);
}

void QPButton::sobAssignProperties() {
  const OMLinkToObj<QPButton> set(this, &QPButton::scriptSetEnabled),
      get(this, &QPButton::scriptGetEnabled);
  sobAddDataProperty("enabled", &set, &get);
  sobAddEventProperty("hit");
  const OMLinkToObj<QPButton> press(this, &QPButton::press);
  sobAddMethodProperty(&press);
}

bool QPButton::pointerOver() const {
  return covers(OMEventGetMouse());
}

void QPButton::mouseDown() {
  setFrame(kDown);
  // Keeps the mouse until it comes up, so that the button hears the moves and the release.
  trSetMouseState(kMouseCaptured);
}

void QPButton::mouseMove() {
  if (pointerOver()) {
    setFrame(kDown);
    trSetGrabCursor();
  } else {
    setFrame(kUp);
    trRestoreCursor();
  }
}

void QPButton::mouseUp() {
  trSetMouseState(kMouseIdle);
  // The capture and the window's event receiver are released before "hit" is raised.
  window()->twClearEventReceiver();
  setFrame(kUp);
  trRestoreCursor();
  if (pointerOver()) sobPass("hit");
}

void QPButton::trUpdate() {
  // Once kPressTicks have passed since press, the frame returns to up, or to disabled if the
  // button was disabled in the meantime.
  if (pressedAt_ && OMSysTickCount() - pressedAt_ > kPressTicks) {
    pressedAt_ = 0;
    setFrame(enabled() ? kUp : kDisabled);
  }
  OMAnimation::trUpdate();
}

long QPButton::trNextTick() const {
  // While a press is shown, the button asks to be woken just after it ends, so that trUpdate can
  // restore the frame.
  return pressedAt_ ? pressedAt_ + kPressTicks + 1 : OMAnimation::trNextTick();
}

void QPButton::press() {
  setFrame(kDown);
  pressedAt_ = OMSysTickCount();
  // pressedAt_ of 0 means no press is shown, so a tick count of 0 is stored as 1.
  if (!pressedAt_) pressedAt_ = 1;
  window()->twNeedsService();
}

void QPButton::setEnabled(bool on) {
  trSetTouchy(on ? 1 : 0);
  setFrame(on ? kUp : kDisabled);
}

void QPButton::scriptSetEnabled(const void* text) {
  setEnabled(ReadScriptInt(text) != 0);
}

void QPButton::scriptGetEnabled(const void* buffer) {
  WriteScriptInt(buffer, enabled() ? 1 : 0);
}
