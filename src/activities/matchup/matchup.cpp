/*
 * Runs the MatchUp screen. The constructor sets up scoring, builds the crates and loads their
 * animations, plays the opening and lays out the click areas. Each call to idle turns a pending
 * click into a crate pick or a scene, then advances the state machine in matchGamePassive by one
 * step. That machine moves through dealing or the demo, opening and saying each pick, the check,
 * and then either the next turn or the congratulations, reward and level change. crates_ owns the
 * crates, while crateTable_ holds raw pointers to them for the deal and close helpers, so it is
 * refreshed whenever crates_ is replaced.
 */
#include "activities/matchup/matchup.h"

#include <array>
#include <cstdlib>

#include "activities/matchup/letter_card.h"
#include "activities/matchup/matchup_ids.h"
#include "activities/matchup/matchup_scenes.h"
#include "app/cursor.h"
#include "app/event.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/game_window.h"
#include "engine/idle_host.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/text.h"
#include "engine/word_items.h"
#include "trinket/box.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace matchup;

namespace {

constexpr SequencerEvents kOpening[] = {
    {kSeqLoadShowAO, kHost, 0, 0, 0, kCrateDepth - 5}, {kSeqScreenOn}, {kSeqEnd}};

// These key codes are compared with what OMEventGetChar returns in keyDown.
constexpr int kEscape = 155, kEnter = 141, kLeft = 165, kUp = 166, kRight = 167, kDown = 168;

// The highlight's colour: the palette's warm yellow, seen on the wood and the tent alike.
const OMColor kHighlightColour(0xffff, 0xcccc, 0x3333);
const OMColor kInk(0x2b2b, 0x1f1f, 0x1717);

int playerCategory() {
  // Without score keeping the category is always 0.
  return gScoreKeeping ? gScoreKeeping->player().category : 0;
}

void storeCategory(int category) {
  // The score keeper is written only when the category has actually changed.
  if (gScoreKeeping && gScoreKeeping->player().category != category)
    gScoreKeeping->setCategory(category);
}

struct Button {
  int x, y, width, height, value;
};
// The crates, then Quillby (the hint), Mit (the tickle) and the pop-up's post box.
const std::array<Button, kMatchUpCrates + 3>& buttons() {
  // The table is built once, on the first call.
  static const std::array<Button, kMatchUpCrates + 3> all = [] {
    std::array<Button, kMatchUpCrates + 3> b{};
    for (int i = 0; i < kMatchUpCrates; ++i)
      b[i] = {kCrateX[i], kCrateY[i], kCrateSize, kCrateSize, kFirstCrateButton + i};
    b[kMatchUpCrates] = {493, 50, 100, 200, kHintButton};
    b[kMatchUpCrates + 1] = {51, 109, 105, 200, kTickleButton};
    b[kMatchUpCrates + 2] = {55, 7, 72, 104, kPopUpButton};
    return b;
  }();
  return all;
}

// The instance of a crate's own crate, lid and card animations.
int instanceOf(int crate) {
  // Crate 0 uses instance 1, so the crates use instances 1 to 10.
  return crate + 1;
}

}  // namespace

MatchUp::MatchUp() {
  gSetWaitCursor();
  // The category is chosen first so that storeCategory and the first deal both use it.
  category_ = SelectCategory(-1);
  background = new Background(this, kBackground, kBackground, kScenes, 640, 480);
  sequencer = new Sequencer(kScenes, kSounds, kScenes);
  objects_ = new Sequencer(kObjects, kObjectSounds, kObjects);
  if (gScoreKeeping) {
    // activityStart has to come before getLevel, because setupMatchGame builds the crates from
    // level_.
    gScoreKeeping->activityStart(this, kMatchUp, kScorePlaces);
    level_ = gScoreKeeping->getLevel();
    gScoreKeeping->startLevel();
  }
  storeCategory(category_);
  setupMatchGame();
  sequencer->setSequence(kOpening);
  // This blocks until the opening sequence has played, and the buttons are only added after it.
  sequencer->waitTillDone();
  buttons_ = new ClearButtons;
  extra = buttons_;
  for (const Button& b : buttons())
    buttons_->add(b.x, b.y, b.width, b.height, b.value, kButtonDepth);
  // Any nonzero value keeps idle running; idle deletes the screen once running reaches 0.
  running = 3;
  gRestoreCursor();
}

