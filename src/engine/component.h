#pragma once

class Sequencer;
class Background;

// One screen or state of the game. A top-level component owns its sequencer and background; a
// sub-component borrows its parent's. A component ends by clearing its running flag; in its next
// idle() it deletes itself and names its successor.
class PComponent {
 public:
  PComponent();
  virtual ~PComponent();
  PComponent(const PComponent&) = delete;
  PComponent& operator=(const PComponent&) = delete;

  virtual void idle() {}
  // When idle() next has work, as a task's due time (OMTask::nextDue); by default every tick.
  virtual long nextDue() const;
  // A user event of the screen's trinket window: kind 0 key down, 1 mouse down, 2 mouse up, 3 mouse
  // move, 4 double click, then the mouse position.
  virtual void event(const void* info) = 0;
  // While the exit question is up its own Quillby asks it: a component whose host stands on the
  // screen hides him (true) and shows him again when the question goes (false).
  virtual void hostAway(bool /*away*/) {}

  Sequencer* sequencer = nullptr;
  Background* background = nullptr;
  void* extra = nullptr;  // for the derived class (its clear buttons, say)
  int running = 1;
  int pending = 0;  // a chosen button's value, for idle() to act on
};

extern PComponent* gComponent;
extern PComponent* gSubComponent;
// The component that the exit dialog interrupted; set exactly while the dialog is up.
extern PComponent* gExitReturnComponent;
// Makes the exit dialog; set by the dialog's own module.
extern PComponent* (*gMakeExitDialog)();
// Makes the options pop-up over the current screen; set by the pop-up's own module, so that a
// screen with a pop-up button needs no more than this declaration.
extern PComponent* (*gMakeOptionsPopUp)();

// Drives one component per idle turn: the sub-component if there is one, else the top-level one.
void gIdleDispatch();
// When that component next has work (never without one), for the loop's rest.
long gIdleDue();
// From now on closing the window asks the child first (the exit dialog) instead of ending at once.
void gAllowAppClose();
// The application's close link once closing is allowed.
void gCloseRequest();
