#include "activities/matchup/crate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kBat = 7000, kBug = 7001, kCat = 7002;

// A pair dealt at a level for one item: card A and card B.
struct Pair {
  std::unique_ptr<Crate> a, b;
};
Pair Deal(int level, int id) {
  Pair p{MakeCrate(level), MakeCrate(level)};
  p.a->createObjectPair(id, *p.b);
  return p;
}

TEST(Crate, EachLevelDealsItsKindsOfCard) {
  struct Case {
    int level;
    int kind_b;
    const char* text_b;
    int sound_b, card_b, letter_or_picture_b;
  } cases[] = {
      {0, Crate::kPicture, "bat", 8601, kBat, kBat},
      {1, Crate::kTextCard, "bat", 8601, kCardBackground, kBat},
      {2, Crate::kTextCard, "bat", 8601, kCardBackground, kBat},
      {3, Crate::kTextCard, "b__", 8846 + 'b', kCardBackground, 'b' + 903},
      {4, Crate::kTextCard, "__t", 8846 + 't', kCardBackground, 't' + 903},
      {5, Crate::kTextCard, "_a_", 8846 + 'a', kCardBackground, 'a' + 903},
      {9, Crate::kTextCard, "_a_", 8846 + 'a', kCardBackground, 'a' + 903},
  };
  for (const Case& c : cases) {
    const Pair p = Deal(c.level, kBat);
    const Crate& a = *p.a;
    const Crate& b = *p.b;
    EXPECT_EQ(a.kind, c.level == 2 ? Crate::kTextCard : Crate::kPicture) << "level " << c.level;
    EXPECT_EQ(a.sound, 8601) << "level " << c.level;
    EXPECT_EQ(b.kind, c.kind_b) << "level " << c.level;
    EXPECT_EQ(std::string(b.text), c.text_b) << "level " << c.level;
    EXPECT_EQ(b.sound, c.sound_b) << "level " << c.level;
    EXPECT_EQ(b.soundKind, c.level >= 3 ? Crate::kLetterSound : Crate::kWordSound)
        << "level " << c.level;
    EXPECT_EQ(b.cardAnimation, c.card_b) << "level " << c.level;
    EXPECT_EQ(b.letterOrPicture, c.letter_or_picture_b) << "level " << c.level;
    EXPECT_EQ(a.state, Crate::kClosed);
    EXPECT_EQ(b.state, Crate::kClosed);
    EXPECT_TRUE(a.CheckMatch(b) && b.CheckMatch(a)) << "level " << c.level;
  }
}

// A letter card pairs with any picture that has its letter there, whichever word it was made for;
// two cards of one kind never pair at the letter levels.
TEST(Crate, WhatMakesAPairAtEachLevel) {
  struct Case {
    int level;
    int first_id, second_id;
    bool picture_with_b;  // the first item's card A with the second item's card B
  } cases[] = {
      {0, kBat, kCat, false}, {1, kBat, kCat, false},
      {3, kBat, kBug, true},                          // bat's picture and bug's "b__"
      {3, kBat, kCat, false}, {4, kBat, kCat, true},  // bat's picture and cat's "__t"
      {5, kBat, kCat, true},                          // bat's picture and cat's "_a_"
      {5, kBat, kBug, false},
  };
  for (const Case& c : cases) {
    const Pair first = Deal(c.level, c.first_id);
    const Pair second = Deal(c.level, c.second_id);
    EXPECT_EQ(first.a->CheckMatch(*second.b), c.picture_with_b)
        << "level " << c.level << " " << c.second_id;
    EXPECT_EQ(second.b->CheckMatch(*first.a), c.picture_with_b)
        << "level " << c.level << " " << c.second_id;
    EXPECT_TRUE(first.a->CheckMatch(*first.b)) << "level " << c.level;
    if (c.level >= 3) {
      EXPECT_FALSE(first.b->CheckMatch(*second.b)) << "two letter cards, level " << c.level;
      EXPECT_FALSE(first.a->CheckMatch(*second.a)) << "two pictures, level " << c.level;
      EXPECT_FALSE(first.b->CheckMatch(*first.b)) << "a letter card with itself, level " << c.level;
    }
  }
}

TEST(Crate, ADealMakesFivePairsOfTheCategorysChosenItems) {
  for (int level = 0; level < 6; ++level) {
    std::srand(static_cast<unsigned>(level + 10));
    SelectCategory(level % kItemCategories);
    std::unique_ptr<Crate> owned[kMatchUpCrates];
    Crate* crates[kMatchUpCrates];
    for (int i = 0; i < kMatchUpCrates; ++i) {
      owned[i] = MakeCrate(level);
      crates[i] = owned[i].get();
      crates[i]->state = Crate::kOpen;  // a deal closes every crate
      crates[i]->matched = true;
    }
    int last[2] = {-1, -1};
    DealCrates(crates, last);
    std::map<std::string, int> words;
    for (Crate* crate : crates) {
      EXPECT_EQ(crate->state, Crate::kClosed);
      EXPECT_FALSE(crate->matched);
      ++words[crate->item->word];
    }
    EXPECT_EQ(words.size(), 5u) << "level " << level;
    for (const auto& [word, count] : words) EXPECT_EQ(count, 2) << word << " level " << level;
    ASSERT_NE(last[0], last[1]);
    EXPECT_STREQ(crates[last[0]]->item->word, crates[last[1]]->item->word);
    EXPECT_TRUE(crates[last[0]]->CheckMatch(*crates[last[1]])) << "level " << level;
  }
}

// At the first-letter level the child has found bat's picture with bug's "b__" card, then opens
// bug's picture and a "c__" card. bug's picture also matches the found "b__" card, yet the failed
// pick must close: else bat's "b__" card is left without a partner and the deal never ends.
TEST(Crate, AFailedPickClosesEvenWhenItMatchesACardAlreadyFound) {
  const Pair bat = Deal(3, kBat), bug = Deal(3, kBug), cat = Deal(3, kCat);
  std::unique_ptr<Crate> rest[4];
  Crate* crates[kMatchUpCrates] = {bat.a.get(), bat.b.get(), bug.a.get(),
                                   bug.b.get(), cat.a.get(), cat.b.get()};
  for (int i = 0; i < 4; ++i) {
    rest[i] = MakeCrate(3);
    crates[6 + i] = rest[i].get();
    crates[6 + i]->showPicture(GetVopItemById(7003 + i));
  }
  bat.a->state = bug.b->state = Crate::kOpen;  // found
  bat.a->matched = bug.b->matched = true;
  bug.a->state = cat.b->state = Crate::kOpen;  // the failed pick
  ASSERT_TRUE(bug.a->CheckMatch(*bug.b));
  CloseUnmatchedCrates(crates);
  EXPECT_EQ(bat.a->state, Crate::kOpen);
  EXPECT_EQ(bug.b->state, Crate::kOpen);
  EXPECT_EQ(bug.a->state, Crate::kClosed);
  EXPECT_EQ(cat.b->state, Crate::kClosed);
}

}  // namespace
