/*
 * Tests the options panel logic. ApplyPopChoice takes a button value, moves the view between the
 * main, activity and level pages, edits the current player's record in the score keeper, and
 * returns whether to leave (and where), open the exit prompt, stay, or report an unknown value.
 * Each change must also reach qb1.dat, so the tests decode the saved file and recheck it.
 * PopPageButtons is checked for which values and card records each page offers, given the player's
 * settings.
 */
#include "engine/pop_choices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/score_keeping.h"
#include "support/headless.h"
#include "support/scratch_player_file.h"

namespace fs = std::filesystem;

namespace {

// The player file lives in a scratch folder named after the running test.
class PopChoicesTest : public HeadlessTest {
 protected:
  // Reads qb1.dat whole and decodes it; a missing file yields no bytes, which decodes as an empty
  // player file.
  PlayerFile onDisk() const {
    std::ifstream in(folder / "qb1.dat", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return DecodePlayerFile(bytes.data(), bytes.size());
  }
  // scratch is declared before folder so the reference binds to an already built member;
  // reordering these two would leave folder dangling.
  ScratchPlayerFile scratch{"qb-pop"};
  const fs::path& folder = scratch.folder;
};

TEST_F(PopChoicesTest, EachButtonChangesWhatItSaysAndSavesIt) {
  using Check = std::function<void(const PlayerRecord&, const ScoreKeeping&)>;
  const auto none = [](const PlayerRecord&, const ScoreKeeping&) {};
  const struct {
    const char* what;
    PopView from;
    std::function<void(PlayerRecord&)> given;
    int value;
    PopView to;
    PopOutcome::Kind kind;
    int destination, nameSound;
    // In these rows nameSound follows the new value: category 5 gives 9116 and 0 gives 9111, speed
    // 2 gives 9127 and 0 gives 9125, mode 1 gives 9132 and 0 gives 9131; rows expecting no sound
    // give 0.
    Check check;
  } cases[] = {
      {"main menu", {}, nullptr, 2, {}, PopOutcome::kLeave, 2, 0, none},
      {"sign-in", {}, nullptr, 3, {}, PopOutcome::kLeave, 3, 0, none},
      {"close", {}, nullptr, 37, {}, PopOutcome::kLeave, 37, 0, none},
      {"leave", {}, nullptr, 40, {}, PopOutcome::kLeave, 37, 0, none},
      {"stop playing", {}, nullptr, 35, {}, PopOutcome::kOpenExit, 0, 0, none},
      {"stop playing (key)", {}, nullptr, 36, {}, PopOutcome::kOpenExit, 0, 0, none},
      {"not a choice", {}, nullptr, 55, {}, PopOutcome::kUnknown, 0, 0, none},
      {"Sorter page", {}, nullptr, 5, {PopPage::kActivity, 1}, PopOutcome::kStay, 0, 0, none},
      {"word train page", {}, nullptr, 7, {PopPage::kActivity, 3}, PopOutcome::kStay, 0, 0, none},
      {"previous page wraps",
       {PopPage::kActivity, 0},
       nullptr,
       9,
       {PopPage::kActivity, 3},
       PopOutcome::kStay,
       0,
       0,
       none},
      {"next page wraps",
       {PopPage::kActivity, 3},
       nullptr,
       10,
       {PopPage::kActivity, 0},
       PopOutcome::kStay,
       0,
       0,
       none},
      {"back from the first page",
       {PopPage::kActivity, 0},
       nullptr,
       12,
       {},
       PopOutcome::kStay,
       0,
       0,
       none},
      {"back from another page",
       {PopPage::kActivity, 2},
       nullptr,
       12,
       {PopPage::kActivity, 0},
       PopOutcome::kStay,
       0,
       0,
       none},
      {"next category",
       {PopPage::kActivity, 0},
       [](PlayerRecord& p) { p.category = 4; },
       13,
       {PopPage::kActivity, 0},
       PopOutcome::kStay,
       0,
       9116,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.category, 5); }},
      {"after the last category the first",
       {PopPage::kActivity, 0},
       [](PlayerRecord& p) { p.category = 8; },
       13,
       {PopPage::kActivity, 0},
       PopOutcome::kStay,
       0,
       9111,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.category, 0); }},
      {"sound off",
       {},
       nullptr,
       17,
       {},
       PopOutcome::kStay,
       0,
       0,
       [](const PlayerRecord&, const ScoreKeeping& k) { EXPECT_TRUE(k.quiet()); }},
      {"sound on",
       {},
       nullptr,
       16,
       {},
       PopOutcome::kStay,
       0,
       0,
       [](const PlayerRecord&, const ScoreKeeping& k) { EXPECT_FALSE(k.quiet()); }},
      {"level page", {}, nullptr, 18, {PopPage::kLevels, 0}, PopOutcome::kStay, 0, 0, none},
      {"previous activity wraps",
       {PopPage::kLevels, 0},
       nullptr,
       20,
       {PopPage::kLevels, 3},
       PopOutcome::kStay,
       0,
       0,
       none},
      {"next activity",
       {PopPage::kLevels, 1},
       nullptr,
       21,
       {PopPage::kLevels, 2},
       PopOutcome::kStay,
       0,
       0,
       none},
      {"sixth level of MatchUp",
       {PopPage::kLevels, 0},
       nullptr,
       27,
       {PopPage::kLevels, 0},
       PopOutcome::kStay,
       0,
       0,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.activities[0].level, 5); }},
      {"a lower level clears the activity's completion",
       {PopPage::kLevels, 2},
       [](PlayerRecord& p) {
         // A finished activity at level 3 with every score at 15, so both the cleared and the kept
         // scores are visible.
         p.activities[2].complete = 1;
         p.activities[2].level = 3;
         for (int& s : p.activities[2].scores) s = 15;
       },
       23,
       {PopPage::kLevels, 2},
       PopOutcome::kStay,
       0,
       0,
       [](const PlayerRecord& p, const ScoreKeeping&) {
         // Level buttons run from 22, so 23 picks level 1, 27 the sixth level (5), and 26 level 4,
         // which the Sorter lacks, leaving its level at 0.
         EXPECT_EQ(p.activities[2].level, 1);
         EXPECT_EQ(p.activities[2].complete, 0);
         // The score at the chosen level is cleared while the one below it keeps its 15.
         EXPECT_EQ(p.activities[2].scores[1], 0);
         EXPECT_EQ(p.activities[2].scores[0], 15);
       }},
      {"a level the Sorter does not have",
       {PopPage::kLevels, 1},
       nullptr,
       26,
       {PopPage::kLevels, 1},
       PopOutcome::kStay,
       0,
       0,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.activities[1].level, 0); }},
      {"back to the panel", {PopPage::kLevels, 3}, nullptr, 28, {}, PopOutcome::kStay, 0, 0, none},
      {"next speed",
       {PopPage::kActivity, 1},
       [](PlayerRecord& p) { p.sorterSpeed = 1; },
       29,
       {PopPage::kActivity, 1},
       PopOutcome::kStay,
       0,
       9127,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.sorterSpeed, 2); }},
      {"after the fastest the slowest",
       {PopPage::kActivity, 1},
       [](PlayerRecord& p) { p.sorterSpeed = 3; },
       30,
       {PopPage::kActivity, 1},
       PopOutcome::kStay,
       0,
       9125,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.sorterSpeed, 0); }},
      {"mode on",
       {PopPage::kActivity, 1},
       nullptr,
       32,
       {PopPage::kActivity, 1},
       PopOutcome::kStay,
       0,
       9132,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.sorterMode, 1); }},
      {"mode off",
       {PopPage::kActivity, 1},
       [](PlayerRecord& p) { p.sorterMode = 1; },
       33,
       {PopPage::kActivity, 1},
       PopOutcome::kStay,
       0,
       9131,
       [](const PlayerRecord& p, const ScoreKeeping&) { EXPECT_EQ(p.sorterMode, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no file, so the on-disk check sees only what this case saved.
    fs::remove(folder / "qb1.dat");
    ScoreKeeping keeping;
    std::strcpy(keeping.record(0).name, "Ada");
    keeping.resetPlayerData(1, 0);
    if (c.given) c.given(keeping.player());
    // Only the sound-on case starts quiet, so every sound button has a change to make.
    keeping.setQuiet(c.value == 16);
    PopView view = c.from;
    // The view and the keeper are both changed in place; the outcome only says what to do next.
    const PopOutcome outcome = ApplyPopChoice(c.value, &view, &keeping);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.destination, c.destination);
    EXPECT_EQ(outcome.nameSound, c.nameSound);
    EXPECT_EQ(view.page, c.to.page);
    EXPECT_EQ(view.activity, c.to.activity);
    // The same check runs on the in-memory record and on record 0 read back from disk.
    c.check(keeping.player(), keeping);
    // Whatever the record holds now is what the file holds.
    const PlayerFile file = onDisk();
    ASSERT_FALSE(file.records.empty());
    c.check(file.records[0], keeping);
  }
}

