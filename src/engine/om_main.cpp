#include "engine/om_main.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/app.h"
#include "app/launch.h"
#include "app/link.h"
#include "app/startup_check.h"
#include "app/sys.h"
#include "engine/component.h"
#include "engine/exit_dialog.h"
#include "engine/grownups_menu.h"
#include "engine/input_hooks.h"
#include "engine/magic_8_ball.h"
#include "engine/pop.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/shortcuts.h"
#include "engine/text.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"

OMApp* gApp = nullptr;

namespace {

// --start names a screen this build has; otherwise says which ones it has.
bool startScreenKnown() {
  if (gStartScreen.empty() || ScreenExists(gStartScreen)) return true;
  std::string names;
  for (const std::string& name : ScreenNames()) names += " " + name;
  std::fprintf(stderr, "quillby: no screen is named %s; this build has:%s\n", gStartScreen.c_str(),
               names.c_str());
  gExitStatus = 2;
  return false;
}

}  // namespace

void OMMain() {
  if (!startScreenKnown()) return;
  if (!OMStartupCheck()) {
    gExitStatus = 1;  // the machine cannot run the game: not a normal end
    return;
  }
  gApp = new OMApp(2, OMSysScrnRect(), OMColor(0, 0, 0, OMColor::kRGB));
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  getResourcePath();
  OMIStreamDLL16::infoCaching = 1;
  Text::loadFonts();
  gScoreKeeping = new ScoreKeeping;
  // A lost display or a signal to end saves what the child has done before the process goes.
  const OMLinkToFct save([](const void*) {
    if (gScoreKeeping) gScoreKeeping->saveNow();
  });
  gApp->saveProgressSetLink(&save);
  CreateGameBalls();
  InstallInputScriptHooks();
  const OMLinkToFct dispatcher([](const void*) { gIdleDispatch(); });
  gApp->idleSetLink(&dispatcher);
  gApp->idleDueSetQuery(gIdleDue);
  ShortCutInit();
  InstallOptionsPopUp();
  InstallExitDialog();
  InstallGrownUpsMenu();
  // A plain start begins at the logo, where closing ends the game at once until the sign-in allows
  // the question; a run started at a later screen has skipped the sign-in and asks from the start.
  if (!gStartScreen.empty()) gAllowAppClose();
  gComponent = MakeScreen(gStartScreen.empty() ? "Logo" : gStartScreen);
  gApp->run();
  RemoveGrownUpsMenu();
  DeleteOverlays();
  delete gComponent;
  gComponent = nullptr;
  ShortCutDispose();
  Text::deleteFonts();
  DeleteGameBalls();
  delete gScoreKeeping;
  gScoreKeeping = nullptr;
  delete gApp;
  gApp = nullptr;
}
