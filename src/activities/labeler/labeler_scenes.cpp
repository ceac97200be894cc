/*
 * Plays the Labeler's scenes as sub-components that borrow the shop's sequencer and background.
 * Each records a command list on that sequencer or on one of its own, and hands control back once
 * the list is done. The shared idle waits for the sequencer and asks next() for another stage;
 * when there is none it calls finish(), gives the events back to gComponent, clears gSubComponent
 * and deletes the scene. Minor and major rewards each remember the last one drawn for the whole
 * run. The walk overrides idle to drive a second sequencer, loaded from a per-pail library,
 * alongside the shop's, and takes one stage each time both are done.
 */
#include "activities/labeler/labeler_scenes.h"

#include <cstdlib>
#include <set>
#include <string>

#include "activities/labeler/labeler_ids.h"
#include "activities/labeler/labeler_play.h"
#include "app/diagnostics.h"
#include "app/event.h"
#include "engine/background.h"
#include "engine/game_window.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"
#include "trinket/trinket_window.h"

using namespace labeler;

namespace {

constexpr int kEscape = 155;

// Whether a library can give the animation, without the warning a failed lookup gives.
bool libraryHolds(const std::string& file, int id) {
  // Tries the library under RSC/ first, then under gResPath; the first path holding an ASEQ of
  // this number settles it. The id is cut to short, as getInfo takes it.
  for (const std::string& path : {"RSC/" + file, gResPath + file})
    if (OMIStreamDLL16::getInfo(static_cast<short>(id), "ASEQ", path.c_str()).found) return true;
  return false;
}

// Each missing walk library is said once a run, however often the child walks that way.
void reportMissingWalk(const std::string& file) {
  // Keyed by library name and kept for the life of the process, so a second walk to the same pail
  // and crate adds nothing to the log.
  static std::set<std::string> said;
  if (said.insert(file).second)
    Warn("Can't find the walk %s: Quillby takes a short cut", file.c_str());
}

// A minor reward: its screen info in l_rew.rsc and up to two animations started together. A zero
// second animation means the reward has only one.
struct Minor {
  int info;
  int anims[2];
};
// The last three rewards have one animation only; the scene waits on the first of each pair.
constexpr Minor kMinor[6] = {{12115, {3558, 3561}}, {12111, {3693, 3559}}, {12112, {3557, 3560}},
                             {12003, {3511, 0}},    {12004, {3512, 0}},    {12002, {3510, 0}}};

// Per reward: the three lists below level 3, then from level 3.
constexpr int kMajorInfo[4][2][3] = {{{12224, 12208, 12222}, {12225, 12208, 12223}},
                                     {{12215, 12217, 12218}, {12216, 12217, 12219}},
                                     {{12226, 12209, 12220}, {12227, 12209, 12221}},
                                     {{12211, 12210, 12213}, {12212, 12210, 12214}}};
// For each reward, the animation the middle list waits for. The first and last lists wait on one
// of the animations moved in LabelerAdjustRewardList.
constexpr int kMajorMiddleKey[4] = {3881, 3911, 3889, 3903};
// Room for a reward list's commands as loadSequence fills them. The loops in play stop at kSeqEnd,
// so that end must fall within these 40 entries.
constexpr int kListSize = 40;

// The rewards shown last, so that the next of each kind is another (kept for the whole run).
int lastMajorReward = -1, lastMinorReward = -1;

}  // namespace

// Draws until the result differs from previous: for count 4 and previous 2 the result is 0, 1 or
// 3. A previous of -1 or out of range is taken at the first draw. Fewer than two kinds always give
// 0, which also keeps the loop from spinning when count is 1.
int LabelerDrawOtherThan(int count, int previous) {
  if (count < 2) return 0;
  int r = std::rand() % count;
  while (r == previous) r = std::rand() % count;
  return r;
}

// reward is reduced to its low two bits, any nonzero band picks the level-3 column, and list is
// clamped to 0..2. For example, reward 2, band 1, list 5 gives 12221.
int LabelerRewardInfo(int reward, int band, int list) {
  return kMajorInfo[reward & 3][band ? 1 : 0][list < 0 ? 0 : list > 2 ? 2 : list];
}

