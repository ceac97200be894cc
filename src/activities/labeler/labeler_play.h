#pragma once

#include "activities/labeler/labeler_words.h"
#include "engine/component.h"

class Sequencer;

// The Labeler as its scenes see it: the component whose sequencer and background they borrow, and
// the calls they make back into the shop. The scenes know this, not the shop itself.
class LabelerPlay : public PComponent {
 public:
  virtual int level() const = 0;
  virtual const LabelerRound& round() const = 0;
  virtual int selectedPail() const = 0;
  virtual int selectedCrate() const = 0;
  // The crate whose word Quillby says, on the sequencer of the pictures and his saying.
  virtual int itemToSpeak() const = 0;
  virtual Sequencer* itemSequencer() const = 0;
  // The hint says its two halves in turn.
  virtual int hintFlag() const = 0;
  virtual void flipHint() = 0;
  // The steps of a walk (LabelerQBWalk calls them at their moments).
  virtual void deselectPail() = 0;
  virtual void deselectSlot() = 0;
  virtual void removeLetterFromPail() = 0;
  virtual void addLetterToCrate() = 0;
  // The row of pails off the screen (a major reward) and back, the level's row.
  virtual void unloadPails() = 0;
  virtual void showPails() = 0;
};
