/*
 * Plays the opening film. The constructor loads the film's pictures on one sequencer while the
 * wait cursor shows, and starts the narration on a second one. Each idle services the narration,
 * stamps the next frame once its tick is due, and from kIrisFrom on redraws the iris. When the
 * narration ends or a click clears running, the component deletes itself and hands over to SignIn
 * if that screen is registered, else to MainMenu.
 */
#include "activities/framing/opening.h"

#include "app/cursor.h"
#include "app/sys.h"
#include "engine/background.h"
#include "engine/game_window.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "opening.rsc";

constexpr SequencerEvents kLoad[] = {{kSeqLoadAO, 31266}, {kSeqLoadAO, 31268},
                                     {kSeqLoadAO, 31269}, {kSeqLoadAO, 31270},
                                     {kSeqLoadAO, 31271}, {kSeqLoadAO, 31272},
                                     {kSeqLoadAO, 31275}, {kSeqLoadAO, 31293},
                                     {kSeqScreenOn},      {kSeqEnd}};

constexpr SequencerEvents kNarration[] = {{kSeqPlaySoundWait, 260}, {kSeqEnd}};

// When the frame after this one is due: 8 frames a second from the start.
long frameTick(long start, int frame) {
  // Frames count from 30999 at 60 / 8 = 7.5 ticks a frame, truncated: after frame 31001 the next
  // is due at start + 2 * 60 / 8 = start + 15, and after 31002 at start + 22.
  return start + (static_cast<long>(frame) - 30999) * 60 / 8;
}

}  // namespace

Opening::Opening() {
  background = new Background(this, 31000, 31000, kFile);
  gSetWaitCursor();
  sequencer = new Sequencer(kFile, kFile, nullptr);
  sequencer->startRecording();
  sequencer->setSequence(kLoad);
  sequencer->endRecording();
  sequencer->waitTillDone();
  gRestoreCursor();
  narration_ = new Sequencer(kFile, kFile, nullptr);
  narration_->setSequence(kNarration);
  startTick_ = OMSysTickCount();
  // Frame 31001 is due 7 ticks in, one truncated frame's time after the start.
  nextFrameTick_ = startTick_ + 7;
}

Opening::~Opening() {
  delete narration_;
  delete sequencer;
  delete background;
}

void Opening::idle() {
  narration_->service();
  if (running && narration_->state() == Sequencer::kDone) running = 0;
  if (!running) {
    delete this;
    // ScreenExists and HandOverTo run after delete this, so they read no member.
    HandOverTo(ScreenExists("SignIn") ? "SignIn" : "MainMenu");
    return;
  }
  const long now = OMSysTickCount();
  if (now >= nextFrameTick_) nextFrame(now);
  // From kIrisFrom on, the iris is redrawn on every idle, not only when a frame tick comes due.
  if (frame_ >= kIrisFrom) iris(now);
}

void Opening::nextFrame(long now) {
  ++frame_;
  nextFrameTick_ = frameTick(startTick_, frame_);
  if (frame_ == kIrisFrom) {
    irisStartTick_ = now;
    if (theWindow) theWindow->displayEnabled = 0;
  }
  // Frames past kLastFrame stamp nothing but keep counting, so the iris runs on to kIrisTo.
  if (frame_ > kLastFrame) return;
  // The frame holds only what changed since the one before: stamped, it becomes the background.
  sequencer->doCommand(kSeqLoadAO, frame_);
  sequencer->doCommand(kSeqShowAO, frame_);
  sequencer->doCommand(kSeqStampAO, frame_);
  sequencer->doCommand(kSeqUnloadAO, frame_);
}

void Opening::iris(long now) {
  // Closed, the iris stays closed until the next screen.
  view_.show(frame_ <= kIrisTo ? IrisView::circle(OpeningIris(now - irisStartTick_)) : OMRegion());
}

void Opening::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}
