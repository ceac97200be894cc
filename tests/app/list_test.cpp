/*
 * Exercises OMList, a doubly linked list of item pointers that deletes items only when asked, and
 * OMListLocator, a cursor over it. Each ListTest builds six Items keyed by their index and an
 * empty list; fill() appends items by key and keys() reads them back through keysOf(), which walks
 * both ways and checks the count, so every check also tests the links. apply() is driven through
 * member functions, plain functions and, via applyEach(), closures that change the list mid-walk,
 * including from nested walks. The shared gTouched log outlives tests and is cleared by the
 * fixture constructor.
 */
#include "app/list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace {

// Every call made through apply(): the item's key and the argument (null for the argument-less
// forms).
std::vector<std::pair<int, const void*>> gTouched;

// The key drives ordering, the predicates and the gTouched log; the predicates return an int truth
// value, the form first() and last() take.
struct Item {
  int key = 0;

  void touch() { gTouched.push_back({key, nullptr}); }
  void touchWith(const void* arg) { gTouched.push_back({key, arg}); }
  // Yields 1 for odd and 0 for even keys, as every key here is non-negative.
  int isOdd() const { return key % 2; }
  // The argument must point at an int; the item matches when its key equals it.
  int hasKey(const void* wanted) const { return key == *static_cast<const int*>(wanted); }
};

void touchItem(Item* item) {
  gTouched.push_back({item->key, nullptr});
}
void touchItemWith(Item* item, const void* arg) {
  gTouched.push_back({item->key, arg});
}
// The argument is ignored, so callers pass nullptr.
int isEven(const Item* item, const void*) {
  return item->key % 2 == 0;
}

// "b may come after a": the list stays ascending and equal keys keep their arrival order.
int byKey(const Item* a, const Item* b) {
  // Inserting 5b into {1, 5a}: byKey(5a, 5b) is 1, so 5b lands behind 5a.
  return a->key <= b->key;
}

// Runs a closure for every item through the plain-function form of apply().
using Visit = std::function<void(Item*)>;
// The argument is the address of a Visit, which must outlive the walk; applyEach passes its own
// parameter, alive for the whole apply() call.
void callVisit(Item* item, const void* visit) {
  (*static_cast<const Visit*>(visit))(item);
}
void applyEach(OMList<Item>& list, const Visit& visit) {
  // apply()'s const void* argument carries the closure's address to callVisit.
  list.apply(callVisit, &visit);
}

// The keys from head to tail, checking that both directions and the count agree.
std::vector<int> keysOf(const OMList<Item>& list) {
  // The links are checked before walking them, so damage shows here first.
  EXPECT_TRUE(list.valid());
  std::vector<int> forward;
  std::vector<int> backward;
  // A new locator starts on the head.
  OMListLocator<Item> locator(list);
  for (; locator.current(); locator++) forward.push_back(locator.current()->key);
  locator.setToLast();
  // Stepping back from the tail until the locator goes off; reversed below, it must match the
  // forward walk.
  for (; locator.current(); locator--) backward.push_back(locator.current()->key);
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(forward, backward);
  // The cast matches count()'s int against the unsigned vector size.
  EXPECT_EQ(static_cast<int>(forward.size()), list.count());
  return forward;
}

// Compares item identities rather than keys, which is what tells equal-keyed items apart.
std::vector<const Item*> itemsOf(const OMList<Item>& list) {
  std::vector<const Item*> order;
  for (OMListLocator<Item> locator(list); locator.current(); locator++) {
    order.push_back(locator.current());
  }
  return order;
}

class ListTest : public ::testing::Test {
 protected:
  // Keys 0 to 5; tests leave 4 and 5 out of the list to use as outsiders.
  static constexpr int kItems = 6;

  ListTest() {
    // items[k].key == k, which fill() and every expected key list rely on.
    for (int i = 0; i < kItems; ++i) items[i].key = i;
    gTouched.clear();
  }

  void fill(std::initializer_list<int> keys) {
    // toTail keeps the given order whatever the compare function.
    for (int key : keys) list.toTail(&items[key]);
  }
  std::vector<int> keys() const { return keysOf(list); }

