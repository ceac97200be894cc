/*
 * Runs the label shop as a state machine. event turns a click or a key into a value in pending;
 * idle passes it to act, which records it only while the shop waits with input on. Then, whenever
 * the sequencer is idle, idle calls control to take one step: start a scene as the sub-component,
 * set up or tear down crates and pails, or check a placed letter. round_ holds the round's words,
 * gaps and pail letters, and the scenes reach it through the overrides. leave clears running, and
 * idle then deletes the shop and hands over.
 */
#include "activities/labeler/labeler.h"

#include <cctype>
#include <cstring>

#include "activities/labeler/labeler_ids.h"
#include "activities/labeler/labeler_scenes.h"
#include "app/cursor.h"
#include "app/event.h"
#include "app/task.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/game_window.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/text.h"
#include "trinket/box.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace labeler;

namespace {

constexpr int kEscape = 155;
constexpr int kSayAgain = 1;  // Space: the three words again
constexpr int kPailTag = 1, kCrateTag = 2;
constexpr int kLetterFont = 0, kPailFont = 2;
const OMColor kWhite(0xFFFF, 0xFFFF, 0xFFFF);
const OMColor kInk(0x2B2B, 0x1F1F, 0x1717);  // the outlines' brown

// Left edge of a crate's picture: crate 0 is at 162, crate 1 at 272 and crate 2 at 382.
int pictureX(int crate) {
  return 208 + 110 * crate - 46;
}

// A component with no sequencer counts as idle.
bool sequencerBusy(const PComponent* component) {
  return component->sequencer && component->sequencer->state() != Sequencer::kDone;
}

}  // namespace

Labeler::Labeler() {
  gSetWaitCursor();
  if (gScoreKeeping) {
    gScoreKeeping->activityStart(this, kLabeler, kScorePlaces);
    level_ = gScoreKeeping->getLevel();
    category_ = gScoreKeeping->player().category;
  }
  if (category_ < 0 || category_ >= kLabelerCategories) category_ = 0;
  background = new Background(this, kBackground, kBackground, kMain, 640, 480);
  sequencer = new Sequencer(kMain, kSounds, kMain);
  // A second sequencer holds the round's pictures and Quillby's word sayings, so they can be
  // unloaded crate by crate by instance.
  items_ = std::make_unique<Sequencer>(kObjects, kGuide, kObjects);
  sequencer->doCommand(kSeqLoadStampAO, kShelf, 0, 0, 0, 10);
  sequencer->doCommand(kSeqLoadStampAO, kSign, 140, 0, 0, 20);
  sequencer->doCommand(kSeqLoadAO, kBoards, 62, 0, 0, 20);
  sequencer->doCommand(kSeqLoadAO, kLights[0], 0, 5, 0, 25);
  sequencer->doCommand(kSeqLoadAO, kLights[1], 258, 40, 0, 25);
  sequencer->doCommand(kSeqLoadAO, kLights[2], 366, 35, 0, 25);
  sequencer->doCommand(kSeqLoadAO, kHost, 532, 154, 0, kHostDepth);
  sequencer->doCommand(kSeqStartAO, kHost);
  sequencer->doCommand(kSeqLoadShowAO, kOptionsButton, 568, 31, 0, kHostDepth);
  sequencer->doCommand(kSeqLoadAO, kPailsFive, Labeler_BucketX(0, 5), 337, 0, 70);
  sequencer->doCommand(kSeqLoadAO, kPailsEleven, Labeler_BucketX(0, kLabelerMaxBuckets), 337, 0,
                       70);
  sequencer->doCommand(kWalkShared, kSounds, kSeqLoadAO, kPickUp, 0, 0, 0, kHostDepth);
  sequencer->doCommand(kSeqLoadAO, kPailTwinkle, 0, 0, 0, kButtonDepth);
  sequencer->doCommand(kSeqLoadAO, kTurnFirst, 301, 99, 0, kHostDepth);
  sequencer->doCommand(kSeqLoadAO, kTurnFirst + 1, 382, 99, 0, kHostDepth);
  sequencer->doCommand(kSeqLoadAO, kTurnFirst + 2, 302, 95, 0, kHostDepth);
  sequencer->doCommand(kSeqLoadFrameSound, kPickUp, 0, kPickSound, 0, 4);
  for (int c = 0; c < 3; ++c)
    sequencer->doCommand(kSeqLoadFrameSound, kTurnFirst + c, 0, kPlaceSound, 0, 4);
  // Resets the sequencer's paths to the ones it was built with before the pails are shown.
  sequencer->setPaths(kMain, kSounds, kMain);
  sequencer->doCommand(kSeqScreenOn);
  showPails();
  buttons_ = new ClearButtons;
  // The buttons are also held as the component's extra; the destructor deletes buttons_.
  extra = buttons_;
  buttons_->add(568, 31, 68, 108, kPopButton, 0);
  buttons_->add(532, 154, 104, 220, kHostButton, 0);
  if (gScoreKeeping) gScoreKeeping->startLevel();
  gRestoreCursor();
}

