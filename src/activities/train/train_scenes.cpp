/*
 * Scenes of the word train, each a sub-component that plays a short list of sequencer events on
 * the train's shared sequencer and background. A constructor loads what its scene needs, then
 * hands play() an event list, which the scene copies so the sequencer reads memory the scene owns.
 * idle() calls step() each turn while the scene runs and the sequencer is not done; once it stops,
 * or a click or key cuts a skippable scene short, finish() undoes the loads, events go back to the
 * train, gSubComponent is cleared and the scene deletes itself. Words carried by an animation
 * follow it through a WordFollower.
 */
#include "activities/train/train_scenes.h"

#include <algorithm>
#include <cstdlib>

#include "activities/train/train_ids.h"
#include "activities/train/train_words.h"
#include "activities/train/word_train_play.h"
#include "app/event.h"
#include "engine/background.h"
#include "engine/game_time.h"
#include "engine/game_window.h"
#include "engine/text.h"
#include "trinket/box.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace train;

// Set only when a part 0 is built; parts 1 and 2 read it, so they tell the same story only when
// they follow a part 0.
int gWTRewardStory = 0;

namespace {

constexpr int kEscape = 155;
constexpr int kGuideDepth = 30, kRewardDepth = 120;

// Quillby, at rest, makes way for an animation of him saying line `line` (loaded with its sound
// of the same number); the scene lasts as long as the line is heard.
constexpr std::array<SequencerEvents, 4> saying(int line) {
  return {
      {{kSeqRemoveAO, kGuideAO}, {kSeqStartOnceAO, line}, {kSeqPlaySoundWait, line}, {kSeqEnd}}};
}

// Loads a line of "trainspc.rsc" on the train's sequencer, then goes back to the train's files.
void loadLine(Sequencer* s, int line) {
  // The path arguments point this load at trainspc.rsc; setPaths then restores the train's files,
  // so later commands that give no paths read wtmain.rsc and train.rsc again.
  s->doCommand(kSpeech, kSpeech, kSeqLoadAO, line, 0, 0, 0, kGuideDepth);
  s->doCommand(kSpeech, kSpeech, kSeqLoadSound, line);
  s->setPaths(kPictures, kSounds, kPictures);
}

// The sound is stopped first so that a line cut short by a click does not go on speaking; the
// resting Quillby that saying() removed is shown again.
void unloadLine(Sequencer* s, int line) {
  s->doCommand(kSeqStopSound, line);
  s->doCommand(kSeqUnloadAO, line);
  s->doCommand(kSeqUnloadSound, line);
  s->doCommand(kSeqShowAO, kGuideAO);
}

// A kit reward and its sound, placed by the origin of its scene.
void loadKit(Sequencer* s, int animation, int x, int y, int sound) {
  // A sound of 0 means the piece has none, so nothing is loaded for it; x and y place the
  // animation.
  s->doCommand(kKit, kKit, kSeqLoadAO, animation, x, y, 0, kRewardDepth);
  if (sound) s->doCommand(kKit, kKit, kSeqLoadSound, sound);
  s->setPaths(kPictures, kSounds, kPictures);
}

void unloadKit(Sequencer* s, int animation, int sound) {
  s->doCommand(kSeqUnloadAO, animation);
  if (sound) s->doCommand(kSeqUnloadSound, sound);
}

// The resting engine and cars are removed so that only the arriving animation shows; the screen is
// switched on only after that animation has ended.
constexpr std::array<SequencerEvents, 9> kEnter = {{{kSeqRemoveAO, kEngineAO},
                                                    {kSeqRemoveAO, kFirstCarAO},
                                                    {kSeqRemoveAO, kFirstCarAO + 1},
                                                    {kSeqRemoveAO, kFirstCarAO + 2},
                                                    {kSeqStartOnceAO, kTrainInAO},
                                                    {kSeqWaitAO, kTrainInAO},
                                                    {kSeqScreenOn},
                                                    {kSeqDelay, 200},
                                                    {kSeqEnd}}};

// Unlike kEnter, the leaving animation is removed at the end and the engine and cars are not shown
// again; WT_Exit::finish hides their words.
constexpr std::array<SequencerEvents, 8> kExit = {{{kSeqRemoveAO, kEngineAO},
                                                   {kSeqRemoveAO, kFirstCarAO},
                                                   {kSeqRemoveAO, kFirstCarAO + 1},
                                                   {kSeqRemoveAO, kFirstCarAO + 2},
                                                   {kSeqStartOnceAO, kTrainOutAO},
                                                   {kSeqWaitAO, kTrainOutAO},
                                                   {kSeqRemoveAO, kTrainOutAO},
                                                   {kSeqEnd}}};

// The crane leaves its place at rest, makes its move and is back at rest.
constexpr std::array<SequencerEvents, 6> craneMove(int move) {
  // Box 2 to car 1 is move 7, so this plays animation 4537 + 7 = 4544.
  return {{{kSeqRemoveAO, kCraneRestAO},
           {kSeqStartOnceAO, kFirstCraneAO + move},
           {kSeqWaitAO, kFirstCraneAO + move},
           {kSeqShowAO, kCraneRestAO},
           {kSeqRemoveAO, kFirstCraneAO + move},
           {kSeqEnd}}};
}

// The engine sneezes, then Quillby says "Bless you".
constexpr std::array<SequencerEvents, 9> kSneeze = {{{kSeqRemoveAO, kEngineAO},
                                                     {kSeqStartOnceAO, kSneezeAO},
                                                     {kSeqWaitAO, kSneezeAO},
                                                     {kSeqRemoveAO, kSneezeAO},
                                                     {kSeqShowAO, kEngineAO},
                                                     {kSeqRemoveAO, kGuideAO},
                                                     {kSeqStartOnceAO, kBlessYou},
                                                     {kSeqPlaySoundWait, kBlessYou},
                                                     {kSeqEnd}}};

// A reward: Quillby's line and a piece of the kit with its sound at once, until both are over.
constexpr std::array<SequencerEvents, 7> reward(int line, int kit, int sound) {
  // With no sound, the slot becomes a delay of 0, which keeps the list at seven events. The list
  // waits on the line's sound, then on the kit's animation, so it ends when the later of the two
  // ends.
  return {{{kSeqRemoveAO, kGuideAO},
           {kSeqStartOnceAO, line},
           {kSeqStartOnceAO, kit},
           {sound ? kSeqPlaySound : kSeqDelay, sound},
           {kSeqPlaySoundWait, line},
           {kSeqWaitAO, kit},
           {kSeqEnd}}};
}

// The two reward stories, part by part: Quillby's line, the kit's piece, its place and sound.
struct RewardPart {
  int line, kit, x, y, sound;
};
// The row is the story and the column the part. Both stories open with kThreeTrains and end with
// kStarReader; the kit pieces differ.
constexpr RewardPart kStories[2][3] = {{{kThreeTrains, kKitConfetti, 0, 0, 0},
                                        {kFireworksLine, kKitFireworks, 0, 0, kKitLaunch},
                                        {kStarReader, kKitStars, 420, 110, kKitCheer}},
                                       {{kThreeTrains, kKitStars, 420, 110, kKitCheer},
                                        {kParadeLine, kKitParade, 0, 40, 0},
                                        {kStarReader, kKitConfetti, 0, 0, 0}}};

}  // namespace

