/*
 * Paints onto the window's screen canvas directly: black fills, and copies from the window's
 * composed off-screen picture, which ComposeWindowPicture refreshes without showing it.
 */
#include "engine/screen_paint.h"

#include "engine/game_window.h"
#include "gfx/mem_canvas.h"
#include "gfx/region.h"
#include "gfx/wnd_canvas.h"
#include "platform/constants.h"
#include "trinket/trinket_window.h"

void FillScreenBlack(const OMRegion& region) {
  OMCanvas* screen = theWindow->canvas();
  const OMColor fill = screen->fillColor;
  const int frame = screen->frame;
  // The canvas's fill colour and frame are borrowed and put back afterwards, so other drawing
  // keeps its own settings.
  screen->fillColor = OMColor(0, 0, 0);
  screen->frame = 0;
  screen->draw(region);
  screen->fillColor = fill;
  screen->frame = frame;
}

void ComposeWindowPicture() {
  theWindow->twUpdateTrinkets();
  theWindow->twRestoreBackground();
  theWindow->twDrawTrinkets();
}

void ShowComposed(const OMRegion& region) {
  OMMemCanvas* picture = theWindow->twCanvas();
  theWindow->canvas()->blt(picture, 0, 0, picture->getWidth(), picture->getHeight(), 0, 0,
                           plat::SRCCOPY, &region);
}
