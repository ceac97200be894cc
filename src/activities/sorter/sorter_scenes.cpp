/*
 * Plays the Sorter's scenes: sub-components that borrow the Sorter's sequencer and background,
 * take its event link, and play one or more sequencer lists. Each constructor loads what it needs
 * and starts a list. idle calls during() every tick, waits for the sequencer to finish, lets
 * nextPart() queue a follow-on list, and then stops the sequencer, runs cleanup(), gives the
 * events back to the Sorter, clears gSubComponent and deletes the scene. Most cleanups restore the
 * resting animations and choose the Sorter's next state with setState. The globals below carry
 * what one scene leaves for another: which screens are loaded and which big reward was drawn.
 */
#include "activities/sorter/sorter_scenes.h"

#include "activities/sorter/sorter_ids.h"
#include "activities/sorter/sorter_library.h"
#include "activities/sorter/sorter_play.h"
#include "activities/sorter/sorter_words.h"
#include "app/diagnostics.h"
#include "app/event.h"
#include "engine/background.h"
#include "engine/magic_8_ball.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace sorter;

// Set once the entrance screen info is loaded; the entrance's cleanup unloads its tag and clears
// this, so the next entrance loads it again.
int gSorterEntranceLoaded = 0;
// Set after the first load of the jump screen, so later jumps do not load it again.
int gSorterJumpLoaded = 0;
// The big reward drawn by SorterJump (1 when there is no ball). SorterBigReward and SorterEntrance
// read it, and both set it back to 0.
int gBigReward = 0;

namespace {

// This key code asks to close, and it is not passed on to the Sorter's keys.
constexpr int kEscape = 155;
using List3 = std::array<SequencerEvents, 3>;

// The letter's animation on the sign (2650 for a).
int LetterAnimation() {
  // A letter outside a to z falls back to 'a'. This keeps the result between 2553 + 'a' = 2650 and
  // 2553 + 'z' = 2675.
  const char letter = sorter_Letter >= 'a' && sorter_Letter <= 'z' ? sorter_Letter : 'a';
  return kLetterAnim + letter;
}

// The guide steps aside for an animation of him, which plays to its end.
constexpr std::array<SequencerEvents, 6> GuideScene(int anim) {
  // The animation is reset before it starts, so it plays from its first frame. The wait is only on
  // this animation, with a 200 ms pause after it.
  return {{{kSeqRemoveAO, kGuide},
           {kSeqResetAO, anim},
           {kSeqStartOnceAO, anim},
           {kSeqWaitAO, anim},
           {kSeqDelay, 200},
           {kSeqEnd}}};
}

// The same with the letter of the pattern shown beside it.
constexpr std::array<SequencerEvents, 8> GuideSceneWithLetter(int anim, int letter) {
  // The letter starts together with the guide's animation. The list waits only on the guide's
  // animation, not on the letter.
  return {{{kSeqRemoveAO, kGuide},
           {kSeqResetAO, anim},
           {kSeqStartOnceAO, anim},
           {kSeqResetAO, letter},
           {kSeqStartOnceAO, letter},
           {kSeqWaitAO, anim},
           {kSeqDelay, 200},
           {kSeqEnd}}};
}

// Takes an animation off and brings the resting guide back.
void GuideBack(Sequencer* sequencer, int anim) {
  sequencer->doCommand(kSeqRemoveAO, anim);
  sequencer->doCommand(kSeqShowAO, kGuide);
}

}  // namespace

// Uses the Sorter's own sequencer and background. From here until idle() ends the scene, the
// background's events go to this scene. skippable lets a key or click end the scene. stopsStream
// stops any streamed sound when the scene ends.
SorterScene::SorterScene(SorterPlay* sorter, bool skippable, bool stopsStream)
    : sorter_(sorter), skippable_(skippable), stopsStream_(stopsStream) {
  sequencer = sorter->sequencer;
  background = sorter->background;
  background->resetEventLink(this);
}

void SorterScene::load(int screenInfo, int tag) {
  sorter_->loadScreen(screenInfo, tag);
}

