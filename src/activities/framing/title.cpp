/*
 * Shows the title. The constructor records the loading of the title's sound and animation, waits
 * until it is done, and only then gives the sequencer the kTitle script. Idle does nothing until
 * the script is done or a click clears running; then the title deletes itself and hands over to
 * Opening.
 */
#include "activities/framing/title.h"

#include "engine/background.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "title.rsc";

// The friends dance twice to the music; the name drops in; the music rests while Quillby says it.
constexpr SequencerEvents kTitle[] = {{kSeqResetAO, 181},         {kSeqScreenOn},
                                      {kSeqSetRepeat, 182, 0, 2}, {kSeqWaitAO, 182},
                                      {kSeqStartAO, 182},         {kSeqStartOnceAO, 181},
                                      {kSeqDelay, 1000},          {kSeqSoundOffAO, 182},
                                      {kSeqSoundOffAO, 179},      {kSeqSoundOffAO, 180},
                                      {kSeqPlaySoundWait, 153},   {kSeqSoundOnAO, 182},
                                      {kSeqSoundOnAO, 179},       {kSeqSoundOnAO, 180},
                                      {kSeqDelay, 6000},          {kSeqEnd}};

}  // namespace

Title::Title() {
  background = new Background(this, 150, 150, kFile);
  sequencer = new Sequencer(kFile, kFile, kFile);
  sequencer->startRecording();
  sequencer->loadScrnInfo(17000, kFile, kFile, 1, 1, 0);
  sequencer->doCommand(kSeqLoadSound, 153);
  sequencer->doCommand(kSeqLoadAO, 182, 0, 0);
  sequencer->endRecording();
  sequencer->waitTillDone();
  // The script is set only after the load has been waited out, so it starts on loaded animations.
  sequencer->setSequence(kTitle);
}

Title::~Title() {
  delete sequencer;
  delete background;
}

void Title::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  // Played to its end, the title fades out before the film; a click cuts it short at once.
  if (running && background && background->hasPicture()) background->fadeToBlack(0);
  delete this;
  HandOverTo("Opening");
}

long Title::nextDue() const {
  // After a click, or once the script is done, 0 is returned so idle runs without waiting on the
  // sequencer's timing.
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void Title::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}
