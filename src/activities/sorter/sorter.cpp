/*
 * Runs the Sorter game as a state machine that idle steps through sorterControl. Each state either
 * starts a scene as gSubComponent, performs a step such as a game reset or a level check, or
 * deletes the Sorter and hands over to another screen. Input arrives as links (ControlLink on
 * buttons and animations, ShortcutLink on typed shortcuts, PickLink on letter tiles) and as keys;
 * all of it ends in shortcut, control, pick or go, which set state_ and raise busy_. busy_ blocks
 * further input until the next sorterControl pass clears it. Text labels follow the box animations
 * and are shelved five at most, and some file-level globals outlive the instance.
 */
#include "activities/sorter/sorter.h"

#include <algorithm>

#include "activities/sorter/sorter_ids.h"
#include "activities/sorter/sorter_library.h"
#include "activities/sorter/sorter_scenes.h"
#include "activities/sorter/sorter_words.h"
#include "app/app.h"
#include "app/cursor.h"
#include "app/diagnostics.h"
#include "app/event.h"
#include "app/link.h"
#include "engine/background.h"
#include "engine/clear_buttons.h"
#include "engine/game_time.h"
#include "engine/game_window.h"
#include "engine/idle_host.h"
#include "engine/magic_8_ball.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/shortcuts.h"
#include "engine/text.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

using namespace sorter;

// The running Sorter, which the links call into. The destructor clears it only if it still points
// to this instance.
Sorter* gSorter = nullptr;
// Cleared by the first resetGame.
int gSorterFirstGame = 1;
// One flag for each of levels 1..4, set when that level's demo is queued. The destructor does not
// reset them, so each level's demo plays once for as long as the program runs.
int gSorterLevelEggshell[4] = {};
// Set by loadMechanics and reset by the destructor, so the next Sorter loads the mechanics again.
int gSorterMechanicsLoaded = 0;

namespace {

constexpr int kEscape = 155, kEnter = 141, kTab = 137, kLeft = 165, kUp = 166, kRight = 167,
              kDown = 168;
constexpr int kCardFont = 2, kTitleFont = 0;  // the game fonts: NFNT 502 and 500
constexpr int kLabelDepth = 9;
constexpr OMColor kInk(0x2b2b, 0x1f1f, 0x1717);
constexpr OMColor kWinnerInk(0, 0, 0xffff, 252);  // the static blue
// Where the word is written on the box at rest, and on a box on the shelf (its middle).
constexpr OMRect kBoxLabel(301, 263, 392, 312);
// The x middles of the five shelf places; each shelf label gets a box 80 wide centred on its
// middle.
constexpr int kShelfMiddles[5] = {177, 279, 381, 483, 585};
constexpr int kShelfLabelY = 146, kShelfLabelHeight = 48;
// The picture of the box on the belt (0.9 of the prop's size), out of the machine and not yet in
// the bin.
constexpr int kBoxWholeWidth = 145, kBoxWholeHeight = 115;
constexpr OMRect kSignText(114, 16, 264, 92);

// What stands still while the child sorts: shown by the resting list.
constexpr SequencerEvents kResting[] = {{kSeqShowAO, kBin},
                                        {kSeqShowAO, kBelt},
                                        {kSeqShowAO, kLight},
                                        {kSeqShowAO, kWheel},
                                        {kSeqShowAO, kBeltStill},
                                        {kSeqShowAO, kClock},
                                        {kSeqShowAO, kChart},
                                        {kSeqShowAO, kSign},
                                        {kSeqShowAO, kEar},
                                        {kSeqShowAO, kMitSitting},
                                        {kSeqShowAO, kGuide},
                                        {kSeqShowAO, kPopThing},
                                        {kSeqEnd}};

// The Sorter's typed shortcuts. "exit" is the game's own (it stops the program as the Sorter's
// would), so the Sorter installs no second one that removing by name could mistake for it.
struct ShortcutEntry {
  const char* name;
  const char* description;
};
constexpr ShortcutEntry kShortcuts[] = {{"crank", "Crank out the next box."},
                                        {"pattern", "Say the pattern."},
                                        {"fill", "Fill shelf with box."},
                                        {"empty", "Empty shelf of boxes."},
                                        {"trash", "Trash the box."},
                                        {"lilreward", "Trigger little reward."},
                                        {"bigreward", "Trigger big reward."},
                                        {"boost", "Toggle booster cache."},
                                        {"level,#", "Set level."},
                                        {"mode", "Toggle IPICK/UPICK mode."},
                                        {"pop", "Present POP menu."},
                                        {"help", "Help."},
                                        {"mit", "Tickle Mit the Monkey."},
                                        {"test,#", "Set Test Intensity (0 = off)."},
                                        {"Win", "Win the game."},
                                        {"Lose", "Lose the game."},
                                        {"idle", "Trigger Idle Animation."},
                                        {"word", "Say the word on the box."},
                                        {"snd,#", "Test a sound."}};

// Strips a trailing ",#": "level,#" gives "level". Removal uses this name, and shortcut compares
// against it.
std::string InstalledName(const char* name) {
  std::string installed(name);
  if (const auto mark = installed.find(",#"); mark != std::string::npos) installed.resize(mark);
  return installed;
}

// A shortcut of the running Sorter, by its name; a number shortcut gets the typed number.
class ShortcutLink : public OMLink {
 public:
  // name points into kShortcuts, whose string literals last as long as the program.
  explicit ShortcutLink(const char* name) : name_(name) {}
  void execute() const override { execute(nullptr); }
  // A number shortcut passes a pointer to a long, which is narrowed to int; no argument gives 0.
  void execute(const void* arg) const override {
    if (gSorter)
      gSorter->shortcut(name_, arg ? static_cast<int>(*static_cast<const long*>(arg)) : 0);
  }
  ShortcutLink* copy() const override { return new ShortcutLink(*this); }