Labeler::~Labeler() {
  // The score board's animations live in this screen's window: they go before it.
  if (gScoreKeeping && gScoreKeeping->activityComponent() == this) gScoreKeeping->activityEnd();
  // deleteSetup works through buttons_, items_ and the sequencer, so it runs before any of them is
  // deleted.
  deleteSetup();
  delete buttons_;
  items_.reset();
  delete sequencer;
  delete background;
}

void Labeler::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  if (e->kind == OMTrinketWindow::kEventMouseUp && theWindow) {
    // A mouse up sends the value of the trinket under it, if that trinket has one, to pending.
    theWindow->twFindEventReceiver(e->mouse);
    const OMTrinket* hit = theWindow->twEventReceiver();
    if (hit && hit->trGetValuePointer()) pending = *hit->trGetValuePointer();
    return;
  }
  if (e->kind != OMTrinketWindow::kEventKeyDown) return;
  const int key = OMEventGetChar();
  if (key == kEscape) {
    gCloseRequest();
  } else if (key == ' ') {
    pending = kSayAgain;
  } else if (key == 'H' || (key == 'h' && !std::memchr(round_.buckets, 'h', kLabelerMaxBuckets))) {
    // H asks for a hint, unless a pail holds an h: then Shift+H does.
    pending = kHostButton;
  } else if (key >= '1' && key <= '3') {
    // A crate's gap: the one the level leaves out, or at the top levels its first empty one.
    const int crate = key - '1';
    int position = Labeler_MissingPosition(level_, 0);
    // Scanning from position 2 down, the last match wins: with gaps at positions 0 and 2 the key
    // picks 0, and crate 1, position 0 gives kFirstSlot + 3.
    if (level_ >= 3)
      for (int p = 2; p >= 0; --p)
        if (round_.slots[crate][p] == '_') position = p;
    pending = kFirstSlot + 3 * crate + position;
  } else if (std::isalpha(key)) {
    const char letter = static_cast<char>(std::tolower(key));
    for (int i = 0; i < round_.bucketCount; ++i)
      if (round_.buckets[i] == letter) {
        pending = kFirstBucket + i;
        break;
      }
  }
}

void Labeler::hostAway(bool away) {
  awayHost_.set(sequencer, kHost, away);
}

