#include "activities/train/word_train.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "activities/train/train_ids.h"
#include "activities/train/word_path.h"
#include "engine/exit_dialog.h"
#include "engine/level_scene.h"
#include "engine/sequencer.h"
#include "support/screen_test.h"

namespace {

constexpr int kEscapeKey = 0x1B;

constexpr char kMainMenu[] = "MainMenu", kClosing[] = "Closing";

int popUps = 0, exitDialogs = 0;

void click(int x, int y) {
  plat::headless::MouseDown(x, y);
  plat::headless::MouseUp(x, y);
}

std::string lower(int word) {
  std::string w = wtWords[word].word;
  for (char& c : w) c = static_cast<char>(c - 'A' + 'a');
  return w;
}

// The middle of a text's box and of a slot, to see where a word stands.
struct Point {
  int x, y;
};
Point middleOf(const Text* t) {
  const OMRect b = t->box();
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}
Point middleOfSlot(int slot) {
  const train::Slot& s = train::kSlots[slot];
  return {s.x + s.width / 2, s.y + s.height / 2};
}

// The word train on the built content, over a player file in a scratch folder.
class WordTrainTest : public ScreenTest {
 protected:
  WordTrainTest() : ScreenTest("qb-train") {}
  void SetUp() override {
    ScreenTest::SetUp();
    popUps = exitDialogs = 0;
    gScoreKeeping->resetPlayerData(1, 0);  // one player, whose progress is saved
    RegisterWordTrain();
    leadsTo<kMainMenu>();
    leadsTo<kClosing>();
    gMakeOptionsPopUp = [] { return ++popUps, static_cast<PComponent*>(new EndsAtOnce); };
    gMakeExitDialog = [] { return ++exitDialogs, static_cast<PComponent*>(new EndsAtOnce); };
    WT_MakeWords();
    WT_ResetUseCounts();
  }
  void TearDown() override {
    ScoreKeeping::makeLevelStart = ScoreKeeping::makeLevelEnd = ScoreKeeping::makeLevelChange =
        nullptr;
    ScreenTest::TearDown();
  }

  static int count(const std::string& scene) {
    return static_cast<int>(std::count(scenes.begin(), scenes.end(), scene));
  }
  ActivityBlock& progress() { return gScoreKeeping->player().activities[kTrain]; }
  WordTrain* start() {
    train = new WordTrain;
    gComponent = train;
    return train;
  }
  // Plays on until the train waits for a choice with no scene up; false if it never does.
  bool untilChoice(std::uint32_t limit = 120000) {
    for (std::uint32_t spent = 0; spent < limit; spent += 100) {
      if (train->state() == WordTrain::kWaiting && !gSubComponent) return true;
      runFor(100);
    }
    return false;
  }
  // Chooses box `box` of the current car by its number key.
  void choose(int box) {
    inputAfter(0, [box] { plat::headless::KeyPress('1' + box); });
    runFor(100);
  }
  int rightBox() const { return train->trip().chain[train->car() + 1].rightBox; }
  // Plays a whole trip with the right word for every car.
  void playRightTrip() {
    for (int car = 0; car < kWTCars; ++car) {
      ASSERT_TRUE(untilChoice()) << "car " << car;
      choose(rightBox());
    }
    // Until the next train waits.
    ASSERT_TRUE(untilChoice());
  }