void SorterScene::idle() {
  // during() runs on every tick while the scene runs, before the check below, so an animation
  // followed frame by frame is updated even on the last tick.
  if (running) during();
  if (running && sequencer->state() != Sequencer::kDone) return;
  // nextPart() may queue a second list. The scene then keeps running until that list is done too.
  if (running && nextPart()) return;
  if (stopsStream_) sequencer->stopStreamSnd();
  // A scene ended by a click may leave its list half played: the list dies with the scene, so the
  // sequencer is stopped before it could read on.
  static constexpr SequencerEvents kStop[] = {{kSeqEnd}};
  sequencer->setSequence(kStop);
  sequencer->waitTillDone();
  // cleanup() runs after the sequencer has stopped but before the events go back. The state it
  // chooses is set while this scene is still the sub-component.
  cleanup();
  background->resetEventLink(sorter_);
  gSubComponent = nullptr;
  // This must be the last step, since nothing may touch the scene after it. Scenes therefore have
  // to be created with new.
  delete this;
}

long SorterScene::nextDue() const {
  // Returns 0 once the scene has ended or its list is done. Otherwise it returns the sequencer's
  // own next time.
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

void SorterScene::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  // A null info is ignored.
  if (!e) return;
  const bool key = e->kind == OMTrinketWindow::kEventKeyDown;
  if (key) {
    const int code = OMEventGetChar();
    // Escape closes and returns before the skip check, so it never ends the scene on its own.
    if (code == kEscape) {
      gCloseRequest();
      return;
    }
    // The controls answer their keys while a scene plays, as they answer clicks.
    sorter_->key(code);
  }
  // In a skippable scene, any key, including one the Sorter just used, or a mouse down or double
  // click clears running. The next idle() then ends the scene.
  if (skippable_ && (key || e->kind == OMTrinketWindow::kEventMouseDown ||
                     e->kind == OMTrinketWindow::kEventDblClick))
    running = 0;
}

// --- Entrance --------------------------------------------------------------------------------

SorterEntrance::SorterEntrance(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  // The screen info is loaded only when no earlier entrance is still holding it.
  if (!gSorterEntranceLoaded) {
    load(kEntranceScreen, kTagEntrance);
    gSorterEntranceLoaded = 1;
  }
  // The reward is read and cleared at once, so it shapes only this entrance. 0 or 5 gives the full
  // walk-in with Mit. 1 to 4 gives it without Mit's entrance. Any other value plays no list.
  const int reward = gBigReward;
  gBigReward = 0;
  if (reward == 0 || reward == 5) {
    // The walk-in removes Mit's sitting picture, so an idle animation of Mit still playing is
    // stopped first.
    sorter_->stopIdleMit();
    play(std::array<SequencerEvents, 11>{{{kSeqScreenOff},
                                          {kSeqRemoveAO, kGuide},
                                          {kSeqRemoveAO, kMitSitting},
                                          {kSeqRemoveAO, kEar},
                                          {kSeqStartOnceAO, kEntranceWalk},
                                          {kSeqStartOnceAO, kEntranceMit},
                                          {kSeqStartOnceAO, kEntranceMachine},
                                          {kSeqScreenOn},
                                          {kSeqWaitAO, kEntranceWalk},
                                          {kSeqEnd}}});
  } else if (reward >= 1 && reward <= 4) {
    withMit_ = false;
    play(std::array<SequencerEvents, 7>{{{kSeqScreenOff},
                                         {kSeqRemoveAO, kGuide},
                                         {kSeqStartOnceAO, kEntranceWalk},
                                         {kSeqStartOnceAO, kEntranceMachine},
                                         {kSeqScreenOn},
                                         {kSeqWaitAO, kEntranceWalk},
                                         {kSeqEnd}}});
  }
}

void SorterEntrance::cleanup() {
  // All three entrance animations are removed, even one this entrance did not start. The resting
  // guide, Mit and ear are shown again.
  for (int id : {kEntranceWalk, kEntranceMit, kEntranceMachine})
    sequencer->doCommand(kSeqRemoveAO, id);
  for (int id : {kGuide, kMitSitting, kEar}) sequencer->doCommand(kSeqShowAO, id);
  sequencer->unloadByTag(kTagEntrance);
  gSorterEntranceLoaded = 0;
  // The mechanics are loaded before the game is reset. The reset is chosen as busy, so a click
  // cannot replace it.
  sorter_->loadMechanics();
  sorter_->setState(SorterPlay::kResetGame, true);
}