 private:
  const char* name_;
};

// A click on a control: the link's value says which.
class ControlLink : public OMLink {
 public:
  // value_ is a button value or an animation id, which control maps to an action.
  explicit ControlLink(int value) : value_(value) {}
  void execute() const override { execute(nullptr); }
  void execute(const void*) const override {
    if (gSorter) gSorter->control(value_);
  }
  ControlLink* copy() const override { return new ControlLink(*this); }

 private:
  int value_;
};

}  // namespace

// gSorter is set first so that links made below can reach this instance. The screen stays off
// while screens load and the resting list runs to completion, then it is turned on with one full
// redraw. running stays 2 until idle sees the sequencer done.
Sorter::Sorter() {
  gSorter = this;
  SorterForgetMissing();
  Sorter_Init();
  gSetWaitCursor();
  sequencer = new Sequencer(kLibrary, kLibrary, kLibrary);
  sequencer->doCommand(kSeqScreenOff);
  background = new Background(this, kBackground, kBackground, kLibrary, 640, 480);
  installShortcuts();
  buttons_ = new ClearButtons;
  extra = buttons_;
  if (SorterFound(kLibrary, "TEXT", kRestingScreen))
    buttons_->loadScrnInfo(kRestingScreen, kLibrary);
  // Warns once, however many of the four control buttons are missing, and leaves the missing ones
  // without a link.
  bool buttonMissingSaid = false;
  for (int value : {kPatternButton, kShelfButton, kWordButton, kTrashButton}) {
    ClearBtn* button = buttons_->getButton(value);
    if (!button) {
      if (!buttonMissingSaid) Warn("Sorter::Sorter - can't find clearButton in scrnInfo!");
      buttonMissingSaid = true;
      continue;
    }
    const ControlLink link(value);
    button->mouseDownSetLink(&link);
  }
  patternLabel_ = std::make_unique<Text>("", 0, 0, kTitleFont, kInk, kLabelDepth);
  patternLabel_->trHide();
  for (int id : {kLetterButtonsScreen + 1, kLetterButtonsScreen + 2, kLetterButtonsScreen + 3})
    loadScreen(id, kTagLetters);
  loadScreen(kIdleScreen, kTagIdle);
  loadScreen(kRestingScreen, 0);
  sequencer->setSequence(kResting);
  // The resting list must finish before the getAO checks below, which give the three animations
  // their click links only if they exist.
  sequencer->waitTillDone();
  for (int id : {kPopThing, kGuide, kMitSitting}) {
    const ControlLink link(id);
    if (sequencer->getAO(id)) sequencer->mouseDownSetLink(id, &link);
  }
  sequencer->doCommand(kSeqScreenOn);
  if (theWindow) theWindow->twDisplay(OMRect(0, 0, 640, 480));
  gRestoreCursor();
  if (gScoreKeeping) {
    gScoreKeeping->activityStart(this, kSorter, kScorePlaces);
    // The stored level counts from 0 and the Sorter's from 1.
    level_ = gScoreKeeping->getLevel() + 1;
    mode_ = gScoreKeeping->player().sorterMode;
    speed_ = gScoreKeeping->player().sorterSpeed;
  }
  // Example: a stored level of 5 gives 6, clamped to 4, and level 4 then forces mode 0.
  level_ = std::clamp(level_, 1, 4);
  if (level_ == 4) mode_ = 0;
  mode_ = std::clamp(mode_, 0, 1);
  speed_ = std::clamp(speed_, 0, 3);
  Sorter_SetLevel(level_);
  if (gScoreKeeping) gScoreKeeping->startLevel();
  idleDeadline_ = getTime() + kIdleEvery;
  startConveyorDeadline();
  state_ = kEntrance;
  running = 2;
}
Sorter::~Sorter() {
  if (gScoreKeeping) gScoreKeeping->activityEnd();
  removeShortcuts();
  patternLabel_.reset();
  wordLabel_.reset();
  for (auto& label : shelfLabels_) label.reset();
  delete buttons_;    // the buttons are trinkets of the window
  delete sequencer;   // the animations leave the window
  delete background;  // then the window itself
  Sorter_Dispose();
  // Clearing the loaded flags makes the next Sorter load its screens again.
  gSorterMechanicsLoaded = gSorterEntranceLoaded = gSorterJumpLoaded = 0;
  if (gSorter == this) gSorter = nullptr;
}

