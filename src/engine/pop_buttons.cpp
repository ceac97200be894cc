#include "engine/pop_buttons.h"

#include "engine/player_file.h"

namespace {

constexpr int kClick = 9090;

}  // namespace

// Cards of 120 x 120 in two rows under the title band; arrows and the back button along the bottom;
// level cards of 100 x 70 in two rows of three.
const PopButtonRecord kPopButtons[kPopButtonRecords] = {
    {9148, 236, 156, 9092, 0},       // 0 sound on: pressed, it turns the sound off
    {9101, 236, 156, kClick, 9111},  // 1 category 0
    {9102, 236, 156, kClick, 9112},  // 2 category 1
    {9103, 236, 156, kClick, 9113},  // 3 category 2
    {9104, 236, 156, kClick, 9114},  // 4 category 3
    {9105, 236, 156, kClick, 9115},  // 5 category 4
    {9106, 236, 156, kClick, 9116},  // 6 category 5
    {9107, 236, 156, kClick, 9117},  // 7 category 6
    {9108, 236, 156, kClick, 9118},  // 8 category 7
    {9109, 236, 156, kClick, 9119},  // 9 category 8
    {9121, 86, 156, kClick, 9125},   // 10 Sorter speed 0
    {9122, 86, 156, kClick, 9126},   // 11 Sorter speed 1
    {9123, 86, 156, kClick, 9127},   // 12 Sorter speed 2
    {9124, 86, 156, kClick, 9128},   // 13 Sorter speed 3
    {9129, 386, 156, kClick, 9131},  // 14 Sorter mode 0
    {9130, 386, 156, kClick, 9132},  // 15 Sorter mode 1
    {9160, 106, 160, 9181, 0},       // 16 level 1
    {9161, 246, 160, 9182, 0},       // 17 level 2
    {9162, 386, 160, 9183, 0},       // 18 level 3
    {9163, 106, 240, 9184, 0},       // 19 level 4
    {9164, 246, 240, 9185, 0},       // 20 level 5
    {9165, 386, 240, 9186, 0},       // 21 level 6
    {9170, 106, 160, 9181, 0},       // 22 level 1, chosen
    {9171, 246, 160, 9182, 0},       // 23 level 2, chosen
    {9172, 386, 160, 9183, 0},       // 24 level 3, chosen
    {9173, 106, 240, 9184, 0},       // 25 level 4, chosen
    {9174, 246, 240, 9185, 0},       // 26 level 5, chosen
    {9175, 386, 240, 9186, 0},       // 27 level 6, chosen
    {9140, 86, 156, 9093, 0},        // 28 levels
    {9141, 386, 156, 9094, 0},       // 29 word pictures and the Sorter
    {9142, 86, 296, 9095, 0},        // 30 main menu
    {9143, 236, 296, 9096, 0},       // 31 who is playing
    {9144, 386, 296, 0, 0},          // 32 stop playing: the exit dialog asks aloud
    {9145, 86, 326, kClick, 0},      // 33 previous
    {9146, 386, 326, kClick, 0},     // 34 next
    {9147, 236, 326, 9098, 0},       // 35 back
    {9158, 111, 280, kClick, 0},     // 36 next speed
    {9159, 261, 280, kClick, 0},     // 37 next category
    {9050, 66, 26, 0, 0},            // 38 Quillby, who blinks
    {kPopCloseAO, 446, 40, 0, 0},    // 39 back to the game
    {9192, 236, 156, 9091, 0},       // 40 sound off: pressed, it turns the sound on
    {9154, 236, 26, 0, 0},           // 41 MatchUp
    {9155, 236, 26, 0, 0},           // 42 Sorter
    {9156, 236, 26, 0, 0},           // 43 Labeler
    {9157, 236, 26, 0, 0},           // 44 word train
    {kPopPanelAO, 46, 16, 0, 0},     // 45 the panel
    {kExitPanelAO, 176, 60, 0, 0},   // 46 the exit question
    {kExitYesAO, 212, 211, 0, 0},    // 47 yes
    {kExitNoAO, 366, 211, 0, 0},     // 48 no
    {9153, 66, 26, 0, 0},            // 49 Quillby talking
};

std::vector<PopPageButton> PopPageButtons(PopPage page, int activity, const PopSettings& s) {
  switch (page) {
    case PopPage::kMain:
      // The sound card shows how the sound is: a speaker while sounds play, crossed out while
      // it is quiet; a press turns it the other way.
      return {{kPopLevelsButton, 18},
              {s.quiet ? kPopSoundOffCard : kPopSoundOnCard, s.quiet ? 16 : 17},
              {kPopSettingsButton, 4},
              {kPopMainMenuButton, 2},
              {kPopSignInButton, 3},
              {kPopExitButton, 35}};
    case PopPage::kActivity: {
      std::vector<PopPageButton> buttons{{kPopFirstActivity + activity, 101}};
      if (activity == kSorter) {
        buttons.push_back({kPopFirstSpeed + s.speed, 29});
        buttons.push_back({kPopNextSpeedButton, 30});
        buttons.push_back({kPopFirstMode + s.mode, s.mode == 0 ? 32 : 33});
      } else {
        buttons.push_back({kPopFirstCategory + s.category, 13});
        buttons.push_back({kPopNextCategoryButton, 13});
      }
      buttons.push_back({kPopPreviousButton, 9});
      buttons.push_back({kPopBackButton, 12});
      buttons.push_back({kPopNextButton, 10});
      return buttons;
    }
    case PopPage::kLevels: {
      std::vector<PopPageButton> buttons{{kPopFirstActivity + activity, 101}};
      for (int level = 0; level < LevelsOf(activity); ++level) {
        // A completed activity has no current level to mark.
        const bool chosen = level == s.level && !s.complete;
        buttons.push_back({(chosen ? kPopFirstChosenLevel : kPopFirstLevel) + level, 22 + level});
      }
      buttons.push_back({kPopPreviousButton, 20});
      buttons.push_back({kPopBackButton, 28});
      buttons.push_back({kPopNextButton, 21});
      return buttons;
    }
  }
  return {};
}
