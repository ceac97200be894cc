#pragma once

// The Labeler's word engine: its nine categories of words with their resources, what each level
// leaves out, the letters in the buckets and the places of slots, buckets and walks. No drawing:
// the Labeler screen reads a round, tests drive the functions directly.

#include <string>

constexpr int kLabelerCategories = 9;
constexpr int kLabelerCrates = 3;
constexpr int kLabelerMaxBuckets = 11;
// Quillby's places in front of a pail: 0 to 10 for the eleven pails, 11 to 15 for the five.
constexpr int kLabelerWalkPositions = 16;

struct LabelerWord {
  char word[4];
  int say;         // the host saying the word, in "l_main.rsc"
  int picture;     // the picture and its completed-word animation, in "l_obj.rsc"
  int sound;       // the word spoken, in "qb1dbs.rsc"
  int screenInfo;  // the picture's screen info, in "l_obj.rsc"
};

int LabelerCategorySize(int category);  // 0 for a category that does not exist
const LabelerWord* LabelerCategoryWord(int category, int index);

struct LabelerRound {
  const LabelerWord* words[kLabelerCrates] = {};
  int inPlace[kLabelerCrates] = {};           // letters already in each crate's word
  char slots[kLabelerCrates][3] = {};         // '_' for an empty slot
  char buckets[kLabelerMaxBuckets + 1] = {};  // ' ' for an empty bucket
  int bucketCount = 0;
};

// A category other than `previous`, drawn at random, unless `current` already differs from it.
int Labeler_NextCategory(int current, int previous);
// Three words of a category in a random order.
void Labeler_PickWords(int category, LabelerRound* round);
// Empties the slots the level asks for and fills the buckets: the missing letters at random
// places and two distractors that are no letter of the three words.
void Labeler_SetupLetters(int level, LabelerRound* round);
// The slot of a crate that a click on `clicked` (0 to 2) selects at a level.
int Labeler_MissingPosition(int level, int clicked);
// Whether `letter` belongs in the crate's slot.
bool Labeler_CheckForMatch(const LabelerRound& round, int crate, int position, char letter);

// The word's place in the game's word table (and so the guide's saying of it), -1 if absent.
int LabelerWordTableIndex(const char* word);

// Where things stand on the screen: the left edge of an element `width` wide in a crate's slot,
// a bucket's left edge, and the host's place in front of a bucket (walk position 0 to 15).
int Labeler_SlotX(int crate, int position, int width);
int Labeler_BucketX(int bucket, int bucketCount);
// What a click on a bucket hits and the selection box frames: neighbours' areas never overlap.
struct LabelerSpan {
  int x, width;
};
LabelerSpan Labeler_BucketArea(int bucket, int bucketCount);
int Labeler_WalkX(int walkPosition);
// The walk from a bucket to a crate: its position (0 to 15) and its library, "lwalk%d%c.rsc".
int Labeler_WalkPosition(int bucket, int bucketCount);
std::string Labeler_WalkLibrary(int bucket, int bucketCount, int crate);
