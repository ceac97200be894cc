/*
 * Holds the Labeler's words by category and its level rules, and turns them into a round.
 * Labeler_PickWords draws distinct words of one category for the crates. Labeler_SetupLetters then
 * needs those words: it blanks the level's letters, scatters them over randomly ordered pails and
 * adds up to two distractor letters. The other functions are lookups: which position a click
 * fills, whether a letter matches, and the screen x of slots, pails and Quillby's walk positions,
 * with the walk library's file name built from the same walk position.
 */
#include "activities/labeler/labeler_words.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/word_table.h"

namespace {

// Grouped by category in the order of kSizes, which LabelerCategoryWord sums to find where a
// category starts, so adding or moving a word means changing kSizes to match. bat appears in both
// category 0 and category 6.
constexpr LabelerWord kWords[] = {
    // 0
    {"bat", 3800, 7100, 8601, 12108},
    {"bug", 3801, 7101, 8602, 12109},
    {"cat", 3802, 7102, 8603, 12107},
    {"dog", 3803, 7103, 8604, 12106},
    {"fox", 3804, 7104, 8605, 10255},
    {"hen", 3805, 7105, 8606, 12104},
    {"pig", 3806, 7106, 8607, 12103},
    {"ram", 3807, 7107, 8608, 12102},
    {"rat", 3808, 7108, 8609, 12101},
    // 1
    {"bus", 3852, 7152, 8610, 12057},
    {"cab", 3853, 7153, 8611, 12056},
    {"gas", 3854, 7154, 8612, 12055},
    {"jet", 3855, 7155, 8613, 12054},
    {"map", 3856, 7156, 8614, 12053},
    {"sub", 3857, 7157, 8615, 12052},
    {"tug", 3858, 7158, 8616, 12051},
    {"van", 3859, 7159, 8617, 12050},
    // 2
    {"bed", 3815, 7115, 8618, 12094},
    {"fan", 3816, 7116, 8619, 12093},
    {"mat", 3817, 7117, 8620, 12092},
    {"mop", 3818, 7118, 8621, 12091},
    {"pad", 3819, 7119, 8622, 12090},
    {"pen", 3820, 7120, 8623, 12089},
    {"rug", 3821, 7121, 8624, 12088},
    {"tub", 3822, 7122, 8625, 12087},
    // 3
    {"bib", 3823, 7123, 8626, 12086},
    {"ham", 3824, 7124, 8627, 12085},
    {"jam", 3825, 7125, 8628, 12084},
    {"lid", 3826, 7126, 8629, 12081},
    {"nut", 3827, 7127, 8630, 12083},
    {"pan", 3828, 7128, 8631, 12082},
    {"rib", 3842, 7129, 8645, 12067},
    // 4
    {"bud", 3829, 7130, 8632, 12080},
    {"dam", 3830, 7131, 8633, 12079},
    {"fin", 3831, 7132, 8634, 12078},
    {"hut", 3832, 7133, 8635, 12077},
    {"log", 3833, 7134, 8636, 12076},
    {"sun", 3834, 7135, 8637, 12075},
    {"web", 3835, 7136, 8638, 12074},
    // 5
    {"dad", 3836, 7137, 8639, 12073},
    {"leg", 3837, 7138, 8640, 12072},
    {"lip", 3838, 7139, 8641, 12071},
    {"man", 3839, 7140, 8642, 12070},
    {"men", 3840, 7141, 8643, 12069},
    {"mom", 3841, 7142, 8644, 12068},
    {"sad", 3843, 7143, 8646, 12066},
    {"vet", 3844, 7144, 8647, 12065},
    // 6
    {"bat", 3845, 7145, 8601, 12064},
    {"cap", 3846, 7146, 8649, 12063},
    {"hat", 3847, 7147, 8650, 12062},
    {"hop", 3848, 7148, 8651, 12061},
    {"peg", 3849, 7149, 8652, 12060},
    {"rod", 3850, 7150, 8653, 12059},
    {"top", 3851, 7151, 8654, 12058},
    // 7
    {"bag", 3809, 7109, 8655, 12100},
    {"box", 3810, 7110, 8656, 12099},
    {"can", 3811, 7111, 8657, 12098},
    {"cup", 3812, 7112, 8658, 12097},
    {"net", 3813, 7113, 8659, 12096},
    {"pot", 3814, 7114, 8660, 12095},
    // 8
    {"cot", 3860, 7160, 8661, 12049},
    {"gum", 3861, 7161, 8662, 12048},
    {"hug", 3862, 7162, 8663, 12047},
    {"pin", 3863, 7163, 8664, 12046},
    {"pop", 3864, 7164, 8665, 12045},
    {"red", 3865, 7165, 8666, 12044},
    {"rip", 3866, 7166, 8667, 12043},
    {"six", 3867, 7167, 8668, 12042},
    {"tag", 3869, 7168, 8669, 12041},
    {"ten", 3870, 7169, 8670, 12040},
};
// 9 + 8 + 8 + 7 + 7 + 8 + 7 + 6 + 10 = 70, the number of entries in kWords. 10, the largest, is
// also the size of order in Labeler_PickWords.
constexpr int kSizes[kLabelerCategories] = {9, 8, 8, 7, 7, 8, 7, 6, 10};

// What a level leaves out and where its two distractors come from ('_': never drawn).
struct Level {
  // For each letter position, whether the crates show a gap there.
  bool missing[3];
  // The gaps plus kDistractors: levels 0 to 2 leave out one letter of each of three words and add
  // two, giving 5; levels 3 and 4 leave out all nine, giving 11.
  int buckets;
  // Indexed by letter - 'a' for a to w, 23 characters. Letters of the round's words are struck out
  // before drawing.
  const char* distractors;
};
constexpr Level kLevels[] = {
    {{true, false, false}, 5, "_bcd_fgh_j_lmn_p_rst_vw"},
    {{false, false, true}, 5, "_bcd_fgh_j_lmn_p_rst_vw"},
    {{false, true, false}, 5, "a___e___i_____o_____u__"},
    {{true, true, true}, 11, "abcdefghij_lmnop_rstuvw"},
    {{true, true, true}, 11, "abcdefghij_lmnop_rstuvw"},
};
constexpr int kDistractorLetters = 23;
constexpr int kDistractors = 2;

// Levels below 0 use level 0, and levels above 4 use level 4.
const Level& LevelOf(int level) {
  return kLevels[level < 0 ? 0 : level > 4 ? 4 : level];
}

}  // namespace

