#pragma once

#include <memory>

#include "activities/sorter/sorter_play.h"
#include "engine/away_host.h"
#include "gfx/rect.h"

class ClearButtons;
class Text;

// The Sorter: a machine cranks out word boxes; the child hears a letter pattern and puts each box
// on the shelf when its word fits, or in the trash. A numbered state machine starts one scene
// (a sub-component) at a time; clicks and keys choose the next state, and the busy flag keeps a
// choice already made from being replaced before the Sorter acts on it.
class Sorter : public SorterPlay {
 public:
  // Milliseconds between idle animations while the machine waits.
  static constexpr unsigned long kIdleEvery = 2000;

  Sorter();
  ~Sorter() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
  void hostAway(bool away) override;

  void sorterControl();
  void resetGame();
  void gameOverCheck() override;
  void setLevel(int level);
  void setMode(int mode);
  void setSpeed(int speed);
  void getParameters();
  void setPick(int on);
  void pick(int letter);
  void setGo(int on) override;
  void go();
  void idleAnim();
  void test();
  void mitCleanup();
  void stopIdleMit() override;
  void chargeBoosterCache() {}
  void jettisonBoosterCache() {}

  // A typed shortcut of the Sorter's, by name (without ",#"), with its number.
  void shortcut(const char* name, int number);
  // What a click on a control or its key asks for: a clear-button value (pattern, shelf, word,
  // trash), or the guide, the monkey or the pop-up thing.
  void control(int value);
  // A key of keyboard play; true when the key meant something here.
  bool key(int code) override;

  // What the scenes call (sorter_play.h), and what tests read.
  void setState(int state, bool busy) override;
  int state() const { return state_; }
  bool busy() const { return busy_; }
  int level() const override { return level_; }
  int mode() const override { return mode_; }
  int speed() const { return speed_; }
  bool boxPresent() const override { return boxPresent_; }
  void setBoxPresent(bool present) override;
  int shelfBoxes() const override { return shelfBoxes_; }
  bool lettersOn() const { return lettersOn_; }
  bool goOn() const override { return goOn_; }
  void makeWordLabel() override;
  void showWordLabel(bool shown) override;
  void deleteWordLabel() override;
  bool shelveWordLabel(bool winner) override;
  void wordOnBox(int animation) override;
  void shelfLabelOnBox(int animation) override;
  void showShelfLabels() override;
  void deleteShelfLabels() override;
  void showPatternLabel(bool shown) override;
  void loadMechanics() override;
  void loadScreen(int id, int tag) override;
  void startConveyorDeadline() override;

 private:
  void installShortcuts();
  void removeShortcuts();
  void startScene(PComponent* scene);
  void waitStep();
  void levelCheck();
  int returnAfterLevel() const;

  int state_ = kEntrance;
  bool busy_ = false;
  int level_ = 1;
  int mode_ = 0;
  int speed_ = 0;
  int requestedLevel_ = 1;
  ClearButtons* buttons_ = nullptr;
  ClearButtons* savedButtons_ = nullptr;
  std::unique_ptr<Text> patternLabel_;
  std::unique_ptr<Text> wordLabel_;
  std::unique_ptr<Text> shelfLabels_[5];
  OMRect shelfPlaces_[5];  // where each shelf label stands once its box is there
  bool boxPresent_ = false;
  int shelfBoxes_ = 0;
  int lastScore_ = 0;
  bool booster_ = false;
  bool testOn_ = false;
  int testIntensity_ = 0;
  bool lettersOn_ = false;
  bool goOn_ = false;
  AwayHost awayHost_;  // his Quillby, hidden while the exit question's own Quillby asks
  unsigned long idleDeadline_ = 0;
  unsigned long conveyorDeadline_ = 0;  // 0: none
  int idlePlaying_ = 0;                 // the Mit idle animation playing (2602, 2565), or 0
};

extern Sorter* gSorter;
extern int gSorterFirstGame;
extern int gSorterLevelEggshell[4];  // the demonstration of that level was shown in this run
extern int gSorterMechanicsLoaded;

// Makes "Sorter" known to the screen registry.
void RegisterSorter();