// --- Go, crank -------------------------------------------------------------------------------

SorterGo::SorterGo(SorterPlay* sorter) : SorterScene(sorter, true, false) {
  // The Go-off picture makes way for the Go-on animation, which plays once. Its end, or a click,
  // ends the scene.
  play(std::array<SequencerEvents, 5>{{{kSeqRemoveAO, kGoOff},
                                       {kSeqResetAO, kGoOn},
                                       {kSeqStartOnceAO, kGoOn},
                                       {kSeqWaitAO, kGoOn},
                                       {kSeqEnd}}});
}

SorterCrank::SorterCrank(SorterPlay* sorter) : SorterScene(sorter, false, false) {
  // Not skippable: the box has to arrive before the rest can happen. A new word label is made for
  // the box that is coming.
  sorter_->loadMechanics();
  sorter_->deleteWordLabel();
  sorter_->makeWordLabel();
  // Chosen as not busy, so a click during the crank can still replace it.
  sorter_->setState(SorterPlay::kSayWord, false);  // the word is said as soon as the box is there
  play(std::array<SequencerEvents, 12>{{{kSeqRemoveAO, kBoxResting},
                                        {kSeqRemoveAO, kBeltStill},
                                        {kSeqRemoveAO, kWheel},
                                        {kSeqResetAO, kBoxCrank},
                                        {kSeqStartOnceAO, kBoxCrank},
                                        {kSeqResetAO, kWheelTurn},
                                        {kSeqStartOnceAO, kWheelTurn},
                                        {kSeqWaitAO, kBoxCrank},
                                        {kSeqEnd}}});
}

void SorterCrank::during() {
  // On each tick the word is written where the box's picture is in the crank's current frame.
  sorter_->wordOnBox(kBoxCrank);
}

void SorterCrank::cleanup() {
  // The moving animations give way to the still box, belt and wheel.
  for (int id : {kBoxCrank, kWheelTurn}) sequencer->doCommand(kSeqRemoveAO, id);
  for (int id : {kBoxResting, kBeltStill, kWheel}) sequencer->doCommand(kSeqShowAO, id);
  sorter_->makeWordLabel();  // where it stays while the box rests
  sorter_->showWordLabel(true);
  // The box now rests, so its wait on the belt starts here. The Go button is turned off if it was
  // left on.
  sorter_->startConveyorDeadline();
  sorter_->setBoxPresent(true);
  if (sorter_->goOn()) sorter_->setGo(0);
}

// --- Saying the pattern and the word ---------------------------------------------------------

SorterSayPattern::SorterSayPattern(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  // The word is hidden while the pattern is said. Cleanup shows it again.
  sorter_->showWordLabel(false);
  load(kSayPatternScreen + sorter_patternLevel, kTagPattern);
  letterAnim_ = LetterAnimation();
  const int anim = kPatternAnim + sorter_patternLevel;
  // The letter's index runs from 0 for a to 25 for z. For example, pattern level 2 and letter c
  // give 2750 + 26 + 2 = 2778.
  const int sentence =
      kPatternSentence + 26 * (sorter_patternLevel - 1) + (letterAnim_ - kLetterAnim - 'a');
  // When the sentence is missing, a zero delay takes its place. The list keeps its shape and plays
  // silently.
  const bool said = SorterFound(kLibrary, "WAVE", sentence);
  play(std::array<SequencerEvents, 7>{
      {{kSeqRemoveAO, kGuide},
       {kSeqResetAO, anim},
       {kSeqStartOnceAO, anim},
       said ? SequencerEvents{kSeqStreamSound, sentence} : SequencerEvents{kSeqDelay, 0},
       {kSeqWaitAO, anim},
       {kSeqEnd}}});
}