MatchUp::~MatchUp() {
  delete highlight_;
  clearCards();
  delete buttons_;
  delete objects_;
  delete sequencer;
  if (gScoreKeeping) gScoreKeeping->activityEnd();
  delete background;
}

void MatchUp::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  if (e->kind == OMTrinketWindow::kEventMouseUp) {
    // A release that lands on no button leaves pending as it was, since 0 means no button.
    if (const int value = buttonAt(e->mouse)) pending = value;
  } else if (e->kind == OMTrinketWindow::kEventKeyDown) {
    keyDown(OMEventGetChar());
  }
}

bool MatchUp::moveHighlightByKey(int key) {
  // The arrow keys are used up here and never reach the switch in keyDown.
  if (key == kLeft || key == kUp)
    moveHighlight(-1);
  else if (key == kRight || key == kDown)
    moveHighlight(1);
  else
    return false;
  return true;
}

// Found from the buttons' places rather than from the window's receiver: a press whose release
// was dropped (every scene that starts or ends drops waiting input) leaves that receiver behind,
// and the next release would count as a click on it.
int MatchUp::buttonAt(const OMPoint& point) const {
  for (const Button& b : buttons())
    if (point.x >= b.x && point.x < b.x + b.width && point.y >= b.y && point.y < b.y + b.height)
      return b.value;
  return 0;
}

void MatchUp::keyDown(int key) {
  if (moveHighlightByKey(key)) return;
  switch (key) {
    case kEscape:
      gCloseRequest();
      break;
    case kEnter:
    case ' ':
      // The highlighted crate is queued exactly as a click on it would be; before the first arrow
      // press nothing is highlighted, so the key does nothing.
      if (highlighted_ >= 0) pending = kFirstCrateButton + highlighted_;
      break;
    case 'h':
    case 'H':
      pending = kHintButton;
      break;
    default:
      break;
  }
}

// The highlight starts on the first crate in reading order and wraps round at both ends.
void MatchUp::moveHighlight(int step) {
  int at = 0;
  // Steps wrap: from reading index 9, a step of 1 gives (9 + 1 + 10) % 10 = 0, and from 0 a step
  // of -1 gives 9. The first press from no highlight always lands on kReadingOrder[0].
  if (highlighted_ >= 0) {
    for (int i = 0; i < kMatchUpCrates; ++i)
      if (kReadingOrder[i] == highlighted_) at = (i + step + kMatchUpCrates) % kMatchUpCrates;
  }
  highlighted_ = kReadingOrder[at];
  // The old box is replaced by a new one. With no window, highlight_ is null but highlighted_
  // still moves.
  delete highlight_;
  highlight_ = theWindow ? new Box(theWindow, kCrateX[highlighted_], kCrateY[highlighted_],
                                   kCrateSize, kCrateSize, kHighlightColour, kHighlightDepth)
                         : nullptr;
}

void MatchUp::pickCrate(int crate) {
  Crate& c = *crates_[crate];
  if (c.state != Crate::kClosed || demo_) return;  // the example opens its own pair
  if (state_ == kWaitFirst) {
    state_ = kOpenFirst;
  } else if (state_ >= kOpenFirst && state_ <= kWaitSecond) {
    state_ = kOpenSecond;
    next_ = kPause;
  } else {
    return;  // a pick counts only while the game waits for one
  }
  picking_ = crate;
  c.state = Crate::kOpen;
}