// Any list other than 0 or 1 is treated as the last: reward 3, band 0, list 2 waits on 3918, while
// list 1 uses the per-reward key, 3903 for reward 3.
int LabelerRewardKey(int reward, int band, int list) {
  if (list == 1) return kMajorMiddleKey[reward & 3];
  if (list == 0) return band ? 3914 : 3917;
  return band ? 3916 : 3918;
}

// The first list's ids are chosen when list is 0, and the last list's ids for any other value;
// list 1 never reads them.
void LabelerAdjustRewardList(int list, SequencerEvents* commands) {
  const int back[2] = {list == 0 ? 3922 : 3892, list == 0 ? 3890 : 3920};
  const int moved[2] = {list == 0 ? 3917 : 3918, list == 0 ? 3914 : 3916};
  for (SequencerEvents* c = commands; c->code != kSeqEnd; ++c) {
    // The middle list changes no position. Every loaded animation goes to depth 60, and a frame
    // sound using one of the six listed sounds is rewritten in place as kSeqSetFrameSound, with
    // the same arguments and a final 1.
    if (list == 1) {
      if (c->code == kSeqLoadAO) c->a5 = 60;
      const int s = c->a3;
      if (c->code == kSeqLoadFrameSound &&
          (s == 1005 || s == 1006 || s == 1007 || s == 3009 || s == 3010 || s == 3011))
        *c = SequencerEvents{kSeqSetFrameSound, c->a1, c->a2, s, c->a5, 1};
      continue;
    }
    if (c->code != kSeqLoadAO) continue;
    // a5 is the depth and a2, a3 the position, as in the scenes' own kSeqLoadAO calls. In list 0,
    // animation 3922 gets depth 59, and 3917 moves from (x, y) to (x - 1, y - 3).
    c->a5 = c->a1 == back[0] || c->a1 == back[1] ? 59 : 60;
    if (c->a1 == moved[0] || c->a1 == moved[1]) {
      c->a2 -= 1;
      c->a3 -= 3;
    }
  }
}

// Borrows the shop's sequencer and background without owning them. With takesEvents, the
// background's events come here, so event() sees them instead of the shop.
LabelerScene::LabelerScene(LabelerPlay* labeler, bool takesEvents)
    : labeler_(labeler), takesEvents_(takesEvents) {
  sequencer = labeler->sequencer;
  background = labeler->background;
  if (background && takesEvents_) background->resetEventLink(this);
}

LabelerScene::~LabelerScene() = default;

// The new sequencer lives in own_ until the scene is destroyed. From here on, sequencer points at
// it, so finish() and later commands act on it, while hostOff and hostOn still reach the shop
// through labeler_.
Sequencer* LabelerScene::own(const char* animFile, const char* soundFile,
                             const char* scrnInfoFile) {
  own_ = std::make_unique<Sequencer>(animFile, soundFile, scrnInfoFile);
  sequencer = own_.get();
  return sequencer;
}

// Waits while running and the sequencer is busy; once it is done, a scene with more stages starts
// the next one and stays. Otherwise, and also when not running, finish() runs while the scene
// still exists, and the delete comes last, so nothing may use this scene after that path returns.
void LabelerScene::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  if (running && next()) return;
  finish();
  // Always back to the shop: the exit question may have handed the events to a scene that left
  // them to the shop.
  if (background) background->resetEventLink(gComponent);
  gSubComponent = nullptr;
  delete this;
}

// Gives 0 once there is nothing left to play, otherwise the sequencer's own next time.
long LabelerScene::nextDue() const {
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

// Only a key-down whose character is kEscape asks to close. Clicks and other keys that reach a
// scene are dropped, which is how a scene keeps the shop from acting on them.
void LabelerScene::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (e && e->kind == OMTrinketWindow::kEventKeyDown && OMEventGetChar() == kEscape)
    gCloseRequest();
}

// Always works on the shop's sequencer, even for a scene with its own. The screen is left off, so
// Quillby's removal shows only when the scene's later commands turn the screen on again.
void LabelerScene::hostOff() {
  labeler_->sequencer->doCommand(kSeqScreenOff);
  labeler_->sequencer->doCommand(kSeqRemoveAO, kHost);
}

