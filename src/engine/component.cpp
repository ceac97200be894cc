#include "engine/component.h"

#include "app/app.h"
#include "app/event.h"
#include "app/link.h"
#include "app/task.h"
#include "engine/sequencer.h"

PComponent* gComponent = nullptr;
PComponent* gSubComponent = nullptr;
PComponent* gExitReturnComponent = nullptr;
PComponent* (*gMakeExitDialog)() = nullptr;
PComponent* (*gMakeOptionsPopUp)() = nullptr;

// Clicks and keys given while a screen loads or hands over never reach the next screen.
PComponent::PComponent() {
  OMEventFlush();
}
PComponent::~PComponent() {
  OMEventFlush();
}

void gIdleDispatch() {
  PComponent* current = gSubComponent ? gSubComponent : gComponent;
  if (!current) return;
  if (current->sequencer) current->sequencer->service();
  current->idle();
}

long PComponent::nextDue() const {
  return OMTask::kDueEveryTick;
}

long gIdleDue() {
  const PComponent* current = gSubComponent ? gSubComponent : gComponent;
  return current ? current->nextDue() : OMTask::kDueNever;
}

void gAllowAppClose() {
  if (!OMApp::theApp) return;
  const OMLinkToFct close([](const void*) { gCloseRequest(); });
  OMApp::theApp->closeSetLink(&close);
}

void gCloseRequest() {
  if (gExitReturnComponent) return;  // the dialog is up already
  if (!gMakeExitDialog) {
    // Without a dialog to ask, closing ends the program as it did before closing was allowed.
    if (OMApp::theApp) OMApp::theApp->stop();
    return;
  }
  PComponent* interrupted = gSubComponent ? gSubComponent : gComponent;
  gExitReturnComponent = interrupted;
  PComponent* dialog = gMakeExitDialog();
  if (!dialog) {
    // Nothing on the screen to ask over: closing ends the program.
    gExitReturnComponent = nullptr;
    if (OMApp::theApp) OMApp::theApp->stop();
    return;
  }
  gSubComponent = dialog;
}
