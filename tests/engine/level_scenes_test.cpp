/*
 * Tests the level scenes ScoreKeeping plays as sub-components over an activity: level start, level
 * end, level change and activity complete. SetUp moves into a temporary folder and writes small
 * resource libraries there, whose screen infos place ten-frame animations. It then installs an
 * idle turn that runs scheduled input, dispatches one turn, and stops the loop once no
 * sub-component is left. A test starts a scene through ScoreKeeping, and playScene runs the loop
 * until the scene ends, so the elapsed headless time is the scene's length; loaded and visible
 * query the score sequencer. The last test uses the built libraries instead of the written ones.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "engine/background.h"
#include "engine/deridi_in.h"
#include "engine/deridi_out.h"
#include "engine/game_window.h"
#include "engine/level_scene.h"
#include "engine/library_fixture.h"
#include "engine/score_keeping.h"
#include "engine/sequencer.h"
#include "engine/sk_transition.h"
#include "engine/text.h"
#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"
#include "platform/headless.h"
#include "res/res_path.h"
#include "support/headless.h"
#include "support/scheduled_actions.h"
#include "support/ten_frame_animation.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"
#include "wave/wave_writer.h"

namespace {

// Input given at a moment of program time, from inside the loop.
std::vector<Scheduled> schedule;
// playScene relies on this being true; runFor clears it so the loop keeps going with no scene.
bool stopAfterScene = true;

// The loop drives the scene until it ends, then stops.
void idleTurn() {
  RunDueActions(schedule);
  gIdleDispatch();
  // The stop comes after the dispatch, so the turn that ends a scene still runs before the loop
  // stops.
  if (!gSubComponent && stopAfterScene) OMApp::theApp->stop();
}

std::vector<std::uint8_t> text(const std::string& s) {
  // The bytes of the string, with no terminator.
  return {s.begin(), s.end()};
}

// A screen info placing each animation at depth 100, below the depths the scenes give.
std::string screenInfo(const std::vector<int>& animations) {
  std::string info;
  int x = 0;
  // Each animation sits 20 pixels right of the previous one (x = 20, 40, ...). Lines end in CRLF,
  // and the list ends with USER_SECTION.
  for (int id : animations)
    info += "HOT_ANIM " + std::to_string(x += 20) + " 300 100 0 N " + std::to_string(id) + "\r\n";
  return info + "USER_SECTION\r\n";
}

std::vector<int> marks() {
  std::vector<int> ids;
  // kFullScore marks with consecutive ids from 5514, so mark n, counting from 1, is 5513 + n.
  for (int i = 0; i < kFullScore; ++i) ids.push_back(5514 + i);
  return ids;
}

// An activity that lets the level scenes play over its screen.
class StandInActivity : public PComponent {
 public:
  StandInActivity(const char* file, int screen, int palette) {
    background = new Background(this, screen, palette, file);
  }
  ~StandInActivity() override { delete background; }
  // Counts events so a test can tell whether input reached the activity or was taken by a scene.
  void event(const void*) override { ++events; }
  int events = 0;
};

class LevelScenesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    schedule.clear();
    // Libraries are looked up in "RSC/" under the current folder first: only the fixture's count.
    savedFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    savedDataFile = gDataFileName;
    // Player data goes to a file in the temporary folder.
    gDataFileName = (folder.path() / "qb1.dat").string();
    writeLibraries();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    const OMLinkToFct dispatcher([](const void*) { idleTurn(); });
    app->idleSetLink(&dispatcher);
    app->idleDueSetQuery(gIdleDue);
    RegisterLevelScenes();
    sk = new ScoreKeeping;
    gScoreKeeping = sk;
    // host keeps a typed pointer to the activity so tests can read its event count.
    gComponent = host = new StandInActivity("host.rsc", 1, 1);
  }
  void TearDown() override {
    // The scene is deleted and the activity ended before the activity's component is deleted.
    delete gSubComponent;
    gSubComponent = nullptr;
    sk->activityEnd();
    delete gComponent;
    gComponent = nullptr;
    gScoreKeeping = nullptr;
    delete sk;
    delete app;
    // Cleared so the factories set by RegisterLevelScenes do not outlast this fixture.
    ScoreKeeping::makeLevelStart = ScoreKeeping::makeLevelEnd = ScoreKeeping::makeLevelChange =
        nullptr;
    gDataFileName = savedDataFile;
    std::filesystem::current_path(savedFolder);
    HeadlessTest::TearDown();
  }

  void writeLibraries() {
    picture::Palette colours;
    // A single colour and one 640 by 480 picture give the host a screen to show.
    colours.fill(picture::Rgb{20, 120, 220});
    picture::Animation screen;
    screen.pictures = {picture::Picture{640, 480, std::vector<int>(640 * 480, 30)}};
    screen.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
    rsc::Library host;
    host.resources = {LibraryResource("QBGB", 1, picture::WritePalette(colours)),
                      LibraryResource("ASEQ", 1, picture::WriteAseq(screen))};
    ASSERT_TRUE(folder.write(host, "host.rsc"));

    rsc::Library score;
    const auto addInfo = [&](int id, const std::vector<int>& animations) {
      score.resources.push_back(LibraryResource("TEXT", id, text(screenInfo(animations))));
    };
    // For each level: info 14001 + level holds that level's board (5532 + level), Earnest (5529)
    // and every mark. Info 14007 + level holds the end of that level (5502 + level). From level 1
    // on, info 14014 + level holds its announcement (5508 + level), the board and Earnest's giving
    // (5530).
    for (int level = 0; level < 6; ++level) {
      std::vector<int> board = {5532 + level, 5529};
      for (int m : marks()) board.push_back(m);
      addInfo(14001 + level, board);
      addInfo(14007 + level, {5502 + level});
      if (level > 0) addInfo(14014 + level, {5508 + level, 5532 + level, 5530});
    }
    // The celebration (5531), the complete activity's board (5538), the three counts (5539 to
    // 5541), the banner-level announcements for 14026 to 14031, and level 0's announcement under
    // 14052.
    addInfo(14020, {5531});
    addInfo(14021, {5538});
    for (int i = 0; i < 3; ++i) addInfo(14022 + i, {5539 + i});
    const int change[] = {5543, 5544, 5545, 5546, 5547, 5542};
    for (int i = 0; i < 6; ++i) addInfo(14026 + i, {change[i]});
    addInfo(14052, {5572});
    // Every animation gets the same ten-frame animation, so scene lengths are multiples of
    // kTenFrameAnimationMs.
    for (int id = 5502; id <= 5549; ++id)
      score.resources.push_back(
          LibraryResource("ASEQ", id, picture::WriteAseq(TenFrameAnimation())));
    score.resources.push_back(
        LibraryResource("ASEQ", 5572, picture::WriteAseq(TenFrameAnimation())));
    score.resources.push_back(LibraryResource(
        "WAVE", 14144, wave::WriteRiff(std::vector<std::uint8_t>(11025, 200), 22050)));
    ASSERT_TRUE(folder.write(score, "score.rsc"));
  }

  // Plays the current scene until it ends (or the time limit); returns how long it took.
  std::uint32_t playScene(std::uint32_t limitMs = 10000) {
    const std::uint32_t start = plat::headless::Now();
    if (gSubComponent) {
      // The run limit is an absolute time, so it is the start plus the allowance.
      app->setRunLimit(start + limitMs);
      app->run();
    }
    return plat::headless::Now() - start;
  }

  // Runs the loop for a while, scene or not.
  void runFor(std::uint32_t ms) {
    // Restored afterwards so later playScene calls still stop when the scene ends.
    stopAfterScene = false;
    app->setRunLimit(plat::headless::Now() + ms);
    app->run();
    stopAfterScene = true;
  }

  // scoreSequencer is null when the score library is missing; loaded and visible dereference it,
  // so the test without the library calls only scores().
  Sequencer* scores() const { return sk->scoreSequencer(); }
  bool loaded(int id) const { return scores()->getAO(id) != nullptr; }
  bool visible(int id) const {
    const myOMAnimation* ao = scores()->getAO(id);
    return ao && ao->trGetVisible();
  }
  int visibleMarks() const {
    int n = 0;
    for (int m : marks()) n += visible(m) ? 1 : 0;
    return n;
  }
  void score(int points) {
    // Raises the score without checking for a new level.
    for (int i = 0; i < points; ++i) sk->incrementScore();
  }

  ResourceFolder folder{"quillby-levels"};
  std::string savedDataFile;
  std::filesystem::path savedFolder;
  OMApp* app = nullptr;
  ScoreKeeping* sk = nullptr;
  StandInActivity* host = nullptr;
};

TEST_F(LevelScenesTest, ALevelStartsWithItsAnnouncementOnlyWhenFreshAndAboveTheFirst) {
  const struct {
    int level, points;
    bool announced;
  } cases[] = {{0, 0, false}, {2, 0, true}, {2, 3, false}, {5, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.points << " points");
    sk->setLevel(c.level, kMatchUp);
    // The level is set before activityStart, which starts the activity at it.
    sk->activityStart(host, kMatchUp);
    score(c.points);
    sk->startLevel();
    ASSERT_NE(gSubComponent, nullptr);
    const int announce = 5508 + c.level;
    EXPECT_EQ(loaded(announce), c.announced);
    if (c.announced) {
      gIdleDispatch();  // its first command lifts it
      // Lifted to 120, above the depth of 100 the screen info gives.
      EXPECT_EQ(scores()->getAO(announce)->trGetZ(), 120);
    }
    const std::uint32_t took = playScene();
    EXPECT_EQ(gSubComponent, nullptr);
    if (c.announced) {  // Deridi names the level, then Earnest gives its board
      // Two ten-frame animations in turn, with 100 ms of slack early and 300 ms late.
      EXPECT_GE(took, 2 * kTenFrameAnimationMs - 100);
      EXPECT_LT(took, 2 * kTenFrameAnimationMs + 300);
      EXPECT_FALSE(loaded(5530)) << "Earnest's giving is unloaded";
    } else {
      EXPECT_LT(took, 100u);
    }
    EXPECT_FALSE(loaded(announce)) << "the announcement is unloaded";
    EXPECT_TRUE(visible(5532 + c.level)) << "the level's board";
    EXPECT_TRUE(visible(5529)) << "Earnest";
    // The marks shown match the points already scored at this level.
    EXPECT_EQ(visibleMarks(), c.points);
    EXPECT_EQ(scores()->getAO(5514)->trGetZ(), 120);
    sk->activityEnd();
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(LevelScenesTest, EachPointShowsOneMoreMarkAndAWonLevelEndsWithDeridi) {
  sk->setLevel(1, kSorter);
  sk->activityStart(host, kSorter);
  sk->startLevel();
  playScene();
  for (int point = 1; point < kFullScore; ++point) {
    sk->incrementScore();
    ASSERT_EQ(sk->checkForNewLevel(), 0);
    // Point p shows mark 5513 + p, one more each time.
    EXPECT_TRUE(visible(5513 + point)) << "mark " << point << " starts";
  }
  EXPECT_EQ(visibleMarks(), 14);

  // The fifteenth point wins the level: the board goes and Deridi cheers on his own sequencer.
  sk->incrementScore();
  ASSERT_EQ(sk->checkForNewLevel(), 1);
  // The scene now running is the level end, Deridi's cheer.
  auto* out = dynamic_cast<DeridiOut*>(gSubComponent);
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(loaded(5533)) << "the board of the level won";
  EXPECT_EQ(visibleMarks(), 0);
  EXPECT_TRUE(visible(5529)) << "Earnest stays";
  Sequencer* own = out->sequencer;
  ASSERT_NE(own, scores());
  ASSERT_NE(own->getAO(5503), nullptr) << "the end of level 1";
  gIdleDispatch();
  EXPECT_EQ(own->getAO(5503)->trGetZ(), 120);
  EXPECT_EQ(theWindow->displayEnabled, 0) << "nothing shows until the cheer starts";
  const std::uint32_t took = playScene();
  EXPECT_GE(took, kTenFrameAnimationMs - 100);
  EXPECT_LT(took, kTenFrameAnimationMs + 300);
  EXPECT_EQ(theWindow->displayEnabled, 1);

  // The next level is announced, then it starts with its fresh board.
  sk->transition();
  ASSERT_NE(dynamic_cast<SK_Transition*>(gSubComponent), nullptr);
  playScene();
  sk->startLevel();
  playScene();
  // Level 2's board is 5532 + 2 = 5534.
  EXPECT_TRUE(visible(5534));
  EXPECT_EQ(visibleMarks(), 0);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(LevelScenesTest, ALevelEndWithoutAWonLevelEndsAtOnceAndLeavesTheScreenShowing) {
  sk->activityStart(host, kLabeler);
  sk->setLevel(2);  // chosen, not won: the level before it has no full score
  gSubComponent = ScoreKeeping::makeLevelEnd();
  ASSERT_NE(gSubComponent, nullptr);
  EXPECT_LT(playScene(), 100u);
  EXPECT_EQ(gSubComponent, nullptr);
  EXPECT_EQ(theWindow->displayEnabled, 1);
}

TEST_F(LevelScenesTest, ACompleteActivityIsCelebratedAndTheActivitiesCompleteCounted) {
  // By the activities complete: the count that plays (none for four, which is a spoken cheer).
  const struct {
    int complete;
    int count;
    std::uint32_t countMs;
  } cases[] = {{1, 5539, kTenFrameAnimationMs},
               {2, 5540, kTenFrameAnimationMs},
               {3, 5541, kTenFrameAnimationMs},
               {4, 0, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.complete << " complete");
    // The first c.complete activities are marked complete and the rest are not, which sets the
    // count played.
    for (int a = 0; a < kActivities; ++a) sk->player().activities[a].complete = a < c.complete;
    sk->activityStart(host, kMatchUp);
    sk->startLevel();
    ASSERT_NE(gSubComponent, nullptr);
    ASSERT_TRUE(loaded(5531));
    gIdleDispatch();
    EXPECT_EQ(scores()->getAO(5531)->trGetZ(), 120);
    // Only the matching count is loaded; with four complete none is.
    for (int id : {5539, 5540, 5541}) EXPECT_EQ(loaded(id), id == c.count) << id;
    const std::uint32_t took = playScene();
    EXPECT_GE(took, kTenFrameAnimationMs + c.countMs - 200) << "the celebration, then the count";
    EXPECT_LT(took, kTenFrameAnimationMs + c.countMs + 400);
    for (int id : {5531, 5539, 5540, 5541}) EXPECT_FALSE(loaded(id)) << id;
    EXPECT_TRUE(visible(5538)) << "the board of a complete activity";
    EXPECT_FALSE(loaded(5532)) << "no level board";
    sk->activityEnd();
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(LevelScenesTest, AClickOrAKeyEndsTheLevelStart) {
  const struct {
    const char* name;
    std::function<void()> input;
  } cases[] = {{"click", [] { plat::headless::MouseDown(320, 240); }},
               {"key", [] { plat::headless::KeyPress('A'); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sk->setLevel(3, kTrain);
    sk->activityStart(host, kTrain);
    sk->startLevel();
    const std::uint32_t now = plat::headless::Now();
    // Replaces the schedule for each case, with an absolute time.
    schedule = {{now + 300, c.input}};
    const int hostEvents = host->events;
    const std::uint32_t took = playScene();
    EXPECT_GE(took, 300u);
    EXPECT_LT(took, 400u);
    EXPECT_EQ(host->events, hostEvents) << "the scene took the event";
    EXPECT_FALSE(loaded(5511));
    // The new level's board is 5532 + 3 = 5535.
    EXPECT_TRUE(visible(5535));
    // Afterwards the activity has its events again.
    plat::headless::MouseDown(100, 100);
    plat::headless::MouseUp(100, 100);
    PumpMessages();
    EXPECT_GT(host->events, hostEvents);
    sk->activityEnd();
  }
}

TEST_F(LevelScenesTest, TheLevelChangeAnnouncesEachLevelOverItsBanner) {
  const struct {
    Activity activity;
    int level;
    bool complete;
    int info, announce;
  } cases[] = {{kMatchUp, 0, false, 14052, 5572}, {kMatchUp, 1, false, 14026, 5543},
               {kSorter, 2, false, 14027, 5544},  {kLabeler, 3, false, 14028, 5545},
               {kMatchUp, 4, false, 14029, 5546}, {kMatchUp, 5, false, 14030, 5547},
               {kTrain, 4, true, 14031, 5542}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.complete ? ", complete" : ""));
    sk->setLevel(c.level, c.activity);
    sk->activityStart(host, c.activity);
    if (c.complete) sk->setLevel(c.level);  // past the last level: complete
    const int rowsBefore = scores()->itemCount();
    sk->transition();
    ASSERT_NE(gSubComponent, nullptr);
    EXPECT_TRUE(loaded(c.announce));
    gIdleDispatch();  // the banner comes first
    ASSERT_TRUE(loaded(5549));
    // The banner sits at 119 and the announcement, lifted next, at 120 above it.
    EXPECT_EQ(scores()->getAO(5549)->trGetZ(), 119);
    EXPECT_TRUE(visible(5549));
    gIdleDispatch();
    EXPECT_EQ(scores()->getAO(c.announce)->trGetZ(), 120);
    const std::uint32_t took = playScene();
    EXPECT_GE(took, kTenFrameAnimationMs - 100);
    EXPECT_LT(took, kTenFrameAnimationMs + 300);
    EXPECT_EQ(scores()->itemCount(), rowsBefore) << "both unloaded";
    sk->activityEnd();
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(LevelScenesTest, AnActivitysPlacesMoveTheBoardEarnestAndDeridiEachByItsOwn) {
  // The shifts are for the board, Earnest and Deridi, in that order, as the cases below use them.
  const ScorePlaces places{{100, -50}, {7, 3}, {-20, 60}};
  // Where the pictures stand after a fresh level's start (its board, Earnest, a mark) and during
  // the level change (the banner, Deridi's announcement).
  const auto standing = [&](const ScorePlaces& p) {
    std::map<int, OMRect> at;
    // Clears the saved score so both runs begin fresh at level 2, with the announcement and no
    // marks.
    sk->player().activities[kSorter].scores[2] = 0;
    sk->setLevel(2, kSorter);
    sk->activityStart(host, kSorter, p);
    sk->startLevel();
    playScene();
    score(1);
    sk->checkForNewLevel();
    // Taken after one point, so mark 5514 is showing.
    for (int id : {5534, 5529, 5514}) at[id] = scores()->getAO(id)->box();
    sk->transition();
    for (int i = 0; i < 3; ++i) gIdleDispatch();  // the banner, then the announcement starts
    for (int id : {5549, 5544}) at[id] = scores()->getAO(id)->box();
    playScene();
    sk->activityEnd();
    return at;
  };
  // One run with the default places and one with the shifts; each picture's move must equal its
  // own shift.
  const auto own = standing({});
  const auto moved = standing(places);
  const struct {
    const char* what;
    int id;
    ScorePlaces::Shift shift;
  } cases[] = {{"the board", 5534, places.board},
               {"a mark", 5514, places.board},
               {"Earnest", 5529, places.earnest},
               {"the banner", 5549, places.deridi},
               {"Deridi's announcement", 5544, places.deridi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A zero box would make the comparison prove nothing.
    ASSERT_NE(own.at(c.id), OMRect::zero);
    EXPECT_EQ(moved.at(c.id).left - own.at(c.id).left, c.shift.dx);
    EXPECT_EQ(moved.at(c.id).top - own.at(c.id).top, c.shift.dy);
  }
}

TEST_F(LevelScenesTest, WithoutTheScoreLibraryTheActivityGoesOnAndItIsSaidOnce) {
  // Without score.rsc no scene can be loaded.
  std::filesystem::remove(folder.path() / "score.rsc");
  // Two rounds show that the missing library is reported in one box across both.
  for (int round = 0; round < 2; ++round) {
    sk->activityStart(host, kSorter);
    EXPECT_EQ(scores(), nullptr);
    sk->startLevel();
    EXPECT_EQ(gSubComponent, nullptr);
    score(kFullScore);
    EXPECT_EQ(sk->checkForNewLevel(), 1) << "the level is still won";
    EXPECT_EQ(gSubComponent, nullptr);
    sk->transition();
    EXPECT_EQ(gSubComponent, nullptr);
    sk->activityEnd();
  }
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The message names the missing library.
  EXPECT_NE(boxes[0].text.find("score.rsc"), std::string::npos) << boxes[0].text;
}

// The game's own score board and level scenes over a real activity-like screen (the label
// shop's path): every resource the scenes ask for is there. With QB_LEVEL_SHOTS naming a folder,
// a picture of each scene is written there to look at.
TEST_F(LevelScenesTest, TheBuiltScenesHaveEverythingTheyLoad) {
  // Switches lookups to the libraries in the build's resource folder.
  gResPath = std::string(QB_BUILT_RSC) + "/";
  delete gComponent;
  // The host is replaced by an activity built from the built libraries.
  gComponent = host = new StandInActivity("trans.rsc", 22003, 22000);
  theWindow->displayEnabled = 1;
  const char* shots = std::getenv("QB_LEVEL_SHOTS");
  // Schedules a screenshot ms after now, so call it just before the run it belongs to; it does
  // nothing unless QB_LEVEL_SHOTS is set.
  const auto shotAt = [&](std::uint32_t ms, const char* name) {
    if (!shots) return;
    const std::string path = std::string(shots) + "/" + name + ".png";
    schedule.push_back({plat::headless::Now() + ms, [path] {
                          // Draws the window before the picture is saved.
                          theWindow->service();
                          EXPECT_TRUE(plat::headless::SavePng(path)) << path;
                        }});
  };
  sk->setLevel(2, kLabeler);
  sk->activityStart(host, kLabeler);
  // A child waits for each scene: a few seconds at most.
  const auto playsFor = [&](const char* scene, std::uint32_t atMostMs) {
    const std::uint32_t took = playScene();
    std::printf("%s: %u ms\n", scene, took);
    // Each scene must last more than 500 ms and no longer than its bound.
    EXPECT_GT(took, 500u) << scene;
    EXPECT_LE(took, atMostMs) << scene;
  };
  sk->startLevel();
  shotAt(2600, "level_start");
  playsFor("level start", 4500);
  // Six points stay below the full score, so marks show without a level end.
  for (int i = 0; i < 6; ++i) {
    sk->incrementScore();
    sk->checkForNewLevel();
  }
  shotAt(1000, "board");
  runFor(1200);
  // Adds kFullScore points on top of the six, so checkForNewLevel reports the level won.
  score(kFullScore);
  ASSERT_EQ(sk->checkForNewLevel(), 1);
  shotAt(1500, "level_end");
  playsFor("level end", 4000);
  sk->transition();
  shotAt(1600, "level_change");
  playsFor("level change", 3500);
  sk->startLevel();
  playScene();
  sk->activityEnd();

  // Two activities complete when match-up starts.
  sk->player().activities[kMatchUp].complete = 1;
  sk->player().activities[kSorter].complete = 1;
  sk->activityStart(host, kMatchUp);
  sk->startLevel();
  shotAt(1800, "activity_complete");
  shotAt(5400, "activities_counted");
  playsFor("activity complete and count", 6500);
  shotAt(500, "complete_board");
  runFor(700);
  sk->transition();
  playScene();
  sk->activityEnd();
  // Each alert shown means a resource the scenes asked for was not found, so each becomes a
  // failure.
  for (const auto& box : plat::headless::MessageBoxes()) ADD_FAILURE() << box.text;
}

}  // namespace
