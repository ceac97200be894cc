/*
 * Runs the word train as a state machine driven from idle. Each pass either hands one pending
 * click or key value to act or takes one step of stateStep, which usually starts one scene as the
 * sub-component and names the state that follows. Seven Text slots hold the engine's word, the
 * three box words and the three car words, and setText rebuilds a slot's Text at its fixed place.
 * A trip runs from the entrance through at most two tries per car to the exit, then checks the
 * level and starts again, or hands over to another screen once running is cleared.
 */
#include "activities/train/word_train.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "activities/train/train_ids.h"
#include "activities/train/train_scenes.h"
#include "app/app.h"
#include "app/cursor.h"
#include "app/event.h"
#include "app/sys.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/game_time.h"
#include "engine/game_window.h"
#include "engine/idle_host.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/text.h"
#include "trinket/box.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace train;

namespace {

constexpr int kCardFont = 2;                 // NFNT 502, the words' font
const OMColor kInk(0x2b00, 0x1f00, 0x1700);  // the outline colour, for words
const OMColor kHighlight(0, 0, 0, 253);      // the static magenta: no car or engine has it
constexpr int kHighlightDepth = 95, kButtonDepth = 120;

// Clear click areas over the picture: a click inside one sets pending to its value, which act
// handles on a later idle pass.
const struct {
  int x, y, width, height, value;
} kButtons[] = {{50, 196, 120, 104, kHintButton},         {170, 236, 42, 62, kOptionsButton},
                {0, 300, 224, 150, kSneezeButton},        {222, 84, 134, 120, kFirstBoxButton},
                {362, 84, 134, 120, kFirstBoxButton + 1}, {502, 84, 134, 120, kFirstBoxButton + 2}};

// What the keys do: 1 to 3 a box, Space the word to change said again, H the hint.
int ValueOfKey(int key) {
  // '1' gives kFirstBoxButton and '3' gives kFirstBoxButton + 2; the 0 for any other key means
  // nothing to do, so event leaves pending as it was.
  if (key >= '1' && key <= '3') return kFirstBoxButton + (key - '1');
  if (key == ' ') return kSayAgain;
  if (key == 'h' || key == 'H') return kHintButton;
  return 0;
}

}  // namespace

WordTrain::WordTrain() {
  gSetWaitCursor();
  WT_MakeWords();
  sequencer = new Sequencer(kPictures, kSounds, kPictures);
  background = new Background(this, kBackground, kPalette, kPictures, 640, 480);
  initSetup();
  sequencer->loadScrnInfo(kRestScreen, kPictures, kSounds, 0, 0, 0);
  sequencer->loadScrnInfo(kBlinkScreen, kPictures, kSounds, 0, 0, 0);
  for (int id : {kGuideAO, kOptionsAO, kCraneRestAO}) sequencer->doCommand(kSeqShowAO, id);
  sequencer->doCommand(kSeqScreenOn);
  buttons_ = new ClearButtons;
  extra = buttons_;
  for (const auto& b : kButtons) buttons_->add(b.x, b.y, b.width, b.height, b.value, kButtonDepth);
  // Without score keeping level_ stays 0 and the level checks in stateStep never see a change.
  if (gScoreKeeping) {
    gScoreKeeping->activityStart(this, kTrain, kScorePlaces);
    level_ = gScoreKeeping->getLevel();
    gScoreKeeping->startLevel();
  }
  resetBlink();
  gRestoreCursor();
}

WordTrain::~WordTrain() {
  endSetup();
  delete buttons_;  // the buttons are trinkets of the window
  if (gScoreKeeping && gScoreKeeping->activityComponent() == this) gScoreKeeping->activityEnd();
  delete sequencer;   // the animations leave the window
  delete background;  // then the window itself
}

void WordTrain::resetBlink() {
  blinkDeadline_ = OMSysTickCount() + kBlinkTicks;
}

void WordTrain::event(const void* info) {
  if (WordTrainAskedToLeave(info)) return;
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  // A blink takes no events: a choice ends it.
  const bool choice =
      e->kind == OMTrinketWindow::kEventMouseUp || e->kind == OMTrinketWindow::kEventKeyDown;
  // Any click or key ends a running blink scene, even one that maps to no value.
  if (choice && gSubComponent && dynamic_cast<WT_Blink*>(gSubComponent)) gSubComponent->running = 0;
  if (e->kind == OMTrinketWindow::kEventMouseUp && theWindow) {
    theWindow->twFindEventReceiver(e->mouse);
    const OMTrinket* hit = theWindow->twEventReceiver();
    // Only a trinket with a value pointer sets a choice; the value waits in pending until idle.
    if (hit && hit->trGetValuePointer()) pending = *hit->trGetValuePointer();
  } else if (e->kind == OMTrinketWindow::kEventKeyDown) {
    if (const int value = ValueOfKey(OMEventGetChar())) pending = value;
  }
}

