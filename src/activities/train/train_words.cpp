#include "activities/train/train_words.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/word_items.h"
#include "engine/word_table.h"

namespace {

constexpr int kFirstAnimation = 4573;
constexpr int kFirstItemSound = 8601;   // the 70 item words, in item order
constexpr int kFirstOtherSound = 8671;  // the other words, in table order

// The item sound of a word, or 0 when no item has that word.
int ItemSound(const char* lower) {
  for (int c = 0; c < kItemCategories; ++c) {
    for (int p = 0; p < CategorySize(c); ++p) {
      const VopItem* item = CategoryItem(c, p);
      if (std::strncmp(item->word, lower, 3) == 0) return item->sound;
    }
  }
  return 0;
}

void MakeWords() {
  int others = 0;
  for (int i = 0; i < kWTWordCount; ++i) {
    WTWord& w = wtWords[i];
    const char* lower = kWordTable + 3 * i;
    for (int k = 0; k < 3; ++k) w.word[k] = static_cast<char>(lower[k] - 'a' + 'A');
    w.word[3] = 0;
    w.animation = kFirstAnimation + i;
    const int item = ItemSound(lower);
    w.sound = item ? item : kFirstOtherSound + others++;
  }
}

// Positions a link of each kind keeps, and the one it changes.
struct Positions {
  int keep1, keep2, change;
};
Positions PositionsOf(int kind) {
  switch (kind) {
    case kWTLast:
      return {0, 1, 2};
    case kWTMiddle:
      return {0, 2, 1};
    default:
      return {1, 2, 0};
  }
}

const char* Letters(int index) {
  return wtWords[index].word;
}

int ChangeKindFor(int level) {
  switch (level) {
    case 0:
      return kWTFirst;
    case 1:
      return kWTLast;
    case 2:
      return std::rand() % 2 == 0 ? kWTMiddle : kWTFirst;
    default:
      return std::rand() % 3 + 1;
  }
}

// The first word from a random start, walking forward and wrapping, that `fits`; -1 if none does.
template <typename Fits>
int Walk(Fits fits) {
  const int start = std::rand() % kWTWordCount;
  for (int step = 0; step < kWTWordCount; ++step) {
    const int i = (start + step) % kWTWordCount;
    if (fits(i)) return i;
  }
  return -1;
}

void Take(WTLink* link, int word, int kind) {
  link->word = word;
  link->changeKind = kind;
  ++wtWords[word].useCount;
  wtWords[word].picked = 1;
}

void Untake(const WTLink& link) {
  --wtWords[link.word].useCount;
  wtWords[link.word].picked = 0;
}

// For each word and kind of link, the words that may follow it: made once, so that searching a
// chain past words that lead nowhere stays cheap.
std::vector<int> gNeighbours[kWTWordCount][3];

void MakeNeighbours() {
  for (int a = 0; a < kWTWordCount; ++a) {
    for (int kind = kWTFirst; kind <= kWTMiddle; ++kind) {
      for (int b = 0; b < kWTWordCount; ++b) {
        if (b != a && WT_KeepsLetters(a, b, kind)) gNeighbours[a][kind - 1].push_back(b);
      }
    }
  }
}

// The words that may follow `previous` (any word for the engine), lowest use count first and,
// within a count, in the order of a walk from a random start.
std::vector<int> Candidates(int previous, int kind) {
  std::vector<int> all;
  if (previous < 0) {
    all.resize(kWTWordCount);
    for (int i = 0; i < kWTWordCount; ++i) all[i] = i;
  }
  const std::vector<int>& from = previous < 0 ? all : gNeighbours[previous][kind - 1];
  std::vector<int> words;
  if (from.empty()) return words;
  const std::size_t start = static_cast<std::size_t>(std::rand()) % from.size();
  for (std::size_t step = 0; step < from.size(); ++step) {
    const int i = from[(start + step) % from.size()];
    if (!wtWords[i].picked) words.push_back(i);
  }
  std::stable_sort(words.begin(), words.end(),
                   [](int a, int b) { return wtWords[a].useCount < wtWords[b].useCount; });
  return words;
}

// Extends the chain from `link` on, trying the least used words first and stepping back from a
// word that leads nowhere (JUT, JUG and no third JU- word), so it finds a chain whenever the table
// has one and always ends.
bool Extend(const int kinds[kWTCars + 1], int link, WTTrip* trip) {
  if (link > kWTCars) return true;
  const int previous = link == 0 ? -1 : trip->chain[link - 1].word;
  for (const int word : Candidates(previous, kinds[link])) {
    Take(&trip->chain[link], word, kinds[link]);
    if (Extend(kinds, link + 1, trip)) return true;
    Untake(trip->chain[link]);
  }
  return false;
}

// A wrong word for a link of `kind` after `previous`: A keeps only the changing letter, B exactly
// one of the two kept letters; both differ from `previous` everywhere else, and neither is a word
// that two positions swapped would make.
bool WrongA(int previous, int i, int kind) {
  const Positions p = PositionsOf(kind);
  const char* a = Letters(previous);
  const char* w = Letters(i);
  return !wtWords[i].picked && w[p.change] == a[p.change] && w[p.keep1] != a[p.keep1] &&
         w[p.keep2] != a[p.keep2] && !(w[p.keep1] == a[p.keep2] && w[p.keep2] == a[p.keep1]);
}

bool WrongB(int previous, int i, int kind) {
  const Positions p = PositionsOf(kind);
  const char* a = Letters(previous);
  const char* w = Letters(i);
  const bool first_kept = w[p.keep1] == a[p.keep1];
  const bool second_kept = w[p.keep2] == a[p.keep2];
  return !wtWords[i].picked && first_kept != second_kept && w[p.change] != a[p.change];
}

// Any word the car cannot take, for the rare link whose kinds of wrong word the table lacks.
bool AnyWrong(int previous, int i, int kind) {
  return !wtWords[i].picked && i != previous && !WT_KeepsLetters(previous, i, kind);
}

int ChooseWrong(int previous, int kind, bool (*fits)(int, int, int)) {
  int word = Walk([&](int i) { return fits(previous, i, kind); });
  if (word < 0) word = Walk([&](int i) { return AnyWrong(previous, i, kind); });
  wtWords[word].picked = 1;
  return word;
}

}  // namespace

