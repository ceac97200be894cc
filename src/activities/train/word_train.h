#pragma once

#include "activities/train/train_words.h"
#include "activities/train/word_train_play.h"
#include "engine/away_host.h"

class Box;
class ClearButtons;
class Text;

// The word train: the engine shows a word and each of its three cars needs a word one letter away
// from the word before it. For each car three boxes offer words; the child picks one (a click, or
// the keys 1 to 3), the crane loads it onto the car, and a right word moves on to the next car. A
// wrong word gets one more try; a second ends the trip. A full train raises the level's score.
// One scene plays at a time as a sub-component; the train chooses only while it waits (state 8).
class WordTrain : public WordTrainPlay {
 public:
  enum State {
    kEnter = 0,
    kEntrance = 1,
    kSign = 2,
    kNewTrip = 3,
    kDemo = 4,
    kLetsGo = 5,
    kSayEngineWord = 6,
    kHint = 7,
    kWaiting = 8,
    kSayChoice = 9,
    kCrane = 10,
    kLoaded = 11,
    kWrong = 12,
    kWrongBox = 13,
    kTryAgain = 14,
    kScore = 15,
    kReward2 = 16,
    kReward3 = 17,
    kCarCheer = 22,
    kNextCar = 23,
    kFullCheer = 25,
    kLeave = 26,
    kSignUp = 27,
    kTripOver = 28,
    kLevelCheck = 29,
    kNewLevel = 30,
    kStartLevel = 31,
    kBlink = 32,
    kSneeze = 34
  };
  // Where the train leads when it ends: the main menu or the closing film.
  static constexpr int kToMainMenu = 103, kToClosing = 104;
  // Ticks of 1/60 s that the train waits before a blink.
  static constexpr long kBlinkTicks = 300;

  WordTrain();
  ~WordTrain() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
  void hostAway(bool away) override;

  int state() const { return state_; }
  int level() const { return level_; }
  int car() const { return car_; }
  int tries() const { return tries_; }
  bool gameOn() const { return gameOn_; }
  const WTTrip& trip() const { return trip_; }
  // The text of a slot (0 the engine, 1 to 3 the boxes, 4 to 6 the cars) and whether it shows.
  const char* slotText(int slot) const;
  bool slotShown(int slot) const;
  // Which word (0 to 2) the child chose for the car, for the crane.
  int chosenBox() const { return chosen_; }
  // The text that the crane carries, raised over everything while it moves.
  Text* boxText(int box) const { return slots_[1 + box]; }
  Text* carText(int car) const override { return slots_[4 + car]; }
  Text* engineText() const override { return slots_[0]; }
  void resetBlink() override;

 private:
  void act(int value);
  void stateStep();
  void startScene(PComponent* scene);
  void resetGame();
  void nextWordSet();
  void setCarWord();
  void resetBox();
  void cleanUpBoxes();
  void setText(int slot, const char* word);
  void initSetup();
  void endSetup();
  void highlight(int slot);
  void dropHighlight();

  ClearButtons* buttons_ = nullptr;
  int state_ = kEnter;
  int destination_ = kToMainMenu;
  int level_ = 0;
  bool entranceSeen_ = false;
  bool gameOn_ = false;
  bool levelChanged_ = false;
  bool tripLost_ = false;
  int car_ = 0;
  int tries_ = 0;
  int chosen_ = 0;
  int rightBox_ = 0;
  int blinkKind_ = 0;
  long blinkDeadline_ = 0;
  AwayHost awayHost_;       // his Quillby, hidden while the exit question's own Quillby asks
  Box* highlight_[3] = {};  // three nested outlines: a frame a child sees
  WTTrip trip_{};
  Text* slots_[7] = {};
};

// Makes "WordTrain" known to the screen registry.
void RegisterWordTrain();
