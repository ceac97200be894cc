/*
 * Tests SelListModel, the model behind a list of player names. The list keeps names sorted as they
 * are added, turns typed letters into a match or a new entry in its sorted place, and limits how
 * long a name and how long the list may grow. Its highlight stays within the list and the visible
 * window through deletion, scrolling and clicks. listOf sets the number of visible lines before
 * adding any names, and type feeds text to addChar one letter at a time.
 */
#include "signin/sel_list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mode = SelListModel::Mode;

// Three visible lines by default, so a list of four already needs scrolling.
SelListModel listOf(const std::vector<std::string>& names, int visibleLines = 3) {
  SelListModel list;
  list.setVisibleLines(visibleLines);
  for (const std::string& n : names) list.addListEntry(n);
  return list;
}

void type(SelListModel& list, const std::string& text) {
  for (char c : text) list.addChar(c);
}

// The order is strcmp's, so "Ann" comes before "Anna", and the highlight starts on the first
// entry.
TEST(SelListModel, KeepsEntriesInStrcmpOrderAsTheyAreAdded) {
  const SelListModel list = listOf({"Ben", "Anna", "Zoe", "Ann"});
  EXPECT_EQ(list.entries(), (std::vector<std::string>{"Ann", "Anna", "Ben", "Zoe"}));
  EXPECT_EQ(list.current(), 0);
  EXPECT_TRUE(list.entryIsValid());
  EXPECT_EQ(list.currentEntry(), "Ann");
}

// Typing over a roster: what the list shows after each text.
TEST(SelListModel, TypingMatchesOrMakesANewEntryInItsPlace) {
  // typed is what is keyed in, and shownTyped is how the list shows it, with the first letter of
  // each word capitalised and the rest in lower case, as the cases show.
  struct Case {
    std::string typed;
    Mode mode;
    std::string shownTyped;
    std::vector<std::string> entries;
    std::string current;
  };
  const std::vector<Case> cases = {
      {"ann", Mode::kMatching, "Ann", {"Anna", "Ben"}, "Anna"},
      {"annx", Mode::kNewTyped, "Annx", {"Anna", "Annx", "Ben"}, "Annx"},
      {"b", Mode::kMatching, "B", {"Anna", "Ben"}, "Ben"},
      {"al", Mode::kNewTyped, "Al", {"Al", "Anna", "Ben"}, "Al"},
      {"mary jo", Mode::kNewTyped, "Mary Jo", {"Anna", "Ben", "Mary Jo"}, "Mary Jo"},
      // A leading blank and a second blank in a row are refused.
      {" mary  jo", Mode::kNewTyped, "Mary Jo", {"Anna", "Ben", "Mary Jo"}, "Mary Jo"},
      {"BEN", Mode::kMatching, "Ben", {"Anna", "Ben"}, "Ben"},
  };
  // Every case starts from a fresh list of Anna and Ben, so no case depends on one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SelListModel list = listOf({"Anna", "Ben"});
    type(list, c.typed);
    EXPECT_EQ(list.mode(), c.mode);
    EXPECT_EQ(list.typed(), c.shownTyped);
    EXPECT_EQ(list.entries(), c.entries);
    EXPECT_EQ(list.currentEntry(), c.current);
    EXPECT_TRUE(list.entryIsValid());
  }
}

// canAddChar is false once 15 letters are typed, yet a sixteenth is still taken and a seventeenth
// is refused.
TEST(SelListModel, CanAddCharTurnsOffAtFifteenWhileASixteenthIsStillTaken) {
  SelListModel list;
  type(list, "abcdefghijklmn");
  EXPECT_TRUE(list.canAddChar());
  list.addChar('o');
  EXPECT_EQ(list.typed().size(), 15u);
  EXPECT_FALSE(list.canAddChar());
  list.addChar('p');
  EXPECT_EQ(list.typed(), "Abcdefghijklmnop");
  list.addChar('q');
  EXPECT_EQ(list.typed(), "Abcdefghijklmnop");
  EXPECT_EQ(list.currentEntry(), "Abcdefghijklmnop");
}

// Taking back the x leaves "Ann", which begins Anna, so the temporary entry "Annx" is removed and
// Anna is highlighted again.
TEST(SelListModel, DeletingTypedLettersGoesBackToTheMatchAndThenToBrowsing) {
  SelListModel list = listOf({"Anna", "Ben"});
  type(list, "annx");
  list.deleteChar();  // "Ann" begins Anna again: the new entry goes
  EXPECT_EQ(list.mode(), Mode::kMatching);
  EXPECT_EQ(list.entries(), (std::vector<std::string>{"Anna", "Ben"}));
  EXPECT_EQ(list.currentEntry(), "Anna");

  // With no name beginning "Z", one letter left stays a new entry; with none left the list goes
  // back to browsing at the top.
  SelListModel fresh = listOf({"Anna", "Ben"});
  type(fresh, "zo");
  fresh.deleteChar();
  EXPECT_EQ(fresh.mode(), Mode::kNewTyped);
  EXPECT_EQ(fresh.entries(), (std::vector<std::string>{"Anna", "Ben", "Z"}));
  fresh.deleteChar();
  EXPECT_EQ(fresh.mode(), Mode::kBrowsing);
  EXPECT_EQ(fresh.entries(), (std::vector<std::string>{"Anna", "Ben"}));
  EXPECT_EQ(fresh.current(), 0);
  EXPECT_FALSE(fresh.canDeleteChar());
}

