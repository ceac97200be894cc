/*
 * Plays MatchUp's short scenes as sub-components. Each scene borrows the game's sequencer and
 * background, takes the background's event link, and builds a small command list in list_ for a
 * sequencer to run. MatchSayWord and MatchWait run on a sequencer of their own, and
 * MatchStartItems runs on the game's objects sequencer. idle ends a scene when its sequencer is
 * done or a click clears running: it calls finish, gives the event link back to gComponent, clears
 * gSubComponent and deletes the scene. playScreen records in loaded_ what it starts so that
 * unloadScreen can unload it, and both hide or show Quillby's standing picture around animations
 * that draw him.
 */
#include "activities/matchup/matchup_scenes.h"

#include <cstdlib>
#include <cstring>

#include "activities/matchup/crate.h"
#include "activities/matchup/matchup_ids.h"
#include "activities/matchup/matchup_play.h"
#include "app/event.h"
#include "engine/background.h"
#include "engine/word_table.h"
#include "trinket/trinket_window.h"

using namespace matchup;

namespace {

// The key code that asks to close the game; every other key goes to the crate highlight.
constexpr int kEscape = 155;

// What each scene plays: a screen info of the game's library, the animations it starts once and
// the one it waits for. Quillby's scenes show him where he stands, so his standing picture goes
// while they play.
struct ScenePlay {
  int screenInfo;
  int animations[3];
  int waitFor;
  int lastsMs = 0;  // the kit's pieces play to their end without a pause to wait for: their length
};

// The entrance draws from four outcomes and folds the fourth onto the first, so the first greeting
// plays half the time and the other two a quarter each.
constexpr ScenePlay kGreetings[3] = {
    {10070, {1551}, 1551}, {10071, {1552}, 1552}, {10072, {1553}, 1553}};
// The level's rule, said by the example and by the hint (levels 5 and up ask the middle letter).
constexpr int kRule[6] = {1501, 1503, 1505, 1507, 1509, 1527};
constexpr int kYourTurn = 1502;
constexpr ScenePlay kTickles[2] = {{10100, {1528, 1724}, 1528}, {10101, {1541, 1723}, 1541}};
constexpr ScenePlay kCongrats[3] = {
    {10086, {1538}, 1538}, {10087, {1539}, 1539}, {10088, {1540}, 1540}};
// The big rewards play over the crates.
constexpr int kFireworksMs = 2700, kParadeMs = 12500, kConfettiMs = 3000, kBurstMs = 1000;
// The parade has no animation to wait for (waitFor 0), so its scene lasts only kParadeMs after the
// sequence starts.
constexpr ScenePlay kBigRewards[4] = {{10076, {1529, 1517}, 1517, kFireworksMs},
                                      {10077, {1629}, 0, kParadeMs},
                                      {10167, {1730, 1517}, 1517, kConfettiMs},
                                      {10170, {1730, 1529, 1517}, 1517, kConfettiMs}};
// The second little reward waits for nothing and lasts nothing; MatchUpReward2 adds a spoken
// kGoodJob to wait for instead.
constexpr ScenePlay kLittleRewards[3] = {{10078, {1518, 1517}, 1517, kBurstMs},
                                         {10079, {1530}, 0, 0},
                                         {10093, {1518, 1530, 1517}, 1517, kBurstMs}};
// A found card's picture plays its completed-word animation: 12 frames at 12 a second.
constexpr int kItemAnimationMs = 1000;
constexpr int kGoodJob = 1028;  // said with the second little reward, which waits for it
constexpr int kMit = 1525;      // Mit sitting on his perch by the tent's pole
constexpr int kCheer = 1517;    // Quillby jumps for joy
constexpr int kParade = 1629;   // the four friends, Quillby and Mit among them, walk across
constexpr int kRewardDepth = 90;

// Clamps the level to 0..5 so that kRule and the screen info numbers derived from it stay in
// range: level 7 gives 5 and level -1 gives 0.
int levelIndex(int level) {
  return level < 0 ? 0 : level > 5 ? 5 : level;
}

// Tells whether an animation draws Quillby: the first animation of a greeting or a congratulation,
// any rule, your-turn, the cheer or the parade. playScreen and unloadScreen use it to hide and
// then restore kHost, so that he is never drawn twice.
bool isQuillby(int animation) {
  for (const ScenePlay& s : kGreetings)
    if (s.animations[0] == animation) return true;
  for (const ScenePlay& s : kCongrats)
    if (s.animations[0] == animation) return true;
  for (int r : kRule)
    if (r == animation) return true;
  return animation == kYourTurn || animation == kCheer || animation == kParade;
}

}  // namespace