void Sorter::installShortcuts() {
  // Names are installed as written, ",#" included; removeShortcuts passes InstalledName instead.
  for (const auto& s : kShortcuts) {
    const ShortcutLink link(s.name);
    ShortCutInstall(&link, s.name, s.description, 0);
  }
}

void Sorter::removeShortcuts() {
  for (const auto& s : kShortcuts) ShortCutRemove(InstalledName(s.name).c_str());
}

// "boost", "test" and "snd" act even while busy_; every other shortcut is ignored until
// sorterControl clears busy_. "crank" needs no box on the belt, and "pattern" and "word" need one.
// "test,3" sets intensity 3 and turns testing on, while a negative or zero number turns it off.
void Sorter::shortcut(const char* name, int number) {
  const std::string n = InstalledName(name);
  // These act whatever plays.
  if (n == "boost") {
    booster_ = !booster_;
    if (booster_)
      chargeBoosterCache();
    else
      jettisonBoosterCache();
    return;
  }
  if (n == "test") {
    testIntensity_ = std::max(0, number);
    testOn_ = testIntensity_ != 0;
    return;
  }
  if (n == "snd") {
    if (number != 0 && SorterFound(kLibrary, "WAVE", number))
      sequencer->doCommand(kSeqStreamSound, number);
    return;
  }
  if (busy_) return;
  if (n == "crank") {
    if (!boxPresent_) setState(kSayPatternFirst, true);
  } else if (n == "pattern") {
    if (boxPresent_) setState(kSayPattern, false);
  } else if (n == "word") {
    if (boxPresent_) setState(kSayWord, false);
  } else if (n == "fill") {
    setState(kShelfFill, true);
  } else if (n == "empty") {
    setState(kShelfEmpty, true);
  } else if (n == "trash") {
    setState(kTrash, true);
  } else if (n == "lilreward") {
    setState(kLilReward, true);
  } else if (n == "bigreward") {
    setState(kBigReward, true);
  } else if (n == "level") {
    setLevel(number);
  } else if (n == "mode") {
    setMode(mode_ == 0 ? 1 : 0);
  } else if (n == "pop") {
    setState(kPop, true);
  } else if (n == "help") {
    setState(kHelp, false);
  } else if (n == "mit") {
    setState(kMit, false);
  } else if (n == "Win" || n == "Lose") {
    // Win and Lose set the game's result and take the game-over path at once.
    sorter_GameOver = n == "Win" ? kSorterWon : kSorterLost;
    gameOverCheck();
  } else if (n == "idle") {
    // An idle animation is forced only while the game is waiting.
    if (state_ == kWaiting) idleAnim();
  }
}

// Maps each button or animation to the shortcut it stands for; the Go button goes to go instead.
void Sorter::control(int value) {
  if (busy_) return;
  switch (value) {
    case kPatternButton:
      shortcut("pattern", 0);
      break;
    case kWordButton:
      shortcut("word", 0);
      break;
    case kTrashButton:
      shortcut("trash", 0);
      break;
    case kShelfButton:
      shortcut("fill", 0);
      break;
    case kPopThing:
      shortcut("pop", 0);
      break;
    case kGuide:
      shortcut("help", 0);
      break;
    case kMitSitting:
      shortcut("mit", 0);
      break;
    case kGoOn:
      go();
      break;
    default:
      break;
  }
}

