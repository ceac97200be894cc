#include "engine/om_main.h"

#include <cstdlib>
#include <ctime>

#include "app/app.h"
#include "app/link.h"
#include "app/startup_check.h"
#include "app/sys.h"
#include "engine/component.h"
#include "engine/shortcuts.h"
#include "engine/text.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"

OMApp* gApp = nullptr;

void OMMain() {
  if (!OMStartupCheck()) return;
  gApp = new OMApp(2, OMSysScrnRect(), OMColor(0, 0, 0, OMColor::kRGB));
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  getResourcePath();
  OMIStreamDLL16::infoCaching = 1;
  Text::loadFonts();
  const OMLinkToFct dispatcher([](const void*) { gIdleDispatch(); });
  gApp->idleSetLink(&dispatcher);
  ShortCutInit();
  gApp->run();
  delete gComponent;
  gComponent = nullptr;
  ShortCutDispose();
  Text::deleteFonts();
  delete gApp;
  gApp = nullptr;
}