bool SorterSayPattern::nextPart() {
  // Only one follow-on part: the second call returns false and the scene ends.
  if (letterSaid_) return false;
  letterSaid_ = true;
  // Then the letter on the sign, its sound in the guide's voice.
  sequencer->doCommand(kSeqResetAO, letterAnim_);
  sequencer->doCommand(kSeqStartOnceAO, letterAnim_);
  // For example, c gives 1300 + 3 = 1303, the guide's sound for letter 3.
  const int sound = kGuideLetters + (letterAnim_ - kLetterAnim - 'a' + 1);
  if (SorterFound(kGuideLibrary, "WAVE", sound)) {
    // The sound is streamed from the guide's library. The paths are then set back, so later
    // commands load from the Sorter's own library.
    sequencer->doCommand(kGuideLibrary, kGuideLibrary, kSeqStreamSound, sound);
    sequencer->setPaths(kLibrary, kLibrary, kLibrary);
  }
  play(List3{{{kSeqWaitAO, letterAnim_}, {kSeqDelay, 400}, {kSeqEnd}}});
  return true;
}

void SorterSayPattern::cleanup() {
  GuideBack(sequencer, kPatternAnim + sorter_patternLevel);
  sequencer->unloadByTag(kTagPattern);
  // The pattern label stays up after the scene, and the word hidden in the constructor comes back.
  sorter_->showPatternLabel(true);
  sorter_->showWordLabel(true);
}

SorterSayWord::SorterSayWord(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  const int index = sorter_SortWordIndex;
  // A word index outside the table stops here with Fail.
  if (index < 0 || index >= sorter_NumWords)
    Fail("SorterSayWord::SorterSayWord -- Bad word index (%d).", index);
  // If the guide lacks the saying or the sound, no list is played. The scene ends on the first
  // idle and the word stays written on the box.
  if (!SorterFound(kGuideLibrary, "ASEQ", kGuideWords) ||
      !SorterFound(kGuideLibrary, "WAVE", kGuideWordSound + index))
    return;  // the scene ends at once: the word stays on the box
  // The guide's animation and sound are loaded under their own tag, so cleanup unloads both
  // together.
  sequencer->setTag(kTagWord);
  sequencer->doCommand(kGuideLibrary, kGuideLibrary, kSeqLoadAO, kGuideWords, kGuideFeetX,
                       kGuideFeetY, 0, kGuideDepth);
  // Sequence index + 1 is the one that says word index, placed at the guide's feet.
  sequencer->doCommand(kSeqSetAnimSequence, kGuideWords, 0, index + 1, kGuideFeetX, kGuideFeetY);
  sequencer->doCommand(kSeqLoadSound, kGuideWordSound + index);
  sequencer->doCommand(kSeqSetFrameSound, kGuideWords, 0, kGuideWordSound + index, 1, 0);
  // Paths go back to the Sorter's library and the tag back to 0, so what is loaded next is not
  // unloaded with the word.
  sequencer->setPaths(kLibrary, kLibrary, kLibrary);
  sequencer->setTag(0);
  // The guide's saying ends on his resting picture instead of pausing, so the scene waits for
  // as long as its steps take: one a frame at the guide's 15 frames a second.
  const myOMAnimation* saying = sequencer->getAO(kGuideWords);
  // For example, 30 steps give 30 * 1000 / 15 + 300 = 2300 ms. If there is no animation, the wait
  // is only 300 ms.
  const int steps = saying ? saying->steps().count : 0;
  play(std::array<SequencerEvents, 4>{{{kSeqRemoveAO, kGuide},
                                       {kSeqStartOnceAO, kGuideWords},
                                       {kSeqDelay, steps * 1000 / kGuideRate + 300},
                                       {kSeqEnd}}});
}

void SorterSayWord::cleanup() {
  sequencer->unloadByTag(kTagWord);
  sequencer->doCommand(kSeqShowAO, kGuide);
}

// --- The box's way: shelf or trash --------------------------------------------------------------