  // Declared before list, so the list is destroyed first while the items it points at still exist.
  Item items[kItems];
  OMList<Item> list;
};

using Keys = std::vector<int>;

// ---- insertion and removal ----

TEST_F(ListTest, UnsortedInsertionsAppendAndPrepend) {
  // With no compare function, >>= appends and <<= prepends: 1, 2 behind it, 0 in front, 3 at the
  // tail, 4 at the head gives 4, 0, 1, 2, 3.
  list >>= &items[1];
  list >>= &items[2];
  list <<= &items[0];
  list.toTail(&items[3]);
  list.toHead(&items[4]);
  EXPECT_EQ(keys(), (Keys{4, 0, 1, 2, 3}));
}

TEST_F(ListTest, NullItemsAreIgnored) {
  list.start(nullptr);
  list >>= nullptr;
  list <<= nullptr;
  EXPECT_EQ(list.count(), 0);
  fill({0, 1});
  // On a filled list a null start() must not clear it either.
  list.start(nullptr);
  list.toHead(nullptr);
  list.toTail(nullptr);
  list >>= nullptr;
  list <<= nullptr;
  OMListLocator<Item> locator(list);
  // Locator inserts with null are ignored just like the list's.
  locator <<= nullptr;
  locator >>= nullptr;
  locator.insert(nullptr);
  EXPECT_EQ(keys(), (Keys{0, 1}));
}

TEST_F(ListTest, StartLeavesOneElementAndKeepsTheOthersAlive) {
  fill({0, 1, 2});
  // The replaced items are fixture members, so they are dropped, not deleted.
  list.start(&items[3]);
  EXPECT_EQ(keys(), (Keys{3}));
}

TEST_F(ListTest, SortedInsertionPutsEqualKeysInArrivalOrder) {
  using Insert = void (*)(OMList<Item>&, const Item*);
  // Capture-less lambdas convert to the plain function pointer Insert.
  const std::pair<const char*, Insert> inserts[] = {
      {">>=", [](OMList<Item>& l, const Item* item) { l >>= item; }},
      {"<<=", [](OMList<Item>& l, const Item* item) { l <<= item; }},
  };
  for (const auto& [name, insert] : inserts) {
    SCOPED_TRACE(name);
    Item fiveA{5}, one{1}, fiveB{5};
    OMList<Item> sorted;
    sorted.compare = byKey;
    // Both ends must agree: 5a, then 1 in front of it, then 5b behind 5a.
    insert(sorted, &fiveA);
    insert(sorted, &one);
    insert(sorted, &fiveB);
    EXPECT_EQ(itemsOf(sorted), (std::vector<const Item*>{&one, &fiveA, &fiveB}));
  }
}

TEST_F(ListTest, SortedInsertionMatchesAStableSort) {
  // A fixed seed keeps the run reproducible; 60 keys from 0 to 7 force many duplicates.
  std::mt19937 random(7);
  std::vector<Item> pool(60);
  for (Item& item : pool) item.key = static_cast<int>(random() % 8);
  std::vector<const Item*> expected;
  for (const Item& item : pool) expected.push_back(&item);
  // The stable sort on < keeps equal keys in pool order, the same rule byKey gives.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Item* a, const Item* b) { return a->key < b->key; });

  OMList<Item> fromTail;
  OMList<Item> fromHead;
  fromTail.compare = fromHead.compare = byKey;
  for (const Item& item : pool) {
    // Each item goes into both lists, sorted inserts from the tail and the head.
    fromTail >>= &item;
    fromHead <<= &item;
  }
  EXPECT_EQ(itemsOf(fromTail), expected);
  EXPECT_EQ(itemsOf(fromHead), expected);
  EXPECT_TRUE(fromTail.valid());
  EXPECT_TRUE(fromHead.valid());
}

TEST_F(ListTest, HeadAndTailInsertionsIgnoreTheCompareFunction) {
  list.compare = byKey;
  // On the empty list this sorted insert just places 2; the head and tail inserts then give the
  // unsorted 4, 2, 0.
  list >>= &items[2];
  list.toHead(&items[4]);
  list.toTail(&items[0]);
  EXPECT_EQ(keys(), (Keys{4, 2, 0}));
}