void WordTrain::idle() {
  if (state_ == kWaiting && !gSubComponent) KeepHostIdling(sequencer, kGuideAO);
  // The signed difference passes only once the deadline is reached, and a blink is only started
  // while the train waits for a choice.
  if (state_ == kWaiting && OMSysTickCount() - blinkDeadline_ > 0) {
    resetBlink();
    state_ = kBlink;
  }
  // A level chosen in the options pop-up ends the trip; the new level starts with the next one.
  if (state_ == kWaiting && gScoreKeeping && gScoreKeeping->getLevel() != level_) {
    // Clearing tripLost_ sends this trip through the level check, where levelChanged_ skips the
    // test for a new level.
    levelChanged_ = true;
    tripLost_ = false;
    dropHighlight();
    state_ = kLeave;
  }
  // Each pass does one thing: while a choice is pending, the state step waits for the next pass.
  if (pending) {
    const int value = pending;
    pending = 0;
    act(value);
  } else {
    stateStep();
  }
  if (running) return;
  // The destination is read before delete this, because the member is gone afterwards; the string
  // literal outlives the object.
  const char* next = destination_ == kToClosing ? "Closing" : "MainMenu";
  delete this;
  HandOverTo(next);
}

long WordTrain::nextDue() const {
  // Zero asks to be served at once: a choice is pending or a step is ready.
  if (!running || pending || state_ != kWaiting) return 0;
  const long ticksLeft = std::max(0L, blinkDeadline_ - OMSysTickCount());
  // Ticks to milliseconds, one past the deadline: with 30 ticks left and getTime() at 10000 this
  // gives 10000 + 500 + 1 = 10501. The earlier of this and the sequencer's due time is returned.
  const long blinkDue = static_cast<long>(getTime()) + ticksLeft * 1000 / 60 + 1;
  return std::min(blinkDue, sequencer->nextDue());
}

// The child acts only while the train waits for a choice.
void WordTrain::act(int value) {
  // Choices made during a scene or before the sign are dropped, since idle has already cleared
  // pending.
  if (!gameOn_ || state_ != kWaiting) return;
  if (value >= kFirstBoxButton && value < kFirstBoxButton + kWTBoxes) {
    chosen_ = value - kFirstBoxButton;
    state_ = kSayChoice;
  } else if (value == kHintButton) {
    state_ = kHint;
  } else if (value == kSayAgain) {
    startScene(new WT_SayWord(trip_.chain[car_].word));
  } else if (value == kOptionsButton) {
    if (gMakeOptionsPopUp) startScene(gMakeOptionsPopUp());
  } else if (value == kSneezeButton) {
    state_ = kSneeze;
  }
}

// Only the Quillby at rest goes: one saying a line stays, as the scene comes back with the
// dialog's answer.
void WordTrain::hostAway(bool away) {
  awayHost_.set(sequencer, kGuideAO, away);
}

void WordTrain::startScene(PComponent* scene) {
  gSubComponent = scene;
}

