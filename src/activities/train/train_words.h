#pragma once

// The word train's word engine: the 214 words in capitals with their use counts, and the choice of
// a trip's chain (the engine's word and one word a car, each one letter away from the word before)
// with two wrong words a car. No drawing: the train screen reads a trip, tests drive it directly.

#include <cstdint>

constexpr int kWTWordCount = 214;
constexpr int kWTCars = 3;
constexpr int kWTBoxes = 3;

struct WTWord {
  char word[4];            // three capitals and a zero
  std::int32_t animation;  // the word's picture-and-word animation in "wtmain.rsc"
  std::int32_t sound;      // the word said, in "qb1dbs.rsc"
  std::int32_t useCount;   // chain words given since the program started
  std::int32_t picked;     // taken for the trip being chosen
};

extern WTWord wtWords[kWTWordCount];

// Which letter a link changes: 1 the first, 2 the last, 3 the middle; the other two stay.
enum WTChange { kWTFirst = 1, kWTLast = 2, kWTMiddle = 3 };

struct WTLink {
  int word = 0;        // index into wtWords
  int rightBox = 0;    // 0 to 2 (cars only)
  int changeKind = 0;  // WTChange (cars only)
};

struct WTTrip {
  WTLink chain[kWTCars + 1];       // 0 the engine's word, 1 to 3 the cars'
  int boxWord[kWTCars][kWTBoxes];  // the word in each box, by car
};

// Fills wtWords (once; later calls keep the use counts).
void WT_MakeWords();
// Chooses a trip's words at a level (0 to 3), as `rand()` draws them; always ends.
void WT_SelectWords(int level, WTTrip* trip);
// 1 when `word` keeps the two letters that a link of `kind` keeps from `previous`.
bool WT_KeepsLetters(int previous, int word, int kind);
// Use counts back to 0 (the program's start).
void WT_ResetUseCounts();
