#pragma once

#include <array>

#include "engine/component.h"
#include "engine/score_keeping.h"
#include "engine/sequencer.h"

// A short scene of the level services played over the running activity: while it plays, the
// activity's window sends its events here; when it ends they go back to the activity.
class LevelScene : public PComponent {
 public:
  ~LevelScene() override;
  // Ends the scene once its list is done or it was asked to end.
  void idle() override;
  long nextDue() const override;

 protected:
  // Borrows the activity's background; plays on seq (the shared score sequencer, or its own).
  explicit LevelScene(Sequencer* seq);
  // The scene's command list, which must outlive its playing: the scene itself holds it.
  void play(std::initializer_list<SequencerEvents> commands);
  void load(int screenInfo, int show);

  PComponent* activity_ = nullptr;

 private:
  std::array<SequencerEvents, 8> list_{};
};

// Makes DeridiIn, DeridiOut and SK_Transition the level scenes of ScoreKeeping.
void RegisterLevelScenes();
