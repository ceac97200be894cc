#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/sequencer.h"

class LabelerPlay;

// The Labeler's scenes: sub-components that play on the shop's sequencer (or one of their own) and
// hand control back when their command lists are done. Most take the window's events while they
// play, so the shop acts on no click meanwhile (Escape still asks whether to stop); Quillby saying
// a letter or a word leaves them to the shop, which acts on a click made meanwhile once he is done.
class LabelerScene : public PComponent {
 public:
  ~LabelerScene() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 protected:
  explicit LabelerScene(LabelerPlay* labeler, bool takesEvents = true);
  // Plays on a sequencer of the scene's own from now on.
  Sequencer* own(const char* animFile, const char* soundFile, const char* scrnInfoFile);
  // Starts the next stage when the last one is done; false when the scene is over.
  virtual bool next() { return false; }
  // What the scene undoes at its end.
  virtual void finish() {}
  // Quillby at his place steps aside for a scene's Quillby, and comes back.
  void hostOff();
  void hostOn();
  // Plays screen info `info` of the shop and waits for its animation `anim`.
  void tell(int info, int anim);

  // Plays a list as it is, with no recording's preloading.
  void playList(std::initializer_list<SequencerEvents> list);

  LabelerPlay* labeler_;
  int told_ = 0;

 private:
  bool takesEvents_;
  std::unique_ptr<Sequencer> own_;
  std::vector<SequencerEvents> list_;
};

class LabelerEntrance : public LabelerScene {
 public:
  explicit LabelerEntrance(LabelerPlay* labeler);

 private:
  void finish() override;
};

class LabelerCratesIn : public LabelerScene {
 public:
  explicit LabelerCratesIn(LabelerPlay* labeler);
};

class LabelerCratesOut : public LabelerScene {
 public:
  explicit LabelerCratesOut(LabelerPlay* labeler);
};

// A screen info of the shop with Quillby saying one line: the demonstration, the hints, the
// congratulations and the encouragement.
class LabelerTold : public LabelerScene {
 protected:
  using LabelerScene::LabelerScene;
  void finish() override;
};

class LabelerDemo : public LabelerTold {
 public:
  explicit LabelerDemo(LabelerPlay* labeler);
};

// Flips the shop's hint flag: a hint, then "listen again" with the words said again.
class LabelerHint : public LabelerTold {
 public:
  explicit LabelerHint(LabelerPlay* labeler);
};

class LabelerCongrats : public LabelerTold {
 public:
  explicit LabelerCongrats(LabelerPlay* labeler);
};

class LabelerEncourage : public LabelerTold {
 public:
  explicit LabelerEncourage(LabelerPlay* labeler);
};

// One of six, never the same as the one before.
class LabelerMinorReward : public LabelerScene {
 public:
  explicit LabelerMinorReward(LabelerPlay* labeler);

 private:
  void finish() override;
  int anims_[2] = {0, 0};
};

// One of four, never the same as the one before: three command lists of "l_rew.rsc" played one
// after the other, each adjusted before use.
class LabelerMajorReward : public LabelerScene {
 public:
  explicit LabelerMajorReward(LabelerPlay* labeler);
  ~LabelerMajorReward() override;

 private:
  bool next() override;
  void play(int list);
  int reward_ = 0;
  int stage_ = 0;
};

class LabelerQBSayWord : public LabelerScene {
 public:
  explicit LabelerQBSayWord(LabelerPlay* labeler);

 private:
  void finish() override;
};

class LabelerQBSayLetter : public LabelerScene {
 public:
  explicit LabelerQBSayLetter(LabelerPlay* labeler);
};

class LabelerItemAnim : public LabelerScene {
 public:
  LabelerItemAnim(LabelerPlay* labeler, int crate);
};

// Quillby walks to the chosen pail, takes its letter, carries it to the chosen gap and walks back,
// one stage each time a sequencer is done. A walk library that cannot be read is said once; the
// letter still lands.
class LabelerQBWalk : public LabelerScene {
 public:
  explicit LabelerQBWalk(LabelerPlay* labeler);
  ~LabelerQBWalk() override;
  void idle() override;
  long nextDue() const override;

 private:
  std::unique_ptr<Sequencer> walk_;
  int stage_ = 1;
  int position_ = 0, crate_ = 0;
  int toCrate_ = 0;
};

// A reward of `count` kinds drawn at random, never `previous`.
int LabelerDrawOtherThan(int count, int previous);

// The reward lists as they are played: exposed for tests of the adjustment.
// In list 1 or 3 (index 0 or 2): depth 59 for the two background pieces, 60 for the rest, and the
// two pieces that stand on the shop's counter moved one pixel left and three up. In list 2: depth
// 60, and the reward's music and effects streamed instead of loaded whole.
void LabelerAdjustRewardList(int list, SequencerEvents* commands);
// The reward's screen infos and key animations, by reward, level band (0 below level 3) and list.
int LabelerRewardInfo(int reward, int band, int list);
int LabelerRewardKey(int reward, int band, int list);
