/*
 * Plays the level-change scene on the score keeper's sequencer. The constructor picks one
 * screen-info resource and one announcement from the current level and whether the activity is
 * complete, then queues a script: show the banner, raise the announcement above it, play it once
 * and wait. The destructor unloads both animations. A mouse click clears running so the scene ends
 * early.
 */
#include "engine/sk_transition.h"

#include <algorithm>

#include "engine/score_keeping.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kFirstLevelInfo = 14052;
constexpr int kFirstLevel = 5572;
constexpr int kChangeInfo = 14026;  // + the index below
// By index: levels two to six, then every level won.
constexpr int kChange[] = {5543, 5544, 5545, 5546, 5547, 5542};
constexpr int kCompleteIndex = 5;
constexpr int kBanner = 5549;

}  // namespace

SK_Transition::SK_Transition() : LevelScene(gScoreKeeping->scoreSequencer()) {
  const int level = gScoreKeeping->getLevel();
  if (level == 0) {
    load(kFirstLevelInfo, 0);
    announce_ = kFirstLevel;
  } else {
    // Outside level 0: level 1 gives index 0 and level 3 gives index 2. Level 6 or more stops at
    // index 4. A complete activity overrides the level with index 5.
    const int index = gScoreKeeping->activityComplete() ? kCompleteIndex
                                                        : std::min(level - 1, kCompleteIndex - 1);
    load(kChangeInfo + index, 0);
    announce_ = kChange[index];
  }
  const ScorePlaces::Shift at = gScoreKeeping->places().of(kBanner);
  play({{kSeqLoadShowAO, kBanner, at.dx, at.dy, 0, 119},
        {kSeqSetZ, announce_, 0, 120},
        {kSeqStartOnceAO, announce_},
        {kSeqWaitAO, announce_}});
}

SK_Transition::~SK_Transition() {
  sequencer->doCommand(kSeqUnloadAO, kBanner);
  sequencer->doCommand(kSeqUnloadAO, announce_);
}

void SK_Transition::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}
