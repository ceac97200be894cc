#include "engine/pop.h"

#include <algorithm>

#include "app/event.h"
#include "engine/background.h"
#include "engine/game_time.h"
#include "engine/game_window.h"
#include "engine/pop_scenes.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "sound/wave_sound.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "pop.rsc";
constexpr unsigned long kBlinkMs = 10000;  // 600 ticks
// Everything of the pop-up lies below 30300, where the exit dialog asks over it.
constexpr int kPanelDepth = 30100, kCloseDepth = 30200, kPictureDepth = 30250, kButtonDepth = 30260;
constexpr int kNothing = 101;  // the panel itself: a click there chooses nothing
// The framework's character codes for Escape (its own mapping, and plain ASCII).
constexpr int kEscape = 0x9B, kAsciiEscape = 27;

int takesClicksAt(const OMTrinket* t, const void* point) {
  return t->trGetTouchy() && t->trGetVisible() && t->covers(*static_cast<const OMPoint*>(point));
}

void giveEventsTo(PComponent* component) {
  if (gComponent && gComponent->background) gComponent->background->resetEventLink(component);
}

}  // namespace

int ValueUnder(const OMPoint& point) {
  if (!theWindow) return 0;
  const OMTrinket* top = theWindow->trinkets().last(takesClicksAt, &point);
  return top && top->trGetValuePointer() ? *top->trGetValuePointer() : 0;
}

Pop* Pop::current_ = nullptr;

Pop::Pop() {
  current_ = this;
  giveEventsTo(this);
  sequencer = new Sequencer(kFile, kFile, kFile);
  sequencer->doCommand(kSeqLoadShowAO, kPopPanelAO, 46, 16, 0, kPanelDepth);
  sequencer->doCommand(kSeqLoadShowAO, kPopCloseAO, 446, 40, 0, kCloseDepth);
  loaded_ = {kPopPanelAO, kPopCloseAO};
  panelButtons_.add(0, 0, 640, 480, 37, 30000);  // a click outside the panel closes it
  // The play card sits inside the frame, on the green band at the top right of the page.
  panelButtons_.add(446, 40, 120, 104, 37, kButtonDepth);
  blinkDeadline_ = setDelay(kBlinkMs);
}

Pop::~Pop() {
  if (current_ == this) current_ = nullptr;
  DeleteOverlaySequencer(sequencer);
  giveEventsTo(gComponent);
}

void Pop::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  const bool sceneUp = gSubComponent && gSubComponent != this && current_ == this &&
                       dynamic_cast<PopSubComponent*>(gSubComponent);
  switch (e->kind) {
    case OMTrinketWindow::kEventKeyDown: {
      const int c = OMEventGetChar();
      if (c == kEscape || c == kAsciiEscape) pending = 35;
      if (sceneUp) gSubComponent->running = 0;
      break;
    }
    case OMTrinketWindow::kEventMouseUp:
      // A click ends a scene (the introduction stops talking) as it is released: ending it at
      // the press would drop the release with the scene.
      if (const int value = ValueUnder(e->mouse)) pending = value;
      if (sceneUp) gSubComponent->running = 0;
      break;
    default:
      break;
  }
}

void Pop::idle() {
  if (state_ == kWaiting && checkDelay(blinkDeadline_)) {
    blinkDeadline_ = setDelay(kBlinkMs);
    state_ = kBlinking;
  }
  if (pending) {
    const int value = pending;
    pending = 0;
    if (value != kNothing && state_ == kWaiting) {
      press(value);
      if (gSubComponent != this) return;  // the button goes down first
    }
  }
  step();
}

long Pop::nextDue() const {
  if (pending || state_ != kWaiting) return 0;
  return std::min(sequencer->nextDue(), static_cast<long>(blinkDeadline_));
}

void Pop::hostAway(bool away) {
  awayHost_.set(sequencer, kPopButtons[kPopQuillby].animation, away);
}

void Pop::press(int value) {
  state_ = value;
  // Sounds come back before the switch says so.
  if (value == 16 && gScoreKeeping) gScoreKeeping->setQuiet(false);
  const PopSettings settings = PopSettingsFor(view_, *gScoreKeeping);
  for (const PopPageButton& b : PopPageButtons(view_.page, view_.activity, settings))
    if (b.value == value) return startScene(new PopButtonDown(this, b.record));
}

