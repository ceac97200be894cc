#pragma once

#include <memory>
#include <string>

#include "engine/component.h"

class QSignIn;
class OMTrinketWindow;

// The screen where a child says who is playing. The script "signin.mps" runs the whole dialogue;
// this side prepares the window, offers the players, and afterwards removes the deleted ones and
// signs the chosen or new player in before the main menu.
class SignIn : public PComponent {
 public:
  SignIn();
  ~SignIn() override;

  void idle() override;
  long nextDue() const override;
  // The board's own widgets take its input; only the exit dialog, while it is up, is handed it.
  void event(const void* info) override;

 private:
  void checkExit();
  void closeRequested();
  void deletedEntry(const void* name);
  void signInDone(const void* exitFlag);

  std::unique_ptr<QSignIn> signIn_;
  OMTrinketWindow* window_ = nullptr;
  int playerCount_ = 0;
  int capacity_ = 0;
  bool done_ = false;
  bool exitCheckPending_ = false;
};

// Registers the sign-in's script classes and its screen, "SignIn".
void RegisterSignIn();