// kWordTable holds three characters per word, so entry i starts at 3 * i; the search is linear and
// compares at most three characters.
int SayingWordIndex(const char* word) {
  for (int i = 0; i < kWordTableWords; ++i)
    if (std::strncmp(kWordTable + 3 * i, word, 3) == 0) return i;
  return -1;
}

// The sequencer and background are the game's and are not owned here; subclasses that need their
// own sequencer replace the pointer after this runs. Resetting the event link makes the window's
// clicks reach the scene instead of the game.
MatchUpScene::MatchUpScene(MatchUpPlay* game, bool skippable) : game_(game), skippable_(skippable) {
  sequencer = game->sequencer;
  background = game->background;
  background->resetEventLink(this);
}

// finish must run while the sequencer and game are still reachable, and delete this comes last, so
// nothing touches a member after it.
void MatchUpScene::idle() {
  if (running && sequencer->state() != Sequencer::kDone) return;
  finish();
  background->resetEventLink(gComponent);
  gSubComponent = nullptr;
  delete this;
}

// Returning 0 once the scene can end makes idle come at once to finish it.
long MatchUpScene::nextDue() const {
  if (!running || sequencer->state() == Sequencer::kDone) return 0;
  return sequencer->nextDue();
}

// Keys reach every scene, skippable or not, so Escape and the arrow keys always work. A mouse down
// or double click only clears running in a skippable scene, and the next idle then finishes it.
void MatchUpScene::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  if (e->kind == OMTrinketWindow::kEventKeyDown) {
    if (OMEventGetChar() == kEscape)
      gCloseRequest();
    else
      game_->moveHighlightByKey(OMEventGetChar());
    return;
  }
  if (skippable_ &&
      (e->kind == OMTrinketWindow::kEventMouseDown || e->kind == OMTrinketWindow::kEventDblClick))
    running = 0;
}

// Example: kBigRewards[3] at depth 90 gives SetZ and StartOnce for each of its three animations
// (six entries), then WaitAO 1517, Delay 3000 and End: nine of list_'s twelve slots. Zero ids are
// skipped. k restarts at 0 on each call, so each scene calls this once.
void MatchUpScene::playScreen(int screenInfo, std::initializer_list<int> animations, int waitFor,
                              int depth, int lastsMs) {
  sequencer->loadScrnInfo(screenInfo, kScenes, kSounds, 0, 0, 0);
  std::size_t n = 0, k = 0;
  bool hostShows = false;
  for (int id : animations) {
    if (!id) continue;
    if (depth) list_[n++] = {kSeqSetZ, id, 0, depth};
    list_[n++] = {kSeqStartOnceAO, id};
    loaded_[k++] = id;
    hostShows = hostShows || isQuillby(id);
  }
  // Quillby's standing picture goes before the list runs, because the scene's own animation draws
  // him.
  if (hostShows) sequencer->doCommand(kSeqRemoveAO, kHost);
  if (waitFor) list_[n++] = {kSeqWaitAO, waitFor};
  if (lastsMs) list_[n++] = {kSeqDelay, lastsMs};
  list_[n] = {kSeqEnd};
  sequencer->setSequence(list_.data());
}

// Each id is zeroed after it is unloaded, so a second call does nothing.
void MatchUpScene::unloadScreen() {
  bool hostShowed = false;
  for (int& id : loaded_) {
    if (!id) continue;
    hostShowed = hostShowed || isQuillby(id);
    sequencer->doCommand(kSeqUnloadAO, id);
    id = 0;
  }
  if (hostShowed) sequencer->doCommand(kSeqShowAO, kHost);
}

MatchUpEntrance::MatchUpEntrance(MatchUpPlay* game) : MatchUpScene(game, true) {
  // Values 0..3, with 3 folded onto 0.
  int r = std::rand() % 4;
  if (r == 3) r = 0;
  const ScenePlay& s = kGreetings[r];
  // Mit is placed just under the crates' depth and is left loaded for the game when the entrance
  // finishes.
  sequencer->doCommand(kSeqLoadShowAO, kMit, 0, 0, 0, kCrateDepth - 5);
  playScreen(s.screenInfo, {s.animations[0]}, s.waitFor, 0);
}

