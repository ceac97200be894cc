/*
 * Builds the grown-ups' menu once into the application's menu bar and opens it as a popup on a
 * Ctrl right click or F10, which an event pre-processing hook catches and then empties. Each
 * item's action is a plain function wrapped in a link. The check marks and enabled states are not
 * stored but recomputed from the live full-screen and sound settings by the link given to the
 * menu. The two panel builders turn the players' records and the version resource into lines of
 * cells.
 */
#include "engine/grownups_menu.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/app.h"
#include "app/event.h"
#include "app/link.h"
#include "app/menu.h"
#include "app/menubar.h"
#include "engine/player_file.h"
#include "engine/score_keeping.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/system.h"

namespace {

// The one menu, made by InstallGrownUpsMenu and null before it and after RemoveGrownUpsMenu; the
// functions that use it check it first.
OMMenu* gMenu = nullptr;

// Where F10 opens the menu: the screen's top left corner, clear of the edge.
constexpr int kKeyboardCorner = 8;

// Given to the menu as its third link; it reads the current state each time it runs, and greys
// Sound and Players' progress while there is no score keeping.
void updateMarks() {
  if (!gMenu) return;
  gMenu->check(kGrownUpsFullScreen, plat::IsFullscreen());
  gMenu->check(kGrownUpsSound, gScoreKeeping && !gScoreKeeping->quiet());
  gMenu->enable(kGrownUpsSound, gScoreKeeping != nullptr);
  gMenu->enable(kGrownUpsProgress, gScoreKeeping != nullptr);
}

void toggleFullScreen() {
  plat::SetFullscreen(!plat::IsFullscreen());
}

void toggleSound() {
  if (gScoreKeeping) gScoreKeeping->setQuiet(!gScoreKeeping->quiet());
}

void showProgress() {
  if (!gScoreKeeping) return;
  const int count = gScoreKeeping->playerCount();
  // ProgressPanel reads count records in a row starting at record(0), so that record is only asked
  // for when there is at least one player; with none the panel says no one has signed in.
  plat::overlay::ShowPanel(ProgressPanel(count > 0 ? &gScoreKeeping->record(0) : nullptr, count));
}

void showAbout() {
  plat::overlay::ShowPanel(AboutPanel());
}

// A grown-up leaves at once, the child's progress kept.
void quit() {
  if (!OMApp::theApp) return;
  OMApp::theApp->saveProgress();
  OMApp::theApp->stop();
}

// Ctrl with a right click, or F10, opens the menu; the gesture itself goes no further.
void watchForGesture() {
  const plat::MSG msg = OMEventGet();
  const bool ctrlRightClick =
      msg.message == plat::WM_RBUTTONDOWN && (msg.wParam & plat::MK_CONTROL) != 0;
  // F10 can arrive as a system key as well as a plain one, so both key-down messages are checked.
  const bool f10 = (msg.message == plat::WM_SYSKEYDOWN || msg.message == plat::WM_KEYDOWN) &&
                   msg.wParam == static_cast<plat::WPARAM>(plat::VK_F10);
  if (!ctrlRightClick && !f10) return;
  if (ctrlRightClick)
    OpenGrownUpsMenu(msg.pt.x, msg.pt.y);
  else
    OpenGrownUpsMenu(kKeyboardCorner, kKeyboardCorner);
  // Setting the message to 0 leaves the event in place but empty, so the click or key that opened
  // the menu does not also reach the screen below.
  plat::MSG swallowed = msg;
  swallowed.message = 0;
  OMEventSet(swallowed);
}

// Adapts a plain function to the link's one-pointer signature; the function is fixed by the
// template argument, so no data has to travel with the link.
template <void (*F)()>
void call(const void*) {
  F();
}

}  // namespace

