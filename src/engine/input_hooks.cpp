#include "engine/input_hooks.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/app.h"
#include "app/launch.h"
#include "engine/clear_buttons.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "platform/input_feed.h"
#include "trinket/trinket_window.h"

namespace {

int isVisibleButtonOf(const OMTrinket* trinket, const void* value) {
  const auto* button = dynamic_cast<const ClearBtn*>(trinket);
  // A button hidden by its tag stays visible but no longer takes clicks.
  return button && button->trGetVisible() && button->trGetTouchy() &&
         button->value() == *static_cast<const int*>(value);
}

bool findButton(int value, plat::Point* screen) {
  if (!theWindow || !plat::IsWindowVisible(theWindow->handle())) return false;
  // The list runs in depth order, so the last match is the topmost button.
  const OMTrinket* button = theWindow->trinkets().last(isVisibleButtonOf, &value);
  if (!button) return false;
  const OMRect box = button->box();
  const plat::Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  *screen = plat::ClientToScreen(theWindow->handle(), centre);
  return true;
}

}  // namespace

// Screens are known by their class names, so the type's own name is the screen's name.
std::string ScreenClassName(const PComponent* screen) {
  if (!screen) return {};
  const char* mangled = typeid(*screen).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void InstallInputScriptHooks() {
  plat::feed::Hooks hooks;
  hooks.findButton = findButton;
  hooks.currentScreen = [] { return ScreenClassName(gComponent); };
  hooks.endRun = [](int status) {
    gExitStatus = status;
    if (OMApp::theApp) OMApp::theApp->stop();
  };
  plat::feed::SetHooks(std::move(hooks));
}