// Only a key-down whose character is Escape counts; after gCloseRequest() the caller returns, so
// the key does nothing else.
bool WordTrainAskedToLeave(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e || e->kind != OMTrinketWindow::kEventKeyDown || OMEventGetChar() != kEscape) return false;
  gCloseRequest();
  return true;
}

// The sequencer and background are shared with the train, not owned. A scene that takes events
// relinks the background's events to itself, so the train gets no clicks while it plays.
WTSubComponent::WTSubComponent(bool takesEvents, bool skippable)
    : takesEvents_(takesEvents), skippable_(skippable) {
  sequencer = gComponent->sequencer;
  background = gComponent->background;
  if (takesEvents_) background->resetEventLink(this);
}

// The cast relies on gComponent being the WordTrainPlay that started the scene.
WordTrainPlay* WTSubComponent::train() const {
  return static_cast<WordTrainPlay*>(gComponent);
}

// WT_WrongBox overrides this because it plays no list of its own.
bool WTSubComponent::playing() const {
  return sequencer->state() != Sequencer::kDone;
}

// A skip clears running, so the next idle goes straight to finish() even while events remain.
// delete this must stay last, since nothing of the scene may be touched after it.
void WTSubComponent::idle() {
  if (running && playing()) {
    step();
    return;
  }
  finish();
  // Even a scene that took no events may have been handed them: the exit dialog gives them back
  // to whatever it interrupted.
  background->resetEventLink(gComponent);
  train()->resetBlink();
  gSubComponent = nullptr;
  delete this;
}

