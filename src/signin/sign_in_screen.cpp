#include "signin/sign_in_screen.h"

#include <algorithm>

#include "app/app.h"
#include "app/cursor.h"
#include "app/event.h"
#include "app/launch.h"
#include "app/link.h"
#include "app/sys.h"
#include "app/task.h"
#include "engine/game_window.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/shortcuts.h"
#include "gfx/mem_canvas.h"
#include "gfx/wnd_canvas.h"
#include "res/res_path.h"
#include "signin/roster.h"
#include "signin/sign_in.h"
#include "trinket/animation.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

roster::Records recordsOf(int count, int capacity) {
  return {[](int i) -> PlayerRecord& { return gScoreKeeping->record(i); }, count, capacity};
}

}  // namespace

SignIn::SignIn() {
  OMEventFlush();
  SetShortCuts(0);
  // Closing the window asks through the same dialog as Esc, so that the board rests meanwhile.
  if (OMApp::theApp) {
    const OMLinkToObj<SignIn> close(this, &SignIn::closeRequested);
    OMApp::theApp->closeSetLink(&close);
  }

  const OMRect screen = OMSysScrnRect();
  const int left = (screen.width() - kWidth) / 2, top = (screen.height() - kHeight) / 2;
  delete theWindow;
  window_ = theWindow =
      new OMTrinketWindow(OMRect(left, top, left + kWidth, top + kHeight), nullptr, 0);
  OMAnimation::scriptWindow = window_;
  // Black until the script paints its scene; then nothing paints behind the trinkets.
  const OMColor black(0, 0, 0);
  window_->twCanvas()->setBkgdColor(black);
  window_->canvas()->setBkgdColor(black);
  window_->show();
  gSetWaitCursor();
  window_->canvas()->setBkgdColor(OMColor(0, 0, 0, OMColor::kNone));
  const OMLinkToObj<OMTrinketWindow> draw(window_, &OMTrinketWindow::blit);
  window_->drawSetLink(&draw);
  const OMLinkToObj<PComponent> user(this, &PComponent::event, &OMTrinketWindow::twUserEventInfo);
  window_->twUserEventSetLink(&user);

  signIn_ = std::make_unique<QSignIn>();
  // The list offers at most 99 players, as many as a player file holds.
  playerCount_ = gScoreKeeping ? gScoreKeeping->playerCount() : 0;
  capacity_ = playerCount_ + 1;
  for (int i = 0; i < playerCount_; ++i)
    signIn_->addListEntry(roster::ShownName(gScoreKeeping->record(i).name).c_str());

  const OMLinkToObj<SignIn> check(this, &SignIn::checkExit), deleted(this, &SignIn::deletedEntry),
      done(this, &SignIn::signInDone);
  signIn_->onCheckExitSetLink(&check);
  signIn_->onDeletedSetLink(&deleted);
  signIn_->onDoneSetLink(&done);

  const bool loaded = signIn_->activate((gResPath + "signin.mps").c_str());
  gRestoreCursor();
  if (!loaded) {
    // The loader has said what is wrong with the script; there is no sign-in without it.
    gExitStatus = 1;
    if (OMApp::theApp) OMApp::theApp->stop();
  }
}

SignIn::~SignIn() {
  signIn_.reset();  // the script's widgets leave the window first; deleted names are reported
  // Names taken off before the game ended here stay off, and the records after them, moved up,
  // are not saved twice.
  if (!done_ && gScoreKeeping && playerCount_ != gScoreKeeping->playerCount())
    gScoreKeeping->resetPlayerData(playerCount_, 0);
  if (OMAnimation::scriptWindow == window_) OMAnimation::scriptWindow = nullptr;
  if (theWindow == window_) theWindow = nullptr;
  delete window_;
  gAllowAppClose();  // the close link must not outlive this screen
  SetShortCuts(1);
  OMEventFlush();
}

void SignIn::idle() {
  if (done_) {
    delete this;
    gComponent = nullptr;
    HandOverTo("MainMenu");
    return;
  }
  if (exitCheckPending_ && !gSubComponent) {
    exitCheckPending_ = false;
    signIn_->enableSignIn();
  }
}

long SignIn::nextDue() const {
  return done_ || exitCheckPending_ ? OMTask::kDueEveryTick : OMTask::kDueNever;
}

void SignIn::event(const void* info) {
  if (gSubComponent && gExitReturnComponent == this) gSubComponent->event(info);
}

void SignIn::closeRequested() {
  if (gMakeExitDialog && !gSubComponent)
    checkExit();
  else
    gCloseRequest();
}

void SignIn::checkExit() {
  if (gSubComponent || !gMakeExitDialog) return;
  gExitReturnComponent = this;
  gSubComponent = gMakeExitDialog();
  exitCheckPending_ = true;
  signIn_->disableSignIn();
}

void SignIn::deletedEntry(const void* name) {
  if (!gScoreKeeping || !name) return;
  roster::Records records = recordsOf(playerCount_, capacity_);
  roster::Remove(records, static_cast<const char*>(name));
  playerCount_ = records.count;
}

void SignIn::signInDone(const void* exitFlag) {
  if (gScoreKeeping) {
    const bool isNew = exitFlag && *static_cast<const int*>(exitFlag) >= 1;
    roster::Records records = recordsOf(playerCount_, capacity_);
    const int player = roster::Choose(records, signIn_->getSelectedEntry(), isNew);
    playerCount_ = records.count;
    gScoreKeeping->resetPlayerData(playerCount_, std::max(0, player));
  }
  done_ = true;
}
