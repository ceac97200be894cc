#pragma once

#include "engine/component.h"

// Escape asks whether to leave the game (the exit dialog), whatever plays on the menu; true when
// the event was that key.
bool MainMenuAskedToLeave(const void* info);

// The main menu's scenes: sub-components that borrow the menu's sequencer and background. All
// but the blink take the window's events while they play, so the menu acts on no click meanwhile;
// at their end they give the events back to the menu.
class MainMenuScene : public PComponent {
 public:
  ~MainMenuScene() override = default;
  void idle() override;
  long nextDue() const override;
  void event(const void* info) override;

 protected:
  // skippable: a mouse down or a key ends the scene.
  MainMenuScene(bool takesEvents, bool skippable);
  // What the scene undoes as it goes, on the sequencer it plays on.
  virtual void finish() {}
  // Takes the doors (Quillby and the pop-up button) off the screen.
  void hideDoors();
  // Unloads the scene's two animations and puts the doors back.
  void restoreDoors(int first, int second);

 private:
  bool takesEvents_;
  bool skippable_;
};

class MainMenuEntrance : public MainMenuScene {
 public:
  MainMenuEntrance();

 private:
  void finish() override;
};

class MainMenuWelcome1 : public MainMenuScene {
 public:
  MainMenuWelcome1();

 private:
  void finish() override;
};

class MainMenuWelcome2 : public MainMenuScene {
 public:
  MainMenuWelcome2();

 private:
  void finish() override;
};

class MainMenuWelcome3 : public MainMenuScene {
 public:
  MainMenuWelcome3();

 private:
  void finish() override;
};

class MainMenuClosing : public MainMenuScene {
 public:
  MainMenuClosing();

 private:
  void finish() override;
};

// Quillby goes to the chosen door, which opens.
class MainMenuSelection : public MainMenuScene {
 public:
  explicit MainMenuSelection(int destination);
};

// The leaving scene, on a sequencer of its own.
class MainMenuExit : public MainMenuScene {
 public:
  MainMenuExit();
  ~MainMenuExit() override;
};

// One of three small animations while the menu waits; the menu keeps its clicks.
class MainMenuBlink : public MainMenuScene {
 public:
  MainMenuBlink();

 private:
  void finish() override;
};
