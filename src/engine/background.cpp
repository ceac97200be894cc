/*
 * Loads a screen's palette and background picture from their resources, then replaces the global
 * trinket window with one of the given size, centred on the screen and showing that picture. The
 * new window becomes the script window, takes the palette and a black background, draws by
 * blitting its picture, and is shown with display switched off. Its user events go to the
 * component passed in, and destruction deletes the window.
 */
#include "engine/background.h"

#include <algorithm>

#include "app/link.h"
#include "app/sys.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "gfx/mem_canvas.h"
#include "gfx/wnd_canvas.h"
#include "res/get_source.h"
#include "trinket/animation.h"
#include "trinket/ao_background.h"
#include "trinket/trinket_window.h"

Background::Background(PComponent* component, int backgroundId, int paletteId, const char* file,
                       int width, int height, const char* paletteType, const char* backgroundType)
    : file_(file ? file : ""), paletteId_(paletteId), backgroundId_(backgroundId) {
  OMCanvasSetDefaultPalette(palette_);
  if (OMIStream* source = getSource(paletteId, paletteType ? paletteType : "QBGB", file, 0))
    OMAnimation::loadPalette(source, palette_);
  auto* picture = new AOBackground(width, height);
  if (OMIStream* source =
          getSource(backgroundId, backgroundType ? backgroundType : "ASEQ", file, 0)) {
    picture->bkSetRes(source);
    hasPicture_ = true;
  }
  const OMRect screen = OMSysScrnRect();
  // Centred on the game's screen; a scene taller than the screen keeps its top row at the top.
  const int left = (screen.width() - width) / 2;
  // A 600-row scene on a 480-row screen would start at -60 and is held at 0; left is not clamped.
  const int top = std::max(0, (screen.height() - height) / 2);
  // Any earlier window is deleted first, so theWindow holds one at a time.
  delete theWindow;
  theWindow = new OMTrinketWindow(OMRect(left, top, left + width, top + height), picture, 0);
  OMAnimation::scriptWindow = theWindow;
  theWindow->twSetPalette(palette_);
  const OMColor black(0, 0, 0);
  theWindow->twCanvas()->setBkgdColor(black);
  theWindow->canvas()->setBkgdColor(black);
  theWindow->displayEnabled = 0;
  theWindow->show();
  const OMLinkToObj<OMTrinketWindow> draw(theWindow, &OMTrinketWindow::blit);
  theWindow->drawSetLink(&draw);
  resetEventLink(component);
}

Background::~Background() {
  // The script window is cleared only if it still points at this window.
  if (OMAnimation::scriptWindow == theWindow) OMAnimation::scriptWindow = nullptr;
  delete theWindow;
  theWindow = nullptr;
}

void Background::resetEventLink(PComponent* component) {
  if (!theWindow) return;
  eventTarget_ = component;
  if (!component) {
    theWindow->twUserEventSetLink(nullptr);
    return;
  }
  const OMLinkToObj<PComponent> event(component, &PComponent::event,
                                      &OMTrinketWindow::twUserEventInfo);
  theWindow->twUserEventSetLink(&event);
}