TEST_F(ListTest, RemoveTakesTheFirstEqualElementOnly) {
  // items[1] is in the list twice, as the same pointer.
  fill({0, 1, 2, 1});
  list -= &items[1];
  EXPECT_EQ(keys(), (Keys{0, 2, 1}));
  EXPECT_TRUE(list.contains(&items[1]));
  list -= &items[1];
  EXPECT_FALSE(list.contains(&items[1]));
  // An absent item and null leave the list unchanged.
  list -= &items[5];
  list -= nullptr;
  EXPECT_EQ(keys(), (Keys{0, 2}));
  list -= &items[0];
  list -= &items[2];
  EXPECT_EQ(keys(), Keys{});
  list >>= &items[3];  // a list emptied by removals takes new elements
  EXPECT_EQ(keys(), (Keys{3}));
}

TEST_F(ListTest, FirstAndLastInEveryForm) {
  // On an empty list every predicate form finds nothing.
  EXPECT_EQ(list.first(&Item::isOdd), nullptr);
  EXPECT_EQ(list.last(isEven, nullptr), nullptr);

  fill({0, 1, 2, 3, 4});
  const int two = 2;
  const int absent = 9;
  EXPECT_EQ(list.first(&Item::isOdd), &items[1]);
  EXPECT_EQ(list.last(&Item::isOdd), &items[3]);
  EXPECT_EQ(list.first(isEven, nullptr), &items[0]);
  EXPECT_EQ(list.last(isEven, nullptr), &items[4]);
  // With one match, first and last return the same item.
  EXPECT_EQ(list.first(&Item::hasKey, &two), &items[2]);
  EXPECT_EQ(list.last(&Item::hasKey, &two), &items[2]);
  EXPECT_EQ(list.first(&Item::hasKey, &absent), nullptr);
  EXPECT_EQ(list.last(&Item::hasKey, &absent), nullptr);
}

// ---- apply ----

TEST_F(ListTest, ApplyCallsEveryFormFromHeadToTail) {
  list.apply(&Item::touch);
  // apply() on an empty list calls nothing.
  EXPECT_TRUE(gTouched.empty());

  fill({2, 0, 1});
  // Any distinct pointer does; only its identity is logged.
  const void* arg = &items[5];
  list.apply(&Item::touch);
  list.apply(&Item::touchWith, arg);
  list.apply(touchItem);
  list.apply(touchItemWith, arg);
  // Each form visits 2, 0, 1 in list order before the next form starts.
  const std::vector<std::pair<int, const void*>> expected = {
      {2, nullptr}, {0, nullptr}, {1, nullptr}, {2, arg}, {0, arg}, {1, arg},
      {2, nullptr}, {0, nullptr}, {1, nullptr}, {2, arg}, {0, arg}, {1, arg}};
  EXPECT_EQ(gTouched, expected);
}

TEST_F(ListTest, ApplyVisitsEveryElementOnceWhenEachRemovesItself) {
  fill({0, 1, 2, 3, 4});
  Keys seen;
  applyEach(list, [&](Item* item) {
    seen.push_back(item->key);
    // The item being visited is removed; the walk must still go on to its successor.
    list -= item;
  });
  EXPECT_EQ(seen, (Keys{0, 1, 2, 3, 4}));
  EXPECT_EQ(keys(), Keys{});
}

TEST_F(ListTest, ApplyLetsTheVisitedCodeDeleteItsOwnItem) {
  OMList<Item> owned;
  // Heap items, so the visit can delete them itself.
  for (int key : {0, 1, 2}) owned.toTail(new Item{key});
  Keys seen;
  applyEach(owned, [&](Item* item) {
    seen.push_back(item->key);
    owned -= item;
    // The test passes only if the walk does not read the item once its visit returns.
    delete item;
  });
  EXPECT_EQ(seen, (Keys{0, 1, 2}));
  EXPECT_EQ(owned.count(), 0);
}

