/*
 * Runs the main menu as a state machine stepped once per idle. The constructor loads the valley,
 * plays the opening sequence to its end and adds a clear button for each door, Quillby, the pop-up
 * and Quillby's door. Clicks and number keys only store a value in pending, and the next idle acts
 * on it instead of stepping the state. Each scene runs as gSubComponent and sets sceneStarted_,
 * which restarts the blink wait. Once the state reaches kLeft, the menu deletes itself and hands
 * over to the screen that destination_ names.
 */
#include "activities/framing/main_menu.h"

#include <algorithm>

#include "activities/framing/end_game.h"
#include "activities/framing/main_menu_ids.h"
#include "activities/framing/main_menu_scenes.h"
#include "app/app.h"
#include "app/cursor.h"
#include "app/event.h"
#include "app/sys.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/game_time.h"
#include "engine/game_window.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace main_menu;

// Cleared again by each first-time greeting, so that greeting's welcome 3 uses the screen info
// loaded with it.
int gMainMenuWelcome3Shown = 0;

namespace {

// Quillby and the pop-up are placed where their buttons in kButtons lie. 470, 474, 478 and 482 are
// the doors that the selection walks open.
constexpr SequencerEvents kOpening[] = {{kSeqLoadAO, kQuillby, 409, 245},
                                        {kSeqLoadAO, kOptionsThing, 504, 353},
                                        {kSeqShowAO, 470},
                                        {kSeqShowAO, 474},
                                        {kSeqShowAO, 478},
                                        {kSeqShowAO, 482},
                                        {kSeqScreenOn},
                                        {kSeqEnd}};

// The screen infos that place the selection scenes and the blinks, loaded hidden.
constexpr int kHiddenScreens[] = {20012, 20013, 20014, 20006, 20007, 20008, 20009};
// The doors' signs stand in front of everything.
constexpr int kSigns[] = {471, 480, 484, 476};

// Each entry is a clear button's rectangle and the value that pending takes when that button is
// clicked.
const struct {
  int x, y, width, height, value;
} kButtons[] = {
    {504, 353, 68, 120, MainMenu::kOptions},   {409, 245, 104, 200, MainMenu::kHearWelcome},
    {296, 286, 120, 120, MainMenu::kMatchUp},  {60, 178, 120, 120, MainMenu::kSorter},
    {372, 76, 120, 120, MainMenu::kLabeler},   {120, 16, 120, 120, MainMenu::kWordTrain},
    {512, 270, 80, 60, MainMenu::kClosingDoor}};

// Any other value, including 0 before a door is chosen, hands over to the main menu again.
const char* screenFor(int destination) {
  switch (destination) {
    case MainMenu::kMatchUp:
      return "MU_Trans";
    case MainMenu::kSorter:
      return "S_Trans";
    case MainMenu::kLabeler:
      return "L_Trans";
    case MainMenu::kWordTrain:
      return "WT_Trans";
    case MainMenu::kClosingDoor:
      return "Closing";
    default:
      return "MainMenu";
  }
}

bool allComplete() {
  return gScoreKeeping && gScoreKeeping->allActivitiesComplete();
}

}  // namespace

MainMenu::MainMenu() {
  gSetWaitCursor();
  sequencer = new Sequencer(kPictures, kSounds, kPictures);
  background = new Background(this, 400, 400, kPictures, 640, 480);
  for (int id : kHiddenScreens) sequencer->loadScrnInfo(id, kPictures, kSounds, 0, 0, 0);
  for (int id : kSigns) {
    sequencer->doCommand(kSeqSetZ, id, 0, 10);
    sequencer->doCommand(kSeqShowAO, id);
  }
  // Quillby's own door shines once there is a closing film to see behind it.
  if (allComplete()) {
    sequencer->doCommand(kSeqLoadAO, kHouseStar);
    sequencer->doCommand(kSeqStartAO, kHouseStar);
  }
  // waitTillDone makes the constructor block until the opening has run, so the buttons are added
  // only afterwards.
  sequencer->setSequence(kOpening);
  sequencer->waitTillDone();
  buttons_ = new ClearButtons;
  extra = buttons_;
  for (const auto& b : kButtons) buttons_->add(b.x, b.y, b.width, b.height, b.value, 0);
  blinkDeadline_ = OMSysTickCount() + kBlinkTicks;
  gRestoreCursor();
}

MainMenu::~MainMenu() {
  delete buttons_;    // the buttons are trinkets of the window
  delete sequencer;   // the animations leave the window
  delete background;  // then the window itself
}

void MainMenu::event(const void* info) {
  if (MainMenuAskedToLeave(info)) return;
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  if (e->kind == OMTrinketWindow::kEventMouseUp && theWindow) {
    theWindow->twFindEventReceiver(e->mouse);
    const OMTrinket* hit = theWindow->twEventReceiver();
    if (hit && hit->trGetValuePointer()) pending = *hit->trGetValuePointer();
  } else if (e->kind == OMTrinketWindow::kEventKeyDown) {
    // The number keys walk to the doors as clicks on them do, for a child without a mouse.
    const int key = OMEventGetChar();
    // For example, '3' gives kMatchUp + 2, which is kLabeler.
    if (key >= '1' && key <= '4') pending = kMatchUp + (key - '1');
  }
}

