/*
 * Extends the base animation with its own clock shared by game animations, sounds tied to frames,
 * a repeat counter and an optional stop at repeats. Each tick, trUpdate walks the command steps
 * (negative cels), firing repeat, hold and sound-cue links, until it reaches a picture step. It
 * then starts that frame's sound, shows the frame and advances. canStillPause makes the same walk
 * without side effects to tell whether a pause lies ahead.
 */
#include "trinket/my_animation.h"

#include <cstdio>

#include "app/diagnostics.h"
#include "trinket/sequencer_sounds.h"

namespace {

// One clock for all game animations, created on first use.
OMAnimation::Clock& gameClock() {
  static OMAnimation::Clock clock;
  return clock;
}

// Gives the label added to a step's line in the export; picture steps and other commands get an
// empty string.
const char* commandText(short cel) {
  switch (cel) {
    case kAOEnd:
      return ",End Of Sequence";
    case kAOPause:
      return ",Pause";
    case kAORepeat:
      return ",Repeat";
    default:
      return "";
  }
}

}  // namespace

myOMAnimation::myOMAnimation(OMIStream* stream, int x, int y, OMTrinketWindow* window)
    : OMAnimation(stream, x, y, window) {
  // Game animations keep time among themselves only: were one of them first on the base clock,
  // the plain animations would never see time pass.
  baseClock().members -= this;
  gameClock().members >>= this;
  setMyInitState(x, y);
}

myOMAnimation::~myOMAnimation() {
  gameClock().members -= this;
  for (int i = 0; i < numFrameSounds_; ++i) {
    if (frameSounds_[i].sequencer) frameSounds_[i].sequencer->unloadSound(frameSounds_[i].id);
  }
}

OMAnimation::Clock& myOMAnimation::clock() const {
  return gameClock();
}

void myOMAnimation::setMyInitState(int x, int y) {
  // A negative result, meaning no picture step, falls back to position 0, while showStep still
  // gets the raw value.
  const int first = firstPictureStep(0);
  position_ = first < 0 ? 0 : first;
  initialPosition_ = position_;
  showStep(first, x, y);
}

void myOMAnimation::reset() {
  playState_ = kStopped;
  position_ = initialPosition_;
  processFrame();
}

void myOMAnimation::setSound(int id, int frame, SequencerSounds* sequencer, int kind) {
  if (numFrameSounds_ >= kMaxFrameSounds) return;
  frameSounds_[numFrameSounds_++] = FrameSound{frame, id, sequencer, kind};
}

void myOMAnimation::setSoundOff() {
  soundOn_ = 0;
  for (int i = 0; i < numFrameSounds_; ++i) {
    if (frameSounds_[i].sequencer) frameSounds_[i].sequencer->stopSound(frameSounds_[i].id);
  }
}

void myOMAnimation::startFrameSound() {
  const int frame = getFrame();
  for (int i = 0; i < numFrameSounds_; ++i) {
    const FrameSound& s = frameSounds_[i];
    if (s.frame != frame) continue;
    // Only the first sound set for this frame is handled; a match with no sequencer also ends the
    // search.
    if (!s.sequencer) return;
    if (s.kind == kSoundWhole)
      s.sequencer->playSound(s.id);
    else if (s.kind == kSoundStreamed)
      s.sequencer->streamSound(s.id);
    else
      Warn("MyAO::trUpdate -- unrecognized sound type");
    return;
  }
}

void myOMAnimation::trUpdate() {
  refreshClock();
  if (playState_ != kPlaying || clock().now < nextTime_) return;
  int budget = steps_.count + 2;  // a sequence of commands alone ends the tick
  // Steps with negative cels are commands. The loop stops at the first picture step, which is
  // shown below.
  for (OMAOStep s = steps_.at(position_); s.cel < 0; s = steps_.at(position_)) {
    if (--budget < 0 || s.cel == kAOEnd) {
      reachEnd();
      finishTick();  // stays on the last frame shown
      return;
    }
    if (s.cel == kAORepeat) {
      if (stopAtRepeat_) {
        pauseHere();
        finishTick();
        return;
      }
      bool exhausted = false;
      if (repeatsLeft_ != -1) {
        // -1 means repeat for ever. A count of 3 goes round twice; the third repeat brings it to
        // 0, pauses, and still jumps to step 0 and fires the repeat link.
        repeatsLeft_ = repeatsLeft_ > 0 ? repeatsLeft_ - 1 : 0;
        exhausted = repeatsLeft_ == 0;
        if (exhausted) pauseHere();
      }
      position_ = 0;
      fireLink(repeatGetLink());
      if (exhausted) {
        finishTick();
        return;
      }
      continue;
    }
    if (s.cel == kAOPause) {
      // After a pause the walk goes on, so the picture that follows is still shown this tick.
      pauseHere();
    } else if (s.cel == kAOHold) {
      fireLink(pauseGetLink());
      incSeqPos();
      finishTick();
      return;
    } else if (s.cel <= kAOSoundCue) {
      fireLink(soundCueGetLink());
    }
    incSeqPos();
  }
  // Showing a picture again means a later end must be told again.
  endTold_ = false;
  if (soundOn_) startFrameSound();
  processFrame();
  if (playState_ != kPaused) incSeqPos();
  finishTick();
}

void myOMAnimation::reachEnd() {
  // The end link fires once per arrival at the end; the flag is cleared when a picture frame is
  // next shown.
  if (endTold_) return;
  endTold_ = true;
  fireLink(endLink_);
}

bool myOMAnimation::canStillPause() const {
  if (playState_ != kPlaying) return false;
  bool wentRound = false;
  int pos = position_;
  // Uses the same cap as trUpdate, so a sequence made only of commands yields false instead of
  // looping.
  for (int budget = steps_.count + 2; budget > 0; --budget) {
    const short cel = steps_.at(pos).cel;
    // An end still ahead is told through the end link, so a wait ends there; one already told
    // would hold the wait for ever.
    if (cel == kAOEnd) return pos != position_ || !endTold_;
    if (cel == kAOPause || cel == kAOHold) return true;
    if (cel == kAORepeat) {
      // A stop at the repeat, or a counted repeat, pauses there; an endless one goes round once.
      if (stopAtRepeat_ || repeatsLeft_ != -1) return true;
      if (wentRound) return false;
      wentRound = true;
      pos = 0;
      continue;
    }
    ++pos;
  }
  return false;
}

int myOMAnimation::exportSeqsAsText(short id, const char* name) const {
  char fileName[32];
  // Names the file after the id: id 12 writes s12.txt.
  std::snprintf(fileName, sizeof fileName, "s%d.txt", id);
  std::FILE* f = std::fopen(fileName, "w");
  if (!f) return 0;
  std::fprintf(f, "%d,%s%s", id, name ? name : "", "\n");
  const OMAOData& d = data();
  for (int n = 0; n < d.numSequences; ++n) {
    const OMAOSequence& seq = d.sequences[static_cast<std::size_t>(n)];
    std::fprintf(f, "S%d,%d%s", n, seq.count, "\n");
    for (int i = 0; i < seq.count; ++i) {
      const OMAOStep s = seq.at(i);
      std::fprintf(f, "%d,%d,%d%s%s", s.cel, s.x, s.y, commandText(s.cel), "\n");
    }
  }
  // Returns 1 only when the file closes without error.
  return std::fclose(f) == 0;
}