// One change made the first time the walk over 0, 1, 2, 3 reaches a given key; items 4 and 5 are
// outside the list.
struct ChangeCase {
  const char* name;
  // The key whose first visit triggers the change.
  int trigger;
  void (*change)(OMList<Item>& list, Item* items);
  // Keys the walk is expected to visit, and the list expected afterwards.
  Keys seen;
  Keys after;
};

// Traces: removing 2 while at 1 gives a walk of 0, 1, 3; 4 appended at the tail is reached later,
// while 4 prepended in front of the visited item never is; flush at 1 ends the walk there.
const ChangeCase kChanges[] = {
    {"remove the visited element", 1, [](OMList<Item>& l, Item* it) { l -= &it[1]; },
     Keys{0, 1, 2, 3}, Keys{0, 2, 3}},
    {"remove the next element", 1, [](OMList<Item>& l, Item* it) { l -= &it[2]; }, Keys{0, 1, 3},
     Keys{0, 1, 3}},
    {"remove the visited and the next element", 1,
     [](OMList<Item>& l, Item* it) {
       l -= &it[1];
       l -= &it[2];
     },
     Keys{0, 1, 3}, Keys{0, 3}},
    {"remove an element already visited", 2, [](OMList<Item>& l, Item* it) { l -= &it[0]; },
     Keys{0, 1, 2, 3}, Keys{1, 2, 3}},
    {"detach the next element through a locator", 0,
     [](OMList<Item>& l, Item* it) {
       OMListLocator<Item> locator(l);
       locator.setTo(&it[1]);
       // Taking item 1 out through a locator while the walk is at 0 makes the walk skip it.
       locator.detach();
     },
     Keys{0, 2, 3}, Keys{0, 2, 3}},
    {"append while at the last element", 3, [](OMList<Item>& l, Item* it) { l.toTail(&it[4]); },
     Keys{0, 1, 2, 3, 4}, Keys{0, 1, 2, 3, 4}},
    {"remove the last element and append", 3,
     [](OMList<Item>& l, Item* it) {
       l -= &it[3];
       l >>= &it[4];
     },
     Keys{0, 1, 2, 3, 4}, Keys{0, 1, 2, 4}},
    {"append at an earlier element", 0, [](OMList<Item>& l, Item* it) { l >>= &it[4]; },
     Keys{0, 1, 2, 3, 4}, Keys{0, 1, 2, 3, 4}},
    {"prepend", 0, [](OMList<Item>& l, Item* it) { l <<= &it[4]; }, Keys{0, 1, 2, 3},
     Keys{4, 0, 1, 2, 3}},
    {"insert behind the visited element", 1,
     [](OMList<Item>& l, Item* it) {
       OMListLocator<Item> locator(l);
       locator.setTo(&it[1]);
       locator >>= &it[4];
     },
     Keys{0, 1, 4, 2, 3}, Keys{0, 1, 4, 2, 3}},
    {"insert before the next element", 1,
     [](OMList<Item>& l, Item* it) {
       OMListLocator<Item> locator(l);
       locator.setTo(&it[2]);
       locator <<= &it[4];
     },
     Keys{0, 1, 4, 2, 3}, Keys{0, 1, 4, 2, 3}},
    {"flush", 1, [](OMList<Item>& l, Item*) { l.flush(0); }, Keys{0, 1}, Keys{}},
};

TEST_F(ListTest, ApplyFollowsChangesMadeByTheVisitedCode) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    // flush(0) empties without deleting the fixture items, resetting the list for each case.
    list.flush(0);
    fill({0, 1, 2, 3});
    Keys seen;
    bool changed = false;
    applyEach(list, [&](Item* item) {
      seen.push_back(item->key);
      if (!changed && item->key == c.trigger) {
        changed = true;
        // items decays to a pointer at items[0], so it[k] is the fixture item keyed k.
        c.change(list, items);
      }
    });
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(keys(), c.after);
  }
}