void WordTrain::stateStep() {
  switch (state_) {
    case kEnter:
      startScene(new WT_Enter);
      // The entrance plays only on this train's first trip.
      state_ = entranceSeen_ ? kSign : kEntrance;
      break;
    case kEntrance:
      entranceSeen_ = true;
      startScene(new WT_Entrance);
      state_ = kSign;
      break;
    case kSign:
      gameOn_ = true;
      state_ = kNewTrip;
      break;
    case kNewTrip:
      resetGame();
      // Slot 0 is the engine's word, the one the first car must change.
      highlight(0);
      startScene(new WT_Sign);
      state_ = kDemo;
      break;
    case kDemo:
      // The demo plays only while score keeping reports it not done; without score keeping it
      // never plays.
      if (gScoreKeeping && gScoreKeeping->demoNotDone()) startScene(new WT_Demo);
      state_ = kLetsGo;
      break;
    case kLetsGo:
      startScene(new WT_LetsGo);
      state_ = kSayEngineWord;
      break;
    case kSayEngineWord:
      // The word to change: the engine's at first, after a hint the last loaded car's.
      startScene(new WT_SayWord(trip_.chain[car_].word));
      state_ = kWaiting;
      break;
    case kHint:
      startScene(new WT_Hint);
      state_ = kSayEngineWord;
      break;
    case kSayChoice:
      startScene(new WT_SayWord(trip_.boxWord[car_][chosen_]));
      state_ = kCrane;
      break;
    case kCrane:
      startScene(new WT_Crane(chosen_, car_, boxText(chosen_)));
      state_ = kLoaded;
      break;
    case kLoaded:
      setCarWord();
      // rightBox_ was set by nextWordSet for this car.
      if (chosen_ == rightBox_) {
        sequencer->doCommand(kSeqPlaySound, kRightSound);
        dropHighlight();
        ++car_;
        tries_ = 0;
        // After the last car the score comes first; kCarCheer then skips its cheer because car_
        // equals kWTCars.
        state_ = car_ == kWTCars ? kScore : kCarCheer;
      } else {
        state_ = kWrong;
      }
      break;
    case kWrong:
      ++tries_;
      // Encouragement follows only the first wrong word on a car.
      if (tries_ == 1) startScene(new WT_Encourage);
      state_ = kWrongBox;
      break;
    case kWrongBox:
      startScene(new WT_WrongBox(carText(car_)));
      state_ = kTryAgain;
      break;
    case kTryAgain:
      resetBox();
      startScene(new WT_Encourage2(tries_ < 2));
      // tries_ is 1 after the first wrong word and 2 after the second, so a second miss on one car
      // loses the trip.
      if (tries_ < 2) {
        state_ = kWaiting;
      } else {
        tripLost_ = true;
        dropHighlight();
        state_ = kLeave;
      }
      break;
    case kScore: {
      const int score = gScoreKeeping ? gScoreKeeping->incrementScore() : 0;
      // Every third point plays the three reward scenes: scores 3 and 6 do, 4 and 5 do not.
      if (score > 0 && score % 3 == 0) {
        startScene(new WT_Reward2A);
        state_ = kReward2;
      } else {
        state_ = kCarCheer;
      }
      break;
    }
    case kReward2:
      startScene(new WT_Reward2B);
      state_ = kReward3;
      break;
    case kReward3:
      startScene(new WT_Reward2C);
      state_ = kCarCheer;
      break;
    case kCarCheer:
      if (car_ < kWTCars) startScene(new WT_Congrats(false));
      state_ = kNextCar;
      break;
    case kNextCar:
      if (car_ == kWTCars) {
        state_ = kFullCheer;
      } else {
        // car_ has already moved on, so this frames the car word just loaded: after the first car,
        // car_ is 1 and slot 4 is framed.
        highlight(4 + car_ - 1);
        nextWordSet();
        state_ = kWaiting;
      }
      break;
    case kFullCheer:
      startScene(new WT_Congrats(true));
      state_ = kLeave;
      break;
    case kLeave:
      dropHighlight();
      startScene(new WT_Exit);
      state_ = kSignUp;
      break;
    case kSignUp:
      // Hides the engine slot and the box slots; the car slots are not touched here.
      cleanUpBoxes();
      startScene(new WT_SignUp);
      state_ = kTripOver;
      break;
    case kTripOver:
      // A lost trip starts again at once, with no level check.
      if (tripLost_) {
        tripLost_ = false;
        state_ = kEnter;
      } else {
        state_ = kLevelCheck;
      }
      break;
    case kLevelCheck:
      if (!gScoreKeeping) {
        levelChanged_ = false;
      } else if (levelChanged_) {
        // A level already chosen in the options is not tested again.
        gScoreKeeping->unloadEarnest();
      } else {
        levelChanged_ = gScoreKeeping->checkForNewLevel() != 0;
      }
      state_ = kNewLevel;
      break;
    case kNewLevel:
      if (!levelChanged_) {
        state_ = kEnter;
        break;
      }
      levelChanged_ = false;
      level_ = gScoreKeeping->getLevel();
      // When every activity is complete the train stops and hands over to the closing film.
      if (gScoreKeeping->allActivitiesComplete()) {
        destination_ = kToClosing;
        running = 0;
        break;
      }
      gScoreKeeping->transition();
      state_ = kStartLevel;
      break;
    case kStartLevel:
      gScoreKeeping->startLevel();
      state_ = kEnter;
      break;
    case kBlink:
      startScene(new WT_Blink(blinkKind_));
      // Blinks take turns through kinds 0, 1 and 2.
      blinkKind_ = (blinkKind_ + 1) % 3;
      state_ = kWaiting;
      break;
    case kSneeze:
      startScene(new WT_Sneeze);
      state_ = kWaiting;
      break;
    default:
      break;  // waiting for a choice
  }
}