void Labeler::idle() {
  // startScene sets this again during this pass, and nextDue then asks for another idle at once.
  sceneStarted_ = false;
  if (gScoreKeeping) {
    // A level set from outside abandons the round through kLevelChange, unless the new level is
    // already being started.
    if (gScoreKeeping->getLevel() != level_ && state_ != kLevelStart) state_ = kLevelChange;
    const int chosen = gScoreKeeping->player().category;
    if (chosen != category_ && chosen >= 0 && chosen < kLabelerCategories) {
      category_ = chosen;
      state_ = kCratesOut;  // a new round, of the chosen category
    }
  }
  if (pending) {
    // act ignores the value unless the shop is waiting with input on, so a click during a scene is
    // dropped, not queued.
    act(pending);
    pending = 0;
  }
  // control takes a step only while the sequencer is idle, so each step waits for the commands and
  // delays of the step before.
  if (running && !sequencerBusy(this)) control();
  if (running) return;
  // Read before delete this, since destination_ is a member.
  const char* next = destination_ == kToClosing ? "Closing" : "MM_Trans";
  delete this;
  HandOverTo(next);
}

long Labeler::nextDue() const {
  // 0 whenever the next idle has work: a value to act on, a scene just started, or a stop to hand
  // over.
  if (!running || pending || sceneStarted_) return 0;
  if (sequencerBusy(this)) return sequencer->nextDue();
  if (state_ == kWaiting && !(selectedPail_ >= 0 && selectedSlot_ >= 0))
    return OMTask::kDueNever;  // until the child chooses
  return 0;
}

void Labeler::act(int value) {
  if (!inputOn_ || state_ != kWaiting) return;
  if (value >= kFirstBucket && value < kFirstBucket + kLabelerMaxBuckets) {
    clickedPail_ = value - kFirstBucket;
    state_ = kPailClicked;
  } else if (value >= kFirstSlot && value < kFirstSlot + 9) {
    clickedSlot_ = value - kFirstSlot;
    state_ = kSlotClicked;
  } else if (value >= kFirstPicture && value < kFirstPicture + kLabelerCrates) {
    itemToSpeak_ = value - kFirstPicture;
    state_ = kPictureClicked;
  } else if (value == kHostButton) {
    state_ = kHint;
  } else if (value == kSayAgain) {
    // -1 because kSayWords adds one before speaking, so all three words follow.
    itemToSpeak_ = -1;
    state_ = kSayWords;
  } else if (value == kPopButton && gMakeOptionsPopUp) {
    // The pop-up plays as a scene while the state stays kWaiting.
    startScene(gMakeOptionsPopUp());
  }
}

void Labeler::startScene(PComponent* scene) {
  gSubComponent = scene;
  sceneStarted_ = true;
}