// Runs apply() at levels 0..2, each level calling visit(level, item).
struct Nest {
  OMList<Item>& list;
  std::function<void(int level, Item* item)> visit;
  // Indexed by level; the fourth slot records level 3 should it ever run.
  Keys seen[4];

  void run(int level) {
    applyEach(list, [this, level](Item* item) {
      seen[level].push_back(item->key);
      visit(level, item);
    });
  }
};

// Level 2 at key 2 removes 1 and 3 and goes on to 4; level 1, on the removed 1, goes on to 2 and
// 4; level 0, at 0 with 1 gone, goes on to 2 and 4.
TEST_F(ListTest, NestedApplyKeepsEveryLevelRightAfterRemovals) {
  fill({0, 1, 2, 3, 4});
  Nest nest{list, {}, {}};
  nest.visit = [&](int level, Item* item) {
    if (level == 0 && item->key == 0) nest.run(1);
    if (level == 1 && item->key == 1) nest.run(2);
    // Level 0 waits for 1, level 1 for 2 and level 2 for 3.
    if (level == 2 && item->key == 2) {
      list -= &items[1];
      list -= &items[3];
    }
  };
  nest.run(0);
  EXPECT_EQ(nest.seen[2], (Keys{0, 1, 2, 4}));
  EXPECT_EQ(nest.seen[1], (Keys{0, 1, 2, 4}));
  EXPECT_EQ(nest.seen[0], (Keys{0, 2, 4}));
  EXPECT_EQ(keys(), (Keys{0, 2, 4}));
}

// All three levels are at key 0 and share the next element 1; level 2 removes it and every level
// carries on with 2.
TEST_F(ListTest, NestedApplyRemovalOfASharedNextElementFixesAllLevels) {
  fill({0, 1, 2, 3});
  Nest nest{list, {}, {}};
  nest.visit = [&](int level, Item* item) {
    if (item->key != 0) return;
    if (level < 2) nest.run(level + 1);
    if (level == 2) list -= &items[1];
  };
  nest.run(0);
  for (int level = 0; level < 3; ++level) EXPECT_EQ(nest.seen[level], (Keys{0, 2, 3})) << level;
}

// Both levels are at the last element 1 when 2 is appended, and both reach it.
TEST_F(ListTest, NestedApplyAppendAtTheLastElementReachesEveryLevel) {
  fill({0, 1});
  Nest nest{list, {}, {}};
  nest.visit = [&](int level, Item* item) {
    if (level == 0 && item->key == 1) nest.run(1);
    if (level == 1 && item->key == 1) list.toTail(&items[2]);
  };
  nest.run(0);
  EXPECT_EQ(nest.seen[1], (Keys{0, 1, 2}));
  EXPECT_EQ(nest.seen[0], (Keys{0, 1, 2}));
}

// Each level starts the next at key 0; level 2's attempt at level 3 records nothing, and its
// removal of 2 at key 1 ends all three walks after 1.
TEST_F(ListTest, FourthNestedApplyIsNotRunAndTheOthersCarryOn) {
  fill({0, 1, 2});
  Nest nest{list, {}, {}};
  nest.visit = [&](int level, Item* item) {
    if (item->key == 0) nest.run(level + 1);
    if (level == 2 && item->key == 1) list -= &items[2];
  };
  nest.run(0);
  EXPECT_EQ(nest.seen[3], Keys{});
  for (int level = 0; level < 3; ++level) EXPECT_EQ(nest.seen[level], (Keys{0, 1})) << level;

  // The depth is back to zero levels: a fresh apply runs normally.
  nest.visit = [](int, Item*) {};
  // seen[0] is not cleared, so this walk appends a second 0, 1.
  nest.run(0);
  EXPECT_EQ(nest.seen[0], (Keys{0, 1, 0, 1}));
}

// ---- emptying and copying ----

struct Counted {
  int* deaths;
  // Deletions are counted through a counter each case owns.
  ~Counted() { ++*deaths; }
};

