#pragma once

#include <memory>

#include "activities/labeler/labeler_play.h"
#include "activities/labeler/labeler_words.h"
#include "engine/away_host.h"

class Box;
class ClearButtons;
class Text;

// The spelling activity in the label shop: three word pictures in crates, their words with letters
// missing on the crates' boards, pails of letters, and Quillby carrying each chosen letter to its
// gap. Scenes play as sub-components; a choice counts only while the shop waits (kWaiting).
class Labeler : public LabelerPlay {
 public:
  enum State {
    kEntrance = 0,
    kCratesIn = 1,
    kNewRound = 2,
    kSayWords = 3,
    kInputOn = 4,
    kWaiting = 5,
    kSlotClicked = 6,
    kPailClicked = 7,
    kPictureClicked = 8,
    kWalk = 9,
    kLetterPlaced = 10,
    kWrongLetter = 11,
    kSayCompleted = 12,
    kCompletedAnim = 13,
    kCrateDone = 14,
    kReward = 15,
    kCratesOut = 16,
    kLevelCheck = 17,
    kLevelChange = 18,
    kLevelStart = 19,
    kHint = 20
  };
  static constexpr int kToMainMenu = 103, kToClosing = 104;

  Labeler();
  ~Labeler() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
  void hostAway(bool away) override;

  // What the scenes (labeler_play.h) and tests read.
  int state() const { return state_; }
  int level() const override { return level_; }
  int category() const { return category_; }
  const LabelerRound& round() const override { return round_; }
  int selectedPail() const override { return selectedPail_; }
  int selectedCrate() const override { return selectedSlot_ < 0 ? -1 : selectedSlot_ / 3; }
  int selectedPosition() const { return selectedSlot_ < 0 ? -1 : selectedSlot_ % 3; }
  int itemToSpeak() const override { return itemToSpeak_; }
  int hintFlag() const override { return hintFlag_; }
  void flipHint() override { hintFlag_ = !hintFlag_; }
  Sequencer* itemSequencer() const override { return items_.get(); }
  char carriedLetter() const { return carried_; }

  void deselectPail() override;
  void deselectSlot() override;
  void removeLetterFromPail() override;
  void addLetterToCrate() override;
  // The round's pails: their buttons and letters, with Quillby's saying of each letter.
  void loadPailsAndLetters();
  void unloadPails() override;
  void showPails() override;

 private:
  void control();
  void act(int value);
  void startScene(PComponent* scene);
  void resetGame();
  void setupItems();
  void setupCrates();
  void deleteSetup();
  void selectPail();
  void selectSlot();
  void lightOn(int crate);
  void lightOff();
  bool letterFits() const;
  void resetWrongLetter();
  void leave(int destination);

  ClearButtons* buttons_ = nullptr;
  std::unique_ptr<Sequencer> items_;  // the pictures and Quillby saying the words
  LabelerRound round_;
  int state_ = kEntrance;
  int destination_ = kToMainMenu;
  int level_ = 0;
  int category_ = 0, previousCategory_ = -1;
  int cratesDone_ = 0;
  int selectedPail_ = -1, clickedPail_ = -1;
  int selectedSlot_ = -1, clickedSlot_ = -1;
  int litCrate_ = -1;
  int itemToSpeak_ = -1;
  bool inputOn_ = false;
  int hintFlag_ = 0;
  char carried_ = ' ';
  AwayHost awayHost_;  // his Quillby, hidden while the exit question's own Quillby asks
  // A scene was started: once it is over, the shop looks again at what the scene may have changed
  // (a level or category chosen in the pop-up).
  bool sceneStarted_ = false;
  Box* pailBox_ = nullptr;
  Box* slotBox_ = nullptr;
  Text* pailText_[kLabelerMaxBuckets] = {};
  Text* slotText_[kLabelerCrates][3] = {};
};

// Makes "Labeler" known to the screen registry.
void RegisterLabeler();
