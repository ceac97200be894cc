#include "engine/level_scene.h"

#include <algorithm>

#include "engine/background.h"
#include "engine/deridi_in.h"
#include "engine/deridi_out.h"
#include "engine/game_window.h"
#include "engine/score_keeping.h"
#include "engine/sk_transition.h"
#include "trinket/trinket_window.h"

LevelScene::LevelScene(Sequencer* seq) {
  sequencer = seq;
  activity_ = gScoreKeeping ? gScoreKeeping->activityComponent() : nullptr;
  background = activity_ ? activity_->background : nullptr;
  if (background) background->resetEventLink(this);
}

LevelScene::~LevelScene() {
  if (background) background->resetEventLink(activity_);
}

void LevelScene::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  delete this;
  gSubComponent = nullptr;
}

long LevelScene::nextDue() const {
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void LevelScene::play(std::initializer_list<SequencerEvents> commands) {
  // One slot stays for the end.
  const std::size_t n = std::min(commands.size(), list_.size() - 1);
  std::copy_n(commands.begin(), n, list_.begin());
  list_[n] = SequencerEvents{};
  sequencer->setSequence(list_.data());
}

void LevelScene::load(int screenInfo, int show) {
  // The screen info's list, each animation moved to where the activity wants its group.
  std::array<SequencerEvents, 64> commands{};
  sequencer->loadSequence(screenInfo, commands.data(), static_cast<int>(commands.size()), nullptr,
                          nullptr);
  const ScorePlaces places = gScoreKeeping ? gScoreKeeping->places() : ScorePlaces{};
  for (const SequencerEvents& c : commands) {
    if (c.code == kSeqEnd) break;
    if (c.code != kSeqLoadAO) {
      sequencer->doCommand(static_cast<SeqEventTypes>(c.code), c.a1, c.a2, c.a3, c.a4, c.a5);
      continue;
    }
    const ScorePlaces::Shift shift = places.of(c.a1);
    sequencer->doCommand(kSeqLoadAO, c.a1, c.a2 + shift.dx, c.a3 + shift.dy, c.a4, c.a5);
    if (show) sequencer->doCommand(kSeqShowAO, c.a1);
  }
  // Copying comes on without copying yet: the first blit shows the finished screen.
  if (show && theWindow) theWindow->displayEnabled = 1;
}

namespace {

// The scenes need the score board's library: without it (said once when the activity started)
// they are left out.
template <class Scene>
PComponent* makeScene() {
  if (!gScoreKeeping || !gScoreKeeping->scoreSequencer()) return nullptr;
  return new Scene;
}

}  // namespace

void RegisterLevelScenes() {
  ScoreKeeping::makeLevelStart = makeScene<DeridiIn>;
  ScoreKeeping::makeLevelEnd = makeScene<DeridiOut>;
  ScoreKeeping::makeLevelChange = makeScene<SK_Transition>;
}