WTWord wtWords[kWTWordCount];

void WT_MakeWords() {
  static bool made = false;
  if (made) return;
  MakeWords();
  made = true;
  MakeNeighbours();
}

bool WT_KeepsLetters(int previous, int word, int kind) {
  const Positions p = PositionsOf(kind);
  const char* a = Letters(previous);
  const char* w = Letters(word);
  return w[p.keep1] == a[p.keep1] && w[p.keep2] == a[p.keep2];
}

void WT_ResetUseCounts() {
  for (WTWord& w : wtWords) w.useCount = 0;
}

void WT_SelectWords(int level, WTTrip* trip) {
  WT_MakeWords();
  for (WTWord& w : wtWords) w.picked = 0;
  int kinds[kWTCars + 1] = {0};
  for (int link = 1; link <= kWTCars; ++link) kinds[link] = ChangeKindFor(level);
  // Every mix of kinds has chains in the table; the first-letter kind surely does.
  if (!Extend(kinds, 0, trip)) {
    for (int link = 1; link <= kWTCars; ++link) kinds[link] = kWTFirst;
    Extend(kinds, 0, trip);
  }
  for (int car = 0; car < kWTCars; ++car) {
    const WTLink& previous = trip->chain[car];
    WTLink& link = trip->chain[car + 1];
    const int a = ChooseWrong(previous.word, link.changeKind, WrongA);
    const int b = ChooseWrong(previous.word, link.changeKind, WrongB);
    link.rightBox = std::rand() % kWTBoxes;
    const int others[kWTBoxes][2] = {{1, 2}, {0, 2}, {0, 1}};
    trip->boxWord[car][link.rightBox] = link.word;
    trip->boxWord[car][others[link.rightBox][0]] = a;
    trip->boxWord[car][others[link.rightBox][1]] = b;
  }
}
