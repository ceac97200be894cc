#pragma once

// Quillby on the sign-in board, as a widget beside the board's own: while he waits he rests (an
// animation that loops: he breathes, blinks and glances), and while he says a line he plays the
// animation of saying it (his mouth following the line, his paws what it asks), then rests again.

#include <memory>

class OMTrinketWindow;
class myOMAnimation;

class SignInHost {
 public:
  // The animations are "ASEQ" resources of the sign-in library, placed by their own corners.
  SignInHost(OMTrinketWindow* window, int restId);
  ~SignInHost();
  SignInHost(const SignInHost&) = delete;
  SignInHost& operator=(const SignInHost&) = delete;

  // Plays the animation of a line from its start, in place of the rest or of the line before.
  void say(int animationId);
  bool talking() const;
  // Whether the resting animation loaded (a damaged or missing one leaves the board without him).
  bool present() const { return rest_ != nullptr; }

 private:
  std::unique_ptr<myOMAnimation> load(int id) const;
  void said();

  OMTrinketWindow* window_;
  std::unique_ptr<myOMAnimation> rest_;
  std::unique_ptr<myOMAnimation> talk_;
};
