/*
 * Gives every sound its shared parts: the play-count rule, four notifications that each run their
 * link, and the pause and resume of all output, which are passed to OMWaveSound.
 */
#include "sound/sound.h"

#include "sound/wave_sound.h"

int OMSound::soundManagerPaused = 0;

OMSound::~OMSound() {}

void OMSound::setPlayCount(long count) {
  if (count == -1 || count > 0) playCount_ = count;
}

void OMSound::beginning() {
  if (beginningLink_) beginningLink_->execute();
}
void OMSound::finished() {
  // The flag is set before the link runs, so a link that asks finishTold already sees true.
  finishTold_ = true;
  if (finishedLink_) finishedLink_->execute();
}
void OMSound::paused() {
  if (pausedLink_) pausedLink_->execute();
}
void OMSound::resumed() {
  if (resumedLink_) resumedLink_->execute();
}

void OMSound::pauseSoundManager() {
  OMWaveSound::pauseSoundManager();
}
void OMSound::resumeSoundManager() {
  OMWaveSound::resumeSoundManager();
}