// startNewEntry begins an empty name. It becomes valid only when it differs from every listed
// name: "Anne" is valid, and "Ann" after the e is removed is not.
TEST(SelListModel, ANewEntryStartedOnPurposeIsValidOnlyWhenNotOnTheList) {
  SelListModel list = listOf({"Ann", "Anna"});
  type(list, "ann");  // matches Ann exactly: a copy would be a second Ann
  ASSERT_EQ(list.mode(), Mode::kMatching);
  list.startNewEntry();
  EXPECT_EQ(list.mode(), Mode::kNewStarted);
  EXPECT_FALSE(list.entryIsValid());
  EXPECT_EQ(list.currentEntry(), "");
  list.addChar('e');
  EXPECT_TRUE(list.entryIsValid());
  EXPECT_EQ(list.currentEntry(), "Anne");
  list.deleteChar();
  EXPECT_FALSE(list.entryIsValid());

  SelListModel empty = listOf({"Ben"});
  empty.startNewEntry();  // an empty name is never valid
  EXPECT_FALSE(empty.entryIsValid());
  EXPECT_EQ(empty.entries(), (std::vector<std::string>{"", "Ben"}));
  empty.deleteChar();
  EXPECT_EQ(empty.mode(), Mode::kBrowsing);
  EXPECT_EQ(empty.entries(), (std::vector<std::string>{"Ben"}));
}

// Once the list holds kMaxEntries, a letter that would leave the match for a new name is refused.
// The typed text stays "P1" and no entry is added.
TEST(SelListModel, AFullListRefusesNewNamesAndKeepsWhatWasTyped) {
  SelListModel list;
  for (int i = 0; i < SelListModel::kMaxEntries; ++i)
    list.addListEntry("P" + std::to_string(100 + i));
  ASSERT_TRUE(list.isFull());
  EXPECT_FALSE(list.addListEntry("Zed"));
  EXPECT_EQ(list.count(), SelListModel::kMaxEntries);
  type(list, "p1");  // still a beginning of P100
  EXPECT_EQ(list.mode(), Mode::kMatching);
  EXPECT_FALSE(list.addChar('x'));
  EXPECT_EQ(list.typed(), "P1");
  EXPECT_EQ(list.count(), SelListModel::kMaxEntries);
  EXPECT_FALSE(list.startNewEntry());
}

// Deleting the last entry moves the highlight up to the one before it. Deleting from an empty list
// returns false.
TEST(SelListModel, DeletingAnEntryKeepsTheHighlightInsideTheList) {
  SelListModel list = listOf({"Anna", "Ben", "Cat"});
  list.moveHighlight(2);
  std::string name;
  EXPECT_TRUE(list.deleteEntry(&name));
  EXPECT_EQ(name, "Cat");
  EXPECT_EQ(list.currentEntry(), "Ben");
  EXPECT_TRUE(list.deleteEntry(&name));
  EXPECT_TRUE(list.deleteEntry(&name));
  EXPECT_EQ(name, "Anna");
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(list.entryIsValid());
  EXPECT_FALSE(list.deleteEntry(&name));

  // A name being typed is not a listed player: removing it reports nothing.
  SelListModel typing = listOf({"Anna"});
  type(typing, "zo");
  name.clear();
  EXPECT_FALSE(typing.deleteEntry(&name));
  EXPECT_EQ(name, "");
  EXPECT_EQ(typing.entries(), (std::vector<std::string>{"Anna"}));
}

// Twelve entries and five visible lines put the last full page at top 7. Scrolling moves current
// along with top, and scrolling back to 0 leaves it at 4, the last visible row.
TEST(SelListModel, ScrollingStaysInsideTheListAndPullsTheHighlightAlong) {
  SelListModel list;
  list.setVisibleLines(5);
  for (int i = 0; i < 12; ++i) list.addListEntry("P" + std::to_string(10 + i));
  EXPECT_FALSE(list.canScrollUp());
  EXPECT_TRUE(list.canScrollDown());
  list.scroll(5);
  EXPECT_EQ(list.top(), 5);
  EXPECT_EQ(list.current(), 5);
  list.scroll(5);
  EXPECT_EQ(list.top(), 7);  // the last page is full
  EXPECT_FALSE(list.canScrollDown());
  list.scroll(-100);
  EXPECT_EQ(list.top(), 0);
  EXPECT_EQ(list.current(), 4);

  // The arrow keys move the highlight one by one and centre it when it leaves the window.
  list.moveHighlight(1);
  EXPECT_EQ(list.current(), 5);
  EXPECT_EQ(list.top(), 3);
  // While a name is typed the list does not scroll.
  type(list, "q");
  list.scroll(1);
  EXPECT_FALSE(list.canScrollDown());
  EXPECT_EQ(list.currentEntry(), "Q");
}

// Rows count from the top of the visible window. A row beyond the visible lines, beyond the
// entries, or any row while a new name is typed, is refused.
TEST(SelListModel, ClicksHighlightVisibleRowsOnly) {
  SelListModel list = listOf({"Anna", "Ben", "Cat", "Dan"});
  EXPECT_TRUE(list.clickRow(2));
  EXPECT_EQ(list.currentEntry(), "Cat");
  EXPECT_FALSE(list.clickRow(3));  // beyond the three visible lines
  EXPECT_FALSE(list.clickRow(-1));
  SelListModel two = listOf({"Anna", "Ben"});
  EXPECT_FALSE(two.clickRow(2));  // no entry there
  type(two, "zo");
  EXPECT_FALSE(two.clickRow(0));  // not while a new name is typed
}

}  // namespace
