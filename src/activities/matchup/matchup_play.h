#pragma once

#include "engine/component.h"

class Crate;
class Sequencer;

// The MatchUp game as its scenes see it: the component whose sequencer and background they borrow,
// and the calls they make back into the game. The scenes know this, not the game itself.
class MatchUpPlay : public PComponent {
 public:
  // The crate being opened, and the two picked.
  virtual int picking() const = 0;
  virtual int firstPick() const = 0;
  virtual int secondPick() const = 0;
  virtual const Crate& crate(int i) const = 0;
  // The cards' drawing on the sequencers.
  virtual void startObject(int crate) = 0;
  virtual void closeOpenPair() = 0;
  virtual void endClosedPair() = 0;
  virtual Sequencer* objects() const = 0;
  virtual void startMatchedItems(Sequencer* on) = 0;
  virtual void endMatchedItems() = 0;
  // The arrow keys move the highlight at any time, scenes or not: it opens nothing.
  virtual bool moveHighlightByKey(int key) = 0;
  // A click while the first crate opens skips its word: the game waits for the second pick.
  virtual void skipFirstWord() = 0;
};
