#pragma once

#include "engine/away_host.h"
#include "engine/component.h"

class ClearButtons;

// The painted valley from which the child walks to an activity: a door per activity, Quillby who
// says the welcome again when clicked, the options pop-up button and, once every activity is
// complete, Quillby's own door to the closing film. Scenes play as sub-components; a choice
// counts only while the menu waits (state 5).
class MainMenu : public PComponent {
 public:
  // The menu's states.
  enum State {
    kGreeting = 0,
    kWelcome1 = 1,
    kWelcome2 = 2,
    kWelcome3 = 3,
    kClosingGreeting = 4,
    kWaiting = 5,
    kBlink = 6,
    kSelection = 7,
    kExit = 8,
    kLeaving = 9,
    kLeft = 10
  };
  // The values of the clear buttons; keys 1 to 4 choose the first four.
  static constexpr int kMatchUp = 100, kSorter = 101, kLabeler = 102, kWordTrain = 103,
                       kOptions = 104, kHearWelcome = 105, kClosingDoor = 106;
  // Ticks of 1/60 s that the menu waits before a blink.
  static constexpr long kBlinkTicks = 300;

  MainMenu();
  ~MainMenu() override;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;
  void hostAway(bool away) override;

  int state() const { return state_; }
  int destination() const { return destination_; }

 private:
  AwayHost awayHost_;  // his Quillby, hidden while the exit question's own Quillby asks
  void stateStep();
  void act(int value);
  void startScene(PComponent* scene);

  ClearButtons* buttons_ = nullptr;
  int state_ = kGreeting;
  int destination_ = 0;
  long blinkDeadline_ = 0;
  int musicRestart_ = 0;
  // A scene was started: the wait for the next blink begins again when it is over.
  bool sceneStarted_ = false;
};

// The welcome-3 first-time flag: the first welcome 3 uses the screen info loaded with the
// greeting, later ones (Quillby clicked) load it again.
extern int gMainMenuWelcome3Shown;

// Makes "MainMenu" known to the screen registry.
void RegisterMainMenu();