// Returns 0 once the scene has stopped or been skipped; otherwise the time of the sequencer's next
// event.
long WTSubComponent::nextDue() const {
  if (!running || !playing()) return 0;
  return sequencer->nextDue();
}

// Escape is checked first, in unskippable scenes too. A skip only clears running; idle does the
// undoing.
void WTSubComponent::event(const void* info) {
  if (WordTrainAskedToLeave(info)) return;
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  // A quick second click comes as a double click instead of a press: it skips the same.
  if (skippable_ && e &&
      (e->kind == OMTrinketWindow::kEventMouseDown || e->kind == OMTrinketWindow::kEventDblClick ||
       e->kind == OMTrinketWindow::kEventKeyDown))
    running = 0;
}

// loadLine comes before play because the list starts the line's animation and sound by their
// number.
WTSaying::WTSaying(int line) : WTSubComponent(true, true), line_(line) {
  loadLine(sequencer, line);
  play(saying(line));
}

void WTSaying::finish() {
  unloadLine(sequencer, line_);
}

WT_Entrance::WT_Entrance() : WTSaying(kWelcome) {}
WT_Sign::WT_Sign() : WTSaying(kSign) {}
// The frame waits on the engine's word while Quillby says to change a letter, then goes over the
// boxes while he says to pick one.
constexpr unsigned long kDemoOnSign = 1700, kDemoOnBox = 600;
const OMColor kDemoYellow(0, 0, 0, 251);
constexpr int kDemoFrameDepth = 96;

// No outline is drawn at first; the first step acts after kDemoOnSign.
WT_Demo::WT_Demo() : WTSaying(kDemo) {
  deadline_ = setDelay(kDemoOnSign);
}

// Deletes the outlines still standing when the scene ends before its last step; null entries are
// harmless to delete.
WT_Demo::~WT_Demo() {
  for (Box* b : frame_) delete b;
}

// Each due step advances shown_ and redraws three outlines around slot shown_, each one pixel
// larger per index. For box 1 (247, 141, 82 by 44), outline 0 is at 244, 138, sized 88 by 50, and
// outline 2 is at 242, 136, sized 92 by 54. Once shown_ passes kWTBoxes, the outlines are only
// deleted and later steps do nothing.
void WT_Demo::step() {
  if (shown_ > kWTBoxes || !checkDelay(deadline_)) return;
  ++shown_;
  deadline_ = setDelay(kDemoOnBox);
  for (int i = 0; i < 3; ++i) {
    delete frame_[i];
    frame_[i] = nullptr;
    if (shown_ > kWTBoxes) continue;  // it has been round every box
    const Slot& s = kSlots[shown_];
    frame_[i] = new Box(theWindow, s.x - 3 - i, s.y - 3 - i, s.width + 6 + 2 * i,
                        s.height + 6 + 2 * i, kDemoYellow, kDemoFrameDepth);
  }
}

// While steps remain, the earlier of the frame's deadline and the sequencer's next event; a base
// of 0 (scene over) stays 0 as the smaller.
long WT_Demo::nextDue() const {
  const long due = WTSubComponent::nextDue();
  return shown_ <= kWTBoxes ? std::min(due, static_cast<long>(deadline_)) : due;
}
WT_LetsGo::WT_LetsGo() : WTSaying(kLetsGo) {}
WT_Hint::WT_Hint() : WTSaying(kHint) {}
WT_Encourage::WT_Encourage() : WTSaying(kOops) {}
WT_Encourage2::WT_Encourage2(bool anotherTry)
    : WTSaying(anotherTry ? kTryAgain : kFirstLost + std::rand() % kLostLines) {}