void MatchUpEntrance::finish() {
  unloadScreen();
}

MatchUpDemo1::MatchUpDemo1(MatchUpPlay* game, int level) : MatchUpScene(game, false) {
  const int l = levelIndex(level);
  // The rule's screen infos step by two per level (level 2 gives 10062); MatchUpDemo2 uses the odd
  // number beside it.
  playScreen(10058 + 2 * l, {kRule[l]}, kRule[l], 0);
}

void MatchUpDemo1::finish() {
  unloadScreen();
}

MatchUpDemo2::MatchUpDemo2(MatchUpPlay* game, int level) : MatchUpScene(game, false) {
  playScreen(10059 + 2 * levelIndex(level), {kYourTurn}, kYourTurn, 0);
}

void MatchUpDemo2::finish() {
  unloadScreen();
}

MatchUpHint::MatchUpHint(MatchUpPlay* game, int level) : MatchUpScene(game, true) {
  const int l = levelIndex(level);
  // The hint has one screen info for each level, from 10080.
  playScreen(10080 + l, {kRule[l]}, kRule[l], 0);
}

void MatchUpHint::finish() {
  unloadScreen();
}

MatchUpTickle::MatchUpTickle(MatchUpPlay* game) : MatchUpScene(game, false) {
  const ScenePlay& s = kTickles[std::rand() % 2];
  // Mit is removed while the tickle plays and shown again in finish.
  sequencer->doCommand(kSeqRemoveAO, kMit);
  playScreen(s.screenInfo, {s.animations[0], s.animations[1]}, s.waitFor, 0);
}

void MatchUpTickle::finish() {
  unloadScreen();
  sequencer->doCommand(kSeqShowAO, kMit);
}

MatchUpCongrats::MatchUpCongrats(MatchUpPlay* game) : MatchUpScene(game, false) {
  const ScenePlay& s = kCongrats[std::rand() % 3];
  playScreen(s.screenInfo, {s.animations[0]}, s.waitFor, 0);
}

void MatchUpCongrats::finish() {
  unloadScreen();
}

MatchUpReward1::MatchUpReward1(MatchUpPlay* game)
    : MatchUpScene(game, true), choice_(std::rand() % 4) {
  const ScenePlay& s = kBigRewards[choice_];
  // Only the parade removes Mit, but finish shows him after every big reward.
  if (s.animations[0] == kParade) sequencer->doCommand(kSeqRemoveAO, kMit);
  playScreen(s.screenInfo, {s.animations[0], s.animations[1], s.animations[2]}, s.waitFor,
             kRewardDepth, s.lastsMs);
}

void MatchUpReward1::finish() {
  unloadScreen();
  sequencer->doCommand(kSeqShowAO, kMit);
}

MatchUpReward2::MatchUpReward2(MatchUpPlay* game) : MatchUpScene(game, true) {
  const int choice = std::rand() % 3;
  const ScenePlay& s = kLittleRewards[choice];
  playScreen(s.screenInfo, {s.animations[0], s.animations[1], s.animations[2]}, s.waitFor,
             kRewardDepth, s.lastsMs);
  // Example: {10079, {1530}, 0, 0} at depth 90 builds SetZ, StartOnce, End. The End at index 2 is
  // replaced by PlaySoundWait kGoodJob and a new End, and the list is set again.
  if (s.waitFor == 0) {
    // This one waits for its words instead of an animation.
    std::size_t end = 0;
    while (list_[end].code != kSeqEnd) ++end;
    list_[end++] = {kSeqPlaySoundWait, kGoodJob};
    list_[end] = {kSeqEnd};
    sequencer->setSequence(list_.data());
  }
}

void MatchUpReward2::finish() {
  // The sound is stopped in case a click ended the scene before the words were over.
  sequencer->doCommand(kSeqStopSound, kGoodJob);
  unloadScreen();
}

MatchSelect2::MatchSelect2(MatchUpPlay* game, bool first)
    : MatchUpScene(game, false), first_(first) {
  // The game draws the card under the crate being opened before the opening sound plays.
  game->startObject(game->picking());
  list_[0] = {kSeqPlaySoundWait, kOpenSound};
  list_[1] = {kSeqEnd};
  sequencer->setSequence(list_.data());
}