void Labeler::control() {
  switch (state_) {
    case kEntrance:
      startScene(new LabelerEntrance(this));
      state_ = kCratesIn;
      break;
    case kCratesIn:
      startScene(new LabelerCratesIn(this));
      state_ = kNewRound;
      break;
    case kNewRound:
      resetGame();
      // The demo scene plays only while the score keeping reports the demo as not done.
      if (gScoreKeeping && gScoreKeeping->demoNotDone()) startScene(new LabelerDemo(this));
      itemToSpeak_ = -1;
      state_ = kSayWords;
      break;
    case kSayWords:
      // One word per step: starting from -1, the steps say crate 0, then 1, then 2, and after
      // crate 2 input is turned on.
      ++itemToSpeak_;
      lightOff();
      lightOn(itemToSpeak_);
      startScene(new LabelerQBSayWord(this));
      if (itemToSpeak_ >= 2) state_ = kInputOn;
      break;
    case kInputOn:
      lightOff();
      inputOn_ = true;
      state_ = kWaiting;
      break;
    case kWaiting:
      if (selectedPail_ >= 0 && selectedSlot_ >= 0) {
        inputOn_ = false;
        state_ = kWalk;
      }
      break;
    case kSlotClicked:
      selectSlot();
      state_ = kWaiting;
      break;
    case kPailClicked:
      // A pail that is out of range, emptied (a space) or already chosen is ignored.
      if (clickedPail_ < round_.bucketCount && round_.buckets[clickedPail_] != ' ' &&
          clickedPail_ != selectedPail_) {
        selectPail();
        startScene(new LabelerQBSayLetter(this));
      }
      state_ = kWaiting;
      break;
    case kPictureClicked:
      startScene(new LabelerQBSayWord(this));
      state_ = kWaiting;
      break;
    case kWalk:
      startScene(new LabelerQBWalk(this));
      state_ = kLetterPlaced;
      break;
    case kLetterPlaced:
      if (letterFits()) {
        // A fit counts toward the crate's three letters, and the third completes the crate.
        if (++round_.inPlace[selectedCrate()] >= 3) {
          lightOff();
          state_ = kSayCompleted;
        } else {
          selectedPail_ = selectedSlot_ = -1;
          inputOn_ = true;
          state_ = kWaiting;
        }
      } else {
        // The delay keeps the sequencer busy, so the wrong letter stays in the gap until it ends
        // and kWrongLetter puts the letter back.
        sequencer->doCommand(kSeqDelay, 1000);
        state_ = kWrongLetter;
      }
      break;
    case kWrongLetter:
      resetWrongLetter();
      lightOff();
      selectedPail_ = selectedSlot_ = -1;
      inputOn_ = true;
      startScene(new LabelerEncourage(this));
      state_ = kWaiting;
      break;
    case kSayCompleted:
      itemToSpeak_ = selectedCrate();
      startScene(new LabelerQBSayWord(this));
      state_ = kCompletedAnim;
      break;
    case kCompletedAnim:
      startScene(new LabelerItemAnim(this, selectedCrate()));
      state_ = kCrateDone;
      break;
    case kCrateDone:
      selectedPail_ = selectedSlot_ = -1;
      if (++cratesDone_ >= kLabelerCrates) {
        startScene(new LabelerCongrats(this));
        state_ = kReward;
      } else {
        inputOn_ = true;
        state_ = kWaiting;
      }
      break;
    case kReward: {
      // Without score keeping the score is 1, so only the minor reward plays; with it, scores 3,
      // 6, 9 and so on bring the major reward.
      const int score = gScoreKeeping ? gScoreKeeping->incrementScore() : 1;
      if (score > 0 && score % 3 == 0)
        startScene(new LabelerMajorReward(this));
      else
        startScene(new LabelerMinorReward(this));
      state_ = kCratesOut;
      break;
    }
    case kCratesOut:
      inputOn_ = false;
      // The round's setup is torn down before the crates leave.
      deleteSetup();
      startScene(new LabelerCratesOut(this));
      selectedPail_ = selectedSlot_ = -1;
      state_ = kLevelCheck;
      break;
    case kLevelCheck:
      // With no new level, kCratesIn and then kNewRound start the next round at the same level.
      state_ = gScoreKeeping && gScoreKeeping->checkForNewLevel() ? kLevelChange : kCratesIn;
      break;
    case kLevelChange:
      inputOn_ = false;
      background->wipe(kWipeRightToLeft, 1, 1);
      deleteSetup();
      unloadPails();
      if (gScoreKeeping) gScoreKeeping->unloadEarnest();
      sequencer->doCommand(kSeqRemoveAO, kCrateFronts);
      if (gScoreKeeping && gScoreKeeping->allActivitiesComplete()) {
        // running is cleared here, so although state_ still moves on, idle hands over after this
        // pass.
        leave(kToClosing);
      } else {
        if (gScoreKeeping) level_ = gScoreKeeping->getLevel();
        // The new level decides between five and eleven pails.
        showPails();
        if (gScoreKeeping) gScoreKeeping->transition();
      }
      state_ = kLevelStart;
      break;
    case kLevelStart:
      if (theWindow) theWindow->blit();
      if (gScoreKeeping) gScoreKeeping->startLevel();
      state_ = kCratesIn;
      break;
    case kHint:
      startScene(new LabelerHint(this));
      // With hintFlag_ clear the three words are said again after the hint; with it set the shop
      // waits at once.
      if (hintFlag_ == 0) {
        itemToSpeak_ = -1;
        state_ = kSayWords;
      } else {
        state_ = kWaiting;
      }
      break;
    default:
      break;
  }
}

