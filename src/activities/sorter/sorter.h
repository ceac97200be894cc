#pragma once

#include <memory>

#include "engine/away_host.h"
#include "engine/component.h"
#include "gfx/rect.h"

class ClearButtons;
class Text;

// The Sorter: a machine cranks out word boxes; the child hears a letter pattern and puts each box
// on the shelf when its word fits, or in the trash. A numbered state machine starts one scene
// (a sub-component) at a time; clicks and keys choose the next state, and the busy flag keeps a
// choice already made from being replaced before the Sorter acts on it.
class Sorter : public PComponent {
 public:
  enum State {
    kEntrance = 0,
    kJump = 1,
    kDemo = 2,
    kResetGame = 3,
    kWaiting = 4,
    kSayPattern = 5,
    kSayWord = 6,
    kGo = 7,
    kSayPatternFirst = 8,
    kCrank = 9,
    kShelfFill = 10,
    kShelfEmpty = 11,
    kTrash = 12,
    kLilReward = 13,
    kBigReward = 14,
    kSetLevel = 15,
    kPop = 16,
    kPopDone = 17,
    kHelp = 18,
    kLose = 19,
    kMit = 20,
    kLevelCheck = 21,
    kNewLevel = 22,
    kStartLevel = 23,
    kToMainMenu = 24,
    kToClosing = 25,
    kStopProgram = 26
  };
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
  void gameOverCheck();
  void setLevel(int level);
  void setMode(int mode);
  void setSpeed(int speed);
  void getParameters();
  void setPick(int on);
  void pick(int letter);
  void setGo(int on);
  void go();
  void idleAnim();
  void test();
  void mitCleanup();
  // A scene that shows Mit its own way takes him from an idle animation still playing.
  void stopIdleMit();
  void chargeBoosterCache() {}
  void jettisonBoosterCache() {}

  // A typed shortcut of the Sorter's, by name (without ",#"), with its number.
  void shortcut(const char* name, int number);
  // What a click on a control or its key asks for: a clear-button value (pattern, shelf, word,
  // trash), or the guide, the monkey or the pop-up thing.
  void control(int value);
  // A key of keyboard play; true when the key meant something here.
  bool key(int code);

  // For the scenes.
  void setState(int state, bool busy);
  int state() const { return state_; }
  bool busy() const { return busy_; }
  int level() const { return level_; }
  int mode() const { return mode_; }
  int speed() const { return speed_; }
  bool boxPresent() const { return boxPresent_; }
  void setBoxPresent(bool present);
  int shelfBoxes() const { return shelfBoxes_; }
  bool lettersOn() const { return lettersOn_; }
  bool goOn() const { return goOn_; }
  // The word label on the box: made by the crank, shown once the box rests, gone with the box.
  void makeWordLabel();
  void showWordLabel(bool shown);
  void deleteWordLabel();
  // The box's word goes to the next shelf place, in blue when it fits; false when the shelf is
  // full.
  bool shelveWordLabel(bool winner);
  // Writes the box's word on a box on its way (the crank's, the trash's), where the box's picture
  // is in the animation's frame; a box not yet whole or going into the bin shows no word.
  void wordOnBox(int animation);
  // The same for the last shelf label, on the box flying up to the shelf.
  void shelfLabelOnBox(int animation);
  void showShelfLabels();
  void deleteShelfLabels();
  void showPatternLabel(bool shown);
  void loadMechanics();
  // Loads a screen info of the library under a tag; one it lacks is said once and left out.
  void loadScreen(int id, int tag);
  void startConveyorDeadline();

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
extern int gBigReward;  // 0 none, 1 to 7 the chosen big reward
extern int gSorterFirstGame;
extern int gSorterLevelEggshell[4];  // the demonstration of that level was shown in this run
extern int gSorterMechanicsLoaded;
extern int gSorterEntranceLoaded;
extern int gSorterJumpLoaded;

// Makes "Sorter" known to the screen registry.
void RegisterSorter();