void LabelerScene::hostOn() {
  labeler_->sequencer->doCommand(kSeqShowAO, kHost);
  labeler_->sequencer->doCommand(kSeqScreenOn);
}

// The list is copied into list_, which lives as long as the scene, because the sequencer keeps
// reading through the pointer after this returns. A value-initialised entry is appended as the
// list's end.
void LabelerScene::playList(std::initializer_list<SequencerEvents> list) {
  list_.assign(list);
  list_.push_back(SequencerEvents{});
  sequencer->setSequence(list_.data());
}

// The animation is stored in told_ so LabelerTold::finish can unload it. The recording plays on
// the scene's current sequencer, taking the screen info from the shop's libraries.
void LabelerScene::tell(int info, int anim) {
  told_ = anim;
  sequencer->startRecording();
  sequencer->loadScrnInfo(info, kMain, kSounds, 0, 0, 0);
  sequencer->doCommand(kSeqStartOnceAO, anim);
  sequencer->doCommand(kSeqScreenOn);
  sequencer->doCommand(kSeqWaitAO, anim);
  sequencer->endRecording();
}

// Quillby is taken off the shop first. The entrance then plays on its own sequencer opened on
// l_main.rsc, and only the entrance animation is waited for; the bell starts alongside it.
LabelerEntrance::LabelerEntrance(LabelerPlay* labeler) : LabelerScene(labeler) {
  hostOff();
  own(kMain, kSounds, kMain);
  sequencer->startRecording();
  sequencer->loadScrnInfo(kEntranceInfo, kMain, kSounds, 0, 0, 0);
  sequencer->doCommand(kSeqStartOnceAO, kEntrance);
  sequencer->doCommand(kSeqStartOnceAO, kEntranceBell);
  sequencer->doCommand(kSeqScreenOn);
  sequencer->doCommand(kSeqWaitAO, kEntrance);
  sequencer->endRecording();
}

// Unloads on the entrance's own sequencer, then brings Quillby back on the shop's.
void LabelerEntrance::finish() {
  sequencer->doCommand(kSeqUnloadAO, kEntrance);
  sequencer->doCommand(kSeqUnloadAO, kEntranceBell);
  hostOn();
}

// Plays on the shop's sequencer at depths 30, 40 and 50, so the crate fronts stay in front of the
// carried crates and the dust behind them. Once the crates land, the dust starts, the boards and
// fronts are shown and the carried crates are unloaded. The fronts stay loaded for
// LabelerCratesOut to remove.
LabelerCratesIn::LabelerCratesIn(LabelerPlay* labeler) : LabelerScene(labeler) {
  sequencer->startRecording();
  sequencer->loadScrnInfo(kCratesInInfo, kMain, kSounds, 0, 0, 0);
  sequencer->doCommand(kSeqLoadAO, kCratesInDust, 0, 0, 0, 30);
  sequencer->doCommand(kSeqLoadAO, kCratesIn, 0, 0, 0, 40);
  sequencer->doCommand(kSeqLoadAO, kCrateFronts, 0, 0, 0, 50);
  sequencer->doCommand(kSeqPlaySound, kCarrySteps);
  sequencer->doCommand(kSeqStartOnceAO, kCratesIn);
  sequencer->doCommand(kSeqScreenOn);
  sequencer->doCommand(kSeqWaitAO, kCratesIn);
  sequencer->doCommand(kSeqStartOnceAO, kCratesInDust);
  sequencer->doCommand(kSeqShowAO, kBoards);
  sequencer->doCommand(kSeqShowAO, kCrateFronts);
  sequencer->doCommand(kSeqUnloadAO, kCratesIn);
  sequencer->doCommand(kSeqWaitAO, kCratesInDust);
  sequencer->doCommand(kSeqUnloadAO, kCratesInDust);
  sequencer->endRecording();
}