void MatchUp::idle() {
  // Crate clicks are handled before the state step, so a pick is acted on in this same pass.
  if (pending >= kFirstCrateButton && pending < kFirstCrateButton + kMatchUpCrates) {
    pickCrate(pending - kFirstCrateButton);
    pending = 0;
  }
  matchGamePassive();
  if ((state_ == kWaitFirst || state_ == kWaitSecond) && !gSubComponent)
    KeepHostIdling(sequencer, kHost);
  // A level that changes outside this screen is noticed once: newLevel_ blocks repeats until
  // kLevelChange clears it.
  if (gScoreKeeping && gScoreKeeping->getLevel() != level_ && !newLevel_) {
    newLevel_ = true;
    state_ = kCheckLevel;
  }
  // A category chosen in the pop-up is dealt at once.
  if (playerCategory() != category_ && state_ != kLevelChange && state_ != kNewLevel) {
    nextCategory_ = playerCategory();
    category_ = nextCategory_;
    next_ = kDemoOrPlay;
    state_ = kDeal;
  }
  // While a scene runs, a hint, tickle or pop-up press stays in pending and is acted on once the
  // scene is over.
  if (!gSubComponent) {
    switch (pending) {
      case kPopUpButton:
        storeCategory(category_);
        if (gMakeOptionsPopUp) startScene(gMakeOptionsPopUp());
        break;
      case kTickleButton:
        startScene(new MatchUpTickle(this));
        break;
      case kHintButton:
        startScene(new MatchUpHint(this, level_));
        break;
      default:
        break;
    }
    pending = 0;
  }
  if (state_ < kOpenFirst) CloseUnmatchedCrates(crateTable_);
  if (running) return;
  // destination_ is copied first, because the members are gone after delete this.
  const int destination = destination_;
  delete this;
  HandOverTo(destination == kToClosing ? "Closing" : "MainMenu");
}

long MatchUp::nextDue() const {
  // Waiting for a pick with nothing else to do: only input wakes the game.
  if (running && !pending && (state_ == kWaitFirst || state_ == kWaitSecond) &&
      playerCategory() == category_ && !(gScoreKeeping && gScoreKeeping->getLevel() != level_))
    return sequencer->nextDue();
  return 0;
}