TEST(ListFlush, DeletesItemsOnlyWhenAsked) {
  struct Case {
    const char* name;
    void (*empty)(OMList<Counted>&);
    int deaths;
  };
  const Case cases[] = {
      {"flush(1)", [](OMList<Counted>& l) { l.flush(1); }, 3},
      {"flush(0)", [](OMList<Counted>& l) { l.flush(0); }, 0},
      {"detachAll(1)", [](OMList<Counted>& l) { l.detachAll(1); }, 3},
      {"detachAll(0)", [](OMList<Counted>& l) { l.detachAll(0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int deaths = 0;
    std::vector<Counted*> made;
    OMList<Counted> list;
    // emplace_back returns a reference to the stored pointer, so the same pointer is kept in made
    // and appended to the list.
    for (int i = 0; i < 3; ++i) list.toTail(made.emplace_back(new Counted{&deaths}));
    c.empty(list);
    EXPECT_EQ(deaths, c.deaths);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.valid());
    EXPECT_EQ(OMListLocator<Counted>(list).current(), nullptr);
    if (c.deaths == 0) {
      // When the list did not delete them, the test frees the items itself.
      for (Counted* item : made) delete item;
    }
  }
}

// An item whose destructor takes its partner out of the same list.
struct Partnered {
  OMList<Partnered>* list;
  Partnered* partner;
  int* deaths;
  ~Partnered() {
    ++*deaths;
    // Removing another element from inside a delete, while flush(1) is walking.
    if (partner) *list -= partner;
  }
};

TEST(ListFlush, SurvivesItemsThatRemoveOthersWhenDeleted) {
  int deaths = 0;
  OMList<Partnered> list;
  // Created first so the first item can name it as its partner; that item's destructor takes
  // spared out, so flush deletes two and spared is freed at the end.
  auto* spared = new Partnered{&list, nullptr, &deaths};
  list.toTail(new Partnered{&list, spared, &deaths});
  list.toTail(spared);
  list.toTail(new Partnered{&list, nullptr, &deaths});
  list.flush(1);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.count(), 0);
  delete spared;
}

TEST_F(ListTest, AssignmentCopiesElementsInOrderAndTheCompareFunction) {
  fill({3, 1, 2});  // unsorted on purpose: the copy must not reorder
  list.compare = byKey;
  OMList<Item> target;
  // The target's old element must be dropped by the assignment.
  target.toTail(&items[5]);
  target = list;
  EXPECT_EQ(keysOf(target), (Keys{3, 1, 2}));
  // The compare function is copied along with the elements.
  EXPECT_EQ(target.compare, &byKey);

  target -= &items[1];  // the copy has nodes of its own
  target >>= &items[4];
  EXPECT_EQ(keysOf(target), (Keys{3, 2, 4}));
  // The source list is untouched by changes to the copy.
  EXPECT_EQ(keys(), (Keys{3, 1, 2}));

  // Self-assignment through a const alias must leave the list as it was.
  const OMList<Item>& self = target;
  target = self;
  EXPECT_EQ(keysOf(target), (Keys{3, 2, 4}));

  // The copy constructor follows the same rules as assignment.
  const OMList<Item> copied(list);
  EXPECT_EQ(keysOf(copied), (Keys{3, 1, 2}));
  EXPECT_EQ(copied.compare, &byKey);
}

// ---- locator ----

TEST_F(ListTest, LocatorStepsAndStaysOffTheList) {
  fill({0, 1, 2, 3});
  OMListLocator<Item> locator(list);
  EXPECT_EQ(locator.current(), &items[0]);
  // Postfix ++ yields the locator as it was before the step, then moves it.
  EXPECT_EQ(locator++.current(), &items[0]);
  EXPECT_EQ(locator.current(), &items[1]);
  EXPECT_EQ(locator--.current(), &items[1]);
  EXPECT_EQ(locator.current(), &items[0]);

  // + and - return a moved copy and leave the locator in place; past either end the copy is off,
  // an off copy stays off, and negative counts do not move it.
  EXPECT_EQ((locator + 3).current(), &items[3]);
  EXPECT_EQ((locator + 4).current(), nullptr);
  EXPECT_EQ(((locator + 4) - 1).current(), nullptr);
  EXPECT_EQ((locator + 0).current(), &items[0]);
  EXPECT_EQ((locator + -2).current(), &items[0]);
  EXPECT_EQ((locator - 1).current(), nullptr);

  locator += 2;
  EXPECT_EQ(locator.current(), &items[2]);
  // A negative count does not step the other way.
  locator -= -1;
  EXPECT_EQ(locator.current(), &items[2]);
  locator -= 1;
  EXPECT_EQ(locator.current(), &items[1]);
  locator.setToLast();
  locator++;
  EXPECT_EQ(locator.current(), nullptr);
  locator--;
  // Once off the end, stepping back does not return; setToFirst() does.
  EXPECT_EQ(locator.current(), nullptr);
  locator.setToFirst();
  EXPECT_EQ(locator.current(), &items[0]);
}

TEST_F(ListTest, LocatorSetToFindsTheFirstNodeOrGoesOff) {
  fill({0, 1, 2, 1});
  OMListLocator<Item> locator(list);
  // Of the two nodes holding items[1], the first is chosen, so the next is 2.
  locator.setTo(&items[1]);
  EXPECT_EQ((locator + 1).current(), &items[2]);
  // An absent item leaves the locator off; stepping, detach and inserts then do nothing.
  locator.setTo(&items[5]);
  EXPECT_EQ(locator.current(), nullptr);
  locator++;
  EXPECT_EQ(locator.current(), nullptr);
  EXPECT_EQ(locator.detach(), nullptr);
  locator <<= &items[4];
  locator >>= &items[4];
  EXPECT_EQ(keys(), (Keys{0, 1, 2, 1}));
}

TEST_F(ListTest, LocatorInsertsMoveOntoTheNewNodeAndUpdateHeadAndTail) {
  fill({1, 2});
  OMListLocator<Item> locator(list);
  // <<= puts the item before the current node and moves onto it; the later toHead landing in front
  // of 0 shows the list's head was updated.
  locator <<= &items[0];  // at the head
  EXPECT_EQ(locator.current(), &items[0]);
  locator.setToLast();
  locator >>= &items[3];  // at the tail
  EXPECT_EQ(locator.current(), &items[3]);
  EXPECT_EQ(keys(), (Keys{0, 1, 2, 3}));
  list.toHead(&items[4]);
  list.toTail(&items[5]);
  EXPECT_EQ(keys(), (Keys{4, 0, 1, 2, 3, 5}));

  list.flush(0);
  fill({0, 3});
  locator.setToFirst();
  // >>= after 0 moves onto 2, <<= puts 1 in front of 2, and insert() puts 5 after 1, so insert()
  // places like >>=.
  locator >>= &items[2];  // in the middle, from both sides
  locator <<= &items[1];
  EXPECT_EQ(locator.current(), &items[1]);
  locator.insert(&items[5]);
  EXPECT_EQ(locator.current(), &items[5]);
  EXPECT_EQ(keys(), (Keys{0, 1, 5, 2, 3}));
}

TEST_F(ListTest, LocatorDetachTakesTheNodeOutAndLeavesTheLocatorOff) {
  fill({0, 1, 2, 3, 4});
  OMListLocator<Item> locator(list);
  locator.setTo(&items[2]);
  // detach returns the item and leaves the locator off the list.
  EXPECT_EQ(locator.detach(), &items[2]);
  EXPECT_EQ(locator.current(), nullptr);
  EXPECT_EQ(keys(), (Keys{0, 1, 3, 4}));

  // Stepping a copy first keeps the walk going.
  locator.setToFirst();
  while (Item* item = locator.current()) {
    if (item->isOdd()) {
      // The postfix step moves the locator on first and the detach acts on the returned copy still
      // at the odd item; 0, 1, 3, 4 becomes 0, 4.
      locator++.detach();
    } else {
      locator++;
    }
  }
  EXPECT_EQ(keys(), (Keys{0, 4}));
  locator.setToLast();
  EXPECT_EQ(locator.detach(), &items[4]);
  locator.setToFirst();
  EXPECT_EQ(locator.detach(), &items[0]);
  EXPECT_EQ(keys(), Keys{});
}

}  // namespace