// The fronts are removed and both animations started while the screen is off. Only the crates are
// waited on before both are unloaded.
LabelerCratesOut::LabelerCratesOut(LabelerPlay* labeler) : LabelerScene(labeler) {
  sequencer->startRecording();
  sequencer->loadScrnInfo(kCratesOutInfo, kMain, kSounds, 0, 0, 0);
  sequencer->doCommand(kSeqLoadAO, kCratesOutDust, 0, 0, 0, 20);
  sequencer->doCommand(kSeqLoadAO, kCratesOut, 0, 0, 0, 30);
  sequencer->doCommand(kSeqScreenOff);
  sequencer->doCommand(kSeqRemoveAO, kCrateFronts);
  sequencer->doCommand(kSeqPlaySound, kCarrySteps);
  sequencer->doCommand(kSeqStartOnceAO, kCratesOut);
  sequencer->doCommand(kSeqStartOnceAO, kCratesOutDust);
  sequencer->doCommand(kSeqScreenOn);
  sequencer->doCommand(kSeqWaitAO, kCratesOut);
  sequencer->doCommand(kSeqUnloadAO, kCratesOutDust);
  sequencer->doCommand(kSeqUnloadAO, kCratesOut);
  sequencer->endRecording();
}

// Unloads the animation tell() stored in told_, then brings Quillby back on the shop.
void LabelerTold::finish() {
  sequencer->doCommand(kSeqScreenOff);
  sequencer->doCommand(kSeqUnloadAO, told_);
  hostOn();
}

LabelerDemo::LabelerDemo(LabelerPlay* labeler) : LabelerTold(labeler) {
  hostOff();
  // Levels above 3 share level 3's demonstration: level 4 plays screen info 12027 and animation
  // 3523.
  const int level = labeler->level() > 3 ? 3 : labeler->level();
  tell(kDemoInfo + level, kDemoFirst + level);
}

LabelerHint::LabelerHint(LabelerPlay* labeler) : LabelerTold(labeler) {
  hostOff();
  // The flag is flipped before it is read, so each hint plays the half the previous one did not.
  labeler->flipHint();
  const int level = labeler->level(), flag = labeler->hintFlag();
  // Below level 4, each level has two screen infos from kHintInfo: level 1 with flag 1 gives info
  // 12031 and animation 3533. From level 4, kHintInfoTop + flag gives 12034 or 12035, the same
  // pair as level 3, with animations 3536 or 3537.
  const int info = level < 4 ? kHintInfo + 2 * level + flag : kHintInfoTop + flag;
  tell(info, kHintFirst + (info - kHintInfo));
}

LabelerCongrats::LabelerCongrats(LabelerPlay* labeler) : LabelerTold(labeler) {
  hostOff();
  // r is 0, 1 or 2: screen infos 12036 to 12038 go with animations 3551 to 3553, paired by the
  // same offset.
  const int r = std::rand() % 3;
  tell(kCongratsInfo + r, kCongratsFirst + r);
}

LabelerEncourage::LabelerEncourage(LabelerPlay* labeler) : LabelerTold(labeler) {
  hostOff();
  // Both tables are indexed by the same r, so 12051 always goes with 3540 and 12045 with 3541.
  const int r = std::rand() % 2;
  tell(kEncourageInfo[r], kEncourage[r]);
}

LabelerMinorReward::LabelerMinorReward(LabelerPlay* labeler) : LabelerScene(labeler) {
  // Drawn among the six entries of kMinor and remembered, so the next minor reward differs from
  // this one.
  const int r = LabelerDrawOtherThan(6, lastMinorReward);
  lastMinorReward = r;
  anims_[0] = kMinor[r].anims[0];
  anims_[1] = kMinor[r].anims[1];
  hostOff();
  own(kRewards, kSounds, kRewards);
  sequencer->startRecording();
  sequencer->loadScrnInfo(kMinor[r].info, kRewards, kSounds, 0, 0, 0);
  // A zero second animation is skipped here and in finish(). Only the first is waited for, so the
  // scene ends when it does.
  for (int a : anims_)
    if (a) sequencer->doCommand(kSeqStartOnceAO, a);
  sequencer->doCommand(kSeqScreenOn);
  sequencer->doCommand(kSeqWaitAO, anims_[0]);
  sequencer->endRecording();
}

void LabelerMinorReward::finish() {
  sequencer->doCommand(kSeqScreenOff);
  for (int a : anims_)
    if (a) sequencer->doCommand(kSeqUnloadAO, a);
  hostOn();
}

