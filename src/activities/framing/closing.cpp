/*
 * Plays the closing film from one screen info until its awaited sound ends or a click stops it,
 * then hands over to the main menu. From position 125 of the watched animation on, the picture
 * reaches the screen only through an iris that closes on the centre.
 */
#include "activities/framing/closing.h"

#include "activities/framing/end_game.h"
#include "engine/background.h"
#include "engine/game_window.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "closing.rsc";
constexpr SequencerEvents kWaitForTheSong[] = {{kSeqWaitSound, 6006}, {kSeqEnd}};

}  // namespace

Closing::Closing() {
  sequencer = new Sequencer(kFile, kFile, kFile);
  sequencer->loadScrnInfo(15000, this, kFile, kFile, &background, 1, 1, 0);
  sequencer->setSequence(kWaitForTheSong);
  watched_ = sequencer->getAO(6035);
  // Set as soon as the film is built, so the main menu that follows greets with its closing scene.
  EndGame = 1;
}

Closing::~Closing() {
  delete sequencer;
  delete background;
}

void Closing::idle() {
  if (!running || sequencer->state() == Sequencer::kDone) {
    delete this;
    HandOverTo("MainMenu");
    return;
  }
  const int position = watched_ ? watched_->position() : 0;
  if (position < kIrisFrom || !theWindow) return;
  theWindow->displayEnabled = 0;
  // Closed, the iris stays closed: the film's frames after it are not shown again.
  view_.show(position <= kIrisTo ? IrisView::circle(ClosingIris(position)) : OMRegion());
}

void Closing::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}