  WordTrain* train = nullptr;
};

TEST_F(WordTrainTest, QuillbyIdlesWhileTheTrainWaitsForAChoice) {
  start();
  ASSERT_TRUE(untilChoice());
  EXPECT_GE(framesSeen(train->sequencer, train::kGuideAO), 8u);
}

TEST_F(WordTrainTest, AFullTrainAtLevelZeroChainsWordsByTheirLastTwoLettersAndScores) {
  start();
  ASSERT_TRUE(untilChoice());
  EXPECT_EQ(scenes.front(), "WT_Enter");
  const WTTrip trip = train->trip();
  EXPECT_EQ(train->slotText(0), lower(trip.chain[0].word));
  EXPECT_TRUE(train->slotShown(0));
  // Where the crane leaves each word: on its car's plate.
  std::vector<Point> landed;
  onSceneEnd = [&](const std::string& scene) {
    if (scene == "WT_Crane") landed.push_back(middleOf(train->boxText(train->chosenBox())));
  };
  for (int car = 0; car < kWTCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    ASSERT_TRUE(untilChoice());
    const char* previous = wtWords[trip.chain[car].word].word;
    const char* word = wtWords[trip.chain[car + 1].word].word;
    EXPECT_EQ(std::string(word + 1), std::string(previous + 1)) << previous << " to " << word;
    EXPECT_NE(word[0], previous[0]);
    // The boxes show the trip's words; exactly one keeps the two letters, in the right box.
    int keeping = 0;
    for (int box = 0; box < kWTBoxes; ++box) {
      const int w = trip.boxWord[car][box];
      EXPECT_EQ(train->slotText(1 + box), lower(w));
      EXPECT_TRUE(train->slotShown(1 + box));
      if (WT_KeepsLetters(trip.chain[car].word, w, kWTFirst)) {
        ++keeping;
        EXPECT_EQ(box, rightBox());
      }
    }
    EXPECT_EQ(keeping, 1);
    choose(rightBox());
    ASSERT_TRUE(untilChoice() || train->car() == kWTCars);
    if (car + 1 < kWTCars) {
      EXPECT_EQ(train->car(), car + 1);
    }
  }
  ASSERT_TRUE(untilChoice());
  ASSERT_EQ(landed.size(), 3u);
  for (int car = 0; car < kWTCars; ++car) {
    const Point slot = middleOfSlot(4 + car);
    EXPECT_NEAR(landed[car].x, slot.x, 2) << "car " << car;
    EXPECT_NEAR(landed[car].y, slot.y, 2) << "car " << car;
  }
  EXPECT_EQ(progress().scores[0], 1);
  EXPECT_EQ(count("WT_Crane"), 3);
  EXPECT_EQ(count("WT_Congrats"), 3) << "two cars and the full train";
  EXPECT_EQ(count("WT_Exit"), 1);
  EXPECT_EQ(count("WT_Enter"), 2) << "and the next train came in";
  EXPECT_EQ(count("WT_Demo"), 1) << "the first trip of a level only";
  EXPECT_EQ(count("WT_Reward2A"), 0);
}

TEST_F(WordTrainTest, AWrongWordGetsOneMoreTryWithTheSameBoxesAndASecondLosesTheTrip) {
  start();
  ASSERT_TRUE(untilChoice());
  const WTTrip trip = train->trip();
  const int wrong = (rightBox() + 1) % kWTBoxes;
  choose(wrong);
  ASSERT_TRUE(untilChoice());
  EXPECT_EQ(train->tries(), 1);
  EXPECT_EQ(train->car(), 0);
  EXPECT_EQ(count("WT_Encourage"), 1);
  EXPECT_EQ(count("WT_WrongBox"), 1);
  EXPECT_FALSE(train->slotShown(4)) << "the wrong word fell off the car";
  for (int box = 0; box < kWTBoxes; ++box) {
    EXPECT_EQ(train->slotText(1 + box), lower(trip.boxWord[0][box]));
    EXPECT_TRUE(train->slotShown(1 + box)) << "box " << box;
  }
  choose(wrong);
  ASSERT_TRUE(untilChoice());
  EXPECT_EQ(count("WT_Encourage"), 1) << "the second wrong word has no oops";
  EXPECT_EQ(count("WT_Encourage2"), 2);
  EXPECT_EQ(count("WT_Exit"), 1);
  EXPECT_EQ(count("WT_Enter"), 2);
  EXPECT_EQ(progress().scores[0], 0);
  EXPECT_EQ(train->tries(), 0);
  EXPECT_EQ(train->car(), 0);
  EXPECT_NE(train->trip().chain[0].word, trip.chain[0].word) << "a new trip";
}

TEST_F(WordTrainTest, EveryThirdFullTrainPlaysTheThreePartReward) {
  progress().scores[0] = 1;
  start();
  playRightTrip();
  EXPECT_EQ(progress().scores[0], 2);
  EXPECT_EQ(count("WT_Reward2A"), 0);
  playRightTrip();
  EXPECT_EQ(progress().scores[0], 3);
  std::vector<std::string> rewards;
  for (const auto& s : scenes)
    if (s.rfind("WT_Reward", 0) == 0) rewards.push_back(s);
  EXPECT_EQ(rewards, (std::vector<std::string>{"WT_Reward2A", "WT_Reward2B", "WT_Reward2C"}));
}

// A long visit loads every scene's pictures and sounds again and again: once every kind of scene
// has played (two trips, one won and one lost, with hints and sneezes), the train's sequencer must
// end each trip holding what it held then, far below its hundred rows.
TEST_F(WordTrainTest, TripAfterTripTheSequencerHoldsNoMore) {
  start();
  int held = 0;
  for (int trip = 0; trip < 6; ++trip) {
    ASSERT_TRUE(untilChoice());
    schedule.push_back({plat::headless::Now(), [] { plat::headless::KeyPress('H'); }});
    runFor(100);
    ASSERT_TRUE(untilChoice());
    schedule.push_back({plat::headless::Now(), [] { click(100, 380); }});  // a sneeze
    runFor(100);
    ASSERT_TRUE(untilChoice());
    if (trip % 2) {
      playRightTrip();
    } else {
      const int wrong = (rightBox() + 1) % kWTBoxes;
      choose(wrong);
      ASSERT_TRUE(untilChoice());
      choose(wrong);
      ASSERT_TRUE(untilChoice());
    }
    if (trip == 1) held = train->sequencer->itemCount();
    if (trip > 1) {
      EXPECT_EQ(train->sequencer->itemCount(), held) << "after trip " << trip + 1;
    }
  }
  EXPECT_LT(held, Sequencer::kMaxItems / 2);
}

TEST_F(WordTrainTest, TheFifteenthFullTrainRaisesTheLevelAndSavesIt) {
  RegisterLevelScenes();  // Deridi brings the new level in
  progress().scores[0] = 14;
  start();
  playRightTrip();
  // Deridi takes the old level away, the board changes, and he brings the new one in.
  const std::vector<std::string> change = {"DeridiOut", "SK_Transition", "DeridiIn"};
  EXPECT_NE(std::search(scenes.begin(), scenes.end(), change.begin(), change.end()), scenes.end())
      << testing::PrintToString(scenes);
  EXPECT_EQ(gScoreKeeping->getLevel(), 1);
  EXPECT_EQ(train->level(), 1);
  // The next trip is of level 1: the first two letters stay.
  const WTTrip& trip = train->trip();
  for (int car = 0; car < kWTCars; ++car) {
    const char* previous = wtWords[trip.chain[car].word].word;
    const char* word = wtWords[trip.chain[car + 1].word].word;
    EXPECT_EQ(std::string(word, 2), std::string(previous, 2)) << previous << " to " << word;
  }
  ScoreKeeping saved;
  EXPECT_EQ(saved.player().activities[kTrain].level, 1);
  EXPECT_EQ(saved.player().activities[kTrain].scores[0], 15);
}

TEST_F(WordTrainTest, ALevelChosenInThePopUpEndsTheTripAndTheNextIsOfThatLevel) {
  start();
  ASSERT_TRUE(untilChoice());
  gScoreKeeping->setLevel(1);
  runFor(200);
  ASSERT_TRUE(untilChoice());
  EXPECT_EQ(count("WT_Exit"), 1);
  EXPECT_EQ(train->level(), 1);
  EXPECT_EQ(progress().scores[0], 0);
  const WTTrip& trip = train->trip();
  EXPECT_EQ(std::string(wtWords[trip.chain[1].word].word, 2),
            std::string(wtWords[trip.chain[0].word].word, 2));
}

TEST_F(WordTrainTest, KeysAndClicksChooseHintAndSayWhileTheButtonsOpenThePopUpAndTheSneeze) {
  start();
  ASSERT_TRUE(untilChoice());
  const struct {
    std::function<void()> input;
    const char* scene;
  } cases[] = {
      {[] { plat::headless::KeyPress('H'); }, "WT_Hint"},
      {[] { click(110, 250); }, "WT_Hint"},  // Quillby
      {[] { plat::headless::KeyPress(' '); }, "WT_SayWord"},
      {[] { click(100, 380); }, "WT_Sneeze"},  // the engine
  };
  for (const auto& c : cases) {
    scenes.clear();
    schedule.push_back({plat::headless::Now(), c.input});
    runFor(200);
    ASSERT_FALSE(scenes.empty()) << c.scene;
    EXPECT_EQ(scenes.front(), c.scene);
    ASSERT_TRUE(untilChoice());
  }
  schedule.push_back({plat::headless::Now(), [] { click(191, 267); }});  // the post box
  runFor(200);
  EXPECT_EQ(popUps, 1);
  ASSERT_TRUE(untilChoice());
  schedule.push_back({plat::headless::Now(), [] { plat::headless::KeyPress(kEscapeKey); }});
  runFor(200);
  EXPECT_EQ(exitDialogs, 1);
  // A click on a box chooses it as its key does: the word is said, the crane moves it.
  scenes.clear();
  schedule.push_back({plat::headless::Now(), [] { click(290 + 140, 150); }});
  runFor(300);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), "WT_SayWord");
  EXPECT_EQ(train->chosenBox(), 1);
  EXPECT_TRUE(arrival.empty());
}

