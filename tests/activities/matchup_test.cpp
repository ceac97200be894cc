#include "activities/matchup/matchup.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "activities/matchup/letter_card.h"
#include "activities/matchup/matchup_ids.h"
#include "activities/matchup/matchup_scenes.h"
#include "engine/game_window.h"
#include "engine/sequencer.h"
#include "engine/word_items.h"
#include "gfx/mem_canvas.h"
#include "platform/constants.h"
#include "support/screen_test.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace fs = std::filesystem;
using namespace matchup;

namespace {

constexpr char kMainMenu[] = "MainMenu", kClosing[] = "Closing";

int count(const std::vector<std::string>& names, const std::string& name) {
  int n = 0;
  for (const auto& s : names) n += s == name;
  return n;
}

// MatchUp on the built content, over a player file in a scratch folder.
class MatchUpTest : public ScreenTest {
 protected:
  MatchUpTest() : ScreenTest("qb-matchup") {}
  void SetUp() override {
    ScreenTest::SetUp();
    std::srand(7);
    leadsTo<kMainMenu>();
    leadsTo<kClosing>();
  }

  // A click as a hand gives it: the button comes up a moment after it went down (a scene that
  // ends drops the input waiting behind it, as every screen does).
  static void clickCrate(int crate) {
    const int x = kCrateX[crate] + kCrateSize / 2, y = kCrateY[crate] + kCrateSize / 2;
    inputAfter(0, [x, y] { plat::headless::MouseDown(x, y); });
    inputAfter(80, [x, y] { plat::headless::MouseUp(x, y); });
  }
  static void press(int key) {
    inputAfter(0, [key] { plat::headless::KeyPress(key); });
  }

  // A player at a level with a score there; the level's example already seen unless asked for.
  MatchUp* start(int level, int score = 0, bool demoDone = true) {
    ActivityBlock& block = gScoreKeeping->player().activities[kMatchUp];
    block.level = level;
    block.scores[level] = score;
    block.demoDone[level] = demoDone ? 1 : 0;
    game = new MatchUp;
    gComponent = game;
    return game;
  }
  bool waitForPick(int state = MatchUp::kWaitFirst) {
    return runUntil([&] { return !gSubComponent && game->state() == state; });
  }
  // Opens two crates, waiting for each to be said, and for the game to wait again.
  void pickPair(int first, int second) {
    ASSERT_TRUE(waitForPick());
    clickCrate(first);
    ASSERT_TRUE(waitForPick(MatchUp::kWaitSecond));
    clickCrate(second);
    ASSERT_TRUE(runUntil([&] { return game->state() != MatchUp::kWaitSecond; }));
  }
  // Two crates that make a pair, or that do not, among those still closed.
  std::pair<int, int> findPair(bool matching) const {
    for (int i = 0; i < kMatchUpCrates; ++i)
      for (int j = i + 1; j < kMatchUpCrates; ++j) {
        const Crate& a = game->crate(i);
        const Crate& b = game->crate(j);
        if (a.state == Crate::kClosed && b.state == Crate::kClosed && a.CheckMatch(b) == matching)
          return {i, j};
      }
    ADD_FAILURE() << "no " << (matching ? "pair" : "two crates that differ") << " left";
    return {0, 1};
  }
  void findAllPairs() {
    for (int found = game->pairsFound(); found < 5; ++found) {
      const auto [a, b] = findPair(true);
      pickPair(a, b);
    }
  }

