/*
 * Builds the table of three-letter word items for nine categories once, on first use. It also
 * keeps one shared choice: the current category and five of its items. SelectCategory sets the
 * category and shuffles. ResetCategory shuffles again. GetVopItem hands out the five in turn,
 * shuffling first if nothing was chosen yet. GetVopItemById maps an identity back to its item.
 */
#include "engine/word_items.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr const char* kWords[kItemCategories] = {"bat bug cat dog fox hen pig ram rat",
                                                 "bus cab gas jet map sub tug van",
                                                 "bed fan mat mop pad pen rug tub",
                                                 "bib ham jam lid nut pan",
                                                 "bud dam fin hut log sun web",
                                                 "dad leg lip man men mom rib sad vet",
                                                 "bat cap hat hop peg rod top",
                                                 "bag box can cup net pot",
                                                 "cot gum hug pin pop red rip six tag ten"};

// The items are numbered through all categories in order: the spoken words follow that order from
// 8601, the activities' pictures from 1558 and 10095.
struct Table {
  std::array<std::vector<VopItem>, kItemCategories> categories;
  Table() {
    int n = 0;
    for (int c = 0; c < kItemCategories; ++c) {
      const char* w = kWords[c];
      // Words are separated by single spaces. After a word, w moves 4 past its space, or 3 after
      // the last word, where w[3] is the terminating zero and ends the loop. Example: bus, first
      // of category 1, gets n = 9: pictures 1567 and 10104, id 7010, sound 8610.
      for (int p = 0; *w; ++p, ++n) {
        VopItem item{{w[0], w[1], w[2], 0}, 1558 + n, 7000 + 10 * c + p, 8601 + n, 10095 + n};
        categories[c].push_back(item);
        w += w[3] ? 4 : 3;
      }
    }
  }
};

const Table& table() {
  // A function-local static is built on its first call, so no other static needs to be ready
  // before it.
  static const Table t;
  return t;
}

struct Choice {
  int category = 0;
  const VopItem* chosen[kChosenItems] = {};
  int next = 0;
};

Choice& choice() {
  static Choice c;
  return c;
}

}  // namespace

int CategorySize(int c) {
  return c >= 0 && c < kItemCategories ? static_cast<int>(table().categories[c].size()) : 0;
}

const VopItem* CategoryItem(int c, int p) {
  return p >= 0 && p < CategorySize(c) ? &table().categories[c][p] : nullptr;
}

void MakeRandomList(int n, int* list) {
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) list[i] = i;
  // Twenty random swaps per element; each swap keeps the list a permutation of 0 to n - 1.
  for (int i = 0; i < 20 * n; ++i) std::swap(list[std::rand() % n], list[std::rand() % n]);
}

int SelectCategory(int c) {
  if (c == -1) c = std::rand() % kItemCategories;
  // A category from a damaged record or a wrong caller falls back to the first.
  if (c < 0 || c >= kItemCategories) c = 0;
  choice().category = c;
  ResetCategory();
  return c;
}

void ResetCategory() {
  Choice& ch = choice();
  const int size = CategorySize(ch.category);
  // Ten slots fit the largest category, whose ten words also keep every position below 10 in the
  // identity.
  int order[10];
  MakeRandomList(size, order);
  // i % size would repeat the shuffled order for a category of fewer than five items. Every
  // category has at least six, so the five are distinct.
  for (int i = 0; i < kChosenItems; ++i) ch.chosen[i] = CategoryItem(ch.category, order[i % size]);
  ch.next = 0;
}

const VopItem* GetVopItem() {
  Choice& ch = choice();
  // A null first slot means no category was selected yet, so the default category 0 is shuffled.
  if (!ch.chosen[0]) ResetCategory();
  // Callers take at most five; a sixth starts the same five again instead of reading past them.
  const VopItem* item = ch.chosen[ch.next % kChosenItems];
  ch.next = (ch.next + 1) % kChosenItems;
  return item;
}

const VopItem* GetVopItemById(int id) {
  if (id < 7000) return nullptr;
  // Example: 7053 gives category 5, position 3, which is "man". Positions or categories beyond the
  // table give null through CategoryItem.
  return CategoryItem((id - 7000) / 10, (id - 7000) % 10);
}

int GetLetterResId(char c) {
  // 'a' is 97, so a gives 1000 and z gives 1025.
  return c + 903;
}

int CurrentCategory() {
  return choice().category;
}
