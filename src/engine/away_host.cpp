#include "engine/away_host.h"

#include "engine/sequencer.h"
#include "trinket/my_animation.h"

void AwayHost::set(Sequencer* sequencer, int animation, bool away) {
  if (!sequencer) return;
  myOMAnimation* host = sequencer->getAO(animation);
  if (away && host && host->trGetVisible()) {
    sequencer->doCommand(kSeqRemoveAO, animation);
    hidden_ = true;
  } else if (!away && hidden_) {
    sequencer->doCommand(kSeqShowAO, animation);
    hidden_ = false;
  }
}