  MatchUp* game = nullptr;
};

TEST_F(MatchUpTest, QuillbyIdlesWhileTheGameWaitsForAPick) {
  start(0);
  ASSERT_TRUE(waitForPick());
  EXPECT_GE(framesSeen(game->sequencer, kHost), 8u);
}

TEST_F(MatchUpTest, AFoundPairStaysOutOfPlayAndAFailedPairClosesForTheNextTurn) {
  start(0);
  const auto [a, b] = findPair(true);
  pickPair(a, b);
  ASSERT_TRUE(waitForPick());
  EXPECT_EQ(game->pairsFound(), 1);
  for (int crate : {a, b}) {
    EXPECT_EQ(game->crate(crate).state, Crate::kOpen);
    EXPECT_TRUE(game->crate(crate).matched);
  }
  // A click on a found crate picks nothing.
  clickCrate(a);
  runUntil([] { return false; }, 500);
  EXPECT_EQ(game->state(), MatchUp::kWaitFirst);

  const auto [c, d] = findPair(false);
  pickPair(c, d);
  ASSERT_TRUE(waitForPick());
  EXPECT_EQ(count(scenes, "MatchCleanUp1"), 1);
  for (int crate : {c, d}) EXPECT_EQ(game->crate(crate).state, Crate::kClosed);
  EXPECT_EQ(game->pairsFound(), 1);
  // Both can be picked again at once.
  clickCrate(d);
  ASSERT_TRUE(waitForPick(MatchUp::kWaitSecond));
  EXPECT_EQ(game->firstPick(), d);
  EXPECT_EQ(game->crate(d).state, Crate::kOpen);
}

TEST_F(MatchUpTest, ClicksOnAnOpenCrateOrWhileAWordIsSaidDoNothing) {
  start(0);
  const auto [a, b] = findPair(false);
  ASSERT_TRUE(waitForPick());
  clickCrate(a);
  ASSERT_TRUE(
      runUntil([] { return gSubComponent && ScreenClassName(gSubComponent) == "MatchSayWord"; }));
  clickCrate(b);  // while the word is said
  ASSERT_TRUE(waitForPick(MatchUp::kWaitSecond));
  EXPECT_EQ(game->crate(b).state, Crate::kClosed);
  clickCrate(a);  // the open crate
  runUntil([] { return false; }, 500);
  EXPECT_EQ(game->state(), MatchUp::kWaitSecond);
  EXPECT_EQ(count(scenes, "MatchSelect2"), 1);
}

TEST_F(MatchUpTest, AClickWhileTheFirstCrateOpensSkipsItsWord) {
  start(0);
  const auto [a, b] = findPair(false);
  ASSERT_TRUE(waitForPick());
  clickCrate(a);
  ASSERT_TRUE(
      runUntil([] { return gSubComponent && ScreenClassName(gSubComponent) == "MatchSelect2"; }));
  clickCrate(b);
  ASSERT_TRUE(runUntil([&] { return game->state() >= MatchUp::kCheck; }));
  EXPECT_EQ(count(scenes, "MatchSayWord"), 1) << "only the second crate's word is said";
  EXPECT_EQ(game->firstPick(), a);
  EXPECT_EQ(game->secondPick(), b);
}

// Five pairs congratulate and reward: the big reward on every third score, the little one else.
TEST_F(MatchUpTest, FivePairsCongratulateAndRewardEveryThirdScoreWithTheBigReward) {
  const struct {
    int scoreBefore;
    const char* reward;
  } cases[] = {
      {0, "MatchUpReward2"}, {2, "MatchUpReward1"}, {4, "MatchUpReward2"}, {5, "MatchUpReward1"}};
  for (const auto& c : cases) {
    scenes.clear();
    lastScene = nullptr;
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    start(0, c.scoreBefore);
    findAllPairs();
    ASSERT_TRUE(waitForPick()) << c.scoreBefore;
    EXPECT_EQ(count(scenes, "MatchUpCongrats"), 1) << c.scoreBefore;
    EXPECT_EQ(count(scenes, c.reward), 1) << c.scoreBefore;
    EXPECT_EQ(gScoreKeeping->levelScore(0), c.scoreBefore + 1);
    // A new deal: every crate closed again.
    EXPECT_EQ(game->pairsFound(), 0);
    for (int i = 0; i < kMatchUpCrates; ++i) EXPECT_EQ(game->crate(i).state, Crate::kClosed);
  }
}

TEST_F(MatchUpTest, ACategoryChosenInThePopUpIsDealtAtOnce) {
  start(0);
  ASSERT_TRUE(waitForPick());
  const int chosen = (game->category() + 4) % kItemCategories;
  gScoreKeeping->setCategory(chosen);  // as the pop-up stores it
  runUntil([] { return false; }, 200);
  EXPECT_EQ(game->category(), chosen);
  for (int i = 0; i < kMatchUpCrates; ++i)
    EXPECT_EQ((game->crate(i).item->id - 7000) / 10, chosen) << "crate " << i;
  EXPECT_TRUE(waitForPick());
}

// Fifteen deals at a level: Deridi announces the next, whose crates pair a picture with its word.
TEST_F(MatchUpTest, TheFifteenthDealRaisesTheLevelAndItsKindOfPair) {
  start(0, 14);
  findAllPairs();
  ASSERT_TRUE(runUntil([&] {
    return game->level() == 1 && !gSubComponent && game->state() == MatchUp::kWaitFirst;
  }));
  EXPECT_EQ(gScoreKeeping->getLevel(), 1);
  EXPECT_EQ(gScoreKeeping->levelScore(0), 15);
  int words = 0;
  for (int i = 0; i < kMatchUpCrates; ++i) words += game->crate(i).kind == Crate::kTextCard;
  EXPECT_EQ(words, 5);
  EXPECT_EQ(count(scenes, "MatchUpDemo1"), 1) << "the new level's example";
}

// The last deal of the last level, every other activity complete: the closing film follows.
TEST_F(MatchUpTest, CompletingTheLastActivityLeadsToTheClosingFilm) {
  for (int a = kSorter; a <= kTrain; ++a) gScoreKeeping->player().activities[a].complete = 1;
  for (int level = 0; level < 5; ++level)
    gScoreKeeping->player().activities[kMatchUp].scores[level] = kFullScore;
  start(5, 14);
  findAllPairs();
  runUntil([] { return !arrival.empty(); });
  EXPECT_EQ(arrival, kClosing);
  EXPECT_TRUE(gScoreKeeping->allActivitiesComplete());
}

// A first visit at a level opens the last pair dealt as an example, then deals again.
TEST_F(MatchUpTest, TheExampleOpensAPairThenDealsAfresh) {
  start(3, 0, false);
  ASSERT_TRUE(waitForPick());
  EXPECT_EQ(count(scenes, "MatchUpDemo1"), 1);
  EXPECT_EQ(count(scenes, "MatchUpDemo2"), 1);
  EXPECT_EQ(count(scenes, "MatchStartItems"), 1);
  EXPECT_EQ(game->pairsFound(), 0);
  for (int i = 0; i < kMatchUpCrates; ++i) EXPECT_EQ(game->crate(i).state, Crate::kClosed);
  EXPECT_EQ(gScoreKeeping->player().activities[kMatchUp].demoDone[3], 1);
}

// The arrow keys walk the crates in reading order (wrapping round), Enter or Space opens the one
// highlighted, H asks for the hint.
TEST_F(MatchUpTest, ArrowKeysMoveTheHighlightAndEnterOpensItsCrate) {
  start(0);
  ASSERT_TRUE(waitForPick());
  const struct {
    int key;
    int highlighted;
  } steps[] = {{plat::VK_RIGHT, 4}, {plat::VK_RIGHT, 2}, {plat::VK_DOWN, 6}, {plat::VK_LEFT, 2},
               {plat::VK_UP, 4},    {plat::VK_LEFT, 9},  {plat::VK_RIGHT, 4}};
  for (const auto& s : steps) {
    press(s.key);
    runUntil([] { return false; }, 100);
    EXPECT_EQ(game->highlighted(), s.highlighted);
  }
  press(plat::VK_RETURN);
  ASSERT_TRUE(waitForPick(MatchUp::kWaitSecond));
  EXPECT_EQ(game->firstPick(), 4);
  press(plat::VK_RIGHT);
  runUntil([] { return false; }, 100);
  press(plat::VK_SPACE);
  ASSERT_TRUE(runUntil([&] { return game->state() >= MatchUp::kCheck; }));
  EXPECT_EQ(game->secondPick(), 2);
  ASSERT_TRUE(waitForPick());
  press('H');
  runUntil([] { return false; }, 200);
  EXPECT_EQ(count(scenes, "MatchUpHint"), 1);
}

// At level 3 a picture pairs with the first-letter card of any word with its first letter: bat's
// picture with the "b__" made for bug, and then bug's picture with bat's "b__".
TEST_F(MatchUpTest, AtLevelThreeBatsPicturePairsWithTheLetterCardMadeForBug) {
  start(3);
  const auto crateOf = [&](const char* word, int kind) {
    for (int i = 0; i < kMatchUpCrates; ++i)
      if (std::string(game->crate(i).item->word) == word && game->crate(i).kind == kind) return i;
    return -1;
  };
  // Deals of the animals until both bat and bug are in the crates.
  for (int deal = 0;
       deal < 100 && (crateOf("bat", Crate::kPicture) < 0 || crateOf("bug", Crate::kPicture) < 0);
       ++deal) {
    ASSERT_TRUE(waitForPick());
    gScoreKeeping->setCategory(deal % 2 == 0 ? 0 : 5);
    runUntil([] { return false; }, 100);
  }
  ASSERT_EQ(game->category(), 0);
  const int batPicture = crateOf("bat", Crate::kPicture),
            bugLetter = crateOf("bug", Crate::kTextCard);
  ASSERT_GE(batPicture, 0);
  ASSERT_GE(bugLetter, 0);
  EXPECT_STREQ(game->crate(bugLetter).text, "b__");
  pickPair(batPicture, bugLetter);
  ASSERT_TRUE(waitForPick());
  EXPECT_EQ(game->pairsFound(), 1);
  EXPECT_TRUE(game->crate(batPicture).matched);
  EXPECT_TRUE(game->crate(bugLetter).matched);
  pickPair(crateOf("bug", Crate::kPicture), crateOf("bat", Crate::kTextCard));
  ASSERT_TRUE(waitForPick());
  EXPECT_EQ(game->pairsFound(), 2);
}

TEST_F(MatchUpTest, ALetterCardsGapsAreBarsOfTheOutlinesWeightThatNeverRunTogether) {
  start(3);
  ASSERT_TRUE(waitForPick());
  int letterCards = 0;
  for (int i = 0; i < kMatchUpCrates; ++i) {
    if (game->crate(i).soundKind != Crate::kLetterSound) continue;
    ++letterCards;
    EXPECT_NE(dynamic_cast<const LetterCard*>(game->cardText(i)), nullptr) << "crate " << i;
  }
  ASSERT_GT(letterCards, 0);
  // Drawn on the sand, above everything: each gap a solid bar, two gaps side by side apart.
  const OMColor ink(0x2b2b, 0x1f1f, 0x1717);
  for (const char* text : {"b__", "__g", "_u_"}) {
    SCOPED_TRACE(text);
    LetterCard card(text, OMRect(300, 380, 380, 460), kCardFont, ink, 30000);
    card.trShow();
    theWindow->service();
    const OMMemCanvas* canvas = theWindow->twCanvas();
    const auto at = [canvas](int x, int y) { return canvas->pixels()[y * canvas->rowBytes() + x]; };
    std::uint8_t inkIndex = 0;
    for (int i = 0; i < 3; ++i) {
      if (text[i] != '_') continue;
      const OMRect bar = card.gapBar(i);
      EXPECT_EQ(bar.height(), LetterCard::kGapWeight);
      EXPECT_GE(bar.width(), 3 * LetterCard::kGapWeight) << "a bar, not a dot";
      inkIndex = at(bar.left, bar.top);
      EXPECT_NE(inkIndex, at(379, 380)) << "the bar is drawn";
      for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x)
          ASSERT_EQ(at(x, y), inkIndex) << "gap " << i << " at " << x << "," << y;
      // A gap beside a gap: the sand shows between them.
      if (i > 0 && text[i - 1] == '_') {
        const OMRect before = card.gapBar(i - 1);
        ASSERT_LT(before.right, bar.left);
        for (int x = before.right; x < bar.left; ++x)
          EXPECT_NE(at(x, bar.top + 1), inkIndex) << "the two gaps run together at " << x;
      }
    }
  }
}

