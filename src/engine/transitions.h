#pragma once

#include "engine/component.h"

struct SequencerEvents;

// A short animated passage between the main menu and an activity: its screen from "trans.rsc",
// one command list, then the next screen. A click skips it; keys do not.
class TransitionScreen : public PComponent {
 public:
  ~TransitionScreen() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 protected:
  TransitionScreen(int screenInfo, const SequencerEvents* script, const char* next);

 private:
  const char* next_;
};

class L_Trans : public TransitionScreen {
 public:
  L_Trans();
};

class MU_Trans : public TransitionScreen {
 public:
  MU_Trans();
};

class S_Trans : public TransitionScreen {
 public:
  S_Trans();
};

class WT_Trans : public TransitionScreen {
 public:
  WT_Trans();
};

// Back to the main menu by one of two passages, chosen at random.
class MM_Trans : public TransitionScreen {
 public:
  MM_Trans();

 private:
  explicit MM_Trans(int choice);  // 0: screen 22005, 1: screen 22002
};

// Makes the five passages known by their class names.
void RegisterTransitionScreens();
