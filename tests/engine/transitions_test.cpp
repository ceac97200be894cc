/*
 * Tests the transition screens that play a short scene between two game screens. The fixture
 * writes a library "trans.rsc" with one palette, a full-screen background, a looping animation 590
 * and ten-frame animations for six screen descriptions. It registers the transition screens, plus
 * four destination names whose factories record the arrival time and stop the loop. The idle link
 * delivers scheduled input and then runs the game's idle dispatch on each turn, so tests can
 * inject clicks and keys at set program times. Each test runs the app loop up to a time limit and
 * checks which screen was reached, and when.
 */
#include "engine/transitions.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "engine/game_window.h"
#include "engine/library_fixture.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"
#include "platform/headless_screen.h"
#include "res/res_path.h"
#include "rsc/rsc_writer.h"
#include "support/headless.h"
#include "support/scheduled_actions.h"
#include "support/ten_frame_animation.h"
#include "trinket/my_animation.h"

namespace {

// One entry per destination reached, with the program time in milliseconds at which its factory
// ran.
struct Arrival {
  std::string screen;
  std::uint32_t time;
};
std::vector<Arrival> arrivals;

// Input given at a moment of program time, from inside the loop (a new run of the loop drops
// whatever input waits).
std::vector<Scheduled> schedule;

// Due input is delivered before gIdleDispatch, so the dispatch on the same turn already sees it.
void idleTurn() {
  RunDueActions(schedule);
  gIdleDispatch();
}

// Where a passage leads: notes its arrival and ends the run.
struct Arrived : PComponent {
  void event(const void*) override {}
};
// Runs inside a registered factory: records the arrival, stops the running app, and still returns
// a screen that ignores events, so the caller gets a non-null component.
PComponent* arrive(const char* name) {
  arrivals.push_back({name, plat::headless::Now()});
  OMApp::theApp->stop();
  return new Arrived;
}

// The string's bytes with no terminator, as a TEXT resource body.
std::vector<std::uint8_t> text(const std::string& s) {
  return {s.begin(), s.end()};
}

// Every palette entry is filled with 20, 120, 220, so any pixel of the background shows this
// colour.
const plat::PaletteEntry kSceneColour{20, 120, 220, 0};

// A "trans.rsc" with the six screens, each with its main animations and a looping one beside them.
class TransitionTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    arrivals.clear();
    schedule.clear();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    const OMLinkToFct dispatcher([](const void*) { idleTurn(); });
    app->idleSetLink(&dispatcher);
    RegisterTransitionScreens();
    RegisterScreen("Labeler", [] { return arrive("Labeler"); });
    RegisterScreen("MatchUp", [] { return arrive("MatchUp"); });
    RegisterScreen("Sorter", [] { return arrive("Sorter"); });
    RegisterScreen("MainMenu", [] { return arrive("MainMenu"); });
    writeLibrary();
  }
  void TearDown() override {
    delete gComponent;
    gComponent = nullptr;
    delete app;
    HeadlessTest::TearDown();
  }

  void writeLibrary() {
    picture::Palette colours;
    colours.fill(picture::Rgb{20, 120, 220});
    picture::Animation scene;
    // All 640 x 480 background pixels use index 30, which the palette maps to kSceneColour.
    scene.pictures = {picture::Picture{640, 480, std::vector<int>(640 * 480, 30)}};
    scene.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
    rsc::Library library;
    library.resources = {LibraryResource("QBGB", 1, picture::WritePalette(colours)),
                         LibraryResource("ASEQ", 1, picture::WriteAseq(scene)),
                         LibraryResource("ASEQ", 590, picture::WriteAseq(TenFrameAnimation()))};
    // Descriptions 22001 to 22006, each naming the animation ids its screen plays; 22006 has two,
    // so its passage must load both.
    const struct {
      int screen;
      std::vector<int> animations;
    } screens[] = {{22001, {551}}, {22002, {556}}, {22003, {553}},
                   {22004, {562}}, {22005, {567}}, {22006, {554, 555}}};
    for (const auto& s : screens) {
      // Each description uses palette 1 and background 1 and lists animation 590 before the
      // screen's own ids; USER_SECTION ends the text.
      std::string info = "PALETTE 1\r\nBACKGROUND 1\r\nHOT_ANIM 400 50 3 0 N 590\r\n";
      for (int id : s.animations) {
        info += "HOT_ANIM 100 100 5 0 N " + std::to_string(id) + "\r\n";
        library.resources.push_back(
            LibraryResource("ASEQ", id, picture::WriteAseq(TenFrameAnimation())));
      }
      library.resources.push_back(
          LibraryResource("TEXT", s.screen, text(info + "USER_SECTION\r\n")));
    }
    ASSERT_TRUE(folder.write(library, "trans.rsc"));
  }

  // Runs the game's loop until a screen stops it or the program time reaches limitMs.
  void runUntil(std::uint32_t limitMs) {
    // The limit is absolute program time, so callers pass start + duration, as in runUntil(start +
    // 10000).
    app->setRunLimit(limitMs);
    app->run();
  }

  OMApp* app = nullptr;
  ResourceFolder folder{"quillby-trans"};
};

