/*
 * Tests the three-letter word sorter: its packed word list and letter tables, how each pattern
 * level places its letter, which words fit a pattern, how decisions add up to a won or lost game,
 * how often a box holds a winner, and the warnings for bad letters and levels. Before each test
 * the fixture seeds rand with 7, sets level 1 and letter choice 0, and calls Sorter_Init; after
 * each test it calls Sorter_Dispose. Ask, Decide and WaitFor drive a game through Sorter_SetLevel,
 * Sorter_SetLetter, Sorter_PickWord and Sorter_ProcessChoice. Warnings are counted from the
 * headless platform's message boxes.
 */
#include "activities/sorter/sorter_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "support/headless.h"

namespace {

// The list packs three letters per word with no separator or terminator, so word i starts at byte
// 3 * i and the length must be given: index 2 covers bytes 6 to 8.
std::string Word(int index) {
  return std::string(sorter_WordListPtr + 3 * index, 3);
}

int IndexOf(const char* word) {
  // A linear search over every word; it returns -1 when the word is not in the list.
  for (int i = 0; i < sorter_NumWords; ++i) {
    if (Word(i) == word) return i;
  }
  return -1;
}

std::string Letters(int table) {
  std::string letters;
  // Each table row keeps its count at [0] and a flag for each letter a to z at [1] to [26], so
  // this rebuilds the flagged letters in alphabetical order.
  for (int i = 0; i < 26; ++i) {
    if (sorter_LetterList[table][i + 1]) letters += static_cast<char>('a' + i);
  }
  return letters;
}

class SorterWords : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fixed seed makes every random draw, and so every game, repeat from run to run.
    std::srand(7);
    sorter_level = 1;
    sorter_LetterChoice = 0;
    Sorter_Init();
  }
  void TearDown() override {
    Sorter_Dispose();
    HeadlessTest::TearDown();
  }
  // Starts a game at `level` asking for `letter`.
  void Ask(int level, char letter) {
    Sorter_SetLevel(level);
    Sorter_SetLetter(letter);
  }
  // Decides the current box: rightly (shelf a winner, trash a loser) or wrongly.
  void Decide(bool rightly) {
    const bool winner = sorter_WinnerLoser == kSorterWinner;
    // Shelf when "is a winner" equals `rightly`: a winner rightly decided is shelved, a loser
    // rightly decided is trashed, and a wrong decision swaps the two.
    Sorter_ProcessChoice(winner == rightly ? kSorterShelf : kSorterTrash);
  }
  // Draws words until the current one is of the wanted kind, deciding nothing.
  void WaitFor(int kind) {
    // The draw is capped at 1000, so a kind that never comes fails the assertion instead of
    // looping forever.
    for (int i = 0; i < 1000 && sorter_WinnerLoser != kind; ++i) Sorter_PickWord();
    ASSERT_EQ(sorter_WinnerLoser, kind);
  }
  int Warnings() const { return static_cast<int>(plat::headless::MessageBoxes().size()); }
};

TEST_F(SorterWords, TablesHoldTheWordsAndTheLettersOfEachKindOfPattern) {
  EXPECT_EQ(sorter_NumWords, 214);
  EXPECT_EQ(Word(0), "bad");
  EXPECT_EQ(Word(213), "wit");
  EXPECT_EQ(Letters(0), "bcdfghjlmnprstw");  // first letters
  EXPECT_EQ(Letters(1), "aeiou");            // middle letters
  EXPECT_EQ(Letters(2), "bdgmnptx");         // last letters
  for (int table = 0; table < 3; ++table) {
    // Entry [0] of each table must equal the number of letters flagged in that table.
    EXPECT_EQ(sorter_LetterList[table][0], Letters(table).size());
  }
}