TEST_F(MatchUpTest, TheFireworksBurstOverTheCratesAndStayOnTheScreen) {
  start(0);
  ASSERT_TRUE(waitForPick());
  // The big reward draws its kind with rand(): a seed whose first draw is the fireworks.
  unsigned seed = 1;
  for (std::srand(seed); std::rand() % 4 != 0; std::srand(++seed)) {
  }
  std::srand(seed);
  gSubComponent = new MatchUpReward1(game);
  OMRect reach = OMRect::zero;
  for (int t = 0; t < 2700 && gSubComponent; t += 100) {
    runUntil([] { return false; }, 100);
    const myOMAnimation* fireworks = game->sequencer->getAO(1529);
    if (fireworks && fireworks->trGetVisible() && fireworks->box() != OMRect::zero)
      reach = reach == OMRect::zero ? fireworks->box() : reach + fireworks->box();
  }
  ASSERT_NE(reach, OMRect::zero) << "no fireworks";
  EXPECT_TRUE(reach <= OMRect(0, 0, 640, 480)) << "cut off at the screen's edge";
  // Where the child looks: round the middle of the crates (their pyramid's middle crate).
  const OMRect middle(kCrateX[5], kCrateY[5], kCrateX[5] + kCrateSize, kCrateY[5] + kCrateSize);
  EXPECT_TRUE(middle <= reach) << reach.left << "," << reach.top << "," << reach.right << ","
                               << reach.bottom;
}

