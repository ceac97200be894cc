/*
 * Translates between virtual keys, set 1 scan codes and the characters of a US layout, using one
 * constant table that findKey searches front to back. Function keys outside the table are worked
 * out from their distance past VK_F1. Several rows share a scan code (keypad keys and their
 * extended twins, Clear with keypad 5, Pause with Num Lock), so mapping a scan code back to a key
 * depends on table order.
 */
#include "platform/keys.h"

#include <array>
#include <cctype>

namespace plat {
namespace {

// One row of the layout; a plain character of 0 marks a key that types nothing.
struct KeyInfo {
  int vk;
  int scan;
  bool extended;
  char plain;    // character without shift (letters as upper case, as the platform reports them)
  char shifted;  // character with shift
};

// Of the function keys only F11 and F12 are listed, because their scan codes 87 and 88 break the
// run that F1 to F10 and F13 to F24 follow.
constexpr std::array kKeys = {
    KeyInfo{VK_ESCAPE, 1, false, 27, 27},
    KeyInfo{'1', 2, false, '1', '!'},
    KeyInfo{'2', 3, false, '2', '@'},
    KeyInfo{'3', 4, false, '3', '#'},
    KeyInfo{'4', 5, false, '4', '$'},
    KeyInfo{'5', 6, false, '5', '%'},
    KeyInfo{'6', 7, false, '6', '^'},
    KeyInfo{'7', 8, false, '7', '&'},
    KeyInfo{'8', 9, false, '8', '*'},
    KeyInfo{'9', 10, false, '9', '('},
    KeyInfo{'0', 11, false, '0', ')'},
    KeyInfo{VK_OEM_MINUS, 12, false, '-', '_'},
    KeyInfo{VK_OEM_PLUS, 13, false, '=', '+'},
    KeyInfo{VK_BACK, 14, false, 8, 8},
    KeyInfo{VK_TAB, 15, false, 9, 9},
    KeyInfo{'Q', 16, false, 'Q', 'Q'},
    KeyInfo{'W', 17, false, 'W', 'W'},
    KeyInfo{'E', 18, false, 'E', 'E'},
    KeyInfo{'R', 19, false, 'R', 'R'},
    KeyInfo{'T', 20, false, 'T', 'T'},
    KeyInfo{'Y', 21, false, 'Y', 'Y'},
    KeyInfo{'U', 22, false, 'U', 'U'},
    KeyInfo{'I', 23, false, 'I', 'I'},
    KeyInfo{'O', 24, false, 'O', 'O'},
    KeyInfo{'P', 25, false, 'P', 'P'},
    KeyInfo{VK_OEM_4, 26, false, '[', '{'},
    KeyInfo{VK_OEM_6, 27, false, ']', '}'},
    KeyInfo{VK_RETURN, 28, false, 13, 13},
    KeyInfo{VK_CONTROL, 29, false, 0, 0},
    KeyInfo{'A', 30, false, 'A', 'A'},
    KeyInfo{'S', 31, false, 'S', 'S'},
    KeyInfo{'D', 32, false, 'D', 'D'},
    KeyInfo{'F', 33, false, 'F', 'F'},
    KeyInfo{'G', 34, false, 'G', 'G'},
    KeyInfo{'H', 35, false, 'H', 'H'},
    KeyInfo{'J', 36, false, 'J', 'J'},
    KeyInfo{'K', 37, false, 'K', 'K'},
    KeyInfo{'L', 38, false, 'L', 'L'},
    KeyInfo{VK_OEM_1, 39, false, ';', ':'},
    KeyInfo{VK_OEM_7, 40, false, '\'', '"'},
    KeyInfo{VK_OEM_3, 41, false, '`', '~'},
    KeyInfo{VK_SHIFT, 42, false, 0, 0},
    KeyInfo{VK_OEM_5, 43, false, '\\', '|'},
    KeyInfo{'Z', 44, false, 'Z', 'Z'},
    KeyInfo{'X', 45, false, 'X', 'X'},
    KeyInfo{'C', 46, false, 'C', 'C'},
    KeyInfo{'V', 47, false, 'V', 'V'},
    KeyInfo{'B', 48, false, 'B', 'B'},
    KeyInfo{'N', 49, false, 'N', 'N'},
    KeyInfo{'M', 50, false, 'M', 'M'},
    KeyInfo{VK_OEM_COMMA, 51, false, ',', '<'},
    KeyInfo{VK_OEM_PERIOD, 52, false, '.', '>'},
    KeyInfo{VK_OEM_2, 53, false, '/', '?'},
    KeyInfo{VK_MULTIPLY, 55, false, '*', '*'},
    KeyInfo{VK_MENU, 56, false, 0, 0},
    KeyInfo{VK_SPACE, 57, false, ' ', ' '},
    KeyInfo{VK_CAPITAL, 58, false, 0, 0},
    KeyInfo{VK_NUMLOCK, 69, false, 0, 0},
    KeyInfo{VK_SCROLL, 70, false, 0, 0},
    // Keypad digits produce their characters only through Num Lock, so they map to no character.
    KeyInfo{VK_NUMPAD0 + 7, 71, false, 0, 0},
    KeyInfo{VK_NUMPAD0 + 8, 72, false, 0, 0},
    KeyInfo{VK_NUMPAD0 + 9, 73, false, 0, 0},
    KeyInfo{VK_SUBTRACT, 74, false, '-', '-'},
    KeyInfo{VK_NUMPAD0 + 4, 75, false, 0, 0},
    KeyInfo{VK_NUMPAD0 + 5, 76, false, 0, 0},
    KeyInfo{VK_NUMPAD0 + 6, 77, false, 0, 0},
    KeyInfo{VK_ADD, 78, false, '+', '+'},
    KeyInfo{VK_NUMPAD0 + 1, 79, false, 0, 0},
    KeyInfo{VK_NUMPAD0 + 2, 80, false, 0, 0},
    KeyInfo{VK_NUMPAD0 + 3, 81, false, 0, 0},
    KeyInfo{VK_NUMPAD0, 82, false, 0, 0},
    KeyInfo{VK_DECIMAL, 83, false, '.', '.'},
    KeyInfo{VK_CLEAR, 76, false, 0, 0},
    KeyInfo{VK_PAUSE, 69, false, 0, 0},
    KeyInfo{VK_HOME, 71, true, 0, 0},
    KeyInfo{VK_UP, 72, true, 0, 0},
    KeyInfo{VK_PRIOR, 73, true, 0, 0},
    KeyInfo{VK_LEFT, 75, true, 0, 0},
    KeyInfo{VK_RIGHT, 77, true, 0, 0},
    KeyInfo{VK_END, 79, true, 0, 0},
    KeyInfo{VK_DOWN, 80, true, 0, 0},
    KeyInfo{VK_NEXT, 81, true, 0, 0},
    KeyInfo{VK_INSERT, 82, true, 0, 0},
    KeyInfo{VK_DELETE, 83, true, 0, 0},
    KeyInfo{VK_DIVIDE, 53, true, '/', '/'},
    KeyInfo{VK_SNAPSHOT, 55, true, 0, 0},
    KeyInfo{VK_F1 + 10, 87, false, 0, 0},
    KeyInfo{VK_F1 + 11, 88, false, 0, 0},
};

const KeyInfo* findKey(int vk) {
  for (const KeyInfo& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

}  // namespace

// F3 (VK_F1 + 2) gives 59 + 2 = 61 and F13 (VK_F1 + 12) gives 100; F11 and F12 fall through to the
// table. *extended is cleared first, so it reads false for any key not found.
int ScanCodeForKey(int virtualKey, bool* extended) {
  if (extended) *extended = false;
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 10) return 59 + (virtualKey - VK_F1);
  if (virtualKey >= VK_F1 + 12 && virtualKey <= VK_F24) return 100 + (virtualKey - VK_F1 - 12);
  const KeyInfo* k = findKey(virtualKey);
  if (!k) return 0;
  if (extended) *extended = k->extended;
  return k->scan;
}

UINT MapVirtualKey(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC:
      return static_cast<UINT>(ScanCodeForKey(static_cast<int>(code), nullptr));
    // Extended rows are skipped, so 72 gives keypad 8 rather than Up, and among the rest the first
    // row wins: 76 gives keypad 5, not Clear. F1 to F10 (59 to 68) are tried after the table,
    // which has no row with those codes.
    case MAPVK_VSC_TO_VK:
      for (const KeyInfo& k : kKeys)
        if (!k.extended && static_cast<UINT>(k.scan) == code) return static_cast<UINT>(k.vk);
      if (code >= 59 && code < 69) return static_cast<UINT>(VK_F1) + code - 59;
      return 0;
    // The unshifted character, so letters come back upper case; keys that type nothing give 0.
    case MAPVK_VK_TO_CHAR: {
      const KeyInfo* k = findKey(static_cast<int>(code));
      return k ? static_cast<UINT>(static_cast<unsigned char>(k->plain)) : 0;
    }
    default:
      return 0;
  }
}

int CharacterForKey(int virtualKey, bool shift, bool capsLock, bool control) {
  const KeyInfo* k = findKey(virtualKey);
  // A key that types nothing gives 0 whatever the modifiers.
  if (!k || !k->plain) return 0;
  const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
  // With Control a letter gives its control code ('A' 1, 'C' 3); other keys keep their character
  // only if it is already below 32 (Escape, Backspace, Tab, Return) and otherwise give 0.
  if (control) return letter ? virtualKey - 'A' + 1 : (k->plain < 32 ? k->plain : 0);
  // Caps Lock reverses Shift for letters: one of the two gives upper case, both or neither give
  // lower case.
  if (letter) return (shift != capsLock) ? virtualKey : std::tolower(virtualKey);
  // Other keys ignore Caps Lock, so only Shift turns '1' into '!'.
  return static_cast<unsigned char>(shift ? k->shifted : k->plain);
}

}  // namespace plat
