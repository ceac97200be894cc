// Earnest's score board stands where each activity puts it: clear of everything the child clicks
// and of the cast and machines that the activity names as its play.

#include <functional>
#include <string>
#include <vector>

#include "activities/labeler/labeler.h"
#include "activities/labeler/labeler_ids.h"
#include "activities/matchup/matchup.h"
#include "activities/matchup/matchup_ids.h"
#include "activities/sorter/sorter.h"
#include "activities/sorter/sorter_ids.h"
#include "activities/train/train_ids.h"
#include "activities/train/train_words.h"
#include "activities/train/word_train.h"
#include "engine/clear_buttons.h"
#include "engine/game_window.h"
#include "engine/level_scene.h"
#include "engine/magic_8_ball.h"
#include "engine/score_keeping.h"
#include "engine/sequencer.h"
#include "engine/shortcuts.h"
#include "support/screen_test.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kPoints = 5;
// The boards of the levels, Earnest and the marks of the points scored: what stays on the screen.
constexpr int kFirstBoard = 5532, kEarnest = 5529, kFirstMark = 5514;

struct Named {
  const char* name;
  OMRect area;
};

// Every clear button the child can click, with its value as its name.
std::vector<Named> clickableAreas() {
  std::vector<Named> areas;
  if (!theWindow) return areas;
  theWindow->trinkets().first(
      [](const OMTrinket* t, const void* out) {
        const auto* button = dynamic_cast<const ClearBtn*>(t);
        if (button && button->trGetVisible())
          static_cast<std::vector<Named>*>(const_cast<void*>(out))
              ->push_back({"a clear button", button->box()});
        return 0;
      },
      &areas);
  return areas;
}

struct Case {
  const char* activity;
  Activity which;
  int level;  // the one with the most to click
  std::function<PComponent*()> make;
  // The activity's animations that a child plays with or watches: its cast, machines and props.
  std::vector<std::pair<const char*, int>> play;
  // Play drawn on the background, which no animation stands for.
  std::vector<Named> drawn;
};

// Each activity on the built content, with the level scenes that show the board.
class ScoreBoardTest : public ScreenTest {
 protected:
  ScoreBoardTest() : ScreenTest("qb-board") {}
  void SetUp() override {
    ScreenTest::SetUp();
    gScoreKeeping->resetPlayerData(1, 0);
    CreateGameBalls();
    ShortCutInit();
    RegisterLevelScenes();
    WT_MakeWords();
    for (int& shown : gSorterLevelEggshell) shown = 1;
  }
  void TearDown() override {
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
    ScoreKeeping::makeLevelStart = ScoreKeeping::makeLevelEnd = ScoreKeeping::makeLevelChange =
        nullptr;
    ShortCutDispose();
    DeleteGameBalls();
    ScreenTest::TearDown();
  }
};

TEST_F(ScoreBoardTest, TheBoardAndEarnestCoverNothingTheChildPlaysWith) {
  const Case cases[] = {
      {"Sorter",
       kSorter,
       1,
       [] { return static_cast<PComponent*>(new Sorter); },
       {{"Mit", sorter::kMitSitting},
        {"Quillby", sorter::kGuide},
        {"the crank wheel", sorter::kWheel},
        {"the post box", sorter::kPopThing},
        {"the belt", sorter::kBelt},
        {"the bin", sorter::kBin},
        {"the Go button", sorter::kGoOff},
        {"the machine's light", sorter::kLight},
        {"the ear", sorter::kEar}},
       {{"the machine", OMRect(4, 118, 128, 412)}}},
      {"Labeler",
       kLabeler,
       3,  // eleven pails
       [] { return static_cast<PComponent*>(new Labeler); },
       {{"Quillby", labeler::kHost}, {"the crates", labeler::kCrateFronts}},
       {}},
      {"MatchUp",
       kMatchUp,
       1,
       [] { return static_cast<PComponent*>(new MatchUp); },
       {{"Quillby", matchup::kHost}},
       {}},
      {"WordTrain",
       kTrain,
       1,
       [] { return static_cast<PComponent*>(new WordTrain); },
       {{"Quillby", train::kGuideAO},
        {"the engine", train::kEngineAO},
        {"the post box", train::kOptionsAO},
        {"the crane", train::kCraneRestAO},
        {"the first car", train::kFirstCarAO},
        {"the second car", train::kFirstCarAO + 1},
        {"the third car", train::kFirstCarAO + 2}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.activity);
    ActivityBlock& block = gScoreKeeping->player().activities[c.which];
    block = ActivityBlock{};
    block.level = c.level;
    block.scores[c.level] = kPoints;
    const int levelBoard = kFirstBoard + c.level;
    for (int& done : block.demoDone) done = 1;
    gComponent = c.make();
    // The board shows once the level's start has passed; the play is all out a while later.
    runFor(30000);
    const Sequencer* scores = gScoreKeeping->scoreSequencer();
    ASSERT_NE(scores, nullptr);
    std::vector<Named> board;
    const auto add = [&](const char* name, int id) {
      const myOMAnimation* ao = scores->getAO(id);
      ASSERT_NE(ao, nullptr) << name;
      ASSERT_TRUE(ao->trGetVisible()) << name;
      board.push_back({name, ao->box()});
    };
    add("the board", levelBoard);
    add("Earnest", kEarnest);
    for (int id = kFirstMark; id < kFirstMark + kPoints; ++id) add("a mark", id);

    std::vector<Named> play = clickableAreas();
    ASSERT_FALSE(play.empty());
    for (const auto& [name, id] : c.play) {
      const myOMAnimation* ao = gComponent->sequencer->getAO(id);
      ASSERT_NE(ao, nullptr) << name;
      play.push_back({name, ao->box()});
    }
    play.insert(play.end(), c.drawn.begin(), c.drawn.end());
    for (const Named& b : board) {
      EXPECT_TRUE(b.area <= OMRect(0, 0, 640, 480)) << b.name << " leaves the screen";
      for (const Named& p : play)
        EXPECT_FALSE(b.area.overlaps(p.area))
            << b.name << " (" << b.area.left << "," << b.area.top << "," << b.area.right << ","
            << b.area.bottom << ") covers " << p.name << " (" << p.area.left << "," << p.area.top
            << "," << p.area.right << "," << p.area.bottom << ")";
    }
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
  }
}

}  // namespace