// A full train says one of 4613 to 4616; a single car says one of 4610 to 4612.
WT_Congrats::WT_Congrats(bool fullTrain)
    : WTSaying(fullTrain ? kFirstFullCheer + std::rand() % kFullCheers
                         : kFirstCarCheer + std::rand() % kCarCheers) {}
WT_SignUp::WT_SignUp() : WTSaying(kNextTrain) {}

WT_Enter::WT_Enter() : WTSubComponent(true, true) {
  sequencer->loadScrnInfo(kEnterScreen, kPictures, kSounds, 0, 0, 0);
  play(kEnter);
}

// kSeqScreenOn is repeated because a skip can end the list before its own kSeqScreenOn runs.
void WT_Enter::finish() {
  sequencer->doCommand(kSeqUnloadAO, kTrainInAO);
  sequencer->doCommand(kSeqShowAO, kEngineAO);
  for (int car = 0; car < 3; ++car) sequencer->doCommand(kSeqShowAO, kFirstCarAO + car);
  sequencer->doCommand(kSeqScreenOn);
}

// The path is read from the same screen's TEXT before the list starts, so step() can track the
// animation from its first frame.
WT_Exit::WT_Exit() : WTSubComponent(true, true), follower_(LoadWordPath(kLeaveScreen, kPictures)) {
  sequencer->loadScrnInfo(kLeaveScreen, kPictures, kSounds, 0, 0, 0);
  play(kExit);
}

// The animation's frame less one is matched against the path. The engine's and the cars' words all
// move by the same offset, so they ride together. Nothing moves until the leaving animation is
// loaded.
void WT_Exit::step() {
  const myOMAnimation* leaving = sequencer->getAO(kTrainOutAO);
  if (!leaving) return;
  int dx = 0, dy = 0;
  follower_.follow(leaving->getFrame() - 1, &dx, &dy);
  if (!dx && !dy) return;
  train()->engineText()->offset(dx, dy);
  for (int car = 0; car < 3; ++car) train()->carText(car)->offset(dx, dy);
}

// The words are hidden where the exit left them; their offsets are not undone here.
void WT_Exit::finish() {
  sequencer->doCommand(kSeqUnloadAO, kTrainOutAO);
  train()->engineText()->trHide();
  for (int car = 0; car < 3; ++car) train()->carText(car)->trHide();
}

// The list waits for both the animation and the sound, so it ends with whichever of the two is
// longer.
WT_SayWord::WT_SayWord(int word) : WTSubComponent(true, true), sound_(wtWords[word].sound) {
  sequencer->doCommand(kGuide, kWords, kSeqLoadAO, kGuideWords, kGuideX, kGuideY, 0, kGuideDepth);
  sequencer->doCommand(kGuide, kWords, kSeqLoadSound, sound_);
  sequencer->setPaths(kPictures, kSounds, kPictures);
  // Sequence n + 1 of the guide's animation says word n.
  play(std::array<SequencerEvents, 7>{
      {{kSeqSetAnimSequence, kGuideWords, 0, word + 1, kGuideX, kGuideY},
       {kSeqRemoveAO, kGuideAO},
       {kSeqStartOnceAO, kGuideWords},
       {kSeqPlaySound, sound_},
       {kSeqWaitAO, kGuideWords},
       {kSeqWaitSound, sound_},
       {kSeqEnd}}});
}

// Mirrors unloadLine for the guide's word animation, which stands in for the resting Quillby.
void WT_SayWord::finish() {
  sequencer->doCommand(kSeqStopSound, sound_);
  sequencer->doCommand(kSeqUnloadAO, kGuideWords);
  sequencer->doCommand(kSeqUnloadSound, sound_);
  sequencer->doCommand(kSeqShowAO, kGuideAO);
}

// word_ is not owned. Box 1 to car 2 gives move 5: screen info 13030, animation 4542.
WT_Crane::WT_Crane(int box, int car, Text* word)
    : WTSubComponent(true, false),
      move_(3 * box + car),
      word_(word),
      follower_(LoadWordPath(kFirstCraneScreen + move_, kPictures)) {
  sequencer->loadScrnInfo(kFirstCraneScreen + move_, kPictures, kSounds, 0, 0, 0);
  word_->trSetZ(kCarriedDepth);
  play(craneMove(move_));
}

