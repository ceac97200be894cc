#include "engine/deridi_out.h"

#include "engine/score_keeping.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kLevelEndInfo = 14007;  // + the level won
constexpr int kLevelEnd = 5502;       // + the level won
constexpr int kDepth = 120;

}  // namespace

DeridiOut::DeridiOut() : LevelScene(new Sequencer(kScoreLibrary, kScoreLibrary, kScoreLibrary)) {
  // The board leaves and the cheer arrives in one picture.
  sequencer->doCommand(kSeqScreenOff);
  gScoreKeeping->unloadEarnest();
  const int won = gScoreKeeping->previousLevel();
  if (gScoreKeeping->levelScore(won) < kFullScore) {
    running = 0;
    return;
  }
  load(kLevelEndInfo + won, 0);
  const int cheer = kLevelEnd + won;
  play({{kSeqSetZ, cheer, 0, kDepth},
        {kSeqStartOnceAO, cheer},
        {kSeqScreenOn},
        {kSeqWaitAO, cheer}});
}

DeridiOut::~DeridiOut() {
  // Ended early or at once, the screen must not stay frozen.
  sequencer->doCommand(kSeqScreenOn);
  delete sequencer;
  sequencer = nullptr;
}

void DeridiOut::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}
