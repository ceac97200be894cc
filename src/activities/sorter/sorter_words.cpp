/*
 * Keeps the Sorter's game state in globals and runs each game through it. Sorter_Init builds the
 * per-position letter counts and the check list, and Sorter_Reset picks a pattern letter and the
 * first word. Sorter_PickWord draws each next word from the unused winners or losers, and
 * Sorter_ProcessChoice records decisions until kSorterDecisions of them count. The check list is
 * null until Sorter_Init runs, and Sorter_PickWord does nothing while it is null; Sorter_Dispose
 * frees it. Sorter_SetLevel and Sorter_SetLetter change the pattern during a visit and draw a
 * fresh word.
 */
#include "activities/sorter/sorter_words.h"

#include <cstdlib>
#include <cstring>

#include "app/diagnostics.h"
#include "engine/word_table.h"

namespace {

// The letters each kind of pattern may ask for, a to z: first letters, middle letters, last
// letters.
constexpr const char* kLetterFlags[3] = {"01110111010111010111001000", "10001000100000100000100000",
                                         "01010010000011010001000100"};

// The letter table and the pattern position that each pattern level uses.
int TableOfPatternLevel(int pattern_level) {
  // Level 2 uses the last-letter table and position 2, level 3 the middle table and position 1,
  // and any other level the first-letter table and position 0.
  return pattern_level == 2 ? 2 : pattern_level == 3 ? 1 : 0;
}
int PositionOfPatternLevel(int pattern_level) {
  return pattern_level == 2 ? 2 : pattern_level == 3 ? 1 : 0;
}

const char* WordAt(int index) {
  // Words are packed with no separators, so word 5 starts at offset 15; there is no bounds check
  // here.
  return sorter_WordListPtr + 3 * index;
}

void Blank(char* three) {
  // Copies the terminating zero too, so the buffer must hold four chars.
  std::memcpy(three, "   ", 4);
}

void ClearCheckList() {
  if (sorter_CheckList)
    std::memset(sorter_CheckList, kSorterUnchecked, static_cast<std::size_t>(sorter_NumWords));
}

// Appends the current sort word with its mark in byte 4; the cap on right plus wrong in
// Sorter_ProcessChoice keeps *count within kSorterDecisions.
void Record(SorterDecidedWord* entries, int* count, int mark) {
  std::memcpy(entries[*count], sorter_SortWord, 3);
  entries[*count][3] = 0;
  entries[*count][4] = static_cast<char>(mark);
  ++*count;
}

}  // namespace

const char* sorter_WordListPtr = kWordTable;
int sorter_NumWords = kWordTableWords;
unsigned char* sorter_CheckList = nullptr;
unsigned char sorter_LetterList[3][27];
int sorter_level = 1;
int sorter_patternLevel = 1;
char sorter_Letter = 0;
char sorter_LetterChoice = 0;
char sorter_Pattern[4] = "   ";
char sorter_SortWord[4] = "   ";
int sorter_SortWordIndex = 0;
int sorter_WinnerLoser = 0;
SorterDecidedWord sorter_ShelfWord[kSorterDecisions];
SorterDecidedWord sorter_TrashWord[kSorterDecisions];
int sorter_ShelfCount = 0, sorter_TrashCount = 0, sorter_RightCount = 0, sorter_WrongCount = 0;
int sorter_GameOver = kSorterPlaying;
int sorter_iterometer = 0;

int Sorter_Random(int n) {
  // Returns 1 to n inclusive, and 1 for n of zero or less; for example n=3 gives rand()%3+1, which
  // is 1, 2 or 3.
  return n > 0 ? std::rand() % n + 1 : 1;
}

void Sorter_Init() {
  sorter_ShelfCount = sorter_TrashCount = sorter_RightCount = sorter_WrongCount = 0;
  Blank(sorter_SortWord);
  Blank(sorter_Pattern);
  sorter_GameOver = kSorterPlaying;
  if (sorter_level < 1 || sorter_level > 4) Warn("Sorter level is out of whack");
  for (int table = 0; table < 3; ++table) {
    int count = 0;
    for (int letter = 0; letter < 26; ++letter) {
      // Each letter's flag goes to index letter+1, leaving index 0 free for the table's count of
      // allowed letters.
      sorter_LetterList[table][letter + 1] = kLetterFlags[table][letter] == '1';
      count += sorter_LetterList[table][letter + 1];
    }
    sorter_LetterList[table][0] = static_cast<unsigned char>(count);
  }
  // Deleting first means a second Sorter_Init does not leak the earlier list.
  delete[] sorter_CheckList;
  sorter_CheckList = new unsigned char[static_cast<std::size_t>(sorter_NumWords)];
  ClearCheckList();
  Sorter_Reset();
}

void Sorter_Dispose() {
  delete[] sorter_CheckList;
  sorter_CheckList = nullptr;
}

void Sorter_Reset() {
  sorter_GameOver = kSorterPlaying;
  ++sorter_iterometer;
  Blank(sorter_Pattern);
  Blank(sorter_SortWord);
  sorter_SortWordIndex = 0;
  sorter_ShelfCount = sorter_TrashCount = sorter_RightCount = sorter_WrongCount = 0;
  std::memset(sorter_ShelfWord, 0, sizeof sorter_ShelfWord);
  std::memset(sorter_TrashWord, 0, sizeof sorter_TrashWord);
  // Level 4 draws a random pattern level and drops any chosen letter, so each of its games gets a
  // random letter.
  if (sorter_level == 4) {
    sorter_patternLevel = Sorter_Random(3);
    sorter_LetterChoice = 0;
  } else {
    sorter_patternLevel = sorter_level;
  }
  if (sorter_LetterChoice == 0) {
    // Weighted pick: with r from 1 to the count, the loop stops at the r-th allowed letter; with a
    // and c allowed and r=2, the sum reaches 2 at c.
    const unsigned char* table = sorter_LetterList[TableOfPatternLevel(sorter_patternLevel)];
    const int r = Sorter_Random(table[0]);
    int sum = 0;
    for (int letter = 0; letter < 26; ++letter) {
      sum += table[letter + 1];
      if (sum >= r) {
        sorter_Letter = static_cast<char>('a' + letter);
        break;
      }
    }
  } else {
    sorter_Letter = sorter_LetterChoice;
  }
  std::memcpy(sorter_Pattern, "___", 4);
  sorter_Pattern[PositionOfPatternLevel(sorter_patternLevel)] = sorter_Letter;
  Sorter_PickWord();
}