// Without the cards' pictures each missing picture is said once, however often it is dealt, and
// its cards show the word instead.
TEST_F(MatchUpTest, AMissingCardPictureIsReportedOnceAndTheCardShowsItsWord) {
  const fs::path rsc = scratch.folder / "RSC";
  fs::create_directories(rsc);
  for (const auto& entry : fs::directory_iterator(QB_BUILT_RSC))
    if (entry.path().extension() == ".rsc" && entry.path().filename() != kObjects)
      fs::create_symlink(entry.path(), rsc / entry.path().filename());
  gResPath = rsc.string() + "/";
  start(0);
  std::set<int> dealt;
  for (int deal = 0; deal < 3; ++deal) {
    ASSERT_TRUE(waitForPick());
    for (int i = 0; i < kMatchUpCrates; ++i) {
      EXPECT_TRUE(game->showsText(i)) << "crate " << i;
      EXPECT_EQ(game->crate(i).shownAnimation, 0);
      dealt.insert(game->crate(i).item->id);
    }
    gScoreKeeping->setCategory(deal % 2 == 0
                                   ? (game->category() + 1) % kItemCategories
                                   : (game->category() + kItemCategories - 1) % kItemCategories);
  }
  std::set<std::string> said;
  for (const auto& box : plat::headless::MessageBoxes()) {
    EXPECT_NE(box.text.find("ASEQ"), std::string::npos) << box.text;
    EXPECT_TRUE(said.insert(box.text).second) << "said twice: " << box.text;
  }
  EXPECT_EQ(said.size(), dealt.size());
}

// Every word of the items can be said: it is in the word table whose sayings the guide holds.
TEST(MatchUpSaying, EveryItemsWordHasASaying) {
  for (int c = 0; c < kItemCategories; ++c)
    for (int p = 0; p < CategorySize(c); ++p)
      EXPECT_GE(SayingWordIndex(CategoryItem(c, p)->word), 0) << CategoryItem(c, p)->word;
  EXPECT_EQ(SayingWordIndex("zzz"), -1);
}

}  // namespace
