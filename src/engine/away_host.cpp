#include "engine/away_host.h"

#include "engine/sequencer.h"
#include "trinket/my_animation.h"

void AwayHost::set(Sequencer* sequencer, int animation, bool away) {
  if (!sequencer) return;
  myOMAnimation* host = sequencer->getAO(animation);
  if (away && host && host->trGetVisible()) {
    wasPlaying_ = host->playState() == OMAnimation::kPlaying;
    sequencer->doCommand(kSeqRemoveAO, animation);
    hidden_ = true;
  } else if (!away && hidden_) {
    // A host that was idling goes on idling; one held on a frame comes back on it.
    sequencer->doCommand(wasPlaying_ ? kSeqStartAO : kSeqShowAO, animation);
    hidden_ = false;
  }
}
