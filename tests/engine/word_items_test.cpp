/*
 * Tests the word item table and the helpers that draw items from it: lookup by identity, category
 * sizes, letter resource identities, random permutations, and category selection that hands out
 * chosen items in a repeating cycle. Identities start at 7000 in blocks of ten per category, so
 * (id - 7000) / 10 gives the category, which the selection test relies on.
 */
#include "engine/word_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(WordItems, IdentitiesSoundsAndWordsFollowTheTable) {
  const struct {
    int id;
    const char* word;
    int sound;
  } cases[] = {{7000, "bat", 8601}, {7053, "man", 8642}, {7056, "rib", 8645},
               {7060, "bat", 8648}, {7089, "ten", 8670}, {7035, "pan", 8631}};
  for (const auto& c : cases) {
    const VopItem* item = GetVopItemById(c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_STREQ(item->word, c.word) << c.id;
    EXPECT_EQ(item->id, c.id);
    EXPECT_EQ(item->sound, c.sound) << c.id;
  }
  EXPECT_EQ(GetVopItemById(7000)->first, 1558);
  EXPECT_EQ(GetVopItemById(7000)->fourth, 10095);
  // Identities that name no item: a position past the category's end, no category, below 7000.
  for (const int id : {7009 + 10 * 3, 7090, 7099, 6999, -5, 1 << 30})
    EXPECT_EQ(GetVopItemById(id), nullptr) << id;
  int total = 0;
  for (int c = 0; c < kItemCategories; ++c) total += CategorySize(c);
  EXPECT_EQ(total, 70);
  EXPECT_EQ(GetLetterResId('a'), 1000);
  EXPECT_EQ(GetLetterResId('z'), 1025);
}

TEST(WordItems, RandomListsArePermutations) {
  // A fixed seed keeps the lists repeatable; sorting and comparing with 0 to n - 1 proves each
  // value appears exactly once, including n = 1.
  std::srand(3);
  for (const int n : {1, 2, 10}) {
    std::vector<int> list(static_cast<std::size_t>(n));
    MakeRandomList(n, list.data());
    std::sort(list.begin(), list.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
  }
}

TEST(WordItems, ACategoryGivesFiveDifferentItemsOfItsOwnThenStartsAgain) {
  std::srand(11);
  for (int round = 0; round < 30; ++round) {
    // Rounds 0 to 8 ask for categories 0 to 8 in turn; later rounds pass -1, whose result only has
    // to be in range.
    const int c = SelectCategory(round < 9 ? round : -1);
    ASSERT_GE(c, 0);
    ASSERT_LT(c, kItemCategories);
    EXPECT_EQ(CurrentCategory(), c);
    std::set<std::string> words;
    const VopItem* first = nullptr;
    for (int i = 0; i < kChosenItems; ++i) {
      const VopItem* item = GetVopItem();
      if (!first) first = item;
      EXPECT_EQ((item->id - 7000) / 10, c);
      words.insert(item->word);
    }
    EXPECT_EQ(words.size(), 5u) << "category " << c;
    // After kChosenItems calls the cycle restarts, so the next call returns the first item again.
    EXPECT_EQ(GetVopItem(), first) << "a sixth item starts the five again";
  }
  EXPECT_EQ(SelectCategory(42), 0) << "a category that does not exist falls back to the first";
}

}  // namespace
