/*
 * Checks the labeler's word tables and pure helpers with no screen running: what the categories
 * hold, how a level blanks letters and fills the buckets, which slot a click selects, how the next
 * category is drawn, where slots, buckets and walks sit, and how a letter is matched. Each round
 * is built in two calls, Labeler_PickWords for the words and then Labeler_SetupLetters for the
 * gaps and buckets. Random rounds are seeded with std::srand, so every run draws the same ones.
 */
#include "activities/labeler/labeler_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// Resource ids go into sets, so any id shared by two words would shrink a set below 70. Seventy
// distinct pictures running from 7100 to 7169 means the pictures fill that range with no gap.
TEST(LabelerWords, NineCategoriesHoldSeventyWordsWithTheirOwnResources) {
  std::set<int> pictures, says, infos;
  int words = 0;
  for (int c = 0; c < kLabelerCategories; ++c) {
    for (int i = 0; i < LabelerCategorySize(c); ++i) {
      const LabelerWord* w = LabelerCategoryWord(c, i);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(std::strlen(w->word), 3u);
      pictures.insert(w->picture);
      says.insert(w->say);
      infos.insert(w->screenInfo);
      ++words;
    }
  }
  EXPECT_EQ(words, 70);
  EXPECT_EQ(pictures.size(), 70u);
  EXPECT_EQ(*pictures.begin(), 7100);
  EXPECT_EQ(*pictures.rbegin(), 7169);
  EXPECT_EQ(says.size(), 70u);
  EXPECT_EQ(infos.size(), 70u);
  // bat is both the animal and the club, with one word sound and two pictures.
  EXPECT_STREQ(LabelerCategoryWord(0, 0)->word, "bat");
  EXPECT_STREQ(LabelerCategoryWord(6, 0)->word, "bat");
  EXPECT_EQ(LabelerCategoryWord(0, 0)->picture, 7100);
  EXPECT_EQ(LabelerCategoryWord(6, 0)->picture, 7145);
  EXPECT_EQ(LabelerCategoryWord(6, 0)->sound, 8601);
  // Asking past the last category, or past the last word of category 8, must give nullptr and not
  // read beyond the table.
  EXPECT_EQ(LabelerCategoryWord(9, 0), nullptr);
  EXPECT_EQ(LabelerCategoryWord(8, 10), nullptr);
}

// Trace of the bucket counts: levels 0 to 2 blank one letter in each of three crates, so 3 + 2
// distractors = 5 buckets; levels 3 and 4 blank all three, so 9 + 2 = 11.
TEST(LabelerWords, EachLevelLeavesOutItsLettersAndFillsTheBucketsWithThemAndTwoOthers) {
  struct Case {
    int level;
    // An 'x' marks a position the level leaves as '_'; a '.' marks a letter shown in place.
    const char* missing;  // per position
    int buckets;
    const char* distractors;
  } cases[] = {
      {0, "x..", 5, "bcdfghjlmnprstvw"},
      {1, "..x", 5, "bcdfghjlmnprstvw"},
      {2, ".x.", 5, "aeiou"},
      {3, "xxx", 11, "abcdefghijlmnoprstuvw"},
      {4, "xxx", 11, "abcdefghijlmnoprstuvw"},
  };
  for (const Case& c : cases) {
    for (int round_number = 0; round_number < 200; ++round_number) {
      // Seeding with the round number makes each of the 200 rounds repeatable, and the modulo
      // cycles through every category.
      std::srand(static_cast<unsigned>(round_number));
      LabelerRound round;
      Labeler_PickWords(round_number % kLabelerCategories, &round);
      Labeler_SetupLetters(c.level, &round);
      ASSERT_EQ(round.bucketCount, c.buckets);
      // Multisets, because the same letter can be missing from several crates and then needs one
      // bucket for each.
      std::multiset<char> expected, in_buckets;
      std::set<char> word_letters;
      for (int crate = 0; crate < kLabelerCrates; ++crate) {
        int in_place = 0;
        for (int p = 0; p < 3; ++p) {
          const char letter = round.words[crate]->word[p];
          word_letters.insert(letter);
          if (c.missing[p] == 'x') {
            expected.insert(letter);
            ASSERT_EQ(round.slots[crate][p], '_');
          } else {
            ASSERT_EQ(round.slots[crate][p], letter);
            ++in_place;
          }
        }
        ASSERT_EQ(round.inPlace[crate], in_place);
      }
      for (int b = 0; b < round.bucketCount; ++b) {
        ASSERT_NE(round.buckets[b], ' ') << "level " << c.level << " bucket " << b;
        in_buckets.insert(round.buckets[b]);
      }
      for (const char letter : expected) {
        auto found = in_buckets.find(letter);
        ASSERT_NE(found, in_buckets.end())
            << "level " << c.level << ": " << letter << " has no bucket";
        // Only one copy is erased per missing letter, so whatever is left must be the distractors.
        in_buckets.erase(found);
      }
      ASSERT_EQ(in_buckets.size(), 2u) << "two distractors, level " << c.level;
      for (const char d : in_buckets) {
        // A distractor may not be any letter of the three words, including the letters already in
        // place.
        EXPECT_EQ(word_letters.count(d), 0u) << "distractor " << d << " is a letter of the words";
        EXPECT_NE(std::strchr(c.distractors, d), nullptr)
            << "distractor " << d << " at level " << c.level;
      }
      // A multiset is sorted, so differing first and last elements mean the two distractors
      // differ.
      EXPECT_NE(*in_buckets.begin(), *in_buckets.rbegin()) << "two different distractors";
    }
  }
}

