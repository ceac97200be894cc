#pragma once

#include <array>

#include "engine/component.h"
#include "engine/sequencer.h"

class Crate;
class MatchUpPlay;

// MatchUp's scenes: sub-components that play on the game's sequencer (or one of their own) and take
// the window's clicks while they play, so that no crate opens while a word is said or a scene runs.
// Escape still asks to stop. At their end they give the clicks back to the game.
class MatchUpScene : public PComponent {
 public:
  ~MatchUpScene() override = default;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 protected:
  // skippable: a mouse down ends the scene.
  MatchUpScene(MatchUpPlay* game, bool skippable);
  // What the scene undoes at its end.
  virtual void finish() {}
  // Loads a screen info of the game's library and plays its animations once, waiting for one
  // (waitFor, 0 for none) and then for lastsMs.
  void playScreen(int screenInfo, std::initializer_list<int> animations, int waitFor, int depth,
                  int lastsMs = 0);
  // Unloads what playScreen loaded.
  void unloadScreen();

  MatchUpPlay* game_;
  std::array<SequencerEvents, 12> list_{};

 private:
  bool skippable_;
  std::array<int, 4> loaded_{};
};

// Quillby comes to the crates and greets the child: one of three greetings.
class MatchUpEntrance : public MatchUpScene {
 public:
  explicit MatchUpEntrance(MatchUpPlay* game);

 private:
  void finish() override;
};

// The level's rule, said before the game opens the last pair dealt as an example.
class MatchUpDemo1 : public MatchUpScene {
 public:
  MatchUpDemo1(MatchUpPlay* game, int level);

 private:
  void finish() override;
};

// After the example: now the child plays.
class MatchUpDemo2 : public MatchUpScene {
 public:
  MatchUpDemo2(MatchUpPlay* game, int level);

 private:
  void finish() override;
};

// The rule again, when the child asks (Quillby clicked, or H).
class MatchUpHint : public MatchUpScene {
 public:
  MatchUpHint(MatchUpPlay* game, int level);

 private:
  void finish() override;
};

// Mit, clicked, laughs or jumps.
class MatchUpTickle : public MatchUpScene {
 public:
  explicit MatchUpTickle(MatchUpPlay* game);

 private:
  void finish() override;
};

class MatchUpCongrats : public MatchUpScene {
 public:
  explicit MatchUpCongrats(MatchUpPlay* game);

 private:
  void finish() override;
};

// The big reward, every third score: fireworks, the parade or confetti.
class MatchUpReward1 : public MatchUpScene {
 public:
  explicit MatchUpReward1(MatchUpPlay* game);
  int choice() const { return choice_; }

 private:
  void finish() override;
  int choice_;
};

// The little reward: a burst of stars and a cheer.
class MatchUpReward2 : public MatchUpScene {
 public:
  explicit MatchUpReward2(MatchUpPlay* game);

 private:
  void finish() override;
};

// A crate opens on its card with its sound. A click while the first crate opens skips its word.
class MatchSelect2 : public MatchUpScene {
 public:
  MatchSelect2(MatchUpPlay* game, bool first);
  void event(const void* info) override;

 private:
  void finish() override;
  bool first_;
};

// Quillby says the opened card's word or letter sound, on a sequencer of the guide's library.
class MatchSayWord : public MatchUpScene {
 public:
  MatchSayWord(MatchUpPlay* game, const Crate& card);
  ~MatchSayWord() override;

 private:
  void finish() override;
  int animation_ = 0;
  int sound_ = 0;
};

// A second to look at the two cards.
class MatchWait : public MatchUpScene {
 public:
  explicit MatchWait(MatchUpPlay* game);
  ~MatchWait() override;
};

// Two cards that are no pair: both crates close.
class MatchCleanUp1 : public MatchUpScene {
 public:
  explicit MatchCleanUp1(MatchUpPlay* game);

 private:
  void finish() override;
};

// A pair found: its pictures play their animation, then the cards leave the game.
class MatchStartItems : public MatchUpScene {
 public:
  explicit MatchStartItems(MatchUpPlay* game);

 private:
  void finish() override;
};

// Where Quillby says a card: the index of its word in the word table (-1 when it has none).
int SayingWordIndex(const char* word);