SorterShelfFill::SorterShelfFill(SorterPlay* sorter) : SorterScene(sorter, false, false) {
  const bool winner = sorter_WinnerLoser == kSorterWinner;
  // The place is the one after the boxes already on the shelf, read before the label is shelved.
  const int place = sorter_->shelfBoxes() + 1;
  // place_ stays 0 here, so during() writes nothing. Cleanup still records the choice and checks
  // for game over.
  if (!sorter_->shelveWordLabel(winner)) return;  // the shelf is full: no box to show going up
  place_ = place;
  const int sound = winner ? kRightSound : kWrongSound;
  // The sound is loaded before the list that plays it starts.
  sorter_->sequencer->doCommand(kSeqLoadSound, sound);
  play(std::array<SequencerEvents, 8>{{{kSeqRemoveAO, kBoxResting},
                                       {kSeqResetAO, kBoxToShelf + place},
                                       {kSeqStartOnceAO, kBoxToShelf + place},
                                       {kSeqPlaySound, sound},
                                       {kSeqWaitAO, kBoxToShelf + place},
                                       {kSeqRemoveAO, kBoxToShelf + place},
                                       {kSeqShowAO, kShelfBox + place},
                                       {kSeqEnd}}});
}

void SorterShelfFill::during() {
  // The last shelf label follows the box as it flies up, frame by frame.
  if (place_) sorter_->shelfLabelOnBox(kBoxToShelf + place_);
}

void SorterShelfFill::cleanup() {
  sorter_->showShelfLabels();
  // The shelf choice is recorded before gameOverCheck, which chooses what comes next.
  Sorter_ProcessChoice(kSorterShelf);
  sorter_->gameOverCheck();
}

SorterShelfEmpty::SorterShelfEmpty(SorterPlay* sorter) : SorterScene(sorter, true, false) {
  const int count = sorter_->shelfBoxes();
  // A count outside 0 to 5, or an empty shelf, plays no list. Cleanup still goes on to the level
  // check.
  if (count < 0 || count > 5) {
    Warn("iShelfBoxCount value out of range");
    return;
  }
  if (count == 0) return;
  sorter_->deleteShelfLabels();
  sequencer->setTag(kTagShelfEmpty);
  // For example, 3 boxes load animation 2693, the emptying of three boxes, at depth 11 under its
  // own tag.
  sequencer->doCommand(kSeqLoadAO, kShelfEmpty + count, 0, 0, 0, 11);
  sequencer->setTag(0);
  play(std::array<SequencerEvents, 9>{{{kSeqRemoveAO, kShelfBox + 1},
                                       {kSeqRemoveAO, kShelfBox + 2},
                                       {kSeqRemoveAO, kShelfBox + 3},
                                       {kSeqRemoveAO, kShelfBox + 4},
                                       {kSeqRemoveAO, kShelfBox + 5},
                                       {kSeqRemoveAO, kGuide},
                                       {kSeqStartOnceAO, kShelfEmpty + count},
                                       {kSeqWaitAO, kShelfEmpty + count},
                                       {kSeqEnd}}});
}

void SorterShelfEmpty::cleanup() {
  // The scene can be skipped before its list has removed the shelf boxes, so they are removed
  // again here.
  for (int place = 1; place <= 5; ++place) sequencer->doCommand(kSeqRemoveAO, kShelfBox + place);
  sequencer->unloadByTag(kTagShelfEmpty);
  sequencer->doCommand(kSeqShowAO, kGuide);
  sorter_->deleteShelfLabels();
  // Chosen as busy, so a click cannot replace the level check.
  sorter_->setState(SorterPlay::kLevelCheck, true);
}

SorterTrash::SorterTrash(SorterPlay* sorter) : SorterScene(sorter, false, false) {
  // Not skippable: the box has to reach the bin before the choice is recorded.
  play(std::array<SequencerEvents, 6>{{{kSeqRemoveAO, kBoxResting},
                                       {kSeqResetAO, kBoxTrash},
                                       {kSeqStartOnceAO, kBoxTrash},
                                       {kSeqWaitAO, kBoxTrash},
                                       {kSeqRemoveAO, kBoxTrash},
                                       {kSeqEnd}}});
}

void SorterTrash::during() {
  // The word follows the box. According to wordOnBox's rule, no word shows once the box is going
  // into the bin.
  sorter_->wordOnBox(kBoxTrash);
}