// The exit dialog gives the window's events back to what it interrupted, a blink too, which takes
// none of its own: once the blink is over they must reach the train again.
TEST_F(WordTrainTest, AfterTheExitQuestionOverABlinkTheBoxesStillAnswer) {
  InstallExitDialog();
  start();
  ASSERT_TRUE(untilChoice());
  for (int spent = 0; spent < 10000 && !(gSubComponent && scenes.back() == "WT_Blink"); spent += 50)
    runFor(50);
  ASSERT_EQ(scenes.back(), "WT_Blink");
  schedule.push_back({plat::headless::Now(), [] { plat::headless::KeyPress(kEscapeKey); }});
  schedule.push_back({plat::headless::Now() + 300, [] { plat::headless::KeyPress('N'); }});
  runFor(4000);
  ASSERT_TRUE(untilChoice()) << train->state() << " " << ScreenClassName(gSubComponent) << " "
                             << plat::headless::Now();
  scenes.clear();
  schedule.push_back({plat::headless::Now(), [] { click(290, 150); }});
  runFor(300);
  ASSERT_FALSE(scenes.empty()) << "the click on the first box went nowhere";
  EXPECT_EQ(scenes.front(), "WT_SayWord");
  EXPECT_EQ(train->chosenBox(), 0);
}

// Every crane move carries its word from its box to its car: the path the content build made from
// the hook's anchors starts on the box's word and ends on the car's plate.
TEST_F(WordTrainTest, EachCraneMovesPathLeadsFromItsBoxToItsCar) {
  for (int box = 0; box < kWTBoxes; ++box) {
    for (int car = 0; car < kWTCars; ++car) {
      SCOPED_TRACE("box " + std::to_string(box) + " car " + std::to_string(car));
      const std::vector<WordPoint> path =
          LoadWordPath(train::kFirstCraneScreen + 3 * box + car, train::kPictures);
      ASSERT_GE(path.size(), 10u);
      const Point from = middleOfSlot(1 + box), to = middleOfSlot(4 + car);
      EXPECT_NEAR(path.back().x - path.front().x, to.x - from.x, 1);
      EXPECT_NEAR(path.back().y - path.front().y, to.y - from.y, 2);
      EXPECT_NEAR(path.front().x, from.x, 1) << "the hook is over the box's word";
    }
  }
}

}  // namespace
