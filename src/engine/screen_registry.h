#pragma once

#include <string>
#include <vector>

class PComponent;

// The top-level screens this build of the game has, by class name. Screens reach each other
// through it, so a screen that is not built yet is simply absent instead of a missing symbol.
using ScreenFactory = PComponent* (*)();

// A null maker takes the screen out again: the build has no such screen from then on.
void RegisterScreen(const std::string& name, ScreenFactory make);
bool ScreenExists(const std::string& name);
std::vector<std::string> ScreenNames();  // in alphabetical order
// A new screen of that name, or null when there is none.
PComponent* MakeScreen(const std::string& name);

// Makes the named screen the current top-level one; the caller has already deleted its
// predecessor. Without such a screen the game has nowhere to go: it says so and ends.
void HandOverTo(const char* name);

// The shortcut jump: drops the current screens and starts the named one; does nothing when this
// build has no such screen.
void JumpToScreen(const char* name);

template <typename Screen>
PComponent* MakeScreenOf() {
  return new Screen;
}