void Labeler::leave(int destination) {
  destination_ = destination;
  running = 0;
}

void Labeler::resetGame() {
  // deleteSetup must run before round_ is cleared, since it unloads each crate's picture through
  // the words still in round_.
  deleteSetup();
  round_ = LabelerRound{};
  hintFlag_ = 0;
  // The words are picked first, then the level's letters; only then are the gap texts built from
  // round_.slots and the pails from round_.buckets.
  setupItems();
  Labeler_SetupLetters(level_, &round_);
  setupCrates();
  showPails();
  loadPailsAndLetters();
  cratesDone_ = 0;
  selectedPail_ = selectedSlot_ = clickedPail_ = clickedSlot_ = -1;
}

void Labeler::setupItems() {
  category_ = Labeler_NextCategory(category_, previousCategory_);
  previousCategory_ = category_;
  if (gScoreKeeping) gScoreKeeping->setCategory(category_);
  Labeler_PickWords(category_, &round_);
  items_->setPaths(kObjects, kGuide, kObjects);
  for (int c = 0; c < kLabelerCrates; ++c) {
    const LabelerWord* w = round_.words[c];
    // A crate whose word is null gets no picture and no button.
    if (!w) continue;
    // Each crate uses instance c + 1, which is how deleteSetup unloads that crate's picture and
    // saying.
    items_->loadScrnInfo(w->screenInfo, kObjects, kGuide, 0, 0, c + 1);
    items_->doCommand(kSeqSetPosition, w->picture, c + 1, pictureX(c), 62);
    items_->doCommand(kSeqSetZ, w->picture, c + 1, kPictureDepth);
    items_->doCommand(kSeqShowAO, w->picture, c + 1);
    buttons_->setTag(kCrateTag);
    buttons_->add(pictureX(c), 67, 92, 92, kFirstPicture + c, kButtonDepth);
    // Quillby saying the word: the guide's saying of its place in the word table.
    const int n = LabelerWordTableIndex(w->word);
    // A word missing from the table keeps its picture and button but has no saying.
    if (n < 0) continue;
    items_->doCommand(kGuide, kGuide, kSeqLoadAO, kGuideWords, kHostFeetX, kHostFeetY, c + 1,
                      kHostDepth);
    // Animation sequences count from 1: table index 4 plays sequence 5, with sound kGuideWordSound
    // + 4.
    items_->doCommand(kSeqSetAnimSequence, kGuideWords, c + 1, n + 1, kHostFeetX, kHostFeetY);
    items_->doCommand(kSeqLoadFrameSound, kGuideWords, c + 1, kGuideWordSound + n, 0, 1);
  }
  items_->setPaths(kObjects, kGuide, kObjects);
  sequencer->doCommand(kSeqShowAO, kBoards);
}

void Labeler::setupCrates() {
  buttons_->setTag(kCrateTag);
  for (int c = 0; c < kLabelerCrates; ++c)
    for (int p = 0; p < 3; ++p) {
      const int x = Labeler_SlotX(c, p, 29);
      // Crate 2, position 1 gives kFirstSlot + 7; the kCrateTag tag lets deleteSetup remove all
      // these buttons together.
      buttons_->add(x, 194, 29, 40, kFirstSlot + 3 * c + p, kButtonDepth);
      const char letter[2] = {round_.slots[c][p], 0};
      slotText_[c][p] = new Text(letter, x, 194, kLetterFont, kWhite, kTextDepth);
      slotText_[c][p]->centerInRect(OMRect(x, 194, x + 29, 234));
    }
  // Buttons added after this carry no tag.
  buttons_->setTag(0);
}

