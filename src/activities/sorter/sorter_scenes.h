#pragma once

#include <array>

#include "engine/component.h"
#include "engine/sequencer.h"

class SorterPlay;

// What the scenes loaded of the Sorter's library (they go with its sequencer), and the big reward
// chosen (0 none, 1 to 7), which also decides where the next game starts.
extern int gSorterEntranceLoaded;
extern int gSorterJumpLoaded;
extern int gBigReward;

// The Sorter's scenes: sub-components that borrow the Sorter's sequencer and background, take the
// window's events while they play (the controls' own links still fire, so a click chooses what
// comes next), and at their end play a closing list and may choose the Sorter's next state.
class SorterScene : public PComponent {
 public:
  ~SorterScene() override = default;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 protected:
  // skippable: a mouse down or a key ends the scene; stopsStream: and stops its spoken line.
  SorterScene(SorterPlay* sorter, bool skippable, bool stopsStream);
  // Plays list, which the scene holds, up to its kSeqEnd.
  template <std::size_t N>
  void play(const std::array<SequencerEvents, N>& list) {
    static_assert(N <= kMaxList);
    std::copy(list.begin(), list.end(), list_.begin());
    sequencer->setSequence(list_.data());
  }
  // Loads a screen info under a tag (what it loads goes with unloadByTag).
  void load(int screenInfo, int tag);
  // The closing list and the choice of what comes next; runs once, when the scene ends.
  virtual void cleanup() {}
  // A scene of more than one list plays the next here and returns true.
  virtual bool nextPart() { return false; }
  // What the scene does on each of its turns while it plays (a word riding on its box).
  virtual void during() {}

  SorterPlay* sorter_;

 private:
  static constexpr std::size_t kMaxList = 16;
  std::array<SequencerEvents, kMaxList> list_{};
  bool skippable_;
  bool stopsStream_;
};

class SorterEntrance : public SorterScene {
 public:
  explicit SorterEntrance(SorterPlay* sorter);

 private:
  void cleanup() override;
  bool withMit_ = true;
};

class SorterGo : public SorterScene {
 public:
  explicit SorterGo(SorterPlay* sorter);
};

class SorterCrank : public SorterScene {
 public:
  explicit SorterCrank(SorterPlay* sorter);

 private:
  void during() override;
  void cleanup() override;
};

// The pattern animation while the pattern is said, then its letter on the sign, in the guide's
// voice.
class SorterSayPattern : public SorterScene {
 public:
  explicit SorterSayPattern(SorterPlay* sorter);

 private:
  bool nextPart() override;
  void cleanup() override;
  int letterAnim_ = 0;
  bool letterSaid_ = false;
};

// Quillby says the word on the box: the talking guide's animation and sound from guide.rsc.
class SorterSayWord : public SorterScene {
 public:
  explicit SorterSayWord(SorterPlay* sorter);

 private:
  void cleanup() override;
};

class SorterShelfFill : public SorterScene {
 public:
  explicit SorterShelfFill(SorterPlay* sorter);

 private:
  void during() override;
  void cleanup() override;
  int place_ = 0;
};

class SorterShelfEmpty : public SorterScene {
 public:
  explicit SorterShelfEmpty(SorterPlay* sorter);

 private:
  void cleanup() override;
};

class SorterTrash : public SorterScene {
 public:
  explicit SorterTrash(SorterPlay* sorter);

 private:
  void during() override;
  void cleanup() override;
};

class SorterLilReward : public SorterScene {
 public:
  explicit SorterLilReward(SorterPlay* sorter);

 private:
  void cleanup() override;
};

// Mit jumps for joy: played to its end it leads to a big reward, skipped to none.
class SorterJump : public SorterScene {
 public:
  explicit SorterJump(SorterPlay* sorter);
  void event(const void* info) override;

 private:
  void cleanup() override;
  bool skipped_ = false;
};

class SorterBigReward : public SorterScene {
 public:
  explicit SorterBigReward(SorterPlay* sorter);

 private:
  void cleanup() override;
  int reward_ = 0;
};

class SorterHelp : public SorterScene {
 public:
  explicit SorterHelp(SorterPlay* sorter);

 private:
  void cleanup() override;
};

class SorterDemo : public SorterScene {
 public:
  explicit SorterDemo(SorterPlay* sorter);

 private:
  void cleanup() override;
};

class SorterLose : public SorterScene {
 public:
  explicit SorterLose(SorterPlay* sorter);

 private:
  void cleanup() override;
};

class SorterMit : public SorterScene {
 public:
  explicit SorterMit(SorterPlay* sorter);

 private:
  void cleanup() override;
};
