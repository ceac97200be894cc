#pragma once

class Sequencer;

// A screen's own Quillby stands aside while the exit question's Quillby asks, and comes back after
// the answer; one that was not showing when the question came stays as he was.
class AwayHost {
 public:
  void set(Sequencer* sequencer, int animation, bool away);

 private:
  bool hidden_ = false;
  bool wasPlaying_ = false;
};