// Gives 0 for any category outside the table.
int LabelerCategorySize(int category) {
  return category >= 0 && category < kLabelerCategories ? kSizes[category] : 0;
}

const LabelerWord* LabelerCategoryWord(int category, int index) {
  // An out-of-range index, or any index in a category of size 0, gives null. Category 2, index 3
  // starts at 9 + 8 = 17 and returns entry 20, mop.
  if (index < 0 || index >= LabelerCategorySize(category)) return nullptr;
  int first = 0;
  for (int c = 0; c < category; ++c) first += kSizes[c];
  return &kWords[first + index];
}

// current is returned as it is unless it equals previous; only then is a new one drawn, as many
// times as it takes.
int Labeler_NextCategory(int current, int previous) {
  while (current == previous) current = std::rand() % kLabelerCategories;
  return current;
}

// A category with fewer words than crates leaves the round's words as they were. The 20 n random
// swaps shuffle the indices and the first ones are taken, one per crate, so no word repeats within
// a round.
void Labeler_PickWords(int category, LabelerRound* round) {
  const int n = LabelerCategorySize(category);
  if (n < kLabelerCrates) return;
  int order[10];
  for (int i = 0; i < n; ++i) order[i] = i;
  for (int k = 0; k < 20 * n; ++k) std::swap(order[std::rand() % n], order[std::rand() % n]);
  for (int c = 0; c < kLabelerCrates; ++c)
    round->words[c] = LabelerCategoryWord(category, order[c]);
}

// Needs round->words already set for every crate. The pails start as spaces with a terminator
// after kLabelerMaxBuckets.
void Labeler_SetupLetters(int level, LabelerRound* round) {
  const Level& l = LevelOf(level);
  round->bucketCount = l.buckets;
  std::memset(round->buckets, ' ', kLabelerMaxBuckets);
  round->buckets[kLabelerMaxBuckets] = 0;
  char usable[kDistractorLetters + 1];
  // sizeof usable copies the 23 letters and the string's terminator.
  std::memcpy(usable, l.distractors, sizeof usable);
  int places[kLabelerMaxBuckets];
  // places is a shuffled order of the level's pails, and next walks it, so each gap letter and
  // distractor lands in a different random pail.
  for (int i = 0; i < l.buckets; ++i) places[i] = i;
  for (int k = 0; k < 20 * l.buckets; ++k)
    std::swap(places[std::rand() % l.buckets], places[std::rand() % l.buckets]);
  int next = 0;
  for (int c = 0; c < kLabelerCrates; ++c) {
    round->inPlace[c] = 0;
    for (int p = 0; p < 3; ++p) {
      const char letter = round->words[c]->word[p];
      if (l.missing[p]) {
        round->buckets[places[next++]] = letter;
        round->slots[c][p] = '_';
      } else {
        round->slots[c][p] = letter;
        ++round->inPlace[c];
      }
      // Every letter of the words, gap or not, is struck from the distractors, so a drawn
      // distractor never repeats one of them. x lies beyond w and is never in the table.
      if (letter >= 'a' && letter < 'a' + kDistractorLetters) usable[letter - 'a'] = '_';
    }
  }
  int left = 0;
  // Counts what is still drawable, not counting the terminator. Up to two distinct letters are
  // drawn, fewer if fewer remain: at level 2 with bat, cat and hen, only i, o and u remain.
  for (const char u : usable) left += u != '_' && u != 0;
  for (int d = 0; d < kDistractors && d < left; ++d) {
    int i = std::rand() % kDistractorLetters;
    while (usable[i] == '_') i = std::rand() % kDistractorLetters;
    usable[i] = '_';
    round->buckets[places[next++]] = static_cast<char>('a' + i);
  }
}