void MainMenu::idle() {
  const long now = OMSysTickCount();
  if (sceneStarted_) {
    // Back from a scene: the wait for a blink counts from here, not from before the scene.
    sceneStarted_ = false;
    blinkDeadline_ = now + kBlinkTicks;
  }
  // Compared by difference. When the deadline passes in any state other than kWaiting, it only
  // moves on and no blink is queued.
  if (now - blinkDeadline_ > 0) {
    blinkDeadline_ = now + kBlinkTicks;
    if (state_ == kWaiting) state_ = kBlink;
  }
  // act stops the music for the options or the welcome, and it starts again here on a later idle,
  // after the scene has been started.
  if (musicRestart_) {
    sequencer->doCommand(kSeqPlaySoundForever, kMusic);
    musicRestart_ = 0;
  }
  // Each idle either steps the state or acts on a choice, never both.
  if (!pending) {
    stateStep();
  } else {
    act(pending);
    pending = 0;
  }
  if (state_ == kLeft) running = 0;
  if (running) return;
  // Read before delete this, since destination_ is a member of the menu being deleted.
  const char* next = screenFor(destination_);
  delete this;
  HandOverTo(next);
}

long MainMenu::nextDue() const {
  // Returns 0 whenever idle has something to do at once: a choice, a music restart, a scene just
  // started, or a state other than kWaiting to step.
  if (!running || pending || musicRestart_ || sceneStarted_ || state_ != kWaiting) return 0;
  const long ticksLeft = std::max(0L, blinkDeadline_ - OMSysTickCount());
  // Ticks of 1/60 s become milliseconds, so 120 ticks left give 2000 + 1 ms from getTime's now;
  // the sequencer's due time wins if it is sooner.
  const long blinkDue = static_cast<long>(getTime()) + ticksLeft * 1000 / 60 + 1;
  return std::min(blinkDue, sequencer->nextDue());
}

void MainMenu::act(int value) {
  // Choices made during a scene or a transition are dropped.
  if (state_ != kWaiting) return;
  switch (value) {
    case kMatchUp:
    case kSorter:
    case kLabeler:
    case kWordTrain:
      destination_ = value;
      state_ = kSelection;
      break;
    case kOptions:
      sequencer->doCommand(kSeqStopSound, kMusic);
      musicRestart_ = 1;
      if (gMakeOptionsPopUp) startScene(gMakeOptionsPopUp());
      break;
    case kHearWelcome:
      sequencer->doCommand(kSeqStopSound, kMusic);
      musicRestart_ = 1;
      state_ = kWelcome3;
      break;
    case kClosingDoor:
      // The closing door does nothing until every activity is complete, and then it goes straight
      // to the exit scene without a selection walk.
      if (!allComplete()) break;
      destination_ = kClosingDoor;
      state_ = kExit;
      break;
    default:
      break;
  }
}

// Only the Quillby who stands on the menu goes: one in a scene of the menu stays, as the scene
// that shows him comes back with the dialog's answer.
void MainMenu::hostAway(bool away) {
  awayHost_.set(sequencer, kQuillby, away);
}

void MainMenu::startScene(PComponent* scene) {
  gSubComponent = scene;
  sceneStarted_ = true;
}

void MainMenu::stateStep() {
  switch (state_) {
    case kGreeting:
      sequencer->startRecording();
      if (EndGame == 0) {
        // A first-time greeting loads the screen infos and animations of all three welcomes at
        // once, under the wait cursor, before the entrance plays.
        if (gScoreKeeping && gScoreKeeping->welcomeNotDone()) {
          state_ = kWelcome1;
          gMainMenuWelcome3Shown = 0;
          gSetWaitCursor();
          sequencer->loadScrnInfo(20001, kPictures, kSounds, 0, 0, 0);
          sequencer->doCommand(kSeqLoadAO, 463);
          sequencer->doCommand(kSeqLoadAO, 464);
          sequencer->loadScrnInfo(20003, kPictures, kSounds, 0, 0, 0);
          sequencer->doCommand(kSeqLoadAO, 465);
          sequencer->doCommand(kSeqLoadAO, 466);
          sequencer->loadScrnInfo(20004, kPictures, kSounds, 0, 0, 0);
          sequencer->doCommand(kSeqLoadAO, 489);
          sequencer->doCommand(kSeqLoadAO, 479);
          gRestoreCursor();
        } else {
          state_ = kWaiting;
        }
      } else {
        state_ = kClosingGreeting;
      }
      // The entrance plays in every case; the state set above decides what follows it.
      startScene(new MainMenuEntrance);
      sequencer->endRecording();
      break;
    // The welcomes follow one another, one state per step, and end in kWaiting.
    case kWelcome1:
      startScene(new MainMenuWelcome1);
      state_ = kWelcome2;
      break;
    case kWelcome2:
      startScene(new MainMenuWelcome2);
      state_ = kWelcome3;
      break;
    case kWelcome3:
      startScene(new MainMenuWelcome3);
      state_ = kWaiting;
      break;
    case kClosingGreeting:
      startScene(new MainMenuClosing);
      state_ = kWaiting;
      break;
    case kBlink:
      startScene(new MainMenuBlink);
      state_ = kWaiting;
      break;
    // After a door is chosen, its walk plays, then the exit scene, then kLeaving and kLeft, after
    // which idle leaves.
    case kSelection:
      startScene(new MainMenuSelection(destination_));
      state_ = kExit;
      break;
    case kExit:
      startScene(new MainMenuExit);
      state_ = kLeaving;
      break;
    case kLeaving:
      state_ = kLeft;
      break;
    default:
      break;  // waiting for a choice
  }
}

void RegisterMainMenu() {
  RegisterScreen("MainMenu", MakeScreenOf<MainMenu>);
}
