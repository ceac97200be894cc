#include "engine/score_keeping.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/data_folder.h"
#include "app/diagnostics.h"
#include "app/sys.h"
#include "engine/component.h"
#include "engine/sequencer.h"
#include "platform/constants.h"
#include "platform/regular_file.h"
#include "platform/safe_file.h"
#include "res/res_path.h"
#include "trinket/my_animation.h"

std::string gDataFileName = "qb1.dat";
ScoreKeeping* gScoreKeeping = nullptr;
ScoreKeeping::SceneMaker ScoreKeeping::makeLevelStart = nullptr;
ScoreKeeping::SceneMaker ScoreKeeping::makeLevelEnd = nullptr;
ScoreKeeping::SceneMaker ScoreKeeping::makeLevelChange = nullptr;

namespace {

constexpr int kBoardMarks = 5513;       // + score: the mark that a new point shows
constexpr int kFirstBoardMark = 5514;   // the fifteen marks, 5514 to 5528
constexpr int kFirstLevelBoard = 5532;  // + level, 5532 to 5537
constexpr int kEarnest = 5538;
// The groups of ScorePlaces, by their animations' numbers: the rest are Deridi's.
constexpr int kLastBoardMark = 5528, kLastLevelBoard = 5538;  // with the golden board
constexpr int kEarnestStanding = 5529, kEarnestSaying = 5530;

// Where the resource lookup would find it: the local "RSC/" folder or the resource path.
bool libraryFound(const char* name) {
  return plat::IsRegularFile((std::string("RSC/") + name).c_str()) ||
         plat::IsRegularFile((gResPath + name).c_str());
}

void makeSubComponent(ScoreKeeping::SceneMaker make) {
  if (make) gSubComponent = make();
}

}  // namespace

ScoreKeeping::ScoreKeeping() {
  if (gProgressStore.kind == ProgressStore::kMemory)
    file_ = DecodePlayerFile(nullptr, 0);
  else
    readGameData();
  // Without a folder that can be written, the child plays on with progress kept in memory.
  if (gProgressStore.kind != ProgressStore::kFile) {
    writable_ = false;
    OMSysUserMessage(gProgressStore.problem.c_str(), plat::MB_TASKMODAL, nullptr);
  }
  Sequencer::quietSwitch = &file_.header.quiet;
}

ScoreKeeping::~ScoreKeeping() {
  activityEnd();
  writeGameData();
  if (Sequencer::quietSwitch == &file_.header.quiet) Sequencer::quietSwitch = nullptr;
}

void ScoreKeeping::readGameData() {
  bool whole = false;
  file_ = ReadPlayerFile(gDataFileName, &whole);
  player_ = 0;
  if (file_.damage.empty()) return;
  keepDamaged(file_.damage, whole);
  // What was read of a file moved aside is saved again at once, so that it is not lost.
  if (!whole && file_.header.count > 0) writeGameData();
}

// A damaged file is kept aside before anything can overwrite it, and the family is told once. A
// file read whole is copied; anything else (a huge file, a folder, a FIFO, one that cannot be read)
// is moved aside by its name, never copied.
void ScoreKeeping::keepDamaged(const std::string& damage, bool copy) {
  const std::string kept = gDataFileName + ".damaged";
  std::error_code error;
  if (copy)
    std::filesystem::copy_file(gDataFileName, kept,
                               std::filesystem::copy_options::overwrite_existing, error);
  if (!copy || error) {
    error.clear();
    std::filesystem::rename(gDataFileName, kept, error);
  }
  writable_ = !error;
  if (damageSaid_) return;
  damageSaid_ = true;
  // Paths can be long: the message is not cut to a warning's usual length.
  const std::string text =
      writable_ ? "The saved progress in " + gDataFileName + " was damaged (" + damage +
                      "). What could be read is used; the damaged file is kept as " + kept + "."
                : "The saved progress in " + gDataFileName + " is damaged (" + damage +
                      ") and could not be kept aside, so progress will not be saved.";
  OMSysUserMessage(text.c_str(), plat::MB_TASKMODAL, nullptr);
}

