#pragma once

// What the platform shows over the presented picture without touching the game's 8-bit screen:
// the open menus (platform/menu_tracker.h) and a panel of text for grown-ups (a report, an about
// text). The backends paint it after each presentation at the window's own scale.

#include <string>
#include <vector>

#include "platform/frame_presenter.h"
#include "platform/geometry.h"
#include "platform/overlay_text.h"
#include "platform/screen.h"

namespace plat::overlay {

struct PanelCell {
  std::string text;
  int bar = -1;  // 0 to 100: a bar filled that far instead of text
};
struct PanelLine {
  std::vector<PanelCell> cells;  // laid out in columns
  bool heading = false;
};
struct Panel {
  std::string title;
  std::vector<PanelLine> lines;
};

// Shows a panel in the middle of the screen until a click or Enter, Space or Esc closes it; it
// takes all input meanwhile.
void ShowPanel(const Panel& panel);
void ClosePanel();
const Panel* ShownPanel();
bool PanelMouseButton(bool down);
bool PanelKey(int virtualKey, bool down);

// Whether anything is shown, and where (screen pixels).
bool Visible();
Rect Area();
// Marks the screen under the area shown before and now, for the next presentation.
void ShowAnew();

// Paints what is shown into a target in which the game's screen fills box, within clip; returns
// the target rectangle written (empty when nothing is shown).
Rect Paint(const Frame32& target, const Rect& box, const Screen& screen, PixelOf pixel,
           const void* context);

void Reset();

}  // namespace plat::overlay