void SorterTrash::cleanup() {
  sorter_->deleteWordLabel();
  // The word label goes with the box. The trash choice is recorded before gameOverCheck decides
  // what follows.
  Sorter_ProcessChoice(kSorterTrash);
  sorter_->gameOverCheck();
}

// --- Rewards and losing --------------------------------------------------------------------------

SorterLilReward::SorterLilReward(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  // Values 1 to 4 of the ball give a little reward. Any value above 4 gives the pattern's reward
  // with its letter. Without a ball the value is 1.
  const int n = gLilRewardBall ? gLilRewardBall->Shake() : 1;
  if (n <= 4) {
    load(kLilRewardScreen + n, kTagReward);
    play(GuideScene(kLilRewardAnim + n));
  } else {
    load(kPatternRewardScreen + sorter_patternLevel, kTagReward);
    play(GuideSceneWithLetter(kPatternReward + sorter_patternLevel, LetterAnimation()));
  }
}

void SorterLilReward::cleanup() {
  sequencer->unloadByTag(kTagReward);
  sequencer->doCommand(kSeqShowAO, kGuide);
  // After a reward, the shelf is emptied next.
  sorter_->setState(SorterPlay::kShelfEmpty, true);
}

SorterJump::SorterJump(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  sorter_->stopIdleMit();
  // The big reward is drawn here and kept in gBigReward for SorterBigReward and the next entrance.
  gBigReward = gBigRewardBall ? gBigRewardBall->Shake() : 1;
  if (!gSorterJumpLoaded) {
    load(kJumpScreen, kTagJump);
    gSorterJumpLoaded = 1;
  }
  // For 3, no list is played. The scene ends at once without being skipped, so cleanup goes on to
  // the big reward.
  if (gBigReward == 3) return;  // straight to the reward
  if (gBigReward == 5) {
    // For 5, the pop-up thing gives way to the post animation. It starts outside the list, so it
    // plays alongside the jump.
    sequencer->doCommand(kSeqRemoveAO, kPopThing);
    sequencer->doCommand(kSeqResetAO, kJumpPost);
    sequencer->doCommand(kSeqStartOnceAO, kJumpPost);
  }
  play(std::array<SequencerEvents, 9>{{{kSeqRemoveAO, kGuide},
                                       {kSeqRemoveAO, kMitSitting},
                                       {kSeqResetAO, kJumpMit},
                                       {kSeqStartOnceAO, kJumpMit},
                                       {kSeqResetAO, kJumpGuide},
                                       {kSeqStartOnceAO, kJumpGuide},
                                       {kSeqWaitAO, kJumpMit},
                                       {kSeqEnd}}});
}

void SorterJump::event(const void* info) {
  SorterScene::event(info);
  // A skip is remembered here, because running alone cannot tell cleanup whether the list ended or
  // was cut short.
  if (!running) skipped_ = true;
}

void SorterJump::cleanup() {
  // The post animation is removed even when it was not started. The pop-up thing is shown again in
  // either case.
  for (int id : {kJumpMit, kJumpGuide, kJumpPost}) sequencer->doCommand(kSeqRemoveAO, id);
  for (int id : {kGuide, kMitSitting, kPopThing}) sequencer->doCommand(kSeqShowAO, id);
  if (skipped_) {
    // A skipped jump drops its reward and goes straight to emptying the shelf.
    gBigReward = 0;
    sorter_->setState(SorterPlay::kShelfEmpty, true);
  } else {
    sorter_->setState(SorterPlay::kBigReward, true);
  }
}

SorterBigReward::SorterBigReward(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  sorter_->stopIdleMit();
  // When no jump has drawn a reward, it is drawn here. A value outside 1 to 7 stops with Fail.
  if (gBigReward == 0 && gBigRewardBall) gBigReward = gBigRewardBall->Shake();
  reward_ = gBigReward;
  if (reward_ < 1 || reward_ > 7) Fail("gBigReward value out of range");
  // For example, reward 7 loads kBigRewardScreens[6] = 11000 and plays animation 2679 + 7 = 2686.
  load(kBigRewardScreens[reward_ - 1], kTagReward);
  play(std::array<SequencerEvents, 7>{{{kSeqRemoveAO, kGuide},
                                       {kSeqRemoveAO, kMitSitting},
                                       {kSeqResetAO, kBigRewardAnim + reward_},
                                       {kSeqStartOnceAO, kBigRewardAnim + reward_},
                                       {kSeqWaitAO, kBigRewardAnim + reward_},
                                       {kSeqDelay, 300},
                                       {kSeqEnd}}});
}

