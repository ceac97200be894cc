/*
 * Tests the word train's table and trip builder: WT_MakeWords fills wtWords with each word in
 * capitals and its sound and animation, WT_SelectWords builds a trip of a chain of kWTCars + 1
 * words plus kWTBoxes candidate words for each car, and WT_KeepsLetters tells whether a word keeps
 * the letters required by a change kind. Use counts persist between trips and steer which words
 * are chosen, so the fixture rebuilds the table and resets the counts before each test. CheckTrip
 * and CanFinish check the rules independently of the builder.
 */
#include "activities/train/train_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Returns the table index of a word given in capitals, or -1 if it is absent.
int IndexOf(const char* capitals) {
  WT_MakeWords();
  for (int i = 0; i < kWTWordCount; ++i) {
    if (std::strcmp(wtWords[i].word, capitals) == 0) return i;
  }
  return -1;
}

// Checks one trip against the rules of its level; returns the failures as text.
std::string CheckTrip(int level, const WTTrip& trip) {
  // Failures are collected as text rather than asserted, so one bad trip reports every rule it
  // breaks.
  std::string failures;
  std::set<int> chain;
  for (int link = 0; link <= kWTCars; ++link) chain.insert(trip.chain[link].word);
  // The chain has kWTCars + 1 links, so a repeated word makes the set smaller than that.
  if (chain.size() != kWTCars + 1) failures += "a chain word comes twice; ";
  for (int car = 0; car < kWTCars; ++car) {
    const int previous = trip.chain[car].word;
    const WTLink& link = trip.chain[car + 1];
    const int kind = link.changeKind;
    // The kind names the letter that changes: level 0 allows only kWTFirst, level 1 only kWTLast,
    // level 2 kWTFirst or kWTMiddle, and level 3 any kind from kWTFirst to kWTMiddle.
    const bool kind_ok = level == 0   ? kind == kWTFirst
                         : level == 1 ? kind == kWTLast
                         : level == 2 ? kind == kWTFirst || kind == kWTMiddle
                                      : kind >= kWTFirst && kind <= kWTMiddle;
    if (!kind_ok)
      failures += "car " + std::to_string(car) + " has kind " + std::to_string(kind) + "; ";
    if (!WT_KeepsLetters(previous, link.word, kind))
      failures += "car word does not keep its letters; ";
    // rightBox must lie within the boxes and must hold this car's chain word.
    if (link.rightBox < 0 || link.rightBox >= kWTBoxes ||
        trip.boxWord[car][link.rightBox] != link.word) {
      failures += "the right box does not hold the car's word; ";
    }
    std::set<int> boxes(trip.boxWord[car], trip.boxWord[car] + kWTBoxes);
    if (boxes.size() != kWTBoxes) failures += "two boxes hold one word; ";
    int right = 0;
    // Exactly one box may keep the previous word's letters under the car's kind, so every other
    // box is a wrong choice.
    for (const int word : trip.boxWord[car]) right += WT_KeepsLetters(previous, word, kind);
    if (right != 1)
      failures += "car " + std::to_string(car) + " has " + std::to_string(right) + " right boxes; ";
  }
  return failures;
}

class TrainWords : public ::testing::Test {
 protected:
  void SetUp() override {
    WT_MakeWords();
    WT_ResetUseCounts();
  }
};

TEST_F(TrainWords, TheTableIsTheWordListInCapitalsWithItsSoundsAndAnimations) {
  struct Case {
    const char* word;
    int index, sound, animation;
  } cases[] = {{"BAD", 0, 8671, 4573},
               {"BAT", 3, 8601, 4576},
               {"BUG", 16, 8602, 4589},
               {"TEN", 195, 8670, 4768},
               {"WIT", 213, 8815, 4786}};
  for (const Case& c : cases) {
    EXPECT_EQ(IndexOf(c.word), c.index) << c.word;
    EXPECT_EQ(wtWords[c.index].sound, c.sound) << c.word;
    EXPECT_EQ(wtWords[c.index].animation, c.animation) << c.word;
  }
  std::set<int> sounds;
  for (const WTWord& w : wtWords) sounds.insert(w.sound);
  EXPECT_EQ(sounds.size(), static_cast<std::size_t>(kWTWordCount))
      << "every word is said by its own sound";
}

TEST_F(TrainWords, TenThousandTripsAtEachLevelFollowTheRules) {
  for (int level = 0; level < 4; ++level) {
    // Each level gets its own seed, so its 10000 trips repeat from run to run.
    std::srand(static_cast<unsigned>(level + 1));
    WT_ResetUseCounts();
    std::set<int> kinds;
    for (int n = 0; n < 10000; ++n) {
      WTTrip trip{};
      WT_SelectWords(level, &trip);
      const std::string failures = CheckTrip(level, trip);
      ASSERT_TRUE(failures.empty()) << "level " << level << " trip " << n << ": " << failures;
      for (int car = 1; car <= kWTCars; ++car) kinds.insert(trip.chain[car].changeKind);
    }
    // Levels 0 and 1 use one kind, level 2 uses two, and level 3 uses three.
    EXPECT_EQ(kinds.size(), level < 2 ? 1u : level == 2 ? 2u : 3u) << "level " << level;
  }
}

