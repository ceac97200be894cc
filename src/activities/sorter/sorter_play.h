#pragma once

#include "engine/component.h"

// The Sorter as its scenes see it: the component whose sequencer and background they borrow, its
// states, and the calls they make back into the machine. The scenes know this, not the Sorter.
class SorterPlay : public PComponent {
 public:
  // The Sorter's states; a scene at its end may choose the next.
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

  // Chooses the next state; busy keeps a click from replacing it before the Sorter acts on it.
  virtual void setState(int state, bool busy) = 0;
  virtual int level() const = 0;
  virtual int mode() const = 0;
  // A key of keyboard play; true when the key meant something here.
  virtual bool key(int code) = 0;
  // Loads a screen info of the library under a tag; one it lacks is said once and left out.
  virtual void loadScreen(int id, int tag) = 0;
  virtual void loadMechanics() = 0;
  // The word box under the crank, and the Go button that cranks the next.
  virtual bool boxPresent() const = 0;
  virtual void setBoxPresent(bool present) = 0;
  virtual bool goOn() const = 0;
  virtual void setGo(int on) = 0;
  virtual void startConveyorDeadline() = 0;
  // The word label on the box: made by the crank, shown once the box rests, gone with the box.
  virtual void makeWordLabel() = 0;
  virtual void showWordLabel(bool shown) = 0;
  virtual void deleteWordLabel() = 0;
  // Writes the box's word on a box on its way (the crank's, the trash's), where the box's picture
  // is in the animation's frame; a box not yet whole or going into the bin shows no word.
  virtual void wordOnBox(int animation) = 0;
  virtual void showPatternLabel(bool shown) = 0;
  // The shelf: the box's word goes to the next place, in blue when it fits; false when the shelf
  // is full.
  virtual int shelfBoxes() const = 0;
  virtual bool shelveWordLabel(bool winner) = 0;
  // The same as wordOnBox for the last shelf label, on the box flying up to the shelf.
  virtual void shelfLabelOnBox(int animation) = 0;
  virtual void showShelfLabels() = 0;
  virtual void deleteShelfLabels() = 0;
  // After a box is sorted: the crank again while the game goes on, else a reward or the loss.
  virtual void gameOverCheck() = 0;
  // A scene that shows Mit its own way takes him from an idle animation still playing.
  virtual void stopIdleMit() = 0;
};