void Labeler::loadPailsAndLetters() {
  buttons_->setTag(kPailTag);
  sequencer->startRecording();
  for (int i = 0; i < round_.bucketCount; ++i) {
    const int x = Labeler_BucketX(i, round_.bucketCount);
    const LabelerSpan area = Labeler_BucketArea(i, round_.bucketCount);
    buttons_->add(area.x, 337, area.width, 58, kFirstBucket + i, kButtonDepth);
    const char letter = round_.buckets[i];
    const char text[2] = {letter, 0};
    // A Text left over from before is deleted first, so each pail has at most one.
    delete pailText_[i];
    pailText_[i] = new Text(text, x, 337, kPailFont, kInk, kTextDepth);
    pailText_[i]->centerInRect(OMRect(x + 11, 354, x + 39, 388));
    // Pails holding no letter from a to z get text and a button but no saying.
    if (letter < 'a' || letter > 'z') continue;
    // Instances from 20, one per pail; deleteSetup unloads 20 through 20 + kLabelerMaxBuckets - 1.
    const int instance = 20 + i;
    sequencer->doCommand(kGuide, kGuide, kSeqLoadAO, kGuideLetters, kHostFeetX, kHostFeetY,
                         instance, kHostDepth);
    // Letters map to sequences from 1, so 'c' plays 3; the sound is offset by the letter's
    // character code itself.
    sequencer->doCommand(kSeqSetAnimSequence, kGuideLetters, instance, letter - 'a' + 1, kHostFeetX,
                         kHostFeetY);
    sequencer->doCommand(kSeqLoadFrameSound, kGuideLetters, instance, kGuideLetterSound + letter, 0,
                         1);
  }
  sequencer->doCommand(kMain, kSounds, kSeqScreenOn);
  sequencer->endRecording();
  buttons_->setTag(0);
}

void Labeler::unloadPails() {
  sequencer->doCommand(kSeqRemoveAO, kPailsFive);
  sequencer->doCommand(kSeqRemoveAO, kPailsEleven);
  // The texts are only hidden, so showPails can show them again.
  for (Text* t : pailText_)
    if (t) t->trHide();
}

void Labeler::showPails() {
  // Levels below 3 use the five-pail set; higher levels use the eleven.
  const bool five = level_ < 3;
  sequencer->doCommand(kSeqRemoveAO, five ? kPailsEleven : kPailsFive);
  sequencer->doCommand(kSeqShowAO, five ? kPailsFive : kPailsEleven);
  for (int i = 0; i < kLabelerMaxBuckets; ++i)
    if (pailText_[i] && i < round_.bucketCount && round_.buckets[i] != ' ') pailText_[i]->trShow();
}

void Labeler::deleteSetup() {
  // Each step checks for null or clears what it frees, so a later call, such as the destructor's
  // after kCratesOut, frees nothing twice.
  deselectPail();
  deselectSlot();
  lightOff();
  if (buttons_) {
    buttons_->deleteByTag(kCrateTag);
    buttons_->deleteByTag(kPailTag);
  }
  for (auto& crate : slotText_)
    for (Text*& t : crate) {
      delete t;
      t = nullptr;
    }
  for (Text*& t : pailText_) {
    delete t;
    t = nullptr;
  }
  for (int c = 0; c < kLabelerCrates; ++c) {
    if (round_.words[c] && items_) {
      items_->doCommand(kSeqUnloadAO, round_.words[c]->picture, c + 1);
      items_->doCommand(kSeqUnloadAO, kGuideWords, c + 1);
    }
  }
  if (sequencer) {
    for (int i = 0; i < kLabelerMaxBuckets; ++i)
      sequencer->doCommand(kSeqUnloadAO, kGuideLetters, 20 + i);
    sequencer->doCommand(kSeqRemoveAO, kBoards);
  }
  // Clearing the words keeps a later call from unloading the pictures again.
  round_.words[0] = round_.words[1] = round_.words[2] = nullptr;
}

