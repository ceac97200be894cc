#pragma once

#include <vector>

// The options pop-up's pictures in "pop.rsc": one record per button or picture, where it stands on
// the panel, the sound its press makes and, for pictures that name something, the sound naming it.
struct PopButtonRecord {
  int animation;
  int x, y;
  int pressSound;  // 0: none
  int nameSound;   // 0: none
};

constexpr int kPopButtonRecords = 50;
extern const PopButtonRecord kPopButtons[kPopButtonRecords];

// Records by what they show.
constexpr int kPopSoundOnCard = 0;
constexpr int kPopFirstCategory = 1;  // nine, category 0 to 8
constexpr int kPopFirstSpeed = 10;    // four, Sorter speed 0 to 3
constexpr int kPopFirstMode = 14;     // two, Sorter mode 0 and 1
constexpr int kPopFirstLevel = 16;    // six levels, not chosen
constexpr int kPopFirstChosenLevel = 22;
constexpr int kPopLevelsButton = 28;
constexpr int kPopSettingsButton = 29;
constexpr int kPopMainMenuButton = 30;
constexpr int kPopSignInButton = 31;
constexpr int kPopExitButton = 32;
constexpr int kPopPreviousButton = 33;
constexpr int kPopNextButton = 34;
constexpr int kPopBackButton = 35;
constexpr int kPopNextSpeedButton = 36;
constexpr int kPopNextCategoryButton = 37;
constexpr int kPopQuillby = 38;
constexpr int kPopCloseTab = 39;
constexpr int kPopSoundOffCard = 40;
constexpr int kPopFirstActivity = 41;  // four, MatchUp, Sorter, Labeler, word train
constexpr int kPopPanel = 45;
constexpr int kPopQuillbyTalking = 49;

// Resource numbers of "pop.rsc" that the pop-up and the exit dialog name directly.
constexpr int kPopPanelAO = 9000;
constexpr int kPopCloseAO = 9152;
constexpr int kPopIntroSound = 9051;
constexpr int kGoodbyeSound = 9052;
constexpr int kStopQuestionSound = 9086;
constexpr int kExitPanelAO = 9149;
constexpr int kExitYesAO = 9150;
constexpr int kExitNoAO = 9151;

// Where the pop-up is: the main panel, an activity's settings page, or an activity's level page.
enum class PopPage { kMain, kActivity, kLevels };

// What a page shows, given the player's settings: each button record and the choice its press
// makes.
struct PopPageButton {
  int record;
  int value;
};

struct PopSettings {
  bool quiet = false;
  int category = 0;
  int speed = 0;
  int mode = 0;
  int level = 0;  // the level of the page's activity
  bool complete = false;
};

std::vector<PopPageButton> PopPageButtons(PopPage page, int activity, const PopSettings& settings);
