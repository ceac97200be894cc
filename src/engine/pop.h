#pragma once

#include <vector>

#include "engine/away_host.h"
#include "engine/clear_buttons.h"
#include "engine/component.h"
#include "engine/pop_choices.h"

// The options pop-up: a panel over the current screen where the child (or a grown-up) turns the
// sounds off and on, chooses the word pictures, the Sorter's speed and who picks its words, picks
// the level of each activity, goes to the main menu or the sign-in, stops playing, or closes it.
// It is a sub-component that takes the screen's events while it is up; there is at most one.
class Pop : public PComponent {
 public:
  static constexpr int kWaiting = 1, kBlinking = 38, kBlinkDone = 39, kLeaving = 41;

  Pop();
  ~Pop() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
  void hostAway(bool away) override;

  // The open pop-up, or null.
  static Pop* current() { return current_; }
  int state() const { return state_; }
  const PopView& view() const { return view_; }

 private:
  AwayHost awayHost_;  // his Quillby, hidden while the exit question's own Quillby asks
  void step();
  void press(int value);
  void carryOut(int value);
  void showPage();
  void startScene(PComponent* scene);
  void leave();

  static Pop* current_;
  ClearButtons panelButtons_;  // the whole screen and the close tab
  ClearButtons pageButtons_;
  PopView view_;
  int state_ = 0;
  int destination_ = 37;
  unsigned long blinkDeadline_ = 0;
  std::vector<int> shown_;   // the page's animations now showing
  std::vector<int> loaded_;  // every animation loaded so far
};

struct OMPoint;
class Sequencer;

// Deletes the sequencer of a scene over the screen (the pop-up, the exit dialog) without leaving
// the screen's own sounds paused.
void DeleteOverlaySequencer(Sequencer* sequencer);

// The value of the topmost trinket under the point that takes clicks, 0 when it has none.
int ValueUnder(const OMPoint& point);

// Makes the options pop-up the way any screen opens it (through gMakeOptionsPopUp); without a
// window there is none.
void InstallOptionsPopUp();