// Pattern level 2 asks for the last letter and 3 for the middle one: the tables are stored first,
// middle, last, so each level must reach past the order it is numbered in.
TEST_F(SorterWords, EachLevelChoosesItsLetterFromItsOwnTableAndPlacesIt) {
  struct Case {
    int level, position;
    const char* letters;
  } cases[] = {{1, 0, "bcdfghjlmnprstw"}, {2, 2, "bdgmnptx"}, {3, 1, "aeiou"}};
  for (const Case& c : cases) {
    std::set<char> seen;
    for (int game = 0; game < 300; ++game) {
      Sorter_SetLevel(c.level);
      ASSERT_EQ(sorter_patternLevel, c.level);
      const char letter = sorter_Pattern[c.position];
      ASSERT_NE(std::strchr(c.letters, letter), nullptr)
          << "level " << c.level << " letter " << letter;
      for (int i = 0; i < 3; ++i) {
        if (i != c.position) {
          ASSERT_EQ(sorter_Pattern[i], '_');
        }
      }
      seen.insert(letter);
    }
    // Across 300 games, every letter of the level's table must come up at least once.
    EXPECT_EQ(seen.size(), std::strlen(c.letters)) << "every letter comes up, level " << c.level;
  }
  std::set<int> levels;
  for (int game = 0; game < 100; ++game) {
    Sorter_SetLevel(4);
    // Level 4 draws a pattern level for each game, and over 100 games all of levels 1 to 3 must
    // appear.
    levels.insert(sorter_patternLevel);
  }
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));
}

TEST_F(SorterWords, WordsFitThePatternOfTheirLevel) {
  struct Case {
    int level;
    char letter;
    const char* word;
    int fits;
  } cases[] = {{1, 'b', "bad", 1}, {1, 'b', "cab", 0}, {2, 't', "cat", 1}, {2, 't', "tab", 0},
               {3, 'a', "bad", 1}, {3, 'a', "bed", 0}, {4, 'b', "bib", 1}};
  for (const Case& c : cases) {
    Ask(c.level, c.letter);
    if (c.level == 4) {  // the level draws its own kind of pattern
      // Level 4 draws its pattern at random, so the test writes "b__" itself; "bib" then fits
      // because it starts with b.
      std::memcpy(sorter_Pattern, "b__", 3);
    }
    EXPECT_EQ(Sorter_MatchPattern(IndexOf(c.word)), c.fits)
        << c.level << " " << c.letter << " " << c.word;
  }
}

TEST_F(SorterWords, EveryLetterOnOfferHasFiveWinnersAndSomeLosers) {
  for (int level = 1; level <= 3; ++level) {
    // Maps each level to its table: level 1 to table 0 (first letters), level 2 to table 2 (last),
    // level 3 to table 1 (middle).
    for (const char letter : Letters(level == 1 ? 0 : level == 2 ? 2 : 1)) {
      Ask(level, letter);
      int winners = 0;
      for (int i = 0; i < sorter_NumWords; ++i) winners += Sorter_MatchPattern(i);
      EXPECT_GE(winners, 5) << "level " << level << " letter " << letter;
      // Fewer matches than words means that at least one loser exists.
      EXPECT_LT(winners, sorter_NumWords) << "level " << level << " letter " << letter;
    }
  }
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SorterWords, FiveRightDecisionsWinAndATrashedLoserDoesNotCount) {
  Ask(1, 'b');
  std::set<int> shown;
  int last_winner = -1;
  for (int i = 0; i < 5; ++i) {
    WaitFor(kSorterLoser);
    shown.insert(sorter_SortWordIndex);
    // A loser that is rightly trashed leaves no record, so the trash count stays 0.
    Decide(true);  // trashed: not recorded
    EXPECT_EQ(sorter_TrashCount, 0);
    WaitFor(kSorterWinner);
    // `shown` holds both the losers and the winners of this game, so a repeat of either makes the
    // insert return false.
    EXPECT_TRUE(shown.insert(sorter_SortWordIndex).second) << "a word came twice in one game";
    EXPECT_EQ(sorter_SortWord[0], 'b');
    last_winner = sorter_SortWordIndex;
    Decide(true);
  }
  EXPECT_EQ(sorter_GameOver, kSorterWon);
  EXPECT_EQ(sorter_ShelfCount, 5);
  EXPECT_EQ(sorter_RightCount, 5);
  EXPECT_STREQ(sorter_ShelfWord[4], Word(last_winner).c_str());
  // Byte 4 of a shelf or trash record marks the decision: 1 for right, and 2 for wrong (checked in
  // the next test).
  EXPECT_EQ(sorter_ShelfWord[4][4], 1) << "marked right";
  EXPECT_STREQ(sorter_SortWord, "   ");
}