void Pop::step() {
  switch (state_) {
    case 0:
      sequencer->doCommand(kSeqLoadShowAO, kPopButtons[kPopQuillby].animation,
                           kPopButtons[kPopQuillby].x, kPopButtons[kPopQuillby].y, 0,
                           kPictureDepth);
      loaded_.push_back(kPopButtons[kPopQuillby].animation);
      showPage();
      sequencer->mouseDownSet(kPopPanelAO, kNothing);
      sequencer->doCommand(kSeqLoadAO, kPopButtons[kPopQuillbyTalking].animation,
                           kPopButtons[kPopQuillbyTalking].x, kPopButtons[kPopQuillbyTalking].y, 0,
                           kPictureDepth);
      state_ = kWaiting;
      if (gScoreKeeping->firstPopNotDone() && !gScoreKeeping->quiet())
        startScene(new PopQBMsg(this));
      break;
    case kWaiting:
      break;
    case kBlinking:
      state_ = kBlinkDone;
      startScene(new PopBlink(this));
      break;
    case kBlinkDone:
      state_ = kWaiting;
      break;
    case kLeaving:
      leave();
      break;
    default:
      carryOut(state_);
      break;
  }
}

void Pop::carryOut(int value) {
  state_ = kWaiting;
  const PopOutcome outcome = ApplyPopChoice(value, &view_, gScoreKeeping);
  switch (outcome.kind) {
    case PopOutcome::kLeave:
      destination_ = outcome.destination;
      state_ = kLeaving;
      return;
    case PopOutcome::kOpenExit:
      gCloseRequest();  // the dialog remembers this pop-up and comes back to it
      return;
    case PopOutcome::kUnknown:
      return;
    case PopOutcome::kStay:
      break;
  }
  showPage();
  if (!outcome.nameSound) return;
  if (value == 13)
    startScene(new PopCategorySound(this, outcome.nameSound));
  else if (value == 29 || value == 30)
    startScene(new PopSpeedSound(this, outcome.nameSound));
  else
    startScene(new PopIPickSound(this, outcome.nameSound));
}

void Pop::showPage() {
  for (int id : shown_) sequencer->doCommand(kSeqRemoveAO, id);
  shown_.clear();
  pageButtons_.deleteByTag(0);
  const PopSettings settings = PopSettingsFor(view_, *gScoreKeeping);
  for (const PopPageButton& b : PopPageButtons(view_.page, view_.activity, settings)) {
    const PopButtonRecord& r = kPopButtons[b.record];
    if (std::find(loaded_.begin(), loaded_.end(), r.animation) == loaded_.end()) {
      sequencer->doCommand(kSeqLoadAO, r.animation, r.x, r.y, 0, kPictureDepth);
      loaded_.push_back(r.animation);
    }
    sequencer->doCommand(kSeqShowAO, r.animation);
    shown_.push_back(r.animation);
    if (b.value == kNothing) continue;
    // Without its picture (missing content) the button still works over a card's place.
    OMRect box(r.x, r.y, r.x + 120, r.y + 120);
    if (const myOMAnimation* ao = sequencer->getAO(r.animation)) box = ao->box();
    pageButtons_.add(box.left, box.top, box.right - box.left, box.bottom - box.top, b.value,
                     kButtonDepth);
  }
}

void Pop::startScene(PComponent* scene) {
  gSubComponent = scene;
}

void Pop::leave() {
  const int destination = destination_;
  if (gSubComponent == this) gSubComponent = nullptr;
  delete this;
  const char* next = nullptr;
  if (destination == 2) next = "MM_Trans";
  if (destination == 3) {
    // Before the sign-in screen is built, the main menu stands in for it.
    if (ScreenExists("SignIn"))
      next = "SignIn";
    else if (ScreenExists("MainMenu"))
      next = "MainMenu";
  }
  if (!next || !gComponent) return;
  delete gComponent;
  gComponent = nullptr;
  HandOverTo(next);
}

void DeleteOverlaySequencer(Sequencer* sequencer) {
  // Deleting a sequencer pauses the sounds, as a screen does when it goes; the screen below an
  // overlay stays, and so must its sounds.
  const bool paused = OMWaveSound::soundManagerPaused;
  delete sequencer;
  if (!paused) OMWaveSound::resumeSoundManager();
}

void InstallOptionsPopUp() {
  // A screen without a window of its own (a passage whose library lacks its screen text) has
  // nothing to show the pop-up on: it stays closed.
  gMakeOptionsPopUp = []() -> PComponent* { return theWindow ? new Pop : nullptr; };
}