// Uppercase is folded to lowercase first. A letter counts only while the tiles are shown and it is
// in the letter list of the current table: pattern level 2 uses table 2, level 3 uses table 1, and
// all others table 0. For example, 'C' becomes 'c' and checks entry 3.
bool Sorter::key(int code) {
  if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
  if (code >= 'a' && code <= 'z') {
    // Only the letters on offer: the tiles that the child can see.
    const int table = sorter_patternLevel == 2 ? 2 : sorter_patternLevel == 3 ? 1 : 0;
    if (!lettersOn_ || !sorter_LetterList[table][code - 'a' + 1]) return false;
    pick(code);
    return true;
  }
  switch (code) {
    case kEnter:
      // While a typed number shortcut waits, Enter is left to it. Otherwise Enter acts as space:
      // go when Go is on, or crank when neither a box nor the tiles are out.
      if (ShortCutWaitingForNumber()) return false;  // it ends a typed "level,3"
      [[fallthrough]];
    case ' ':
      if (goOn_)
        go();
      else if (!boxPresent_ && !lettersOn_)
        shortcut("crank", 0);
      return true;
    case kUp:
      control(kShelfButton);
      return true;
    case kDown:
      control(kTrashButton);
      return true;
    case kLeft:
      control(kPatternButton);
      return true;
    case kRight:
      control(kWordButton);
      return true;
    case kTab:
      control(kGuide);  // Quillby helps, as a click on him does
      return true;
    default:
      return false;
  }
}

// busy_ is only ever raised here; sorterControl lowers it at the start of each pass.
void Sorter::setState(int state, bool busy) {
  state_ = state;
  if (busy) busy_ = true;
}

void Sorter::idle() {
  if (testOn_) test();
  // Turns 2, set by the constructor, into 3 once the sequencer's list is done.
  if (running == 2 && sequencer->state() == Sequencer::kDone) running = 3;
  if (running == 0) {
    Warn("Sorter::Idle -- null state");
    // The instance is deleted before the handover, and the return keeps this method from touching
    // members afterwards.
    delete this;
    HandOverTo("MainMenu");
    return;
  }
  sorterControl();
}

long Sorter::nextDue() const {
  // Returns 0, meaning idle at once, while testing, outside kWaiting or while a scene runs.
  // Otherwise it returns the earliest of the idle deadline, the conveyor deadline (only at a
  // nonzero speed with a box out) and the sequencer's own due time.
  if (testOn_ || state_ != kWaiting || gSubComponent) return 0;
  unsigned long due = idleDeadline_;
  if (speed_ && boxPresent_ && conveyorDeadline_) due = std::min(due, conveyorDeadline_);
  return std::min(static_cast<long>(due), sequencer->nextDue());
}

void Sorter::event(const void* info) {
  const auto* e = static_cast<const OMTrinketWindow::UserEventInfo*>(info);
  if (!e) return;
  // Only keys are handled here; clicks arrive through the links.
  if (e->kind == OMTrinketWindow::kEventKeyDown) {
    const int code = OMEventGetChar();
    if (code == kEscape) {
      gCloseRequest();
      return;
    }
    key(code);
  }
}

void Sorter::hostAway(bool away) {
  awayHost_.set(sequencer, kGuide, away);
}

// A scene is only registered as the sub-component here; its constructor has already set it up.
void Sorter::startScene(PComponent* scene) {
  gSubComponent = scene;
}