void MatchUp::matchGamePassive() {
  switch (state_) {
    case kEntrance:
      startScene(new MatchUpEntrance(this));
      state_ = kDemoOrPlay;
      break;
    case kDemoOrPlay:
      // Without score keeping the demo never runs.
      if (gScoreKeeping && gScoreKeeping->demoNotDone()) {
        startScene(new MatchUpDemo1(this, level_));
        demo_ = true;
        state_ = kDemoFirst;
      } else {
        demo_ = false;
        state_ = kWaitFirst;
      }
      break;
    case kDemoFirst:
      // The demo opens the last pair that dealCards stored, which DealCrates deals as a pair.
      picking_ = firstPick_;
      crates_[picking_]->state = Crate::kOpen;
      state_ = kOpenFirst;
      next_ = kDemoSecond;
      break;
    case kDemoSecond:
      picking_ = secondPick_;
      crates_[picking_]->state = Crate::kOpen;
      state_ = kOpenSecond;
      next_ = kDemoEnd;
      break;
    case kDemoEnd:
      startScene(new MatchUpDemo2(this, level_));
      state_ = kPause;
      break;
    case kWaitFirst:
      next_ = kWaitSecond;
      break;
    case kOpenFirst:
    case kOpenSecond:
      if (state_ == kOpenFirst)
        firstPick_ = picking_;
      else
        secondPick_ = picking_;
      startScene(new MatchSelect2(this, state_ == kOpenFirst));
      // ++state_ steps to the next state in enum order, so each open, say and after state must
      // stay consecutive.
      ++state_;
      break;
    case kSayFirst:
    case kSaySecond:
      startScene(new MatchSayWord(this, *crates_[picking_]));
      ++state_;
      break;
    case kAfterFirst:
    case kAfterSecond:
      // After the first pick next_ is kWaitSecond, or kDemoSecond in the demo; after the second it
      // is kPause or kDemoEnd.
      state_ = next_;
      break;
    case kWaitSecond:
      next_ = kPause;
      break;
    case kPause:
      startScene(new MatchWait(this));
      state_ = kCheck;
      break;
    case kCheck: {
      Crate& first = *crates_[firstPick_];
      Crate& second = *crates_[secondPick_];
      const bool matched = first.CheckMatch(second);
      if (matched) {
        first.matched = second.matched = true;
        startScene(new MatchStartItems(this));
      } else {
        startScene(new MatchCleanUp1(this));
      }
      // After the example the crates are dealt again and the game returns to kDemoOrPlay, where
      // demoNotDone decides whether the demo runs again.
      if (demo_) {
        state_ = kDeal;
        next_ = kDemoOrPlay;
        demo_ = false;
      } else {
        state_ = kDemoOrPlay;
        // Only a match by the player counts; the fifth of the kMatchUpCrates / 2 = 5 pairs leads
        // to the congratulations.
        if (matched && ++pairsFound_ == kMatchUpCrates / 2) state_ = kCongratulate;
      }
      break;
    }
    case kCongratulate:
      startScene(new MatchUpCongrats(this));
      state_ = kReward;
      break;
    case kReward: {
      // Scores 3, 6, 9 and so on get the first reward. Without score keeping the score is 1, which
      // gets the second.
      const int score = gScoreKeeping ? gScoreKeeping->incrementScore() : 1;
      if (score % 3 == 0)
        startScene(new MatchUpReward1(this));
      else
        startScene(new MatchUpReward2(this));
      state_ = kCheckLevel;
      break;
    }
    case kCheckLevel:
      // A level change that idle has already noticed is kept.
      if (!newLevel_) newLevel_ = gScoreKeeping && gScoreKeeping->checkForNewLevel();
      state_ = kLevelChange;
      next_ = kDemoOrPlay;
      break;
    case kLevelChange:
      // With no new level, the board is simply dealt again and play goes on through next_ =
      // kDemoOrPlay.
      if (!newLevel_) {
        state_ = kDeal;
        break;
      }
      // newLevel_ is only ever set when gScoreKeeping exists, so it is not null here.
      level_ = gScoreKeeping->getLevel();
      newLevel_ = false;
      if (gScoreKeeping->allActivitiesComplete()) {
        running = 0;
        // With running at 0, the next idle deletes the screen and hands over to "Closing".
        destination_ = kToClosing;
        break;
      }
      gScoreKeeping->earnestOut();
      gScoreKeeping->unloadEarnest();
      background->wipe(kWipeRightToLeft, 1, 1);
      gScoreKeeping->transition();
      // This makes resetMatchGame build crates of the new level's pairing class.
      replaceCrates_ = true;
      state_ = kNewLevel;
      break;
    case kNewLevel:
      // The new level's crates are dealt behind the black, then the wipe shows them.
      resetMatchGame();
      background->wipe(kWipeLeftToRight, 0, 1);
      startNewLevel();
      // next_ is kDemoOrPlay, as set by kCheckLevel.
      state_ = next_;
      break;
    case kDeal:
      resetMatchGame();
      state_ = next_;
      break;
    default:
      break;
  }
}

void MatchUp::startScene(PComponent* scene) {
  // A null scene, such as when there is no pop-up maker, is ignored.
  if (scene) gSubComponent = scene;
}

void MatchUp::setupMatchGame() {
  for (int i = 0; i < kMatchUpCrates; ++i) {
    crates_[i] = MakeCrate(level_);
    crateTable_[i] = crates_[i].get();
  }
  pairsFound_ = 0;
  for (int i = 0; i < kMatchUpCrates; ++i) {
    const int instance = instanceOf(i);
    // Each crate gets its inside, card background, crate and offset lid loaded, but only the crate
    // is shown.
    sequencer->doCommand(kSeqLoadAO, kCrateInside, kCrateX[i], kCrateY[i], instance,
                         kCardDepth - 2);
    sequencer->doCommand(kSeqLoadAO, kCardBackground, kCrateX[i], kCrateY[i], instance,
                         kCardDepth - 1);
    sequencer->doCommand(kSeqLoadAO, kCrateAnimation, kCrateX[i], kCrateY[i], instance,
                         kCrateDepth);
    sequencer->doCommand(kSeqLoadAO, kLidAnimation, kCrateX[i] - kLidOffset[0],
                         kCrateY[i] - kLidOffset[1], instance, kCrateDepth);
    sequencer->doCommand(kSeqShowAO, kCrateAnimation, instance);
  }
  sequencer->doCommand(kSeqLoadSound, kOpenSound);
  sequencer->doCommand(kSeqLoadSound, kCloseSound);
  dealCards();
}

