/*
 * Implements the main menu's scenes as sub-components that borrow the menu's sequencer and
 * background from gComponent; only the exit scene makes a sequencer of its own. A scene's
 * constructor sets up and starts its sequence. Its idle waits until the sequencer is done, or
 * until a click or key has stopped a skippable scene. It then calls finish, gives the background's
 * events back to the menu, clears gSubComponent and deletes itself. hideDoors and restoreDoors
 * take Quillby and the pop-up off the valley for a scene and put them back, unloading the scene's
 * two animations.
 */
#include "activities/framing/main_menu_scenes.h"

#include <array>

#include "activities/framing/main_menu.h"
#include "activities/framing/main_menu_ids.h"
#include "app/event.h"
#include "app/sys.h"
#include "engine/background.h"
#include "engine/sequencer.h"
#include "trinket/trinket_window.h"

using namespace main_menu;

namespace {

constexpr int kEscape = 155;

constexpr SequencerEvents kEntrance[] = {
    {kSeqStartOnceAO, 461}, {kSeqStartOnceAO, 462}, {kSeqWaitAO, 462}, {kSeqEnd}};
constexpr SequencerEvents kWelcome1[] = {
    {kSeqStartOnceAO, 463}, {kSeqStartOnceAO, 464}, {kSeqScreenOn}, {kSeqWaitAO, 463}, {kSeqEnd}};
constexpr SequencerEvents kWelcome2[] = {
    {kSeqStartOnceAO, 465}, {kSeqStartOnceAO, 466}, {kSeqScreenOn}, {kSeqWaitAO, 465}, {kSeqEnd}};
constexpr SequencerEvents kWelcome3[] = {
    {kSeqStartOnceAO, 489}, {kSeqStartOnceAO, 479}, {kSeqScreenOn}, {kSeqWaitAO, 489}, {kSeqEnd}};
constexpr SequencerEvents kClosing[] = {
    {kSeqStartOnceAO, 488}, {kSeqStartOnceAO, 483}, {kSeqScreenOn}, {kSeqWaitAO, 488}, {kSeqEnd}};
constexpr SequencerEvents kExit[] = {{kSeqStartOnceAO, 485}, {kSeqStartOnceAO, 486},
                                     {kSeqStartOnceAO, 487}, {kSeqScreenOn},
                                     {kSeqWaitAO, 485},      {kSeqEnd}};

// Quillby walks to the door (first), the door opens (second), then its sign rings (third).
constexpr std::array<SequencerEvents, 8> selection(int walk, int door, int sign) {
  return {{{kSeqSetZ, walk, 0, 10},
           {kSeqStartOnceAO, walk},
           {kSeqStartOnceAO, door},
           {kSeqWaitAO, door},
           {kSeqStartOnceAO, sign},
           {kSeqWaitAO, sign},
           {kSeqDelay, 1000},
           {kSeqEnd}}};
}
// For example, the sorter's walk is 473, its door 474 and its sign 476, which is one of the signs
// the menu keeps in front.
constexpr auto kToMatchUp = selection(469, 470, 471);
constexpr auto kToSorter = selection(473, 474, 476);
constexpr auto kToLabeler = selection(477, 478, 480);
constexpr auto kToWordTrain = selection(481, 482, 484);

}  // namespace

// Returns true only for a key-down of kEscape, after gCloseRequest; callers then return, so the
// key does nothing else.
bool MainMenuAskedToLeave(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e || e->kind != OMTrinketWindow::kEventKeyDown || OMEventGetChar() != kEscape) return false;
  gCloseRequest();
  return true;
}

MainMenuScene::MainMenuScene(bool takesEvents, bool skippable)
    : takesEvents_(takesEvents), skippable_(skippable) {
  // Borrowed from the menu; the only sequencer any scene deletes is MainMenuExit's own.
  sequencer = gComponent->sequencer;
  background = gComponent->background;
  // From here the background sends its events to the scene instead of the menu, until idle gives
  // them back.
  if (takesEvents_) background->resetEventLink(this);
}

void MainMenuScene::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  finish();
  if (takesEvents_) background->resetEventLink(gComponent);
  // Cleared before delete this, so gSubComponent no longer points at the scene once it is gone.
  gSubComponent = nullptr;
  delete this;
}

