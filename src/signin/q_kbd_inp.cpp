/*
 * Implements an invisible script object that takes the keyboard focus, records each key press with
 * its Control state and raises "keyPressed"; scripts then read the key's name through "key". make
 * builds it only while a script window exists, and copy gives null.
 */
#include "signin/q_kbd_inp.h"

#include "app/event.h"
#include "signin/script_values.h"
#include "trinket/animation.h"
#include "trinket/trinket_window.h"

// The box is empty and the object is neither touchy nor movable, so it never catches the mouse; it
// takes the focus at once so that keyDown reaches it.
QKbdInp::QKbdInp(OMTrinketWindow* window) : OMTrinket(window, kClipRect) {
  setBox(OMRect::zero);
  trSetTouchy(0);
  trSetMovable(0);
  trFocus();
}

QKbdInp::~QKbdInp() = default;

OMScriptableObject* QKbdInp::make() {
  if (!OMAnimation::scriptWindow) return nullptr;
  return new QKbdInp(OMAnimation::scriptWindow);
}

OMScriptableObject* QKbdInp::copy() const {
  return nullptr;  // one keyboard, one listener
}

void QKbdInp::sobAssignProperties() {
  const OMLinkToObj<QKbdInp> get(this, &QKbdInp::scriptGetKey);
  sobAddDataProperty("key", nullptr, &get);
  sobAddEventProperty("keyPressed");
}

void QKbdInp::keyDown() {
  lastChar_ = OMEventGetChar();
  control_ = OMEventCtlKeyDown() != 0;
  sobPass("keyPressed");
}

// With Control held, the code is first raised by 64, so code 1 reads "Ctrl-A". Codes 176 to 187
// become "F1" to "F12", and any other code is the character itself.
std::string QKbdInp::keyName(int code, bool control) {
  std::string name = control ? "Ctrl-" : "";
  if (control) code += 64;
  switch (code) {
    case 136:
      return name + "Backspace";
    case 137:
      return name + "Tab";
    case 141:
      return name + "Enter";
    case 147:
      return name + "Pause";
    case 155:
      return name + "Esc";
    case 161:
      return name + "PageUp";
    case 162:
      return name + "PageDown";
    case 163:
      return name + "End";
    case 164:
      return name + "Home";
    case 165:
      return name + "Left";
    case 166:
      return name + "Up";
    case 167:
      return name + "Right";
    case 168:
      return name + "Down";
    case 173:
      return name + "Insert";
    case 174:
      return name + "Delete";
    default:
      break;
  }
  if (code >= 176 && code <= 187) return name + "F" + std::to_string(code - 175);
  return name + static_cast<char>(code);
}

void QKbdInp::scriptGetKey(const void* buffer) {
  WriteScriptText(buffer, keyName(lastChar_, control_).c_str());
}