TEST_F(TransitionTest, EachPassagePlaysItsSceneOnceAndHandsOver) {
  const struct {
    const char* name;
    std::vector<int> animations;
    const char* next;  // null: a screen this build does not have, so the game ends
    std::uint32_t pause;
  } cases[] = {{"L_Trans", {553}, "Labeler", 2000},
               {"MU_Trans", {551}, "MatchUp", 2000},
               {"S_Trans", {562}, "Sorter", 2000},
               {"WT_Trans", {554, 555}, nullptr, 2000},
               {"MM_Trans", {}, "MainMenu", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    arrivals.clear();
    // Taken before MakeScreen, so loading time counts toward the measured duration.
    const std::uint32_t start = plat::headless::Now();
    gComponent = MakeScreen(c.name);
    ASSERT_NE(gComponent, nullptr);
    for (int id : c.animations) EXPECT_NE(gComponent->sequencer->getAO(id), nullptr) << id;
    EXPECT_NE(gComponent->sequencer->getAO(590), nullptr) << "the looping one beside it";
    bool sceneShown = false;
    // Called on each presented frame; the flag latches once any frame shows the scene colour at
    // (320, 300).
    plat::headless::SetPresentHook(
        [&] { sceneShown = sceneShown || plat::headless::ColorAt(320, 300) == kSceneColour; });
    runUntil(start + 10000);
    plat::headless::SetPresentHook(nullptr);
    // Without an arrival the time is where the loop ended; with one, the arrival time below
    // replaces it.
    std::uint32_t took = plat::headless::Now() - start;
    if (c.next) {
      ASSERT_EQ(arrivals.size(), 1u);
      EXPECT_EQ(arrivals[0].screen, c.next);
      took = arrivals[0].time - start;
    } else {
      EXPECT_TRUE(arrivals.empty());
      EXPECT_EQ(gComponent, nullptr);
    }
    // Animation steps fall on the 1/60 s ticks: allow a few either way.
    EXPECT_GE(took, kTenFrameAnimationMs + c.pause - 100);
    EXPECT_LT(took, kTenFrameAnimationMs + c.pause + 300);
    EXPECT_TRUE(sceneShown);
    EXPECT_EQ(theWindow, nullptr) << "the passage took its window with it";
    delete gComponent;
    gComponent = nullptr;
  }
}

TEST_F(TransitionTest, TheWayHomeIsOneOfTwoScenesChosenAtRandom) {
  int seen[2] = {0, 0};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::srand(seed);
    // Re-seeding with the same value makes MakeScreen draw the same first rand() result, so choice
    // 0 must load animation 567 and choice 1 must load 556; over 20 seeds each choice has to
    // occur.
    const int choice = std::rand() % 2;
    std::srand(seed);
    gComponent = MakeScreen("MM_Trans");
    Sequencer* s = gComponent->sequencer;
    EXPECT_EQ(s->getAO(567) != nullptr, choice == 0);
    EXPECT_EQ(s->getAO(556) != nullptr, choice == 1);
    ++seen[choice];
    delete gComponent;
    gComponent = nullptr;
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(TransitionTest, AClickSkipsThePassageAndAKeyDoesNot) {
  // A click given while the screen loads is dropped with the rest of the waiting input.
  plat::headless::MouseDown(320, 240);
  plat::headless::MouseUp(320, 240);
  gComponent = MakeScreen("S_Trans");
  // The key at 300 ms must not end the passage; the mouse down at 600 ms does, so the arrival
  // falls between 600 and 700 ms, long before the scene would end by itself.
  schedule = {{300, [] { plat::headless::KeyPress('A'); }},
              {600, [] { plat::headless::MouseDown(320, 240); }}};
  runUntil(5000);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].screen, "Sorter");
  EXPECT_GE(arrivals[0].time, 600u) << "neither the early click nor the key ended it";
  EXPECT_LT(arrivals[0].time, 700u);
}

TEST_F(TransitionTest, WithoutItsLibraryThePassageSaysSoAndStillEnds) {
  // With the library gone the screen cannot load its scene; it must still show a message box and
  // hand over to Labeler within the run.
  std::filesystem::remove(folder.path() / "trans.rsc");
  gComponent = MakeScreen("L_Trans");
  runUntil(10000);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].screen, "Labeler");
  EXPECT_FALSE(plat::headless::MessageBoxes().empty());
}

}  // namespace