void SorterBigReward::cleanup() {
  sequencer->doCommand(kSeqRemoveAO, kBigRewardAnim + reward_);
  for (int id : {kGuide, kMitSitting}) sequencer->doCommand(kSeqShowAO, id);
  // The reward is cleared, so it is not carried on to the next entrance.
  gBigReward = 0;
  sequencer->unloadByTag(kTagReward);
  sorter_->setState(SorterPlay::kShelfEmpty, true);
}

SorterLose::SorterLose(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  load(kLoseScreen + sorter_patternLevel, kTagLose);
  // The loss is shown with the pattern's letter beside the guide.
  play(GuideSceneWithLetter(kLoseAnim + sorter_patternLevel, LetterAnimation()));
}

void SorterLose::cleanup() {
  sequencer->unloadByTag(kTagLose);
  sequencer->doCommand(kSeqShowAO, kGuide);
  sorter_->setState(SorterPlay::kShelfEmpty, true);
}

// --- Help, demonstrations, Mit -------------------------------------------------------------------

SorterHelp::SorterHelp(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  int anim, screen;
  if (sorter_->boxPresent()) {
    // With a box, help depends on level and loss. For example, level 3 with a losing word gives n
    // = 5, so animation 2635 and screen 11016.
    const int n = 2 * (sorter_->level() - 1) + (sorter_WinnerLoser == kSorterLoser ? 1 : 0);
    anim = kHelpAnim + n;
    screen = kHelpScreen + n;
  } else {
    // With no box, mode 0 takes the second help, 2641 and screen 11022.
    const int n = sorter_->mode() == 0 ? 1 : 0;
    anim = kHelpNoBoxAnim + n;
    screen = kHelpNoBoxScreen + n;
  }
  load(screen, kTagHelp);
  play(GuideScene(anim));
}

// No state is chosen, so the state in force before help stays.
void SorterHelp::cleanup() {
  sequencer->unloadByTag(kTagHelp);
  sequencer->doCommand(kSeqShowAO, kGuide);
}

SorterDemo::SorterDemo(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  const int level = sorter_->level();
  // For example, level 2 loads screen 11008 and plays animation 2518.
  load(kEntranceScreen + level, kTagDemo);
  play(GuideScene(kDemoAnim + level));
  // At level 1, help follows the demonstration. It is chosen as not busy, so a click can still
  // replace it.
  if (level == 1) sorter_->setState(SorterPlay::kHelp, false);
}

void SorterDemo::cleanup() {
  sequencer->unloadByTag(kTagDemo);
  sequencer->doCommand(kSeqShowAO, kGuide);
}

SorterMit::SorterMit(SorterPlay* sorter) : SorterScene(sorter, true, true) {
  sorter_->stopIdleMit();
  // Any idle animation of Mit is removed and his sitting picture is shown. The tickle list then
  // starts from that picture.
  for (int id : {kPuff, kMitJumps, kMitWaves}) sequencer->doCommand(kSeqRemoveAO, id);
  sequencer->doCommand(kSeqShowAO, kMitSitting);
  load(kMitScreen, kTagMit);
  play(std::array<SequencerEvents, 6>{{{kSeqRemoveAO, kMitSitting},
                                       {kSeqResetAO, kMitTickle},
                                       {kSeqStartOnceAO, kMitTickle},
                                       {kSeqWaitAO, kMitTickle},
                                       {kSeqEnd}}});
}

void SorterMit::cleanup() {
  sequencer->unloadByTag(kTagMit);
  // Mit sits again once the tickle ends or is skipped.
  sequencer->doCommand(kSeqShowAO, kMitSitting);
}