void MatchUp::resetMatchGame() {
  pairsFound_ = 0;
  // A category chosen in the pop-up is used once; -1 means none is waiting.
  if (nextCategory_ >= 0) {
    category_ = SelectCategory(nextCategory_);
    nextCategory_ = -1;
  } else {
    category_ = SelectCategory(-1);
  }
  storeCategory(category_);
  // Cards are cleared before the crates can be replaced, because clearCards reads the
  // shownAnimation of the current crates.
  clearCards();
  if (replaceCrates_) {
    for (int i = 0; i < kMatchUpCrates; ++i) {
      crates_[i] = MakeCrate(level_);
      crateTable_[i] = crates_[i].get();
    }
    replaceCrates_ = false;
  }
  // Lids and insides from the last round are removed, and each crate is reset closed at its normal
  // depth.
  for (int i = 0; i < kMatchUpCrates; ++i) {
    const int instance = instanceOf(i);
    sequencer->doCommand(kSeqRemoveAO, kLidAnimation, instance);
    sequencer->doCommand(kSeqRemoveAO, kCrateInside, instance);
    sequencer->doCommand(kSeqSetZ, kCrateAnimation, instance, kCrateDepth);
    sequencer->doCommand(kSeqResetAO, kCrateAnimation, instance);
    sequencer->doCommand(kSeqShowAO, kCrateAnimation, instance);
  }
  dealCards();
}

void MatchUp::dealCards() {
  int last[2] = {0, 1};
  DealCrates(crateTable_, last);
  firstPick_ = last[0];
  secondPick_ = last[1];
  // Cards are loaded only after every pair has been dealt.
  for (int i = 0; i < kMatchUpCrates; ++i) loadCrateItem(i);
}

// A picture card shows its word picture; a text card, and a picture card whose picture cannot be
// had (said once by the sequencer that looked for it), shows its text on a blank card.
void MatchUp::loadCrateItem(int i) {
  Crate& c = *crates_[i];
  const int instance = instanceOf(i);
  sequencer->doCommand(kSeqRemoveAO, kCardBackground, instance);
  if (c.kind == Crate::kPicture) {
    // A change in itemCount shows whether the picture loaded; if it did not, the crate falls back
    // to a text card.
    const int before = objects_->itemCount();
    objects_->doCommand(kSeqLoadAO, c.item->id, kCrateX[i] - kPictureInset,
                        kCrateY[i] - kPictureInset, instance, kCardDepth);
    if (objects_->itemCount() > before) {
      objects_->doCommand(kSeqLoadFrameSound, c.item->id, instance, kCardSound, instance, 1);
      objects_->doCommand(kSeqShowAO, c.item->id, instance);
      c.shownAnimation = c.item->id;
      return;
    }
  }
  sequencer->doCommand(kSeqShowAO, kCardBackground, instance);
  const OMRect card(kCrateX[i], kCrateY[i], kCrateX[i] + kCrateSize, kCrateY[i] + kCrateSize);
  // Cards with letter sounds get the three-slot LetterCard layout; the others get whole text
  // centred on the card.
  if (c.soundKind == Crate::kLetterSound) {
    texts_[i] = new LetterCard(c.text, card, kCardFont, kInk, kCardDepth);
  } else {
    texts_[i] = new Text(c.text, kCrateX[i], kCrateY[i], kCardFont, kInk, kCardDepth);
    texts_[i]->centerInRect(card);
  }
  texts_[i]->trShow();
}

