/*
 * Shows the logo picture and runs the sting sequence, then hands over to the title once the
 * sequence is done or a click or key stops it. While it waits, nextDue passes on the sequencer's
 * own due time.
 */
#include "activities/framing/logo.h"

#include "engine/background.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "logo.rsc";

constexpr SequencerEvents kSting[] = {
    {kSeqScreenOn},         {kSeqLoadAO, 30501}, {kSeqLoadSound, 30500},
    {kSeqPlaySound, 30500}, {kSeqDelay, 1000},   {kSeqStartAO, 30501},
    {kSeqWaitAO, 30501},    {kSeqDelay, 3000},   {kSeqEnd}};

}  // namespace

Logo::Logo() {
  background = new Background(this, 30500, 30500, kFile, 512, 384);
  sequencer = new Sequencer(nullptr, nullptr, nullptr);
  sequencer->setSequence(kFile, kFile, kSting);
}

Logo::~Logo() {
  delete sequencer;
  delete background;
}

void Logo::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  // Played to its end, the sting fades out; a click or a key cuts it short at once.
  if (running && background && background->hasPicture()) background->fadeToBlack(0);
  // Deleted before the hand-over, so this screen is gone by the time HandOverTo runs.
  delete this;
  HandOverTo("Title");
}

long Logo::nextDue() const {
  // Returns 0, rather than the sequencer's due time, in exactly the cases where idle would leave.
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void Logo::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e &&
      (e->kind == OMTrinketWindow::kEventMouseDown || e->kind == OMTrinketWindow::kEventKeyDown))
    running = 0;
}