TEST_F(SorterWords, WrongDecisionsOnShelfOrInTrashCountAndLose) {
  struct Case {
    bool shelve_loser;  // else trash a winner
    int shelf, trash;
  } cases[] = {{true, 5, 0}, {false, 0, 5}};
  for (const Case& c : cases) {
    Ask(2, 't');
    for (int i = 0; i < 5; ++i) {
      ASSERT_EQ(sorter_GameOver, kSorterPlaying);
      // Shelving a loser or trashing a winner is wrong either way, and five wrong decisions lose
      // the game.
      WaitFor(c.shelve_loser ? kSorterLoser : kSorterWinner);
      if (!c.shelve_loser) {
        Sorter_ProcessChoice(kSorterTrash);
      } else {
        Sorter_ProcessChoice(kSorterShelf);
      }
    }
    EXPECT_EQ(sorter_GameOver, kSorterLost);
    EXPECT_EQ(sorter_WrongCount, 5);
    EXPECT_EQ(sorter_ShelfCount, c.shelf);
    EXPECT_EQ(sorter_TrashCount, c.trash);
    EXPECT_EQ((c.shelve_loser ? sorter_ShelfWord : sorter_TrashWord)[0][4], 2) << "marked wrong";
    // A game that is over takes no more decisions (its records are full).
    Sorter_ProcessChoice(kSorterShelf);
    Sorter_ProcessChoice(kSorterTrash);
    // Choices made after the game is over change neither count.
    EXPECT_EQ(sorter_ShelfCount, c.shelf);
    EXPECT_EQ(sorter_TrashCount, c.trash);
  }
}

TEST_F(SorterWords, AboutSixBoxesInTenCarryAWinner) {
  Ask(3, 'o');
  int winners = 0, picks = 0;
  for (int game = 0; game < 400; ++game) {
    // Each of the 400 rounds starts with Sorter_SetLetter(0) and then draws five boxes.
    Sorter_SetLetter(0);
    for (int box = 0; box < 5; ++box) {
      // The winner flag must agree with the pattern match for every box drawn.
      ASSERT_EQ(sorter_WinnerLoser == kSorterWinner,
                Sorter_MatchPattern(sorter_SortWordIndex) == 1);
      winners += sorter_WinnerLoser == kSorterWinner;
      ++picks;
      Sorter_PickWord();
    }
  }
  // 400 rounds of 5 boxes give 2000 picks, so the rate passes for 1120 to 1280 winners.
  EXPECT_NEAR(static_cast<double>(winners) / picks, 0.6, 0.04);
}

TEST_F(SorterWords, ALetterWithoutWinnersWarnsInsteadOfSearchingForEver) {
  Ask(1, 'q');  // no word starts with q
  ASSERT_EQ(Warnings(), 1);
  EXPECT_STREQ(plat::headless::MessageBoxes()[0].text.c_str(),
               "Can't find enough winners or losers for this word!");
  // One word fewer than five still gives a game: no second warning, and the word starts with k
  // exactly when it is a winner.
  Ask(1, 'k');  // four words start with k: fewer than five, still a game
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(sorter_SortWord[0] == 'k', sorter_WinnerLoser == kSorterWinner);
}

TEST_F(SorterWords, OutOfRangeLevelsWarnAndFallBackToOne) {
  Sorter_SetLevel(5);
  // An out-of-range level warns and resets to 1; Sorter_Init with level 0 then adds the second
  // warning.
  EXPECT_EQ(sorter_level, 1);
  sorter_level = 0;
  Sorter_Init();
  ASSERT_EQ(Warnings(), 2);
  EXPECT_STREQ(plat::headless::MessageBoxes()[0].text.c_str(),
               "Trying to select a skill level out of range. (must be 1-4).");
  EXPECT_STREQ(plat::headless::MessageBoxes()[1].text.c_str(), "Sorter level is out of whack");
}

}  // namespace