void MatchSelect2::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  // Only the first pick's scene treats a click as a skip: the game is told, and clearing running
  // ends the scene at the next idle. All other events take the base handling, which ends nothing,
  // because this scene is not skippable.
  if (first_ && e &&
      (e->kind == OMTrinketWindow::kEventMouseDown || e->kind == OMTrinketWindow::kEventDblClick)) {
    game_->skipFirstWord();
    running = 0;
    return;
  }
  MatchUpScene::event(info);
}

void MatchSelect2::finish() {
  sequencer->doCommand(kSeqStopSound, kOpenSound);
}

MatchSayWord::MatchSayWord(MatchUpPlay* game, const Crate& card) : MatchUpScene(game, false) {
  // A letter card is said by the last lowercase letter in its text: "b" gives sequence 2 and sound
  // kSayLetterSound + 'b'. A word card uses its table index i: sequence i + 1 and sound
  // kSayWordSound + i. kHost is hidden on the game's sequencer while the guide's animation speaks,
  // and finish shows him again.
  sequencer = new Sequencer(kSaying, kSaying, nullptr);
  int sequence = 0;
  if (card.soundKind == Crate::kLetterSound) {
    char letter = 0;
    for (char c : card.text)
      if (c >= 'a' && c <= 'z') letter = c;
    animation_ = kSayLetter;
    sequence = letter - 'a' + 1;
    sound_ = kSayLetterSound + letter;
  } else {
    const int index = SayingWordIndex(card.item->word);
    animation_ = kSayWord;
    sequence = index + 1;
    sound_ = kSayWordSound + index;
  }
  game->sequencer->doCommand(kSeqRemoveAO, kHost);
  list_ = {{{kSeqLoadAO, animation_, kHostFeet[0], kHostFeet[1], 0, kCrateDepth - 5},
            {kSeqSetAnimSequence, animation_, 0, sequence, kHostFeet[0], kHostFeet[1]},
            {kSeqLoadSound, sound_},
            {kSeqStartOnceAO, animation_},
            {kSeqPlaySoundWait, sound_},
            {kSeqEnd}}};
  sequencer->setSequence(list_.data());
}

MatchSayWord::~MatchSayWord() {
  // Only the scene's own sequencer is deleted; the game's sequencer pointer was replaced in the
  // constructor.
  delete sequencer;
}

void MatchSayWord::finish() {
  sequencer->doCommand(kSeqStopSound, sound_);
  sequencer->doCommand(kSeqUnloadAO, animation_);
  game_->sequencer->doCommand(kSeqShowAO, kHost);
}

MatchWait::MatchWait(MatchUpPlay* game) : MatchUpScene(game, false) {
  // A sequencer without libraries, used only for the one-second delay.
  sequencer = new Sequencer(nullptr, nullptr, nullptr);
  list_[0] = {kSeqDelay, 1000};
  list_[1] = {kSeqEnd};
  sequencer->setSequence(list_.data());
}

MatchWait::~MatchWait() {
  delete sequencer;
}

MatchCleanUp1::MatchCleanUp1(MatchUpPlay* game) : MatchUpScene(game, false) {
  // closeOpenPair starts the lids. The list then waits on kLidAnimation with the second pick plus
  // one as its extra value.
  game->closeOpenPair();
  list_[0] = {kSeqPlaySound, kCloseSound};
  list_[1] = {kSeqWaitAO, kLidAnimation, game->secondPick() + 1};
  list_[2] = {kSeqEnd};
  sequencer->setSequence(list_.data());
}

void MatchCleanUp1::finish() {
  sequencer->doCommand(kSeqStopSound, kCloseSound);
  // The closing sound is stopped before the game is told that the pair is closed.
  game_->endClosedPair();
}

MatchStartItems::MatchStartItems(MatchUpPlay* game) : MatchUpScene(game, false) {
  // The scene runs on the objects sequencer, where the found cards' pictures play. The delay is
  // kItemAnimationMs when either card shows an animation and 0 otherwise, so two written cards end
  // at the next idle.
  sequencer = game->objects();
  game->startMatchedItems(sequencer);
  const bool pictures = game->crate(game->firstPick()).shownAnimation ||
                        game->crate(game->secondPick()).shownAnimation;
  list_[0] = {kSeqDelay, pictures ? kItemAnimationMs : 0};
  list_[1] = {kSeqEnd};
  sequencer->setSequence(list_.data());
}

void MatchStartItems::finish() {
  game_->endMatchedItems();
}