TEST_F(TrainWords, LevelZeroKeepsTheLastTwoLettersAndLevelOneTheFirstTwo) {
  for (int level = 0; level < 2; ++level) {
    WTTrip trip{};
    WT_SelectWords(level, &trip);
    for (int car = 1; car <= kWTCars; ++car) {
      const char* before = wtWords[trip.chain[car - 1].word].word;
      const char* now = wtWords[trip.chain[car].word].word;
      // Level 0 compares letters 1 and 2 and requires a different letter 0; level 1 compares
      // letters 0 and 1 and requires a different letter 2.
      const int from = level == 0 ? 1 : 0;
      EXPECT_EQ(std::string(before + from, 2), std::string(now + from, 2)) << before << " " << now;
      EXPECT_NE(before[level == 0 ? 0 : 2], now[level == 0 ? 0 : 2]) << before << " " << now;
    }
  }
}

// Whether the chain whose first `link` words are given can be finished with the given kinds, use
// counts aside: the test's own search, to tell a word that leads nowhere from one passed over.
bool CanFinish(std::vector<int> chain, const WTTrip& trip) {
  // This is a depth-first search over words not yet in the chain. The chain is taken by value, so
  // each branch extends its own copy, and reaching kWTCars + 1 words counts as finished.
  const std::size_t link = chain.size();
  if (link == kWTCars + 1) return true;
  for (int i = 0; i < kWTWordCount; ++i) {
    if (std::find(chain.begin(), chain.end(), i) != chain.end()) continue;
    if (link > 0 && !WT_KeepsLetters(chain.back(), i, trip.chain[link].changeKind)) continue;
    chain.push_back(i);
    if (CanFinish(chain, trip)) return true;
    chain.pop_back();
  }
  return false;
}

// Each word of the chain is the least used word that can stand there and still lead to a whole
// chain, so words come back only after all words of the lowest use count have been used.
TEST_F(TrainWords, WordsComeBackOnlyAfterTheLowestUseCountIsUsedUp) {
  std::srand(3);
  int passed_over = 0;
  for (int n = 0; n < 400; ++n) {
    std::vector<int> before(kWTWordCount);
    // Counts are copied before the trip because WT_SelectWords raises the count of each word it
    // chooses.
    for (int i = 0; i < kWTWordCount; ++i) before[i] = wtWords[i].useCount;
    WTTrip trip{};
    WT_SelectWords(n % 4, &trip);
    std::vector<int> chain;
    for (int link = 0; link <= kWTCars; ++link) {
      const int chosen = trip.chain[link].word;
      for (int i = 0; i < kWTWordCount; ++i) {
        // Only words used less than the chosen one and not already in the chain are candidates to
        // have been passed over.
        if (before[i] >= before[chosen] || std::find(chain.begin(), chain.end(), i) != chain.end())
          continue;
        if (link > 0 && !WT_KeepsLetters(chain.back(), i, trip.chain[link].changeKind)) continue;
        std::vector<int> with_it = chain;
        with_it.push_back(i);
        // Any such candidate that fits the link's kind must be unable to finish the chain;
        // otherwise the builder skipped a usable word of lower count.
        ASSERT_FALSE(CanFinish(with_it, trip))
            << "trip " << n << " link " << link << ": " << wtWords[i].word << " was used less than "
            << wtWords[chosen].word;
        ++passed_over;
      }
      EXPECT_EQ(wtWords[chosen].useCount, before[chosen] + 1);
      chain.push_back(chosen);
    }
  }
  // At least one passed-over word is required, so the assertion above is actually exercised.
  EXPECT_GT(passed_over, 0) << "the trips never met a word that leads nowhere";
}

// JUT is the only word not yet used, and at level 1 it leads to JUG and then nowhere: the chain
// must start again elsewhere and still end.
TEST_F(TrainWords, AChainStuckOnADeadEndStartsOverAndEnds) {
  for (WTWord& w : wtWords) w.useCount = 1;
  wtWords[IndexOf("JUT")].useCount = 0;
  std::srand(5);
  WTTrip trip{};
  WT_SelectWords(1, &trip);
  EXPECT_EQ(CheckTrip(1, trip), "");
  int taken = 0;
  // JUT's start at 0 gives -1 and each final chain word adds 1, so the total of 3 means only the
  // four final chain words kept a use.
  for (const WTWord& w : wtWords) taken += w.useCount - 1;
  EXPECT_EQ(taken, 3) << "the words of abandoned chains are given back";
}

}  // namespace
