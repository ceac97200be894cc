#pragma once

#include "trinket/animation.h"

class SequencerSounds;

// The game's animation: a repeat count, sounds started at given frames, a reset to its first
// frame and a text export of its sequences.
class myOMAnimation : public OMAnimation {
 public:
  static constexpr int kMaxFrameSounds = 10;
  static constexpr int kSoundWhole = 0, kSoundStreamed = 1;

  struct FrameSound {
    int frame = 0;  // as getFrame() counts
    int id = 0;
    SequencerSounds* sequencer = nullptr;
    int kind = kSoundWhole;
  };

  myOMAnimation(OMIStream* stream, int x, int y, OMTrinketWindow* window);
  ~myOMAnimation() override;

  void trUpdate() override;

  void setMyInitState(int x, int y);
  void reset();
  void setRepeat(int n) { repeatsLeft_ = n; }
  int repeatsLeft() const { return repeatsLeft_; }
  void setStopAtRepeat(int on) { stopAtRepeat_ = on; }
  // Whether playing on from here will reach a pause still to come: false when it is not playing
  // (stopped, or already paused), at the end of its sequence, or when what is left (going round
  // at a repeat) holds no pause.
  bool canStillPause() const;
  // Called once when the sequence reaches its end, where the animation stays on its last frame.
  void endSetLink(const OMLink* link) { endLink_.set(link); }
  // Ignored once kMaxFrameSounds are set.
  void setSound(int id, int frame, SequencerSounds* sequencer, int kind);
  void setSoundOn() { soundOn_ = 1; }
  void setSoundOff();
  int numFrameSounds() const { return numFrameSounds_; }
  // Writes the sequences to "s<id>.txt" in the current folder; 0 when the file cannot be written.
  int exportSeqsAsText(short id, const char* name) const;

 protected:
  Clock& clock() const override;

 private:
  void startFrameSound();
  // At the end of the sequence the animation stays on its last frame and can pause no more: a
  // sequencer waiting for its pause is told once, through the end link.
  void reachEnd();

  int numFrameSounds_ = 0;
  FrameSound frameSounds_[kMaxFrameSounds];
  int soundOn_ = 1;
  int repeatsLeft_ = -1;
  int stopAtRepeat_ = 0;
  bool endTold_ = false;
  OMOwnedLink endLink_;
};
