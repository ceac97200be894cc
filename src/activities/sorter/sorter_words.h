#pragma once

// The Sorter's word engine: which letter pattern a game asks for, which word the next box carries,
// and how a child's shelf-or-trash decisions end a game. No drawing: the Sorter screen reads these
// values and tests drive the functions directly.

// Values of sorter_CheckList.
enum SorterCheck : unsigned char {
  kSorterUnchecked = 0,
  kSorterWinner = 1,
  kSorterLoser = 2,
  kSorterUsed = 3
};

// A decision as Sorter_ProcessChoice takes it: the shelf, or anything else for the trash.
constexpr int kSorterShelf = 2;
constexpr int kSorterTrash = 1;

// Values of sorter_GameOver.
constexpr int kSorterPlaying = 0;
constexpr int kSorterWon = 1;
constexpr int kSorterLost = 2;

constexpr int kSorterDecisions = 5;  // decisions that count in one game

// A shelved or trashed word: three letters, a terminating zero, then 1 right or 2 wrong.
using SorterDecidedWord = char[5];

extern const char* sorter_WordListPtr;  // 214 words of three letters, back to back
extern int sorter_NumWords;
extern unsigned char* sorter_CheckList;         // one SorterCheck a word; null outside a visit
extern unsigned char sorter_LetterList[3][27];  // first, middle and last letters: count, then a..z
extern int sorter_level;                        // 1 to 4
extern int sorter_patternLevel;                 // 1 first letter, 2 last letter, 3 middle letter
extern char sorter_Letter;
extern char sorter_LetterChoice;  // the letter the child chose, 0 for none
extern char sorter_Pattern[4];    // '_' where any letter may stand
extern char sorter_SortWord[4];
extern int sorter_SortWordIndex;
extern int sorter_WinnerLoser;  // kSorterWinner or kSorterLoser, for the current word
extern SorterDecidedWord sorter_ShelfWord[kSorterDecisions];
extern SorterDecidedWord sorter_TrashWord[kSorterDecisions];
extern int sorter_ShelfCount, sorter_TrashCount, sorter_RightCount, sorter_WrongCount;
extern int sorter_GameOver;
extern int sorter_iterometer;  // games begun

void Sorter_Init();
void Sorter_Reset();
void Sorter_PickWord();
int Sorter_MatchPattern(int word);
void Sorter_ProcessChoice(int choice);
void Sorter_SetLevel(int level);
void Sorter_SetLetter(char letter);
int Sorter_Random(int n);
void Sorter_Dispose();