void Labeler::selectPail() {
  selectedPail_ = clickedPail_;
  // With a slot already chosen the pair is complete and the next step walks, so no pail box is
  // drawn.
  if (selectedSlot_ >= 0) return;
  delete pailBox_;
  const LabelerSpan area = Labeler_BucketArea(selectedPail_, round_.bucketCount);
  pailBox_ = new Box(theWindow, area.x, 335, area.width, 58, kWhite, kButtonDepth);
}

void Labeler::deselectPail() {
  delete pailBox_;
  pailBox_ = nullptr;
}

void Labeler::selectSlot() {
  const int crate = clickedSlot_ / 3;
  // A click anywhere on a crate's board maps to the level's gap: clickedSlot_ 5 is crate 1,
  // clicked position 2, and Labeler_MissingPosition picks the real position.
  const int position = Labeler_MissingPosition(level_, clickedSlot_ % 3);
  const int slot = 3 * crate + position;
  // A filled gap, or the slot already chosen, is ignored.
  if (round_.slots[crate][position] != '_' || slot == selectedSlot_) return;
  selectedSlot_ = slot;
  if (selectedPail_ < 0) {
    delete slotBox_;
    const int x = Labeler_SlotX(crate, position, 29);
    slotBox_ = new Box(theWindow, x, 194, 29, 40, kWhite, kButtonDepth);
  }
  lightOff();
  lightOn(crate);
}

void Labeler::deselectSlot() {
  delete slotBox_;
  slotBox_ = nullptr;
}

void Labeler::lightOn(int crate) {
  // Out-of-range crates such as -1 are ignored, so no light comes on.
  if (crate < 0 || crate >= kLabelerCrates) return;
  sequencer->doCommand(kSeqShowAO, kLights[crate]);
  litCrate_ = crate;
}

void Labeler::lightOff() {
  // The sequencer is checked because the destructor's deleteSetup also calls this.
  if (litCrate_ >= 0 && sequencer) sequencer->doCommand(kSeqRemoveAO, kLights[litCrate_]);
  litCrate_ = -1;
}

bool Labeler::letterFits() const {
  return Labeler_CheckForMatch(round_, selectedCrate(), selectedPosition(), carried_);
}

void Labeler::removeLetterFromPail() {
  if (selectedPail_ < 0) return;
  // carried_ holds the letter for the walk; the emptied pail reads as a space, which kPailClicked
  // ignores.
  carried_ = round_.buckets[selectedPail_];
  round_.buckets[selectedPail_] = ' ';
  if (pailText_[selectedPail_]) pailText_[selectedPail_]->trHide();
}

void Labeler::addLetterToCrate() {
  const int c = selectedCrate(), p = selectedPosition();
  // With no slot chosen there is nothing to place.
  if (c < 0) return;
  round_.slots[c][p] = carried_;
  if (Text* t = slotText_[c][p]) {
    const char text[2] = {carried_, 0};
    t->setText(text);
    const int x = Labeler_SlotX(c, p, 29);
    t->centerInRect(OMRect(x, 194, x + 29, 234));
  }
}

void Labeler::resetWrongLetter() {
  // Undoes a wrong placement: the gap goes back to '_', the letter goes back to its pail, and
  // nothing is carried.
  const int c = selectedCrate(), p = selectedPosition();
  if (c >= 0) {
    round_.slots[c][p] = '_';
    if (Text* t = slotText_[c][p]) {
      t->setText("_");
      const int x = Labeler_SlotX(c, p, 29);
      t->centerInRect(OMRect(x, 194, x + 29, 234));
    }
  }
  if (selectedPail_ >= 0) {
    round_.buckets[selectedPail_] = carried_;
    if (pailText_[selectedPail_]) pailText_[selectedPail_]->trShow();
  }
  carried_ = ' ';
}

void RegisterLabeler() {
  RegisterScreen("Labeler", MakeScreenOf<Labeler>);
}
