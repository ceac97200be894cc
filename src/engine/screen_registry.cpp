/*
 * Keeps a table from screen names to makers and switches the current top-level screen through it.
 * The table is a function-local static, so registration from other files' static initialisers
 * finds it already built, and std::map keeps the names sorted for ScreenNames.
 */
#include "engine/screen_registry.h"

#include <cstdio>
#include <map>

#include "app/app.h"
#include "engine/component.h"

namespace {

std::map<std::string, ScreenFactory>& screens() {
  static std::map<std::string, ScreenFactory> table;
  return table;
}

}  // namespace

void RegisterScreen(const std::string& name, ScreenFactory make) {
  // Registering a name again replaces its maker.
  if (make)
    screens()[name] = make;
  else
    screens().erase(name);
}

bool ScreenExists(const std::string& name) {
  return screens().count(name) != 0;
}

std::vector<std::string> ScreenNames() {
  std::vector<std::string> names;
  for (const auto& [name, make] : screens()) names.push_back(name);
  return names;
}

PComponent* MakeScreen(const std::string& name) {
  const auto it = screens().find(name);
  return it == screens().end() ? nullptr : it->second();
}

void HandOverTo(const char* name) {
  gComponent = MakeScreen(name);
  if (gComponent) return;
  std::fprintf(stderr, "quillby: this build has no %s screen yet; the game ends here\n", name);
  if (OMApp::theApp) OMApp::theApp->stop();
}

void JumpToScreen(const char* name) {
  if (!ScreenExists(name)) return;
  // The exit dialog may be up over an interrupted sub-component: both go with the old screen.
  if (gExitReturnComponent && gExitReturnComponent != gComponent &&
      gExitReturnComponent != gSubComponent)
    delete gExitReturnComponent;
  // The pointer is cleared whether or not it was deleted above: when it was the screen or the
  // sub-component, the deletes below free it.
  gExitReturnComponent = nullptr;
  delete gSubComponent;
  gSubComponent = nullptr;
  delete gComponent;
  gComponent = nullptr;
  gComponent = MakeScreen(name);
}