// Levels 0 to 2 each have one fixed gap, matching kLevels: first, last, middle. From level 3 every
// letter is a gap, so the clicked position is used.
int Labeler_MissingPosition(int level, int clicked) {
  switch (level) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return clicked;
  }
}

bool Labeler_CheckForMatch(const LabelerRound& round, int crate, int position, char letter) {
  // An out-of-range crate or position, or a crate without a word, is never a match.
  if (crate < 0 || crate >= kLabelerCrates || position < 0 || position > 2 || !round.words[crate])
    return false;
  return round.words[crate]->word[position] == letter;
}

// Crate centres are at 208, 318 and 428. For width 20 at crate 1, the first letter's left edge is
// 284, the middle one's 308 and the last one's 332, keeping 14 either side of the centre.
int Labeler_SlotX(int crate, int position, int width) {
  const int centre = 208 + 110 * crate;
  switch (position) {
    case 0:
      return centre - 14 - width;
    case 1:
      return centre - (width + 1) / 2;
    default:
      return centre + 14;
  }
}

// A pail is drawn 45 pixels wide in its 50: the eleven stand shoulder to shoulder right of the
// score board, which covers the screen's left up to x 140.
constexpr int kFiveLeft = 197, kFivePitch = 50;
constexpr int kElevenLeft = 142, kElevenPitch = 45;

// Any count other than 5 is laid out as eleven: pail 10 of eleven is at 592, pail 4 of five at
// 397.
int Labeler_BucketX(int bucket, int bucketCount) {
  return bucketCount == 5 ? kFiveLeft + kFivePitch * bucket : kElevenLeft + kElevenPitch * bucket;
}

LabelerSpan Labeler_BucketArea(int bucket, int bucketCount) {
  const int pitch = bucketCount == 5 ? kFivePitch : kElevenPitch;
  // Centred in its 50 pixels: the offset is 0 for five pails and 2 for eleven, so pail 3 of eleven
  // spans 45 pixels from 279.
  return {Labeler_BucketX(bucket, bucketCount) + (50 - pitch) / 2, pitch};
}

int Labeler_WalkX(int walkPosition) {
  // 30 left of each pail (his feet are 55 right of this place); the five pails' keep their own.
  constexpr int kX[kLabelerWalkPositions] = {112, 157, 202, 247, 292, 337, 382, 427,
                                             472, 517, 562, 167, 216, 266, 315, 365};
  // Out-of-range positions are clamped to the first or last entry.
  return kX[walkPosition < 0                        ? 0
            : walkPosition >= kLabelerWalkPositions ? kLabelerWalkPositions - 1
                                                    : walkPosition];
}

// Five-pail rows are numbered after the eleven-pail ones: pail 2 of five is position 13, pail 2 of
// eleven position 2.
int Labeler_WalkPosition(int bucket, int bucketCount) {
  return bucket + (bucketCount == 5 ? kLabelerMaxBuckets : 0);
}

// The one-based position, then the crate's letter: pail 2 of five to crate 1 gives lwalk14b.rsc,
// and pail 0 of eleven to crate 0 gives lwalk1a.rsc.
std::string Labeler_WalkLibrary(int bucket, int bucketCount, int crate) {
  return "lwalk" + std::to_string(Labeler_WalkPosition(bucket, bucketCount) + 1) +
         static_cast<char>('a' + crate) + ".rsc";
}

// kWordTable is read as three-letter words packed with no separator. The first match's index is
// returned, or -1 if none matches.
int LabelerWordTableIndex(const char* word) {
  for (int i = 0; i < kWordTableWords; ++i)
    if (std::strncmp(kWordTable + 3 * i, word, 3) == 0) return i;
  return -1;
}