// Only the carried word moves, by the path's steps that the crane's frame has passed.
void WT_Crane::step() {
  const myOMAnimation* crane = sequencer->getAO(kFirstCraneAO + move_);
  if (!crane) return;
  int dx = 0, dy = 0;
  follower_.follow(crane->getFrame() - 1, &dx, &dy);
  if (dx || dy) word_->offset(dx, dy);
}

// Runs when the list ends, as this scene cannot be skipped; the word stays where the path left it,
// back at kSignDepth.
void WT_Crane::finish() {
  sequencer->doCommand(kSeqUnloadAO, kFirstCraneAO + move_);
  sequencer->doCommand(kSeqShowAO, kCraneRestAO);
  word_->trSetZ(kSignDepth);
}

// No list is played: the sound is started directly and deadline_ times the fall, which is why
// playing() and nextDue() are overridden.
WT_WrongBox::WT_WrongBox(Text* word) : WTSubComponent(true, false), word_(word) {
  sequencer->doCommand(kSeqPlaySound, kFallSound);
  deadline_ = setDelay(400);  // the word stays on the car a moment before it goes
}

constexpr int kFallSteps = 10;

// The scene is over after kFallSteps steps, whatever the sequencer's state.
bool WT_WrongBox::playing() const {
  return fallen_ < kFallSteps;
}

long WT_WrongBox::nextDue() const {
  return playing() ? static_cast<long>(deadline_) : 0;
}

// Step n drops the word 4 + 2n pixels: 6 on the first step, 24 on the tenth and 150 in all. The
// steps come 50 apart, and the word is hidden on the last one.
void WT_WrongBox::step() {
  if (!checkDelay(deadline_)) return;
  ++fallen_;
  word_->offset(0, 4 + 2 * fallen_);
  if (fallen_ == kFallSteps) word_->trHide();
  deadline_ = setDelay(50);
}

// Story 1, part 1 is kParadeLine over kKitParade at 0, 40 with no sound. Each load restores the
// train's paths before play.
WTRewardPart::WTRewardPart(int part) : WTSubComponent(true, true), part_(part) {
  if (part == 0) gWTRewardStory = std::rand() % 2;  // the story's first part chooses it
  const RewardPart& p = kStories[gWTRewardStory][part_];
  loadLine(sequencer, p.line);
  loadKit(sequencer, p.kit, p.x, p.y, p.sound);
  play(reward(p.line, p.kit, p.sound));
}

// Reads the same table entry as the constructor, so gWTRewardStory must not change while a part
// plays.
void WTRewardPart::finish() {
  const RewardPart& p = kStories[gWTRewardStory][part_];
  unloadKit(sequencer, p.kit, p.sound);
  unloadLine(sequencer, p.line);
}

// The kind is taken modulo 3. Kind 0, the bird, leaves the resting Quillby shown.
WT_Blink::WT_Blink(int kind) : WTSubComponent(false, false), animation_(kBlinkAO[kind % 3]) {
  // Two of the blinks are Quillby himself.
  if (animation_ != kBlinkAO[0]) sequencer->doCommand(kSeqRemoveAO, kGuideAO);
  sequencer->doCommand(kSeqResetAO, animation_);
  play(std::array<SequencerEvents, 3>{
      {{kSeqStartOnceAO, animation_}, {kSeqWaitAO, animation_}, {kSeqEnd}}});
}

// Shows kGuideAO after the bird as well, which never removed it.
void WT_Blink::finish() {
  sequencer->doCommand(kSeqRemoveAO, animation_);
  sequencer->doCommand(kSeqShowAO, kGuideAO);
}

// The sneeze's screen info and the Bless-you line are loaded before the list, which starts both by
// number.
WT_Sneeze::WT_Sneeze() : WTSubComponent(true, true) {
  sequencer->loadScrnInfo(kSneezeScreen, kPictures, kSounds, 0, 0, 0);
  loadLine(sequencer, kBlessYou);
  play(kSneeze);
}

void WT_Sneeze::finish() {
  sequencer->doCommand(kSeqUnloadAO, kSneezeAO);
  sequencer->doCommand(kSeqShowAO, kEngineAO);
  unloadLine(sequencer, kBlessYou);
}