long MainMenuScene::nextDue() const {
  // Returns 0 in exactly the cases where idle would finish the scene.
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void MainMenuScene::event(const void* info) {
  if (MainMenuAskedToLeave(info)) return;
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  // A quick second click comes as a double click instead of a press: it skips the same.
  if (skippable_ && e &&
      (e->kind == OMTrinketWindow::kEventMouseDown || e->kind == OMTrinketWindow::kEventDblClick ||
       e->kind == OMTrinketWindow::kEventKeyDown))
    running = 0;
}

void MainMenuScene::hideDoors() {
  sequencer->doCommand(kSeqScreenOff);
  sequencer->doCommand(kSeqRemoveAO, kQuillby);
  sequencer->doCommand(kSeqRemoveAO, kOptionsThing);
}

// Both helpers turn the screen off first. restoreDoors turns it on again only after the two
// animations are unloaded and the doors are back.
void MainMenuScene::restoreDoors(int first, int second) {
  sequencer->doCommand(kSeqScreenOff);
  sequencer->doCommand(kSeqUnloadAO, first);
  sequencer->doCommand(kSeqUnloadAO, second);
  sequencer->doCommand(kSeqStartAO,
                       kQuillby);  // he breathes, blinks and looks about while he waits
  sequencer->doCommand(kSeqShowAO, kOptionsThing);
  sequencer->doCommand(kSeqScreenOn);
}

MainMenuEntrance::MainMenuEntrance() : MainMenuScene(true, false) {
  sequencer->loadScrnInfo(20000, kPictures, kSounds, 0, 0, 0);
  sequencer->doCommand(kSeqLoadSound, kMusic);
  sequencer->doCommand(kSeqPlaySoundForever, kMusic);
  sequencer->setSequence(kEntrance);
}

void MainMenuEntrance::finish() {
  restoreDoors(461, 462);
}

// A skipped welcome stops its speech too, so that the next scene is not said over it.
MainMenuWelcome1::MainMenuWelcome1() : MainMenuScene(true, true) {
  hideDoors();
  sequencer->setSequence(kWelcome1);
}

void MainMenuWelcome1::finish() {
  sequencer->doCommand(kSeqStopSound, kWelcomeSpeech[0]);
  restoreDoors(463, 464);
}

MainMenuWelcome2::MainMenuWelcome2() : MainMenuScene(true, true) {
  hideDoors();
  sequencer->setSequence(kWelcome2);
}

void MainMenuWelcome2::finish() {
  sequencer->doCommand(kSeqStopSound, kWelcomeSpeech[1]);
  restoreDoors(466, 465);
}

MainMenuWelcome3::MainMenuWelcome3() : MainMenuScene(true, true) {
  hideDoors();
  // finish unloads 489 and 479 through restoreDoors, which is why a repeat needs the reload.
  if (gMainMenuWelcome3Shown)
    sequencer->loadScrnInfo(20004, kPictures, kSounds, 0, 0, 0);
  else
    gMainMenuWelcome3Shown = 1;
  sequencer->setSequence(kWelcome3);
}

void MainMenuWelcome3::finish() {
  sequencer->doCommand(kSeqStopSound, kWelcomeSpeech[2]);
  restoreDoors(489, 479);
}

MainMenuClosing::MainMenuClosing() : MainMenuScene(true, false) {
  hideDoors();
  sequencer->loadScrnInfo(20011, kPictures, kSounds, 0, 0, 0);
  sequencer->setSequence(kClosing);
}

void MainMenuClosing::finish() {
  restoreDoors(488, 483);
}

MainMenuSelection::MainMenuSelection(int destination) : MainMenuScene(true, false) {
  // Unlike the other scenes, the selection does not call hideDoors, so Quillby and the pop-up stay
  // on the valley during the walk.
  sequencer->doCommand(kSeqStopSound, kMusic);
  switch (destination) {
    case MainMenu::kMatchUp:
      sequencer->setSequence(kToMatchUp.data());
      break;
    case MainMenu::kSorter:
      sequencer->setSequence(kToSorter.data());
      break;
    case MainMenu::kLabeler:
      sequencer->setSequence(kToLabeler.data());
      break;
    case MainMenu::kWordTrain:
      sequencer->setSequence(kToWordTrain.data());
      break;
    default:
      break;  // only the four doors have a walk
  }
}

MainMenuExit::MainMenuExit() : MainMenuScene(true, false) {
  hideDoors();  // on the menu's sequencer, before the scene takes its own
  // From here the scene's sequencer is its own, deleted in its destructor; the menu's sequencer is
  // left with Quillby and the pop-up removed.
  sequencer = new Sequencer(kPictures, kSounds, kPictures);
  sequencer->doCommand(kSeqScreenOff);
  sequencer->loadScrnInfo(20010, kPictures, kSounds, 0, 0, 0);
  sequencer->setSequence(kExit);
}

MainMenuExit::~MainMenuExit() {
  delete sequencer;
}

// The background's event link is left with the menu.
MainMenuBlink::MainMenuBlink() : MainMenuScene(false, false) {
  static constexpr int kBlinks[3] = {490, 491, 492};
  for (int id : kBlinks) sequencer->doCommand(kSeqResetAO, id);
  // Picked by tick count: at tick 1000, 1000 % 3 = 1 chooses 491.
  const int chosen = kBlinks[OMSysTickCount() % 3];
  sequencer->doCommand(kSeqStartOnceAO, chosen);
  sequencer->doCommand(kSeqWaitAO, chosen);
}

void MainMenuBlink::finish() {
  // All three are removed, whichever one was chosen.
  for (int id : {490, 491, 492}) sequencer->doCommand(kSeqRemoveAO, id);
}
