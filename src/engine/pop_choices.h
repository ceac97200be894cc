#pragma once

#include "engine/pop_buttons.h"

class ScoreKeeping;

// The page the options pop-up shows.
struct PopView {
  PopPage page = PopPage::kMain;
  int activity = 0;
};

// What the pop-up does after a choice has changed the settings and the view.
struct PopOutcome {
  enum Kind { kStay, kLeave, kOpenExit, kUnknown };
  Kind kind = kStay;
  int destination = 0;  // kLeave: 2 main menu, 3 sign-in, 37 back to the screen
  int nameSound = 0;    // a sound that names what was chosen, 0 for none
};

// Carries out a button's choice on the player's settings (each saved at once) and on the view.
PopOutcome ApplyPopChoice(int value, PopView* view, ScoreKeeping* keeping);

// The settings that the page of view shows for the current player.
PopSettings PopSettingsFor(const PopView& view, const ScoreKeeping& keeping);
