#pragma once

// Scripted input: a text of timed events, one a line, that drives the program as a person would.
//   <ms> click X Y | dclick X Y | down X Y | up X Y | move X Y
//   <ms> key NAME          a character or Esc, Enter, Backspace, Tab, Space, Up, Down, Left, Right,
//                          PageUp, PageDown, Home, End, Delete, Insert, F1..F12; "Ctrl-" and
//                          "Alt-" in front hold that modifier
//   <ms> type TEXT         each character of the rest of the line as a key
//   <ms> button VALUE      a click on the current screen's clear button of that value
//   <ms> shot FILE.png     the screen as a PNG
//   <ms> screen NAME       the run ends (status 3) unless the current screen is NAME
//   <ms> quit              the window's close button
//   <ms> menu PATH         chooses a menu item by its text without '&', sub-menus separated by '/',
//                          in the open menu, else in the front window's menu bar
// "#" starts a comment. Times are program milliseconds and never go back.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::script {

struct InputEvent {
  enum class Kind {
    Click,
    DoubleClick,
    Down,
    Up,
    Move,
    Key,
    Type,
    Button,
    Shot,
    Screen,
    Quit,
    Menu
  };
  std::uint32_t ms = 0;
  Kind kind = Kind::Quit;
  int x = 0, y = 0;
  int virtualKey = 0;  // Key
  bool shift = false, control = false, alt = false;
  int value = 0;     // Button
  std::string text;  // Type: the characters; Shot: the file; Screen: the name; Menu: the path
  int line = 0;
};

// Reads a script; on the first malformed line returns false with "line N: reason".
bool ParseInputScript(const std::string& text, std::vector<InputEvent>* events, std::string* error);
bool ReadInputScript(const std::string& path, std::vector<InputEvent>* events, std::string* error);

// The key that types a character, with the Shift it needs; false for none.
bool KeyForCharacter(char c, int* virtualKey, bool* shift);
// The script's name of a key ("Esc", "a", "A" for a shifted letter), or empty when it has none.
std::string KeyName(int virtualKey, bool shift);

}  // namespace plat::script
