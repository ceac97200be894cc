#include "engine/exit_dialog.h"

#include "app/app.h"
#include "app/event.h"
#include "app/task.h"
#include "engine/background.h"
#include "engine/game_window.h"
#include "engine/pop.h"
#include "engine/pop_buttons.h"
#include "trinket/trinket_window.h"

int gExitDestination = 0;

namespace {

constexpr const char* kFile = "pop.rsc";
constexpr int kSwallowAll = 9999;  // a click anywhere else: no answer
constexpr int kQuestion = 2, kAnswering = 3;

void giveEventsTo(PComponent* component) {
  if (gComponent && gComponent->background) gComponent->background->resetEventLink(component);
}

// The screen and the options pop-up over it each have a Quillby of their own: the dialog's asks.
void hostsAway(bool away) {
  if (gComponent) gComponent->hostAway(away);
  if (Pop* pop = Pop::current()) pop->hostAway(away);
}

}  // namespace

QBExit::QBExit() {
  gExitDestination = 0;
  if (gComponent && gComponent->background) eventsBefore_ = gComponent->background->eventTarget();
  giveEventsTo(this);
  hostsAway(true);
  sequencer = new Sequencer(kFile, kFile, kFile);
  sequencer->doCommand(kSeqLoadShowAO, kExitPanelAO, 176, 60, 0, 30300);
  // Quillby waves and asks with his mouth as the question is said, then holds his last picture.
  sequencer->doCommand(kSeqStartAO, kExitPanelAO);
  // Just under the question, so that it swallows the clicks on an options pop-up below as well.
  buttons_.add(0, 0, 640, 480, kSwallowAll, 30299);
  sequencer->doCommand(kSeqLoadAO, kExitYesAO, 212, 211, 0, 30400);
  sequencer->doCommand(kSeqStartAO, kExitYesAO);
  buttons_.add(212, 211, 64, 96, kYes, 30400);
  sequencer->doCommand(kSeqLoadAO, kExitNoAO, 366, 211, 0, 30400);
  sequencer->doCommand(kSeqStartAO, kExitNoAO);
  buttons_.add(366, 211, 64, 96, kNo, 30400);
  running = kQuestion;
  list_[0] = {kSeqPlaySoundWait, kStopQuestionSound};
  sequencer->setSequence(list_);
}

QBExit::~QBExit() {
  DeleteOverlaySequencer(sequencer);
}

void QBExit::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e || gExitDestination) return;
  if (e->kind == OMTrinketWindow::kEventKeyDown) {
    const int c = OMEventGetChar();
    if (c == 'y' || c == 'Y') pending = kYes;
    if (c == 'n' || c == 'N') pending = kNo;
  } else if (e->kind == OMTrinketWindow::kEventMouseUp) {
    // A click beside the answers is swallowed: kept pending, it would keep the loop from resting.
    const int value = ValueUnder(e->mouse);
    if (value == kYes || value == kNo) pending = value;
  }
}

void QBExit::idle() {
  const bool answered = pending == kYes || pending == kNo;
  if (running == kQuestion) {
    // An answer given while the question is still being asked cuts it short.
    if (sequencer->state() != Sequencer::kDone && !answered) return;
    if (answered) sequencer->doCommand(kSeqStopSound, kStopQuestionSound);
    running = kAnswering;
    if (!gExitDestination && !answered) return;
  }
  if (pending == kYes) {
    gExitDestination = kYes;
    running = kQuestion;
    list_[0] = {kSeqPlaySoundWait, kGoodbyeSound};
    sequencer->setSequence(list_);
  } else if (pending == kNo) {
    gExitDestination = kNo;
  } else if (gExitDestination) {
    leave();
    return;
  }
  pending = 0;
}

long QBExit::nextDue() const {
  if (pending || (running == kAnswering && gExitDestination)) return 0;
  return running == kQuestion ? sequencer->nextDue() : OMTask::kDueNever;
}

void QBExit::leave() {
  PComponent* interrupted = gExitReturnComponent;
  const bool stop = gExitDestination == kYes;
  gExitReturnComponent = nullptr;
  gSubComponent = interrupted == gComponent ? nullptr : interrupted;
  giveEventsTo(eventsBefore_ ? eventsBefore_ : interrupted);
  delete this;
  if (!stop) {
    hostsAway(false);
    return;
  }
  DeleteOverlays();
  if (OMApp::theApp) OMApp::theApp->stop();
}

void InstallExitDialog() {
  gMakeExitDialog = []() -> PComponent* {
    // Without a screen there is nothing to ask over: closing ends the program as before. A screen
    // without a background of its own (the sign-in board) hands the dialog its input itself.
    if (!gComponent || !theWindow) return nullptr;
    return new QBExit;
  };
}

void DeleteOverlays() {
  PComponent* sub = gSubComponent;
  PComponent* interrupted = gExitReturnComponent;
  Pop* pop = Pop::current();
  gSubComponent = nullptr;
  gExitReturnComponent = nullptr;
  // The pop-up's scenes play on its sequencer: they go before it.
  if (sub && sub != gComponent && sub != pop) delete sub;
  if (interrupted && interrupted != gComponent && interrupted != pop && interrupted != sub)
    delete interrupted;
  delete pop;
}