bool ScoreKeeping::writeGameData() {
  if (!writable_) return false;
  const std::vector<std::uint8_t> bytes = EncodePlayerFile(file_);
  std::string reason;
  if (plat::ReplaceFile(gDataFileName, bytes.data(), bytes.size(), gDataFileName + ".bak", &reason))
    return true;
  if (!writeFailureSaid_) {
    writeFailureSaid_ = true;
    const std::string text = "Progress could not be saved: " + reason;
    OMSysUserMessage(text.c_str(), plat::MB_TASKMODAL, nullptr);
  }
  return false;
}

void ScoreKeeping::saveNow() noexcept {
  if (!writable_) return;
  try {
    const std::vector<std::uint8_t> bytes = EncodePlayerFile(file_);
    plat::ReplaceFile(gDataFileName, bytes.data(), bytes.size(), gDataFileName + ".bak", nullptr);
  } catch (...) {
    // Out of memory at the end: the last save stands.
  }
}

void ScoreKeeping::resetPlayerData(int count, int player) {
  // The sign-in screen fills the one spare record before it counts it.
  file_.header.count = std::clamp(count, 0, static_cast<int>(file_.records.size()));
  // Read back only what was saved: progress that cannot be saved lives on in memory.
  if (writeGameData()) readGameData();
  player_ = std::clamp(player, 0, std::max(0, file_.header.count - 1));
}

ScorePlaces::Shift ScorePlaces::of(int animation) const {
  if (animation == kEarnestStanding || animation == kEarnestSaying) return earnest;
  if ((animation >= kFirstBoardMark && animation <= kLastBoardMark) ||
      (animation >= kFirstLevelBoard && animation <= kLastLevelBoard))
    return board;
  return deridi;
}

void ScoreKeeping::activityStart(PComponent* activity, Activity which, const ScorePlaces& places) {
  activityEnd();
  activityComponent_ = activity;
  places_ = places;
  activity_ = which >= kMatchUp && which < kNoActivity ? which : kNoActivity;
  // Without its library the board and the level scenes are left out: said once, not once for
  // every picture that is missing.
  if (!libraryFound(kScoreLibrary)) {
    if (!scoreLibraryMissingSaid_)
      Warn("Can't find %s, path = %s: the score board and the level scenes are left out",
           kScoreLibrary, gResPath.c_str());
    scoreLibraryMissingSaid_ = true;
    return;
  }
  scoreSequencer_ = new Sequencer(kScoreLibrary, kScoreLibrary, kScoreLibrary);
}

void ScoreKeeping::activityEnd() {
  delete scoreSequencer_;
  scoreSequencer_ = nullptr;
  activityComponent_ = nullptr;
  activity_ = kNoActivity;
}

ActivityBlock* ScoreKeeping::block() {
  return activity_ == kNoActivity ? nullptr : &player().activities[activity_];
}

int ScoreKeeping::getLevel() const {
  return activity_ == kNoActivity ? 0 : player().activities[activity_].level;
}

int ScoreKeeping::levelScore(int level) const {
  if (activity_ == kNoActivity || level < 0 || level >= LevelsOf(activity_)) return 0;
  return player().activities[activity_].scores[level];
}

bool ScoreKeeping::activityComplete() const {
  return activity_ != kNoActivity && player().activities[activity_].complete != 0;
}

void ScoreKeeping::setLevel(int level) {
  // Without an activity there is nothing to set.
  if (activity_ == kNoActivity) return;
  ActivityBlock& b = *block();
  const int levels = LevelsOf(activity_);
  previousLevel_ = b.level;
  if (level >= levels) {
    b.complete = 1;
    b.level = levels - 1;
    std::fill(b.scores, b.scores + levels, kFullScore);
  } else {
    b.level = std::max(level, 0);
    if (b.complete) {
      b.complete = 0;
      b.scores[b.level] = 0;
    }
  }
  writeGameData();
}

