#pragma once

#include "engine/component.h"

class Text;

// The word train as its scenes see it: the component whose sequencer and background they borrow,
// and the calls they make back into the train. The scenes know this, not the train itself.
class WordTrainPlay : public PComponent {
 public:
  // The words that ride on the train, moved and hidden with it when it leaves.
  virtual Text* engineText() const = 0;
  virtual Text* carText(int car) const = 0;
  // A scene is over: the wait for the next blink begins again.
  virtual void resetBlink() = 0;
};
