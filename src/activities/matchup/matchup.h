#pragma once

#include <memory>

#include "activities/matchup/crate.h"
#include "activities/matchup/matchup_play.h"
#include "engine/away_host.h"

class Box;
struct OMPoint;
class ClearButtons;
class Sequencer;
class Text;

// The memory game in the striped tent: ten crates hide five pairs of cards. The child opens one
// crate, hears its word or letter, opens a second; a pair stays open and out of play, two cards
// that do not match close again. Five pairs found: congratulations, a reward and a new deal.
// What makes a pair grows with the level (crate.h). Scenes play as sub-components.
class MatchUp : public MatchUpPlay {
 public:
  // The game states, one step an idle turn.
  enum State {
    kEntrance = 0,
    kDemoOrPlay = 1,
    kDemoFirst = 2,
    kDemoSecond = 3,
    kDemoEnd = 4,
    kWaitFirst = 5,
    kOpenFirst = 6,
    kSayFirst = 7,
    kAfterFirst = 8,
    kWaitSecond = 9,
    kOpenSecond = 10,
    kSaySecond = 11,
    kAfterSecond = 12,
    kPause = 13,
    kCheck = 14,
    kCongratulate = 15,
    kReward = 16,
    kCheckLevel = 17,
    kLevelChange = 18,
    kNewLevel = 19,
    kDeal = 20
  };
  // Where the game goes when it ends: the closing film once everything is complete.
  static constexpr int kToClosing = 114;

  MatchUp();
  ~MatchUp() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
  void hostAway(bool away) override;

  int state() const { return state_; }
  int level() const { return level_; }
  int category() const { return category_; }
  int pairsFound() const { return pairsFound_; }
  const Crate& crate(int i) const override { return *crates_[i]; }
  // Whether a crate's card is written (a word or letter card, or a picture that could not be had).
  bool showsText(int crate) const { return texts_[crate] != nullptr; }
  const Text* cardText(int crate) const { return texts_[crate]; }
  // The crate the keyboard's highlight is on (-1 before an arrow key was pressed).
  int highlighted() const { return highlighted_; }

  // What the scenes call (matchup_play.h).
  int picking() const override { return picking_; }
  int firstPick() const override { return firstPick_; }
  int secondPick() const override { return secondPick_; }
  void startObject(int crate) override;
  void closeOpenPair() override;
  void endClosedPair() override;
  Sequencer* objects() const override { return objects_; }
  void startMatchedItems(Sequencer* on) override;
  void endMatchedItems() override;
  bool moveHighlightByKey(int key) override;
  void skipFirstWord() override;

 private:
  void matchGamePassive();
  void setupMatchGame();
  void resetMatchGame();
  void startNewLevel();
  void dealCards();
  void loadCrateItem(int crate);
  void clearCards();
  void pickCrate(int crate);
  void keyDown(int key);
  int buttonAt(const OMPoint& point) const;
  void moveHighlight(int step);
  void startScene(PComponent* scene);

  ClearButtons* buttons_ = nullptr;
  Sequencer* objects_ = nullptr;  // the cards' pictures
  std::unique_ptr<Crate> crates_[kMatchUpCrates];
  Crate* crateTable_[kMatchUpCrates] = {};
  Text* texts_[kMatchUpCrates] = {};
  Box* highlight_ = nullptr;
  int highlighted_ = -1;
  int category_ = 0;
  int nextCategory_ = -1;  // chosen in the pop-up, dealt next
  int level_ = 0;
  int state_ = kEntrance;
  int next_ = 0;
  int firstPick_ = 0, secondPick_ = 0;
  int picking_ = 0;
  int pairsFound_ = 0;
  bool newLevel_ = false;
  bool replaceCrates_ = false;
  bool demo_ = false;
  AwayHost awayHost_;  // his Quillby, hidden while the exit question's own Quillby asks
  int destination_ = 0;
};

// Makes "MatchUp" known to the screen registry.
void RegisterMatchUp();
