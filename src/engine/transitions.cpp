/*
 * Defines the five animated passages. Each subclass only picks a screen-info number, a sequencer
 * script and the registered name of the next screen. The base builds its own sequencer and
 * background from "trans.rsc" and lets the script run. On each idle it checks whether the script
 * is done or a click has cleared running; then it destroys itself and hands over to the next
 * screen. RegisterTransitionScreens must run before a passage can be made by name.
 */
#include "engine/transitions.h"

#include <cstdlib>

#include "engine/background.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "trinket/trinket_window.h"

namespace {

constexpr const char* kFile = "trans.rsc";

// Screen copy on, the main animation once, wait for it, then a pause before the activity.
constexpr SequencerEvents kToLabeler[] = {
    {kSeqScreenOn}, {kSeqStartOnceAO, 553}, {kSeqWaitAO, 553}, {kSeqDelay, 2000}, {kSeqEnd}};
constexpr SequencerEvents kToMatchUp[] = {
    {kSeqScreenOn}, {kSeqStartOnceAO, 551}, {kSeqWaitAO, 551}, {kSeqDelay, 2000}, {kSeqEnd}};
constexpr SequencerEvents kToSorter[] = {
    {kSeqScreenOn}, {kSeqStartOnceAO, 562}, {kSeqWaitAO, 562}, {kSeqDelay, 2000}, {kSeqEnd}};
// Two animations start together and only 554 is waited for, so 555 can still be playing when the
// pause begins.
constexpr SequencerEvents kToWordTrain[] = {{kSeqScreenOn},         {kSeqStartOnceAO, 554},
                                            {kSeqStartOnceAO, 555}, {kSeqWaitAO, 554},
                                            {kSeqDelay, 2000},      {kSeqEnd}};
// The two passages home end with the animation, with no pause after it.
constexpr SequencerEvents kHomeA[] = {
    {kSeqScreenOn}, {kSeqStartOnceAO, 567}, {kSeqWaitAO, 567}, {kSeqEnd}};
constexpr SequencerEvents kHomeB[] = {
    {kSeqScreenOn}, {kSeqStartOnceAO, 556}, {kSeqWaitAO, 556}, {kSeqEnd}};

}  // namespace

TransitionScreen::TransitionScreen(int screenInfo, const SequencerEvents* script, const char* next)
    : next_(next) {
  sequencer = new Sequencer(kFile, kFile, kFile);
  sequencer->loadScrnInfo(screenInfo, this, kFile, kFile, &background, 1, 1, 0);
  sequencer->setSequence(script);
}

TransitionScreen::~TransitionScreen() {
  delete sequencer;  // its animations leave the window first
  delete background;
}

void TransitionScreen::idle() {
  // The screen stays up until the script reports done or a click has cleared running.
  if (running && sequencer->state() != Sequencer::kDone) return;
  // The name is copied before the delete because next_ is gone afterwards. Nothing of this object
  // may be touched after delete this.
  const char* next = next_;
  delete this;
  HandOverTo(next);
}

// A passage works only when its script does, and hands over as soon as it ends or is skipped.
long TransitionScreen::nextDue() const {
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void TransitionScreen::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventMouseDown) running = 0;
}

L_Trans::L_Trans() : TransitionScreen(22003, kToLabeler, "Labeler") {}
MU_Trans::MU_Trans() : TransitionScreen(22001, kToMatchUp, "MatchUp") {}
S_Trans::S_Trans() : TransitionScreen(22004, kToSorter, "Sorter") {}
WT_Trans::WT_Trans() : TransitionScreen(22006, kToWordTrain, "WordTrain") {}
// rand() % 2 yields 0 or 1; the private constructor maps it to a screen and a script.
MM_Trans::MM_Trans() : MM_Trans(std::rand() % 2) {}
MM_Trans::MM_Trans(int choice)
    : TransitionScreen(choice == 0 ? 22005 : 22002, choice == 0 ? kHomeA : kHomeB, "MainMenu") {}

void RegisterTransitionScreens() {
  RegisterScreen("L_Trans", MakeScreenOf<L_Trans>);
  RegisterScreen("MU_Trans", MakeScreenOf<MU_Trans>);
  RegisterScreen("S_Trans", MakeScreenOf<S_Trans>);
  RegisterScreen("WT_Trans", MakeScreenOf<WT_Trans>);
  RegisterScreen("MM_Trans", MakeScreenOf<MM_Trans>);
}