void Sorter::sorterControl() {
  // Each case sets the next state before it starts its scene, so when the scene ends the next idle
  // goes on from there. Chained cases (kGo, kSayPatternFirst, kLose, the level states) raise busy_
  // again so that no input slips in between.
  busy_ = false;
  switch (state_) {
    case kEntrance:
      state_ = kWaiting;
      startScene(new SorterEntrance(this));
      break;
    case kJump:
      state_ = kWaiting;
      startScene(new SorterJump(this));
      break;
    case kDemo:
      state_ = kWaiting;
      startScene(new SorterDemo(this));
      break;
    case kResetGame:
      state_ = kWaiting;
      resetGame();
      break;
    case kWaiting:
      waitStep();
      break;
    case kSayPattern:
      state_ = kWaiting;
      startScene(new SorterSayPattern(this));
      break;
    case kSayWord:
      state_ = kWaiting;
      if (boxPresent_) startScene(new SorterSayWord(this));
      break;
    case kGo:
      setState(kSayPatternFirst, true);
      startScene(new SorterGo(this));
      break;
    case kSayPatternFirst:
      setState(kCrank, true);
      startScene(new SorterSayPattern(this));
      break;
    case kCrank:
      state_ = kWaiting;
      startScene(new SorterCrank(this));
      break;
    case kShelfFill:
      state_ = kWaiting;
      // The box flag drops as the box's scene starts, so a second fill or trash finds no box.
      if (boxPresent_) {
        startScene(new SorterShelfFill(this));
        setBoxPresent(false);
      }
      break;
    case kShelfEmpty:
      state_ = kWaiting;
      startScene(new SorterShelfEmpty(this));
      break;
    case kTrash:
      state_ = kWaiting;
      if (boxPresent_) {
        startScene(new SorterTrash(this));
        setBoxPresent(false);
      }
      break;
    case kLilReward:
      state_ = kWaiting;
      startScene(new SorterLilReward(this));
      break;
    case kBigReward:
      state_ = kWaiting;
      startScene(new SorterBigReward(this));
      break;
    case kSetLevel:
      state_ = kWaiting;
      setLevel(requestedLevel_);
      break;
    case kPop:
      // The buttons stay hidden while the options pop-up runs; kPopDone reads its settings and
      // shows the buttons again.
      buttons_->hideAll();
      savedButtons_ = buttons_;
      state_ = kPopDone;
      if (gMakeOptionsPopUp) startScene(gMakeOptionsPopUp());
      break;
    case kPopDone:
      state_ = kWaiting;
      getParameters();
      if (savedButtons_) savedButtons_->showAll();
      savedButtons_ = nullptr;
      // The letter tiles that are not on offer stay out of reach.
      if (!lettersOn_) buttons_->hideByTag(kTagLetters);
      break;
    case kHelp:
      state_ = kWaiting;
      startScene(new SorterHelp(this));
      break;
    case kLose:
      setState(kShelfEmpty, true);
      startScene(new SorterLose(this));
      break;
    case kMit:
      state_ = kWaiting;
      startScene(new SorterMit(this));
      break;
    case kLevelCheck:
      // The level's states run to the game's reset without a click taking their place (a click
      // then would leave the shelf's boxes behind a word game that starts again).
      levelCheck();
      busy_ = true;
      break;
    case kNewLevel:
      // Without score keeping the level stays as it is. Otherwise it is the stored level plus one:
      // stored 2 gives level 3.
      level_ = (gScoreKeeping ? gScoreKeeping->getLevel() : level_ - 1) + 1;
      Sorter_SetLevel(level_);
      // Once every activity is complete, the Sorter goes to the closing film instead of a level
      // transition.
      if (gScoreKeeping && !gScoreKeeping->allActivitiesComplete()) {
        gScoreKeeping->transition();
        state_ = kStartLevel;
      } else {
        state_ = kToClosing;
      }
      busy_ = true;
      break;
    case kStartLevel:
      if (gScoreKeeping) gScoreKeeping->startLevel();
      state_ = returnAfterLevel();
      busy_ = true;
      break;
    case kToMainMenu:
    case kToClosing: {
      const char* next = state_ == kToMainMenu ? "MainMenu" : "Closing";
      // delete this comes before the handover, and the return keeps member access out of the rest
      // of this pass.
      delete this;
      HandOverTo(next);
      return;
    }
    case kStopProgram:
      if (OMApp::theApp) OMApp::theApp->stop();
      state_ = kWaiting;
      break;
    default:
      Warn("Unknown sorterState value = %d", state_);
      state_ = kWaiting;
      break;
  }
}

int Sorter::returnAfterLevel() const {
  // A gBigReward from 1 to 5 replays the entrance; any other value only resets the game.
  return gBigReward >= 1 && gBigReward <= 5 ? kEntrance : kResetGame;
}

void Sorter::levelCheck() {
  if (!gScoreKeeping) {
    state_ = returnAfterLevel();
    return;
  }
  // A stored level equal to level_ - 1 means nothing changed it, so the score decides whether a
  // new level starts. Any other value means setLevel or the pop-up changed it: Earnest is unloaded
  // and the new level starts. Example: at level 2, "level,3" stores 2, which is not 1, so the next
  // state is kNewLevel.
  if (gScoreKeeping->getLevel() == level_ - 1) {
    state_ = gScoreKeeping->checkForNewLevel() ? kNewLevel : returnAfterLevel();
  } else {
    gScoreKeeping->unloadEarnest();
    state_ = kNewLevel;
  }
}

void Sorter::waitStep() {
  // The guide idles only when no scene holds the screen.
  if (!gSubComponent) KeepHostIdling(sequencer, kGuide);
  const unsigned long now = getTime();
  // Idle animations come every kIdleEvery, but only at speed 0 or with no box out. At a nonzero
  // speed with a box out, only the conveyor's timeout runs.
  if (speed_ == 0 || !boxPresent_) {
    if (now >= idleDeadline_) {
      idleDeadline_ = now + kIdleEvery;
      idleAnim();
    }
    return;
  }
  if (conveyorDeadline_ && now >= conveyorDeadline_) {
    // Left alone, the box rides on into the trash.
    conveyorDeadline_ = now + 1000ul * static_cast<unsigned long>(kDelay[speed_]);
    shortcut("trash", 0);
  }
}

void Sorter::startConveyorDeadline() {
  // A deadline of 0 means no conveyor timeout.
  conveyorDeadline_ = speed_ ? getTime() + 1000ul * static_cast<unsigned long>(kDelay[speed_]) : 0;
}

void Sorter::setBoxPresent(bool present) {
  boxPresent_ = present;
}

