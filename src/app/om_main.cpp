/*
 * Runs the game once: checks the machine, builds the application over the full screen, applies any
 * run limit set beforehand, seeds rand and runs the loop.
 */
#include "app/om_main.h"

#include <cstdlib>
#include <ctime>

#include "app/app.h"
#include "app/startup_check.h"
#include "app/sys.h"

OMApp* gApp = nullptr;

namespace {
long runLimitMs = -1;
}

void OMMainSetRunLimit(long ms) {
  runLimitMs = ms;
}

void OMMain() {
  if (!OMStartupCheck()) return;
  gApp = new OMApp(2, OMSysScrnRect(), OMColor(0, 0, 0, OMColor::kRGB));
  gApp->setRunLimit(runLimitMs);
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  gApp->run();
  delete gApp;
  gApp = nullptr;
}
