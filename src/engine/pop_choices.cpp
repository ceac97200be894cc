/*
 * Maps the options pop-up's button values to changes in the current player's settings and in the
 * page shown, and reads those settings back for drawing a page. PopSettingsFor wraps the stored
 * values into range so they can index the button records. ApplyPopChoice returns a PopOutcome that
 * tells the pop-up whether to stay, leave for a destination, open the exit dialog or ignore the
 * value, with a naming sound when a setting was stepped.
 */
#include "engine/pop_choices.h"

#include "engine/player_file.h"
#include "engine/score_keeping.h"

namespace {

// A remainder that stays non-negative: wrap(-1, 4) is ((-1 % 4) + 4) % 4 = 3, so stepping back
// from activity 0 reaches the last one.
int wrap(int n, int count) {
  return ((n % count) + count) % count;
}

PopOutcome leave(int destination) {
  PopOutcome outcome;
  outcome.kind = PopOutcome::kLeave;
  outcome.destination = destination;
  return outcome;
}

// The kind stays kStay; only the sound that names the new setting is set.
PopOutcome naming(int record) {
  PopOutcome outcome;
  outcome.nameSound = kPopButtons[record].nameSound;
  return outcome;
}

}  // namespace

PopSettings PopSettingsFor(const PopView& view, const ScoreKeeping& keeping) {
  const PlayerRecord& player = keeping.player();
  PopSettings s;
  s.quiet = keeping.quiet();
  s.category = wrap(player.category, kCategories);
  s.speed = wrap(player.sorterSpeed, kSorterSpeeds);
  // Any nonzero stored mode counts as mode 1.
  s.mode = player.sorterMode == 0 ? 0 : 1;
  const ActivityBlock& block = player.activities[wrap(view.activity, kActivities)];
  s.level = block.level;
  s.complete = block.complete != 0;
  return s;
}

PopOutcome ApplyPopChoice(int value, PopView* view, ScoreKeeping* keeping) {
  PlayerRecord& player = keeping->player();
  switch (value) {
    case 2:
    case 3:
    case 37:
      // Values 2, 3 and 37 are themselves the destinations; 40 also goes back to the screen.
      return leave(value);
    case 40:
      return leave(37);
    case 4:
    case 5:
    case 6:
    case 7:
      *view = {PopPage::kActivity, value - 4};
      return {};
    case 9:
    case 10:
      view->activity = wrap(view->activity + (value == 9 ? -1 : 1), kActivities);
      return {};
    case 12:
      // Back from the first activity page to the panel, from the others to that first page.
      *view = view->activity == 0 ? PopView{} : PopView{PopPage::kActivity, 0};
      return {};
    case 13: {
      // Steps forward and wraps, so category 8 goes to 0.
      const int category = wrap(player.category + 1, kCategories);
      keeping->setCategory(category);
      return naming(kPopFirstCategory + category);
    }
    case 16:
    case 17:
      keeping->setQuiet(value == 17);
      return {};
    case 18:
      *view = {PopPage::kLevels, 0};
      return {};
    case 20:
    case 21:
      view->activity = wrap(view->activity + (value == 20 ? -1 : 1), kActivities);
      return {};
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
      // Values 22 to 27 are levels 0 to 5 of the activity on the page.
      keeping->setLevel(value - 22, view->activity);
      return {};
    case 28:
      *view = {};
      return {};
    case 29:
    case 30: {
      const int speed = wrap(player.sorterSpeed + 1, kSorterSpeeds);
      keeping->setSorterSpeed(speed);
      return naming(kPopFirstSpeed + speed);
    }
    case 32:
    case 33: {
      // Any nonzero mode goes to 0, and 0 goes to 1.
      const int mode = player.sorterMode == 0 ? 1 : 0;
      keeping->setSorterMode(mode);
      return naming(kPopFirstMode + mode);
    }
    case 35:
    case 36: {
      PopOutcome outcome;
      outcome.kind = PopOutcome::kOpenExit;
      return outcome;
    }
    // Values not handled here change nothing; the pop-up simply waits for the next one.
    default: {
      PopOutcome outcome;
      outcome.kind = PopOutcome::kUnknown;
      return outcome;
    }
  }
}
