#include "engine/deridi_in.h"

#include "engine/score_keeping.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kAnnounceInfo = 14014;  // + level
constexpr int kAnnounce = 5508;       // + level
constexpr int kBoardInfo = 14001;     // + level
constexpr int kLevelBoard = 5532;     // + level
constexpr int kEarnest = 5529;
constexpr int kEarnestSaying = 5530;  // Earnest gives the new board
constexpr int kFirstMark = 5514;      // the fifteen marks
constexpr int kCompleteInfo = 14020;
constexpr int kComplete = 5531;
constexpr int kCompleteBoardInfo = 14021;
constexpr int kCountInfo = 14022;    // + activities complete - 1, for one to three
constexpr int kCount = 5539;         // + activities complete - 1
constexpr int kAllFourDone = 14144;  // a sound: every activity is complete
constexpr int kDepth = 120;

}  // namespace

DeridiIn::DeridiIn() : LevelScene(gScoreKeeping->scoreSequencer()) {
  level_ = gScoreKeeping->getLevel();
  complete_ = gScoreKeeping->activityComplete();
  if (!complete_) {
    if (level_ > 0 && gScoreKeeping->levelScore(level_) == 0) {
      load(kAnnounceInfo + level_, 0);
      const int announce = kAnnounce + level_;
      // Deridi names the level, then Earnest, where he stands, gives its board.
      play({{kSeqSetZ, announce, 0, kDepth},
            {kSeqStartOnceAO, announce},
            {kSeqWaitAO, announce},
            {kSeqRemoveAO, kEarnest},
            {kSeqShowAO, kLevelBoard + level_},
            {kSeqStartOnceAO, kEarnestSaying},
            {kSeqWaitAO, kEarnestSaying}});
    }
    return;
  }
  load(kCompleteInfo, 0);
  const SequencerEvents cheer[] = {
      {kSeqSetZ, kComplete, 0, kDepth}, {kSeqStartOnceAO, kComplete}, {kSeqWaitAO, kComplete}};
  const int done = gScoreKeeping->numActivitiesComplete();
  if (done >= 1 && done <= 3) {
    load(kCountInfo + done - 1, 0);
    const int count = kCount + done - 1;
    // Deridi counts from where he cheered: the cheer makes way for him.
    play({cheer[0],
          cheer[1],
          cheer[2],
          {kSeqRemoveAO, kComplete},
          {kSeqSetZ, count, 0, kDepth},
          {kSeqStartOnceAO, count},
          {kSeqWaitAO, count}});
  } else {
    play({cheer[0], cheer[1], cheer[2], {kSeqPlaySoundWait, kAllFourDone}});
  }
}

DeridiIn::~DeridiIn() {
  if (!complete_) {
    sequencer->doCommand(kSeqUnloadAO, kAnnounce + level_);
    sequencer->doCommand(kSeqUnloadAO, kEarnestSaying);
    load(kBoardInfo + level_, 0);
    sequencer->doCommand(kSeqShowAO, kLevelBoard + level_);
    sequencer->doCommand(kSeqShowAO, kEarnest);
    // Exactly as many marks as points: a board left from an earlier level shows no more.
    const int score = gScoreKeeping ? gScoreKeeping->levelScore(level_) : 0;
    for (int i = 0; i < kFullScore; ++i) {
      sequencer->doCommand(kSeqSetZ, kFirstMark + i, 0, kDepth);
      sequencer->doCommand(i < score ? kSeqShowAO : kSeqRemoveAO, kFirstMark + i);
    }
    return;
  }
  for (int id : {kCount, kCount + 1, kCount + 2, kComplete}) sequencer->doCommand(kSeqUnloadAO, id);
  sequencer->doCommand(kSeqUnloadSound, kAllFourDone);
  load(kCompleteBoardInfo, 1);
}

void DeridiIn::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e &&
      (e->kind == OMTrinketWindow::kEventMouseDown || e->kind == OMTrinketWindow::kEventKeyDown))
    running = 0;
}