void ScoreKeeping::setLevel(int level, int activity) {
  if (activity < 0 || activity >= kActivities || level < 0 || level >= LevelsOf(activity)) return;
  ActivityBlock& b = player().activities[activity];
  if (activity == activity_) previousLevel_ = b.level;
  b.level = level;
  if (b.complete) {
    b.complete = 0;
    b.scores[level] = 0;
  }
  writeGameData();
}

void ScoreKeeping::startLevel() {
  previousLevel_ = getLevel();
  makeSubComponent(makeLevelStart);
}

int ScoreKeeping::incrementScore() {
  ActivityBlock* b = block();
  if (!b) return 0;
  int& score = b->scores[b->level];
  if (score < kFullScore) ++score;
  return score;
}

int ScoreKeeping::checkForNewLevel() {
  ActivityBlock* b = block();
  if (!b) return 0;
  const int score = b->scores[b->level];
  if (score < kFullScore) {
    if (score > 0 && scoreSequencer_)
      scoreSequencer_->doCommand(kSeqStartOnceAO, kBoardMarks + score);
    return 0;
  }
  if (b->complete) return 0;
  const int levels = LevelsOf(activity_);
  previousLevel_ = b->level;
  // The next level still to win, from the one above round to the lowest.
  int next = -1;
  for (int i = 1; i < levels && next < 0; ++i) {
    const int candidate = (b->level + i) % levels;
    if (b->scores[candidate] != kFullScore) next = candidate;
  }
  if (next >= 0) {
    b->level = next;
  } else {
    b->complete = 1;
    b->level = levels - 1;
    std::fill(b->scores, b->scores + levels, kFullScore);
  }
  writeGameData();
  makeSubComponent(makeLevelEnd);
  return 1;
}

void ScoreKeeping::transition() {
  makeSubComponent(makeLevelChange);
}

void ScoreKeeping::unloadEarnest() {
  if (!scoreSequencer_) return;
  for (int id = kFirstLevelBoard; id <= kEarnest; ++id)
    scoreSequencer_->doCommand(kSeqUnloadAO, id);
  for (int id = kFirstBoardMark; id < kFirstBoardMark + kFullScore; ++id)
    if (myOMAnimation* mark = scoreSequencer_->getAO(id)) mark->trHide();
}

bool ScoreKeeping::allActivitiesComplete() const {
  return numActivitiesComplete() == kActivities;
}

int ScoreKeeping::numActivitiesComplete() const {
  int n = 0;
  for (const ActivityBlock& b : player().activities) n += b.complete ? 1 : 0;
  return n;
}

int ScoreKeeping::demoNotDone() {
  ActivityBlock* b = block();
  if (!b || b->demoDone[b->level]) return 0;
  b->demoDone[b->level] = 1;
  return 1;
}

int ScoreKeeping::welcomeNotDone() {
  if (player().welcomeDone) return 0;
  player().welcomeDone = 1;
  return 1;
}

int ScoreKeeping::firstPopNotDone() {
  const bool done = player().firstPopDone && popIntroducedThisRun_;
  player().firstPopDone = 1;
  popIntroducedThisRun_ = 1;
  return done ? 0 : 1;
}

void ScoreKeeping::setCategory(int category) {
  player().category = std::clamp(category, 0, kCategories - 1);
  writeGameData();
}

void ScoreKeeping::setSorterSpeed(int speed) {
  player().sorterSpeed = std::clamp(speed, 0, kSorterSpeeds - 1);
  writeGameData();
}

void ScoreKeeping::setSorterMode(int mode) {
  player().sorterMode = mode ? 1 : 0;
  writeGameData();
}

void ScoreKeeping::setQuiet(bool quiet) {
  file_.header.quiet = quiet ? 1 : 0;
  writeGameData();
}
