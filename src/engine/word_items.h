#pragma once

#include <cstdint>

// A word item of the shared categories: the word, then four resource numbers. The second is the
// item's identity, 7000 + 10 x category + position; the third the spoken word in "qb1dbs.rsc";
// the first and fourth the pictures that the activities showing items use.
struct VopItem {
  char word[4];
  std::int32_t first;
  std::int32_t id;
  std::int32_t sound;
  std::int32_t fourth;
};

constexpr int kItemCategories = 9;
constexpr int kChosenItems = 5;

// How many items category c has (0 for a category that does not exist).
int CategorySize(int c);
// The item of category c at position p, or null.
const VopItem* CategoryItem(int c, int p);

// Fills list with 0 to n - 1 in a random order.
void MakeRandomList(int n, int* list);
// Makes category c current (-1: one at random) and chooses its five items; returns the category.
int SelectCategory(int c);
// Chooses five items of the current category afresh; the next one given is the first.
void ResetCategory();
// The next chosen item; after the fifth it starts again at the first.
const VopItem* GetVopItem();
// The item of an identity, or null when there is none.
const VopItem* GetVopItemById(int id);
// The resource number of a letter's picture: 1000 for a.
int GetLetterResId(char c);
int CurrentCategory();