void WordTrain::resetGame() {
  car_ = 0;
  tries_ = 0;
  chosen_ = 0;
  WT_SelectWords(level_, &trip_);
  setText(0, wtWords[trip_.chain[0].word].word);
  slots_[0]->trShow();
  nextWordSet();
}

void WordTrain::nextWordSet() {
  // A car's right box is stored with the chain link it leads to: for car 0 it is
  // chain[1].rightBox.
  rightBox_ = trip_.chain[car_ + 1].rightBox;
  for (int box = 0; box < kWTBoxes; ++box) {
    setText(1 + box, wtWords[trip_.boxWord[car_][box]].word);
    slots_[1 + box]->trShow();
    sequencer->doCommand(kSeqShowAO, kFirstBoxAO + box);
  }
}

void WordTrain::setCarWord() {
  // The box's text is read before slot 4 + car_ is replaced; the two slots differ, so the pointer
  // stays valid while it is copied.
  setText(4 + car_, slotText(1 + chosen_));
  slots_[4 + car_]->trShow();
  slots_[1 + chosen_]->trHide();
}

void WordTrain::resetBox() {
  // A fresh Text at the box's fixed place stands in for the one the crane carried; setCarWord hid
  // the box, so it is shown again.
  setText(1 + chosen_, wtWords[trip_.boxWord[car_][chosen_]].word);
  slots_[1 + chosen_]->trShow();
  sequencer->doCommand(kSeqShowAO, kFirstBoxAO + chosen_);
}

void WordTrain::cleanUpBoxes() {
  for (int slot = 0; slot <= kWTBoxes; ++slot) slots_[slot]->trHide();
  for (int box = 0; box < kWTBoxes; ++box) sequencer->doCommand(kSeqRemoveAO, kFirstBoxAO + box);
}

// A new Text in place of the slot's, the word in lower case (as children read it) centred in the
// slot; it keeps the slot's visibility.
void WordTrain::setText(int slot, const char* word) {
  std::string lower(word ? word : "");
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A slot with no Text yet starts hidden, which is how initSetup leaves all seven.
  const bool shown = slots_[slot] && slots_[slot]->trGetVisible();
  delete slots_[slot];
  const Slot& s = kSlots[slot];
  slots_[slot] =
      new Text(lower.c_str(), s.x, s.y, kCardFont, kInk, slot < 4 ? kSignDepth : kCarDepth);
  slots_[slot]->centerInRect(OMRect(s.x, s.y, s.x + s.width, s.y + s.height));
  if (!shown) slots_[slot]->trHide();
}

void WordTrain::initSetup() {
  for (int slot = 0; slot < 7; ++slot) setText(slot, "");
}

void WordTrain::endSetup() {
  for (Text*& t : slots_) {
    delete t;
    t = nullptr;
  }
  dropHighlight();
}

// The frame round the word that the next car's word changes.
void WordTrain::highlight(int slot) {
  dropHighlight();
  const Slot& s = kSlots[slot];
  // Each outline grows by one pixel on every side: a slot at x 100 with width 50 gives outlines at
  // 100 with width 50, at 99 with 52, and at 98 with 54.
  for (int i = 0; i < 3; ++i)
    highlight_[i] = new Box(theWindow, s.x - i, s.y - i, s.width + 2 * i, s.height + 2 * i,
                            kHighlight, kHighlightDepth);
}

void WordTrain::dropHighlight() {
  for (Box*& b : highlight_) {
    delete b;
    b = nullptr;
  }
}

const char* WordTrain::slotText(int slot) const {
  return slots_[slot] ? slots_[slot]->text().c_str() : "";
}

bool WordTrain::slotShown(int slot) const {
  return slots_[slot] && slots_[slot]->trGetVisible();
}

void RegisterWordTrain() {
  RegisterScreen("WordTrain", MakeScreenOf<WordTrain>);
}