void Sorter::resetGame() {
  // Besides clearing the labels, the box and the shelf pictures, this writes the pattern on the
  // sign. In mode 1 the child picks letters (tiles on, Go off); mode 0 is the reverse. The first
  // reset at each level in the run changes state_ to kDemo, which overrides the caller's kWaiting.
  gSorterFirstGame = 0;
  Sorter_Reset();
  deleteWordLabel();
  deleteShelfLabels();
  boxPresent_ = false;
  shelfBoxes_ = 0;
  for (int id :
       {kBoxResting, kShelfBox + 1, kShelfBox + 2, kShelfBox + 3, kShelfBox + 4, kShelfBox + 5})
    sequencer->doCommand(kSeqRemoveAO, id);
  sequencer->doCommand(kSeqResetAO, kBoxResting);
  sequencer->doCommand(kSeqShowAO, kBeltStill);
  sequencer->doCommand(kSeqRemoveAO, kGoOff);
  patternLabel_->setText(sorter_Pattern);
  patternLabel_->centerInRect(kSignText);
  showPatternLabel(true);
  if (mode_ == 1) {
    setGo(0);
    setPick(1);
  } else {
    setPick(0);
    setGo(1);
  }
  if (!gSorterLevelEggshell[level_ - 1]) {
    gSorterLevelEggshell[level_ - 1] = 1;
    state_ = kDemo;
  }
}

void Sorter::gameOverCheck() {
  if (sorter_GameOver == kSorterPlaying) {
    state_ = kCrank;
  } else if (sorter_GameOver == kSorterWon) {
    // Every third score earns the jump (big reward) and the others the little reward: score 6
    // gives kJump and 7 gives kLilReward.
    lastScore_ = gScoreKeeping ? gScoreKeeping->incrementScore() : lastScore_ + 1;
    state_ = lastScore_ % 3 == 0 ? kJump : kLilReward;
  } else {
    state_ = kLose;
  }
  busy_ = true;
}

void Sorter::setLevel(int level) {
  if (level < 1 || level > 4) {
    Warn("Sorter::setLevel -- level out of range");
    return;
  }
  // The level is stored counting from 0, so levelCheck sees that it changed and starts kNewLevel.
  if (gScoreKeeping) gScoreKeeping->setLevel(level - 1);
  requestedLevel_ = level;
  setState(kLevelCheck, true);
}

void Sorter::setMode(int mode) {
  if (mode < 0 || mode > 1) {
    Warn("Sorter::setMode -- mode value out of range");
    return;
  }
  mode_ = mode;
  // The machine chooses the letters again once the child no longer picks them.
  if (mode == 0) sorter_LetterChoice = 0;
  resetGame();
}

void Sorter::setSpeed(int speed) {
  if (speed < 0 || speed > 3) {
    Warn("Sorter::setSpeed -- speed out of range");
    return;
  }
  speed_ = speed;
  startConveyorDeadline();
}

void Sorter::getParameters() {
  if (!gScoreKeeping) return;
  const int level = gScoreKeeping->getLevel() + 1;
  const int speed = gScoreKeeping->player().sorterSpeed;
  int mode = gScoreKeeping->player().sorterMode;
  // Level 4 allows only mode 0, and that choice is written back to the player's settings.
  if (level == 4 && mode != 0) {
    mode = 0;
    gScoreKeeping->setSorterMode(0);
  }
  if (speed != speed_) setSpeed(speed);
  if (mode != mode_) setMode(mode);
  // A level change goes through kLevelCheck, as setLevel does.
  if (level != level_) setState(kLevelCheck, true);
}

void Sorter::setPick(int on) {
  // All three letter panels and all tagged tile buttons go first, so switching on again never
  // leaves an old level's tiles behind.
  for (int level = 1; level <= 3; ++level) sequencer->doCommand(kSeqRemoveAO, kLetterPanel + level);
  buttons_->deleteByTag(kTagLetters);
  lettersOn_ = on != 0;
  if (!on) return;
  const int panel = kLetterPanel + sorter_patternLevel;
  sequencer->doCommand(kSeqResetAO, panel);
  sequencer->doCommand(kSeqStartAO, panel);
  if (SorterFound(kLibrary, "TEXT", kLetterButtonsScreen + sorter_patternLevel)) {
    // The tag marks the loaded tiles for deleteByTag and hideByTag; it is reset to 0 so that later
    // buttons are untagged.
    buttons_->setTag(kTagLetters);
    buttons_->loadScrnInfo(kLetterButtonsScreen + sorter_patternLevel, kLibrary);
    buttons_->setTag(0);
  }
  // Each of the 26 letter buttons that exists gets a link that picks its letter ('a' + i).
  for (int i = 0; i < 26; ++i) {
    if (ClearBtn* button = buttons_->getButton(kFirstLetterButton + i)) {
      class PickLink : public OMLink {
       public:
        explicit PickLink(int letter) : letter_(letter) {}
        void execute() const override { execute(nullptr); }
        void execute(const void*) const override {
          if (gSorter) gSorter->pick(letter_);
        }
        PickLink* copy() const override { return new PickLink(*this); }

       private:
        int letter_;
      };
      const PickLink link('a' + i);
      button->mouseDownSetLink(&link);
    }
  }
}