// The pails are unloaded before Quillby steps aside, and the destructor brings both back. All
// three lists play on the reward's own sequencer, opened on l_rew.rsc.
LabelerMajorReward::LabelerMajorReward(LabelerPlay* labeler) : LabelerScene(labeler) {
  reward_ = LabelerDrawOtherThan(4, lastMajorReward);
  lastMajorReward = reward_;
  labeler->unloadPails();
  hostOff();
  own(kRewards, kSounds, kRewards);
  play(0);
}

// Levels 3 and up use the second band. The list's commands are loaded into a stack buffer and
// adjusted, then replayed into a recording. Every loaded animation is started once after all the
// loads, and the key animation is waited on. Lists 0 and 1 unload their animations before the next
// list loads; list 2's animations stay on the own sequencer, which is destroyed with the scene.
void LabelerMajorReward::play(int list) {
  const int band = labeler_->level() >= 3 ? 1 : 0;
  SequencerEvents commands[kListSize];
  sequencer->loadSequence(LabelerRewardInfo(reward_, band, list), commands, kListSize, nullptr,
                          nullptr);
  LabelerAdjustRewardList(list, commands);
  const int key = LabelerRewardKey(reward_, band, list);
  sequencer->startRecording();
  for (const SequencerEvents* c = commands; c->code != kSeqEnd; ++c)
    sequencer->doCommand(static_cast<SeqEventTypes>(c->code), c->a1, c->a2, c->a3, c->a4, c->a5);
  for (const SequencerEvents* c = commands; c->code != kSeqEnd; ++c)
    if (c->code == kSeqLoadAO) sequencer->doCommand(kSeqStartOnceAO, c->a1);
  sequencer->doCommand(kSeqScreenOn);
  sequencer->doCommand(kSeqWaitAO, key);
  if (list == 1) sequencer->doCommand(kSeqScreenOff);
  for (const SequencerEvents* c = commands; c->code != kSeqEnd && list < 2; ++c)
    if (c->code == kSeqLoadAO) sequencer->doCommand(kSeqUnloadAO, c->a1);
  if (list == 0) sequencer->doCommand(kSeqScreenOff);
  sequencer->endRecording();
}

// Called by idle each time a list is done. Stage 1 hides the shop's options button and plays list
// 1. Stage 2 plays list 2, showing the button again first only for rewards 0 and 1. Stage 3 ends
// the scene.
bool LabelerMajorReward::next() {
  ++stage_;
  if (stage_ == 1) {
    labeler_->sequencer->doCommand(kSeqRemoveAO, kOptionsButton);
    play(1);
    return true;
  }
  if (stage_ == 2) {
    if (reward_ <= 1) labeler_->sequencer->doCommand(kSeqShowAO, kOptionsButton);
    play(2);
    return true;
  }
  return false;
}

// Runs from the delete in idle. With no finish() override, the shop is restored here: Quillby, the
// options button for every reward, the level's pails, then the screen.
LabelerMajorReward::~LabelerMajorReward() {
  Sequencer* shop = labeler_->sequencer;
  shop->doCommand(kSeqShowAO, kHost);
  shop->doCommand(kSeqShowAO, kOptionsButton);
  labeler_->showPails();
  shop->doCommand(kSeqScreenOn);
}

// Leaves the events to the shop. Crate n is played as instance n + 1 of the guide's word sequence.
// Quillby leaves the shop first, then the scene switches to the item sequencer, which it neither
// owns nor frees.
LabelerQBSayWord::LabelerQBSayWord(LabelerPlay* labeler) : LabelerScene(labeler, false) {
  const int instance = labeler->itemToSpeak() + 1;
  hostOff();
  sequencer = labeler->itemSequencer();
  // Reset before the start so the saying replays from its first frame; the 500 delay holds the
  // scene a little after he stops.
  playList({{kSeqResetAO, kGuideWords, instance},
            {kSeqStartOnceAO, kGuideWords, instance},
            {kSeqScreenOn},
            {kSeqWaitAO, kGuideWords, instance},
            {kSeqDelay, 500}});
}

// Asks itemToSpeak() again for the instance, so it must still name the same crate as at the start.
void LabelerQBSayWord::finish() {
  sequencer->doCommand(kSeqRemoveAO, kGuideWords, labeler_->itemToSpeak() + 1);
  hostOn();
}

