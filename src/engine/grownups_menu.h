#pragma once

// The grown-ups' menu: a right click with Ctrl held, or F10, opens it over whatever screen is up,
// where children rarely look. Full screen, Sound (the options pop-up's switch), Players' progress,
// About Quillby and Quit. It is a menu of the application's menu bar, read from the program's own
// "MENU" resource kGrownUpsMenuId, so the frame's commands reach it.

#include "platform/overlay.h"

class OMMenu;
struct PlayerRecord;

constexpr short kGrownUpsMenuId = 1;

// Positions of the items in the resource.
enum GrownUpsItem {
  kGrownUpsFullScreen = 0,
  kGrownUpsSound = 1,
  kGrownUpsProgress = 3,
  kGrownUpsAbout = 4,
  kGrownUpsQuit = 6,
};

// Adds the resource to the program's own unless one is there already (a test may put its own).
void RegisterGrownUpsMenuResource();
// Builds the menu into the application's menu bar and starts listening for its gestures.
void InstallGrownUpsMenu();
void RemoveGrownUpsMenu();
OMMenu* GrownUpsMenu();
// Opens the menu with its corner at a screen point.
void OpenGrownUpsMenu(int x, int y);

// What the panels show: every player's progress per activity (level, the level's stars as a bar,
// complete), and the program's version, licence and credits.
plat::overlay::Panel ProgressPanel(const PlayerRecord* players, int count);
plat::overlay::Panel AboutPanel();