void Sorter::pick(int letter) {
  if (busy_ || !lettersOn_) return;
  if (letter < 'a' || letter > 'z') {
    if (!testOn_) Warn("Picked a bad letter (%c)!", letter);
    return;
  }
  // The chosen letter fixes the pattern, so the sign is rewritten before Go runs and the tiles are
  // taken away.
  Sorter_SetLetter(static_cast<char>(letter));
  patternLabel_->setText(sorter_Pattern);
  patternLabel_->centerInRect(kSignText);
  setState(kGo, true);
  setPick(0);
}

void Sorter::setGo(int on) {
  goOn_ = on != 0;
  // goOn_ mirrors which picture is shown. Only the Go-on animation carries the link, and it is
  // cleared when Go is off.
  if (on) {
    sequencer->doCommand(kSeqRemoveAO, kGoOff);
    sequencer->doCommand(kSeqResetAO, kGoOn);
    sequencer->doCommand(kSeqShowAO, kGoOn);
    const ControlLink link(kGoOn);
    if (sequencer->getAO(kGoOn)) sequencer->mouseDownSetLink(kGoOn, &link);
  } else {
    sequencer->doCommand(kSeqRemoveAO, kGoOn);
    sequencer->doCommand(kSeqShowAO, kGoOff);
    if (sequencer->getAO(kGoOn)) sequencer->mouseDownSetLink(kGoOn, nullptr);
  }
}

void Sorter::go() {
  if (busy_ || !goOn_) return;
  setState(kGo, true);
}

void Sorter::idleAnim() {
  if (!gIdleBall) return;
  // Shake is taken as 1-based into kIdleTable, and the entry plays only when
  // Sorter_Random(entry.chance) gives 1. Mit does not wave while he jumps, and the puff does not
  // start while any idle animation plays.
  const IdleEntry& entry = kIdleTable[gIdleBall->Shake() - 1];
  if (Sorter_Random(entry.chance) != 1) return;
  const int id = entry.animation;
  if (id == kMitWaves && idlePlaying_ == kMitJumps) return;
  if (id == kPuff && idlePlaying_) return;
  myOMAnimation* ao = sequencer->getAO(id);
  if (!ao) return;
  // Mit's two idle animations remove his other pictures and end in mitCleanup, whether they pause
  // or end.
  if (id == kMitJumps || id == kMitWaves) {
    for (int other : {kPuff, kMitWaves, kMitJumps, kMitSitting})
      sequencer->doCommand(kSeqRemoveAO, other);
    idlePlaying_ = id;
    // Played once, a scene's animation pauses on its last frame rather than ending: either way
    // Mit sits down again.
    const OMLinkToObj<Sorter> done(this, &Sorter::mitCleanup);
    ao->pauseSetLink(&done);
    ao->endSetLink(&done);
  }
  sequencer->doCommand(kSeqResetAO, id);
  sequencer->doCommand(kSeqShowAO, id);
  sequencer->doCommand(kSeqStartOnceAO, id);
}

void Sorter::mitCleanup() {
  // idlePlaying_ also keeps mitCleanup from running twice when both the pause and the end links
  // fire.
  if (!idlePlaying_) return;  // a scene took Mit over before the idle animation ended
  sequencer->doCommand(kSeqRemoveAO, idlePlaying_);
  idlePlaying_ = 0;
  sequencer->doCommand(kSeqShowAO, kMitSitting);
}

// Unlike mitCleanup, this does not bring back the sitting Mit; it leaves that to the scene that
// takes him over.
void Sorter::stopIdleMit() {
  if (!idlePlaying_) return;
  sequencer->doCommand(kSeqRemoveAO, idlePlaying_);
  idlePlaying_ = 0;
}

void Sorter::test() {
  // One idle in testIntensity_ acts. The 27 outcomes are shared out: 1–4 pick, 5–7 Go, 8–14 shelf,
  // 15–22 trash, 23 level, 24 help, 25 Mit, and the rest word. pick, go and control still respect
  // busy_.
  if (Sorter_Random(std::max(1, testIntensity_)) != 1) return;
  switch (const int r = Sorter_Random(27); r) {
    case 1:
    case 2:
    case 3:
    case 4:
      pick(Sorter_Random(25) + 96);
      break;
    case 5:
    case 6:
    case 7:
      go();
      break;
    default:
      if (r <= 14)
        control(kShelfButton);
      else if (r <= 22)
        control(kTrashButton);
      else if (r == 23)
        setLevel(Sorter_Random(4));
      else if (r == 24)
        control(kGuide);
      else if (r == 25)
        control(kMitSitting);
      else
        control(kWordButton);
      break;
  }
}