LabelerQBSayLetter::LabelerQBSayLetter(LabelerPlay* labeler) : LabelerScene(labeler, false) {
  // Uses instance 20 + pail, on the shop's sequencer. The list removes and restores Quillby
  // itself, so this scene calls neither hostOff nor hostOn and has no finish().
  const int instance = 20 + labeler->selectedPail();
  playList({{kSeqScreenOff},
            {kSeqRemoveAO, kHost},
            {kSeqResetAO, kGuideLetters, instance},
            {kSeqStartOnceAO, kGuideLetters, instance},
            {kSeqScreenOn},
            {kSeqWaitAO, kGuideLetters, instance},
            {kSeqScreenOff},
            {kSeqRemoveAO, kGuideLetters, instance},
            {kSeqShowAO, kHost},
            {kSeqScreenOn}});
}

// A crate outside 0..2 finds no word, and the scene plays nothing. Otherwise the word's picture
// plays as instance crate + 1 on the item sequencer, reset first so it starts from its first
// frame.
LabelerItemAnim::LabelerItemAnim(LabelerPlay* labeler, int crate) : LabelerScene(labeler) {
  const LabelerWord* word = crate >= 0 && crate < 3 ? labeler->round().words[crate] : nullptr;
  sequencer = labeler->itemSequencer();
  if (!word) return;
  playList({{kSeqResetAO, word->picture, crate + 1},
            {kSeqStartOnceAO, word->picture, crate + 1},
            {kSeqScreenOn},
            {kSeqWaitAO, word->picture, crate + 1}});
}

// For five pails, pail 2 and crate 1: position 13, toCrate_ 3571 + 39 + 1 = 3611, and library
// lwalk14b.rsc.
LabelerQBWalk::LabelerQBWalk(LabelerPlay* labeler) : LabelerScene(labeler) {
  const int count = labeler->round().bucketCount;
  position_ = Labeler_WalkPosition(labeler->selectedPail(), count);
  crate_ = labeler->selectedCrate();
  toCrate_ = kToCrateFirst + 3 * position_ + crate_;
  const std::string library = Labeler_WalkLibrary(labeler->selectedPail(), count, crate_);
  hostOff();
  // Both animations are looked up before the library is opened. If either is missing, walk_ stays
  // empty, yet idle still runs every shop stage, so the letter still moves to its crate.
  if (!libraryHolds(library, kToPailFirst + position_) || !libraryHolds(library, toCrate_)) {
    reportMissingWalk(library);
    return;
  }
  walk_ = std::make_unique<Sequencer>(library.c_str(), kSounds, library.c_str());
  const int toPail = kToPailFirst + position_;
  walk_->startRecording();
  walk_->doCommand(kSeqLoadAO, toPail, 532, 154, 0, kHostDepth);
  walk_->doCommand(kSeqLoadAO, toCrate_, Labeler_WalkX(position_) + 29, 181, 0, kHostDepth);
  // The longest walks have their own steps; the short ones (to the last eleven pails) none, or no
  // hum.
  const bool eleven = count == kLabelerMaxBuckets;
  const int pail = labeler->selectedPail();
  // With eleven pails, pails 8 and 10 attach their steps to 30 and keep the hum on the walk, and
  // pail 9 attaches both to 30. With five pails, both sounds go on the walk.
  walk_->doCommand(kSeqLoadFrameSound, eleven && pail >= 8 ? 30 : toPail, 0, kSteps, 0, 6);
  walk_->doCommand(kSeqLoadFrameSound, eleven && pail == 9 ? 30 : toPail, 0, kHum, 0, 4);
  walk_->doCommand(kSeqLoadFrameSound, toCrate_, 0, kCarrySteps, 0, 9);
  walk_->doCommand(kSeqStartOnceAO, toPail);
  walk_->doCommand(kSeqScreenOn);
  walk_->doCommand(kSeqWaitAO, toPail);
  // The sounds are stopped once he arrives. The screen is left off with the walk removed, ready
  // for stage 1's changes on the shop.
  walk_->doCommand(kSeqStopSound, kSteps);
  walk_->doCommand(kSeqStopSound, kHum);
  walk_->doCommand(kSeqScreenOff);
  walk_->doCommand(kSeqRemoveAO, toPail);
  walk_->endRecording();
}