void MatchUp::clearCards() {
  for (int i = 0; i < kMatchUpCrates; ++i) {
    // Deleting a null entry does nothing.
    delete texts_[i];
    texts_[i] = nullptr;
    if (crates_[i] && crates_[i]->shownAnimation)
      objects_->doCommand(kSeqUnloadAO, crates_[i]->shownAnimation, instanceOf(i));
    // Zeroing shownAnimation stops a later clear from unloading the same picture twice.
    if (crates_[i]) crates_[i]->shownAnimation = 0;
  }
}

void MatchUp::startNewLevel() {
  if (gScoreKeeping) gScoreKeeping->startLevel();
}

// The crate comes to the front and opens on its card.
void MatchUp::startObject(int crate) {
  // The crate is raised to kOpeningDepth and then played once from its first frame.
  sequencer->doCommand(kSeqSetZ, kCrateAnimation, instanceOf(crate), kOpeningDepth);
  sequencer->doCommand(kSeqResetAO, kCrateAnimation, instanceOf(crate));
  sequencer->doCommand(kSeqStartOnceAO, kCrateAnimation, instanceOf(crate));
}

// Both crates of a failed pair close: their open crates make way for the lids that close.
void MatchUp::closeOpenPair() {
  for (int crate : {firstPick_, secondPick_}) {
    // The open crate is removed and the lid plays once; endClosedPair later puts the closed crate
    // back.
    sequencer->doCommand(kSeqRemoveAO, kCrateAnimation, instanceOf(crate));
    sequencer->doCommand(kSeqResetAO, kLidAnimation, instanceOf(crate));
    sequencer->doCommand(kSeqStartOnceAO, kLidAnimation, instanceOf(crate));
  }
}

void MatchUp::endClosedPair() {
  for (int crate : {firstPick_, secondPick_}) {
    // The state goes back to closed so the crate can be picked again.
    crates_[crate]->state = Crate::kClosed;
    sequencer->doCommand(kSeqSetZ, kCrateAnimation, instanceOf(crate), kCrateDepth);
    sequencer->doCommand(kSeqResetAO, kCrateAnimation, instanceOf(crate));
    sequencer->doCommand(kSeqShowAO, kCrateAnimation, instanceOf(crate));
    sequencer->doCommand(kSeqRemoveAO, kLidAnimation, instanceOf(crate));
  }
}

void MatchUp::startMatchedItems(Sequencer* on) {
  for (int crate : {firstPick_, secondPick_}) {
    const Crate& c = *crates_[crate];
    // Only crates showing a picture have an animation to start.
    if (c.shownAnimation) on->doCommand(kSeqStartOnceAO, c.shownAnimation, instanceOf(crate));
  }
}

// A found pair leaves the game: its cards go and the open crates stand empty.
void MatchUp::endMatchedItems() {
  for (int crate : {firstPick_, secondPick_}) {
    Crate& c = *crates_[crate];
    if (c.shownAnimation) objects_->doCommand(kSeqRemoveAO, c.shownAnimation, instanceOf(crate));
    // The text is only hidden here; clearCards deletes it at the next deal.
    if (texts_[crate]) texts_[crate]->trHide();
    sequencer->doCommand(kSeqRemoveAO, kCardBackground, instanceOf(crate));
    sequencer->doCommand(kSeqShowAO, kCrateInside, instanceOf(crate));
  }
}

void MatchUp::skipFirstWord() {
  // This only acts while the first word is being said, and jumps straight to waiting for the
  // second pick.
  if (state_ == kSayFirst) state_ = kWaitSecond;
}

void MatchUp::hostAway(bool away) {
  awayHost_.set(sequencer, kHost, away);
}

void RegisterMatchUp() {
  // It is registered under "MatchUp", the same kind of name that HandOverTo is given.
  RegisterScreen("MatchUp", MakeScreenOf<MatchUp>);
}