void InstallGrownUpsMenu() {
  if (!OMApp::theApp || gMenu) return;
  RegisterGrownUpsMenuResource();
  const OMLinkToFct marks(call<updateMarks>);
  gMenu = new OMMenu(kGrownUpsMenuId, nullptr, &marks);
  // The positions count the separators, so Sound is 1 but Players' progress is 3.
  const struct {
    int pos;
    OMLinkToFct::Function action;
  } kActions[] = {{kGrownUpsFullScreen, call<toggleFullScreen>},
                  {kGrownUpsSound, call<toggleSound>},
                  {kGrownUpsProgress, call<showProgress>},
                  {kGrownUpsAbout, call<showAbout>},
                  {kGrownUpsQuit, call<quit>}};
  for (const auto& a : kActions) {
    const OMLinkToFct link(a.action);
    gMenu->setLink(a.pos, &link);
  }
  OMApp::theApp->menubar()->append(gMenu);
  const OMLinkToFct watch(call<watchForGesture>);
  OMApp::theApp->preProcessEventSetLink(&watch);
}

void RemoveGrownUpsMenu() {
  if (!gMenu) return;
  // Unhooking the gesture first keeps a later event from opening a menu that is about to go.
  if (OMApp::theApp) OMApp::theApp->preProcessEventSetLink(nullptr);
  // The menu may have gone with a menu bar already; only one still in a bar is deleted here.
  if (OMMenubar::menuIsInMenubar(gMenu, nullptr, nullptr)) delete gMenu;
  gMenu = nullptr;
}

OMMenu* GrownUpsMenu() {
  return gMenu;
}

void OpenGrownUpsMenu(int x, int y) {
  if (!gMenu || !OMApp::theApp || gMenu->count() == 0) return;
  plat::TrackPopupMenu(gMenu->handle(), plat::TPM_RIGHTBUTTON, x, y, OMApp::theApp->frame());
}

plat::overlay::Panel ProgressPanel(const PlayerRecord* players, int count) {
  using plat::overlay::PanelCell;
  using plat::overlay::PanelLine;
  plat::overlay::Panel panel;
  panel.title = "Players' progress";
  if (!players || count <= 0) {
    panel.lines.push_back({{{"No one has signed in yet.", -1}}, false});
    return panel;
  }
  for (int p = 0; p < count; ++p) {
    const PlayerRecord& player = players[p];
    // The stored name need not end in a zero byte: at most kNameSize characters are read.
    const std::string name(player.name, strnlen(player.name, kNameSize));
    panel.lines.push_back({{{name.empty() ? "(no name)" : name, -1}}, true});
    for (int a = 0; a < kActivities; ++a) {
      const ActivityBlock& block = player.activities[a];
      // A stored level out of range is pinned to the activity's last level: 9 in an activity of 5
      // levels shows as "level 5 of 5", and the score lookup stays inside the array.
      const int level = std::clamp(block.level, 0, LevelsOf(a) - 1);
      // The bar cell has no text and carries stars * 100 / kFullScore, 0 for none up to 100 for a
      // full score; the text cells carry -1 in that place.
      const int stars = std::clamp(block.scores[level], 0, kFullScore);
      panel.lines.push_back(
          {{{std::string("   ") + ActivityName(a), -1},
            {"level " + std::to_string(level + 1) + " of " + std::to_string(LevelsOf(a)), -1},
            {"", stars * 100 / kFullScore},
            {std::to_string(stars) + " of " + std::to_string(kFullScore) + " stars", -1},
            {block.complete ? "complete" : "", -1}},
           false});
    }
  }
  return panel;
}

plat::overlay::Panel AboutPanel() {
  plat::overlay::Panel panel;
  panel.title = "About Quillby";
  const auto line = [&panel](const std::string& text, bool heading = false) {
    panel.lines.push_back({{{text, -1}}, heading});
  };
  // Name and version come from the program's version resource, not from constants here.
  line(plat::GetVersionValue("ProductName") + " " + plat::GetVersionValue("ProductVersion"), true);
  line("Free software under the GNU General Public License, version 3 or later.");
  line("");
  line("Credits", true);
  line("Reading fonts drawn from SIL Andika, by SIL International (SIL Open Font License 1.1).");
  line("Voices made with flite's cmu_us_rms, awb and slt, by Carnegie Mellon University.");
  line("Music played with the TimGM6mb sound font, by Tim Brechbill (GNU GPL, version 2).");
  line("Menus use your desktop's own sans-serif typeface.");
  return panel;
}