LabelerQBWalk::~LabelerQBWalk() = default;

// While the walk has commands left, its time governs; after that, the shop's.
long LabelerQBWalk::nextDue() const {
  if (walk_ && walk_->state() != Sequencer::kDone) return walk_->nextDue();
  return LabelerScene::nextDue();
}

void LabelerQBWalk::idle() {
  // Only the shop's sequencer is served by the dispatcher: the walk's own is served here.
  if (walk_) walk_->service();
  // A stage starts only when both the walk and the shop are done. stage_ counts from 1 and
  // advances once per such idle.
  if (walk_ && walk_->state() != Sequencer::kDone) return;
  if (sequencer->state() != Sequencer::kDone) return;
  const int x = Labeler_WalkX(position_);
  Sequencer* shop = sequencer;
  switch (stage_++) {
    // Places the pick-up at (x, 165) and the twinkle at (x + 38, 324) from the pail's walk x,
    // outside any recording.
    case 1:
      shop->doCommand(kSeqSetPosition, kPickUp, 0, x, 165);
      shop->doCommand(kSeqResetAO, kPickUp);
      shop->doCommand(kSeqSetPosition, kPailTwinkle, 0, x + 38, 324);
      shop->doCommand(kSeqResetAO, kPailTwinkle);
      return;
    case 2:
      shop->startRecording();
      shop->doCommand(kSeqStartOnceAO, kPickUp);
      shop->doCommand(kSeqStartOnceAO, kPailTwinkle);
      shop->doCommand(kSeqScreenOn);
      // The 600 delay lets the pick-up run for a while, rather than to its end, before stage 3
      // takes the letter out of the pail.
      shop->doCommand(kSeqDelay, 600);
      shop->endRecording();
      return;
    case 3:
      // The pail is cleared while the pick-up still plays; its end is waited for in the recording
      // below.
      labeler_->deselectPail();
      labeler_->removeLetterFromPail();
      shop->startRecording();
      shop->doCommand(kSeqWaitAO, kPickUp);
      shop->doCommand(kSeqScreenOff);
      shop->doCommand(kSeqRemoveAO, kPickUp);
      shop->doCommand(kSeqRemoveAO, kPailTwinkle);
      shop->endRecording();
      return;
    // Without a walk, this stage does nothing, and stage 5 follows at the next idle.
    case 4:
      if (!walk_) return;
      // He arrives before the letter goes in its gap.
      walk_->startRecording();
      walk_->doCommand(kSeqStartOnceAO, toCrate_);
      walk_->doCommand(kSeqScreenOn);
      walk_->doCommand(kSeqWaitAO, toCrate_);
      walk_->endRecording();
      return;
    case 5:
      // The shop's calls come before the walk check, so the letter lands with or without a walk
      // library.
      labeler_->deselectSlot();
      labeler_->addLetterToCrate();
      if (!walk_) return;
      walk_->startRecording();
      walk_->doCommand(kSeqScreenOff);
      walk_->doCommand(kSeqRemoveAO, toCrate_);
      walk_->endRecording();
      return;
    case 6:
      shop->startRecording();
      // kTurnFirst + crate_ picks the turn home from crate 0, 1 or 2 (3604 to 3606). Quillby at
      // his place is shown only after the turn is removed, in place of hostOn.
      shop->doCommand(kSeqResetAO, kTurnFirst + crate_);
      shop->doCommand(kSeqStartOnceAO, kTurnFirst + crate_);
      shop->doCommand(kSeqScreenOn);
      shop->doCommand(kSeqWaitAO, kTurnFirst + crate_);
      shop->doCommand(kSeqScreenOff);
      shop->doCommand(kSeqRemoveAO, kTurnFirst + crate_);
      shop->doCommand(kSeqShowAO, kHost);
      shop->doCommand(kSeqScreenOn);
      shop->endRecording();
      return;
    // The last stage ends the walk the way LabelerScene::idle ends a scene, but without finish().
    // The delete comes last, and nothing runs after it.
    default:
      if (background) background->resetEventLink(gComponent);
      gSubComponent = nullptr;
      delete this;
      return;
  }
}