int Sorter_MatchPattern(int word) {
  if (word < 0 || word >= sorter_NumWords) return 0;
  const char* letters = WordAt(word);
  // At level 4 a word matches when any position equals the pattern's character at that position.
  if (sorter_level == 4) {
    for (int i = 0; i < 3; ++i) {
      if (letters[i] == sorter_Pattern[i]) return 1;
    }
    return 0;
  }
  // Other levels require every position that is not '_' to match.
  for (int i = 0; i < 3; ++i) {
    if (sorter_Pattern[i] != '_' && sorter_Pattern[i] != letters[i]) return 0;
  }
  return 1;
}

void Sorter_PickWord() {
  if (!sorter_CheckList) return;
  for (;;) {
    int winners = 0, losers = 0, used = 0;
    // Re-sorts each unused word as winner or loser for the current pattern, so a changed letter
    // takes effect at once; used words are only counted.
    for (int i = 0; i < sorter_NumWords; ++i) {
      if (sorter_CheckList[i] == kSorterUsed) {
        ++used;
        continue;
      }
      sorter_CheckList[i] = Sorter_MatchPattern(i) ? kSorterWinner : kSorterLoser;
      ++(sorter_CheckList[i] == kSorterWinner ? winners : losers);
    }
    // Starting afresh helps only when some words are used up; with none, it would go round for ever
    // on a letter (chosen by the child) that starts fewer than five words.
    const bool nothing_decided = sorter_ShelfCount == 0 && sorter_TrashCount == 0;
    if (nothing_decided && winners < kSorterDecisions && used > 0) {
      ClearCheckList();
      continue;
    }
    // A word can only be drawn when both kinds exist. If some words are used, clearing the list
    // brings them back and the loop tries again; with none used nothing would change, so it warns
    // and leaves the sort word as it was.
    if (winners == 0 || losers == 0) {
      if (used == 0) {
        Warn("Can't find enough winners or losers for this word!");
        return;
      }
      ClearCheckList();
      continue;
    }
    // Sorter_Random(100) yields 1 to 100, so 1 to 60 choose a winner: a 60% chance.
    const int kind = Sorter_Random(100) < 61 ? kSorterWinner : kSorterLoser;
    // r counts down the entries of that kind; with r=3 the third such entry is taken.
    int r = Sorter_Random(kind == kSorterWinner ? winners : losers);
    for (int i = 0; i < sorter_NumWords; ++i) {
      if (sorter_CheckList[i] != kind || --r > 0) continue;
      sorter_CheckList[i] = kSorterUsed;
      std::memcpy(sorter_SortWord, WordAt(i), 3);
      sorter_SortWord[3] = 0;
      sorter_SortWordIndex = i;
      sorter_WinnerLoser = kind;
      return;
    }
    return;
  }
}

void Sorter_ProcessChoice(int choice) {
  // A game that is over takes no more decisions: its records are full.
  if (sorter_RightCount + sorter_WrongCount >= kSorterDecisions) return;
  const bool winner = sorter_WinnerLoser == kSorterWinner;
  // Shelving marks a winner 1 and right, a loser 2 and wrong; trashing a winner is recorded as
  // wrong, while trashing a loser is neither recorded nor counted.
  if (choice == kSorterShelf) {
    Record(sorter_ShelfWord, &sorter_ShelfCount, winner ? 1 : 2);
    ++(winner ? sorter_RightCount : sorter_WrongCount);
  } else if (winner) {
    Record(sorter_TrashWord, &sorter_TrashCount, 2);
    ++sorter_WrongCount;
  }
  if (sorter_RightCount + sorter_WrongCount == kSorterDecisions) {
    // Won only when every counted decision was right.
    sorter_GameOver = sorter_RightCount == kSorterDecisions ? kSorterWon : kSorterLost;
    // A blank sort word means no box is left to sort.
    Blank(sorter_SortWord);
    return;
  }
  sorter_GameOver = kSorterPlaying;
  Sorter_PickWord();
}

void Sorter_SetLevel(int level) {
  if (level < 1 || level > 4) {
    Warn("Trying to select a skill level out of range. (must be 1-4).");
    sorter_level = 1;
    return;
  }
  sorter_level = level;
  sorter_LetterChoice = 0;
  Sorter_Reset();
}

void Sorter_SetLetter(char letter) {
  // A zero letter clears the child's choice and restarts the game with a random letter.
  sorter_Letter = sorter_LetterChoice = letter;
  if (letter == 0) {
    Sorter_Reset();
    return;
  }
  // Replaces the pattern's one letter in place, keeping its position; the loop also reaches the
  // terminator, hence the zero test.
  for (char& c : sorter_Pattern) {
    if (c != '_' && c != 0) {
      c = letter;
      break;
    }
  }
  // Counts and used words stay as they are; only the next word is redrawn.
  Sorter_PickWord();
}