void Sorter::makeWordLabel() {
  // The label is hidden until wordOnBox finds the box drawn whole.
  wordLabel_ = std::make_unique<Text>(sorter_SortWord, 0, 0, kCardFont, kInk, kLabelDepth);
  wordLabel_->centerInRect(kBoxLabel);
  wordLabel_->trHide();
}

void Sorter::showWordLabel(bool shown) {
  if (!wordLabel_) return;
  if (shown)
    wordLabel_->trShow();
  else
    wordLabel_->trHide();
}

void Sorter::deleteWordLabel() {
  wordLabel_.reset();
}

bool Sorter::shelveWordLabel(bool winner) {
  // A new label in the current word is made blue for a winner and placed in an 80 by 48 box on the
  // next shelf. Example: with two boxes shelved the middle is 381, giving (341, 146, 421, 194).
  // The word label is then dropped.
  if (shelfBoxes_ >= 5) {
    Warn("Shelves are already full!");
    return false;
  }
  auto label = std::make_unique<Text>(sorter_SortWord, 0, 0, kCardFont, winner ? kWinnerInk : kInk,
                                      kLabelDepth);
  const int middle = kShelfMiddles[shelfBoxes_];
  shelfPlaces_[shelfBoxes_] =
      OMRect(middle - 40, kShelfLabelY, middle + 40, kShelfLabelY + kShelfLabelHeight);
  label->centerInRect(shelfPlaces_[shelfBoxes_]);
  label->trHide();
  shelfLabels_[shelfBoxes_] = std::move(label);
  ++shelfBoxes_;
  wordLabel_.reset();
  return true;
}

namespace {

// The box's cream label lies half way across its picture and 0.65 of the way down (below the open
// flaps, above the ground shadow), at every size the box is drawn; a box whose picture is narrower
// or lower than whole is still coming out of the machine or going into the bin.
void OnBox(Text* label, const myOMAnimation* box, int wholeWidth, int wholeHeight) {
  // Example: a whole 145 x 115 box with its top left at (100, 200) gives x 172 and y 200 + 74 =
  // 274, so the label is centred in (122, 247, 222, 301).
  if (!label || !box) return;
  const OMRect b = box->box();
  if (b.width() < wholeWidth || b.height() < wholeHeight) {
    label->trHide();
    return;
  }
  const int x = b.left + b.width() / 2, y = b.top + b.height() * 65 / 100;
  label->centerInRect(OMRect(x - 50, y - 27, x + 50, y + 27));
  label->trShow();
}

}  // namespace

void Sorter::wordOnBox(int animation) {
  OnBox(wordLabel_.get(), sequencer->getAO(animation), kBoxWholeWidth, kBoxWholeHeight);
}

void Sorter::shelfLabelOnBox(int animation) {
  if (shelfBoxes_ < 1) return;
  // Thresholds of 0 keep the latest shelved label shown at any size while its box animates onto
  // the shelf.
  OnBox(shelfLabels_[shelfBoxes_ - 1].get(), sequencer->getAO(animation), 0, 0);
}

void Sorter::showShelfLabels() {
  for (int i = 0; i < 5; ++i) {
    if (!shelfLabels_[i]) continue;
    // Each shelved label is put back in the place recorded by shelveWordLabel.
    shelfLabels_[i]->centerInRect(shelfPlaces_[i]);
    shelfLabels_[i]->trShow();
  }
}

void Sorter::deleteShelfLabels() {
  for (auto& label : shelfLabels_) label.reset();
}

void Sorter::showPatternLabel(bool shown) {
  if (shown)
    patternLabel_->trShow();
  else
    patternLabel_->trHide();
}

void Sorter::loadMechanics() {
  // The global flag keeps the mechanics from loading twice; the destructor clears it.
  if (gSorterMechanicsLoaded) return;
  loadScreen(kMechanicsScreen, kTagMechanics);
  gSorterMechanicsLoaded = 1;
}

void Sorter::loadScreen(int id, int tag) {
  // A screen whose TEXT resource is absent is skipped quietly. The tag marks the loaded animations
  // and is reset to 0 afterwards.
  if (!SorterFound(kLibrary, "TEXT", id)) return;
  sequencer->setTag(tag);
  sequencer->loadScrnInfo(id, kLibrary, kLibrary, 0, 0, 0);
  sequencer->setTag(0);
}

void RegisterSorter() {
  RegisterScreen("Sorter", MakeScreenOf<Sorter>);
}
