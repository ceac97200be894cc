/*
 * Restarts a host animation that is visible but paused; a missing or hidden host, or any other
 * play state, is left alone.
 */
#include "engine/idle_host.h"

#include "engine/sequencer.h"
#include "trinket/my_animation.h"

void KeepHostIdling(Sequencer* sequencer, int animation) {
  if (!sequencer) return;
  const myOMAnimation* host = sequencer->getAO(animation);
  if (host && host->trGetVisible() && host->playState() == OMAnimation::kPaused)
    sequencer->doCommand(kSeqStartAO, animation);
}
