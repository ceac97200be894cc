#pragma once

#include "engine/clear_buttons.h"
#include "engine/component.h"
#include "engine/sequencer.h"

// 0 while the exit dialog waits, then 100 (leave the program) or 101 (stay).
extern int gExitDestination;

// "Do you want to stop playing?": asked aloud over whatever is on the screen when the child closes
// the window or presses the pop-up's stop button. Yes says good-bye and ends the program, its
// progress saved; no goes back at once to what was interrupted.
class QBExit : public PComponent {
 public:
  static constexpr int kYes = 100, kNo = 101;

  QBExit();
  ~QBExit() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 private:
  void leave();

  // Whoever took the window's events before the question: they get them back. That is not always
  // the interrupted component: a scene that leaves the events to its screen must not get them.
  PComponent* eventsBefore_ = nullptr;
  ClearButtons buttons_;
  SequencerEvents list_[2] = {};
};

// Makes this the dialog that closing the window opens once closing asks (gAllowAppClose).
void InstallExitDialog();

// Deletes everything over the current screen: the exit dialog, the scene it interrupted, the
// options pop-up and its scene; for the end of the program.
void DeleteOverlays();