// Every page offers each of its choices once, shows the player's settings, and marks the
// current level (none when the activity is complete).
TEST_F(PopChoicesTest, PagesShowTheSettingsAndOfferEachChoiceOnce) {
  // A multiset, so a value offered twice on one page would show up as a mismatch.
  const auto values = [](const std::vector<PopPageButton>& buttons) {
    std::multiset<int> v;
    for (const PopPageButton& b : buttons) v.insert(b.value);
    return v;
  };
  // Card records show state: which sound, speed, mode, category, activity or level card a page
  // uses.
  const auto records = [](const std::vector<PopPageButton>& buttons) {
    std::set<int> r;
    for (const PopPageButton& b : buttons) r.insert(b.record);
    return r;
  };
  PopSettings s;
  s.category = 6;
  s.speed = 2;
  s.mode = 1;
  s.level = 3;
  const auto main = PopPageButtons(PopPage::kMain, 0, s);
  // With sound on the main page offers 17 to turn it off and shows the sound-on card; going quiet
  // swaps in 16 and the sound-off card.
  EXPECT_EQ(values(main), (std::multiset<int>{2, 3, 4, 17, 18, 35}));
  s.quiet = true;
  EXPECT_EQ(values(PopPageButtons(PopPage::kMain, 0, s)),
            (std::multiset<int>{2, 3, 4, 16, 18, 35}));
  EXPECT_TRUE(records(PopPageButtons(PopPage::kMain, 0, s)).count(kPopSoundOffCard));
  EXPECT_TRUE(records(main).count(kPopSoundOnCard));

  // Settings speed 2 and mode 1 select the matching cards, and with the mode already on only 33
  // (mode off) is offered, not 32.
  const auto sorter = PopPageButtons(PopPage::kActivity, 1, s);
  EXPECT_TRUE(records(sorter).count(kPopFirstSpeed + 2));
  EXPECT_TRUE(records(sorter).count(kPopFirstMode + 1));
  EXPECT_EQ(values(sorter), (std::multiset<int>{9, 10, 12, 29, 30, 33, 101}));
  const auto labeler = PopPageButtons(PopPage::kActivity, 2, s);
  // The Labeler page shows category 6 and the card for activity 2.
  EXPECT_TRUE(records(labeler).count(kPopFirstCategory + 6));
  EXPECT_TRUE(records(labeler).count(kPopFirstActivity + 2));

  const auto matchUp = PopPageButtons(PopPage::kLevels, 0, s);
  // MatchUp has six level buttons, 22 to 27; the current level 3 uses the chosen-level card
  // instead of the plain one.
  EXPECT_EQ(values(matchUp), (std::multiset<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 101}));
  EXPECT_TRUE(records(matchUp).count(kPopFirstChosenLevel + 3));
  EXPECT_FALSE(records(matchUp).count(kPopFirstLevel + 3));
  const auto train = PopPageButtons(PopPage::kLevels, 3, s);
  // The word train offers only four levels, 22 to 25.
  EXPECT_EQ(values(train), (std::multiset<int>{20, 21, 22, 23, 24, 25, 28, 101}));
  s.complete = true;
  // A complete activity marks no level, so no record falls in the six chosen-level cards.
  for (int r : records(PopPageButtons(PopPage::kLevels, 3, s)))
    EXPECT_FALSE(r >= kPopFirstChosenLevel && r < kPopFirstChosenLevel + 6) << r;
}

}  // namespace