TEST(LabelerWords, AClickOnAnySlotSelectsTheSlotTheLevelLeftEmpty) {
  // Levels 0 to 2 leave a single gap per crate, so every click maps to it; levels 3 and 4 leave
  // all three gaps, so the clicked slot is kept.
  const int expected[5][3] = {{0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {0, 1, 2}, {0, 1, 2}};
  for (int level = 0; level < 5; ++level) {
    for (int clicked = 0; clicked < 3; ++clicked) {
      EXPECT_EQ(Labeler_MissingPosition(level, clicked), expected[level][clicked])
          << level << " " << clicked;
    }
  }
}

TEST(LabelerWords, RoundsTakeThreeDifferentWordsAndNeverTheSameCategoryTwice) {
  std::srand(11);
  int previous = 4;
  for (int round_number = 0; round_number < 300; ++round_number) {
    const int category = Labeler_NextCategory(previous, previous);
    ASSERT_NE(category, previous);
    ASSERT_GE(category, 0);
    ASSERT_LT(category, kLabelerCategories);
    LabelerRound round;
    Labeler_PickWords(category, &round);
    std::set<const LabelerWord*> words(round.words, round.words + kLabelerCrates);
    ASSERT_EQ(words.size(), 3u);
    for (const LabelerWord* w : words) {
      // The pointer range check works only if a category's words lie next to each other in one
      // array.
      ASSERT_GE(w, LabelerCategoryWord(category, 0));
      ASSERT_LE(w, LabelerCategoryWord(category, LabelerCategorySize(category) - 1));
    }
    previous = category;
  }
  EXPECT_EQ(Labeler_NextCategory(7, 2), 7) << "a category chosen in the pop-up is kept";
}

TEST(LabelerWords, PlacesOfSlotsBucketsAndWalks) {
  // The three slots of crate 1 (centre 318), for a slot button 29 wide and a letter 12 wide.
  EXPECT_EQ(Labeler_SlotX(1, 0, 29), 275);
  EXPECT_EQ(Labeler_SlotX(1, 1, 29), 303);
  EXPECT_EQ(Labeler_SlotX(1, 2, 29), 332);
  EXPECT_EQ(Labeler_SlotX(0, 1, 12), 202);
  EXPECT_EQ(Labeler_BucketX(0, 5), 197);
  EXPECT_EQ(Labeler_BucketX(4, 5), 397);
  // Eleven pails step 45 apart (142 to 592 over ten steps) and five pails step 50 apart (197 to
  // 397 over four).
  EXPECT_EQ(Labeler_BucketX(0, 11), 142);
  EXPECT_EQ(Labeler_BucketX(10, 11), 592);
  struct Walk {
    int bucket, buckets, crate;
    const char* library;
    int x;
  } walks[] = {{0, 5, 0, "lwalk12a.rsc", 167},
               {4, 5, 2, "lwalk16c.rsc", 365},
               {0, 11, 1, "lwalk1b.rsc", 112},
               {10, 11, 2, "lwalk11c.rsc", 562}};
  for (const Walk& w : walks) {
    EXPECT_EQ(Labeler_WalkLibrary(w.bucket, w.buckets, w.crate), w.library);
    EXPECT_EQ(Labeler_WalkX(Labeler_WalkPosition(w.bucket, w.buckets)), w.x) << w.library;
  }
}

// The score board covers the screen's left up to x 140 and a pail is drawn from 3 to 47 of its
// 50: every pail must show whole on the screen, each click area must frame its own pail only,
// and Quillby, whose feet are 55 right of his walk place, must stop at the pail's middle.
TEST(LabelerWords, EveryPailShowsClearOfTheBoardAndQuillbyStopsAtIt) {
  // Worked case for eleven pails: the first body starts at 142 + 3 = 145, past 140, and the last
  // ends at 592 + 47 = 639, within 640.
  constexpr int kBoardRight = 140, kDrawnLeft = 3, kDrawnRight = 47;
  std::set<int> positions;
  for (int count : {5, 11}) {
    int lastAreaRight = 0;
    for (int b = 0; b < count; ++b) {
      SCOPED_TRACE(std::to_string(b) + " of " + std::to_string(count));
      const int x = Labeler_BucketX(b, count);
      EXPECT_GT(x + kDrawnLeft, kBoardRight);
      EXPECT_LE(x + kDrawnRight, 640);
      if (b > 0) {
        // For eleven pails, 187 + 3 = 190 against 142 + 47 = 189, so the drawn bodies clear each
        // other by one pixel.
        EXPECT_GE(x + kDrawnLeft, Labeler_BucketX(b - 1, count) + kDrawnRight);
      }
      const LabelerSpan area = Labeler_BucketArea(b, count);
      EXPECT_LE(area.x, x + kDrawnLeft);
      EXPECT_GE(area.x + area.width, x + kDrawnRight);
      // The areas are checked from left to right; lastAreaRight starts again at 0 for each layout.
      EXPECT_GE(area.x, lastAreaRight) << "overlaps the pail before";
      lastAreaRight = area.x + area.width;
      const int position = Labeler_WalkPosition(b, count);
      // A single set is shared by both layouts, so the five-pail and eleven-pail walk positions
      // must all differ; together they make up kLabelerWalkPositions.
      EXPECT_TRUE(positions.insert(position).second) << "a walk position shared: " << position;
      // Example: pail 0 of 11 walks at x 112, and 112 + 55 = 167 = 142 + 25; pail 0 of 5 walks at
      // 167, and 167 + 55 = 222 = 197 + 25.
      EXPECT_NEAR(Labeler_WalkX(position) + 55, x + 25, 2);
    }
  }
  EXPECT_EQ(positions.size(), static_cast<size_t>(kLabelerWalkPositions));
}

TEST(LabelerWords, ALetterMatchesOnlyItsOwnSlot) {
  LabelerRound round;
  round.words[0] = LabelerCategoryWord(0, 2);  // cat
  EXPECT_TRUE(Labeler_CheckForMatch(round, 0, 0, 'c'));
  EXPECT_FALSE(Labeler_CheckForMatch(round, 0, 1, 'c'));
  // Crate 1 is never given a word here, and the check must still answer false.
  EXPECT_FALSE(Labeler_CheckForMatch(round, 1, 0, 'c')) << "a crate without a word";
  // Position 3 lies past the end of the three-letter word.
  EXPECT_FALSE(Labeler_CheckForMatch(round, 0, 3, 'c'));
}

}  // namespace
