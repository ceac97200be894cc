#pragma once

#include <array>
#include <vector>

#include "activities/train/word_path.h"
#include "engine/component.h"
#include "engine/sequencer.h"

class Box;
class Text;
class WordTrainPlay;

// Escape asks whether to leave the game (the exit dialog); true when the event was that key.
bool WordTrainAskedToLeave(const void* info);

// The word train's scenes: sub-components that borrow the train's sequencer and background. All
// but the blink take the window's events while they play, so the train acts on no click
// meanwhile; a click or a key ends a skippable scene. At their end they give the events back and
// the wait for the next blink begins again.
class WTSubComponent : public PComponent {
 public:
  ~WTSubComponent() override = default;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 protected:
  WTSubComponent(bool takesEvents, bool skippable);
  WordTrainPlay* train() const;
  // Each turn while the scene plays (a carried word follows its path).
  virtual void step() {}
  virtual bool playing() const;
  // What the scene undoes, also when it is cut short.
  virtual void finish() {}
  // Plays a list that the scene owns.
  template <std::size_t N>
  void play(const std::array<SequencerEvents, N>& list) {
    list_.assign(list.begin(), list.end());
    sequencer->setSequence(list_.data());
  }

 private:
  bool takesEvents_;
  bool skippable_;
  std::vector<SequencerEvents> list_;
};

// Quillby says one of his lines ("trainspc.rsc"), his own animation in place of the one at rest.
class WTSaying : public WTSubComponent {
 protected:
  explicit WTSaying(int line);
  void finish() override;
  int line_;
};

class WT_Entrance : public WTSaying {
 public:
  WT_Entrance();
};
class WT_Sign : public WTSaying {
 public:
  WT_Sign();
};
// The first trip of a level: while Quillby says how to play, a yellow frame shows the way, from
// the engine's word to each box in turn.
class WT_Demo : public WTSaying {
 public:
  WT_Demo();
  ~WT_Demo() override;

 private:
  void step() override;
  long nextDue() const override;
  Box* frame_[3] = {};  // three nested outlines
  int shown_ = 0;       // 0 the engine's sign, then the boxes 1 to 3, then none
  unsigned long deadline_ = 0;
};
class WT_LetsGo : public WTSaying {
 public:
  WT_LetsGo();
};
class WT_Hint : public WTSaying {
 public:
  WT_Hint();
};
// After the first wrong word: "Oops".
class WT_Encourage : public WTSaying {
 public:
  WT_Encourage();
};
// After a wrong word has fallen off: try again, or (the second) a new train.
class WT_Encourage2 : public WTSaying {
 public:
  explicit WT_Encourage2(bool anotherTry);
};
// A right word: a short cheer after the first two cars, one of four for the full train.
class WT_Congrats : public WTSaying {
 public:
  explicit WT_Congrats(bool fullTrain);
};
class WT_SignUp : public WTSaying {
 public:
  WT_SignUp();
};

// The train rolls in from the right and stops at the platform.
class WT_Enter : public WTSubComponent {
 public:
  WT_Enter();

 private:
  void finish() override;
};

// The train leaves to the left, its words riding along, then they are hidden.
class WT_Exit : public WTSubComponent {
 public:
  WT_Exit();

 private:
  void step() override;
  void finish() override;
  WordFollower follower_;
};

// Quillby says a word of the table (its own animation of "guide.rsc", the sound of "qb1dbs.rsc").
class WT_SayWord : public WTSubComponent {
 public:
  explicit WT_SayWord(int word);

 private:
  void finish() override;
  int sound_;
};

// The crane takes the chosen box's word to the car: move 3 x box + car. The word follows the hook
// by the places that the move's screen info lists. Clicks are ignored.
class WT_Crane : public WTSubComponent {
 public:
  WT_Crane(int box, int car, Text* word);

 private:
  void step() override;
  void finish() override;
  int move_;
  Text* word_;
  WordFollower follower_;
};

// A wrong word falls off its car.
class WT_WrongBox : public WTSubComponent {
 public:
  explicit WT_WrongBox(Text* word);

 private:
  void step() override;
  bool playing() const override;
  long nextDue() const override;
  Text* word_;
  int fallen_ = 0;
  unsigned long deadline_ = 0;
};

// The three parts of the reward every third full train: one of two stories, chosen by the first.
// One part: Quillby's line over a reward kit's animation and its sound.
class WTRewardPart : public WTSubComponent {
 protected:
  explicit WTRewardPart(int part);

 private:
  void finish() override;
  int part_;
};
class WT_Reward2A : public WTRewardPart {
 public:
  WT_Reward2A() : WTRewardPart(0) {}
};
class WT_Reward2B : public WTRewardPart {
 public:
  WT_Reward2B() : WTRewardPart(1) {}
};
class WT_Reward2C : public WTRewardPart {
 public:
  WT_Reward2C() : WTRewardPart(2) {}
};
// The story the reward tells (0 or 1), chosen by WT_Reward2A.
extern int gWTRewardStory;

// One of three small animations while the train waits; the train keeps its clicks.
class WT_Blink : public WTSubComponent {
 public:
  explicit WT_Blink(int kind);

 private:
  void finish() override;
  int animation_;
};

// The engine sneezes and Quillby says "Bless you".
class WT_Sneeze : public WTSubComponent {
 public:
  WT_Sneeze();

 private:
  void finish() override;
};
