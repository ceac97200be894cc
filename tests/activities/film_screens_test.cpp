/*
 * Runs the logo, title, opening and closing screens headless against generated resource libraries
 * of still or repeating pictures, silent waves and screen text. The app's idle link runs idleTurn,
 * which fires scheduled input, dispatches and then lets watch inspect the screen. The screens that
 * follow are stubs that record an Arrival and stop the app. Each test therefore runs until the
 * first arrival or the time limit, then checks the arrival's time and whether the screen had gone
 * dark. arrivals, schedule and watch are globals that SetUp resets.
 */
#include "activities/framing/film_screens.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "activities/framing/end_game.h"
#include "activities/framing/iris.h"
#include "activities/framing/opening.h"
#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/library_fixture.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"
#include "platform/headless_screen.h"
#include "rsc/rsc_writer.h"
#include "support/headless.h"
#include "support/scheduled_actions.h"
#include "trinket/my_animation.h"
#include "wave/wave_writer.h"

namespace {

// Backgrounds are filled with one palette index and stamps with another, so pixel reads tell
// background, stamp and blacked-out areas apart.
constexpr int kBackgroundIndex = 30, kStampIndex = 200;
const plat::PaletteEntry kBlack{0, 0, 0, 0};

struct Arrival {
  std::string screen;
  std::uint32_t time;
  bool dark;  // the screen before it had faded out
};
// Global, because the registered screen factories are captureless lambdas.
std::vector<Arrival> arrivals;

std::vector<Scheduled> schedule;
// Looks at the screen after each idle turn.
std::function<void()> watch;

// Scheduled input is injected before dispatch so it is handled in the same turn; watch runs after
// dispatch and sees what was drawn.
void idleTurn() {
  RunDueActions(schedule);
  gIdleDispatch();
  if (watch) watch();
}

// An empty component, so a stub screen still hands back a non-null one.
struct Arrived : PComponent {
  void event(const void*) override {}
};
// Pixel (100, 100) being black marks the screen before as faded out. Stopping the app makes run
// return at the first arrival.
PComponent* arrive(const char* name) {
  arrivals.push_back({name, plat::headless::Now(), plat::headless::ColorAt(100, 100) == kBlack});
  OMApp::theApp->stop();
  return new Arrived;
}
// Each lambda names its screen literally because it cannot capture; any other name is ignored.
void arriveAt(const char* name) {
  if (std::string(name) == "Title") RegisterScreen(name, [] { return arrive("Title"); });
  if (std::string(name) == "Opening") RegisterScreen(name, [] { return arrive("Opening"); });
  if (std::string(name) == "SignIn") RegisterScreen(name, [] { return arrive("SignIn"); });
}

std::vector<std::uint8_t> text(const std::string& s) {
  return {s.begin(), s.end()};
}

// One picture placed at (x, y), then an end step.
std::vector<std::uint8_t> still(const picture::Picture& p, int x = 0, int y = 0) {
  picture::Animation a;
  a.pictures = {p};
  a.sequences = {{{x, y, 0}, {0, 0, picture::kEndStep}}};
  return picture::WriteAseq(a);
}

picture::Picture filled(int w, int h, int index) {
  return picture::Picture{w, h, std::vector<int>(static_cast<std::size_t>(w * h), index)};
}

// Pictures at a rate; the last step one that ends a wait for it (a hold, or a repeat to count).
std::vector<std::uint8_t> frames(int count, int rate, int end = picture::kHoldStep) {
  picture::Animation a;
  a.frame_rate = rate;
  a.pictures = {filled(20, 20, kStampIndex)};
  a.sequences.resize(1);
  for (int i = 0; i < count; ++i) a.sequences[0].push_back({i % 30, 0, 0});
  a.sequences[0].push_back({0, 0, end});
  a.sequences[0].push_back({0, 0, picture::kEndStep});
  return picture::WriteAseq(a);
}

// 8 bytes per millisecond at 8000 samples a second, all at the 8-bit midpoint: 1000 ms gives 8000
// bytes.
std::vector<std::uint8_t> silence(std::uint32_t ms) {
  return wave::WriteRiff(std::vector<std::uint8_t>(8 * ms, 128), 8000);
}

// Every entry has the same colour, so only black drawn by a fade or iris stands out in colour
// reads.
rsc::Resource palette(int id) {
  picture::Palette colours;
  colours.fill(picture::Rgb{20, 120, 220});
  return LibraryResource("QBGB", id, picture::WritePalette(colours));
}

// Where the film's frame stamps its one small square: a band low on the screen.
int stampX(int frame) {
  return 6 * ((frame - Opening::kFirstFrame) % 100);
}
int stampY(int frame) {
  return 400 + 6 * ((frame - Opening::kFirstFrame) / 100);
}

// The narration's length sets when the opening ends, and the song's length sets when the closing
// ends.
constexpr std::uint32_t kNarrationMs = 42200, kClosingSongMs = 16000;

class FilmTest : public HeadlessTest {
 protected:
  // EndGame is reset because the closing screen sets it. SignIn is registered as null, so without
  // arriveAt the opening goes to MainMenu.
  void SetUp() override {
    HeadlessTest::SetUp();
    arrivals.clear();
    schedule.clear();
    watch = nullptr;
    EndGame = 0;
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    const OMLinkToFct dispatcher([](const void*) { idleTurn(); });
    app->idleSetLink(&dispatcher);
    RegisterFilmScreens();
    RegisterScreen("MainMenu", [] { return arrive("MainMenu"); });
    RegisterScreen("SignIn", nullptr);  // none unless a test stands one in (arriveAt)
    writeLibraries();
  }
  // watch is cleared first because test lambdas capture their locals by reference.
  void TearDown() override {
    watch = nullptr;
    delete gComponent;
    gComponent = nullptr;
    delete app;
    HeadlessTest::TearDown();
  }

  // The ids named in each screen text refer to resources in the same library, such as picture 150
  // and the repeating animations.
  void writeLibraries() {
    rsc::Library logo;
    logo.resources = {palette(30500), LibraryResource("ASEQ", 30500, still(filled(512, 384, 30))),
                      LibraryResource("ASEQ", 30501, frames(10, 10)),
                      LibraryResource("WAVE", 30500, silence(1000))};
    ASSERT_TRUE(folder.write(logo, "logo.rsc"));

    rsc::Library title;
    title.resources = {
        palette(150),
        LibraryResource("ASEQ", 150, still(filled(640, 480, 30))),
        LibraryResource("TEXT", 17000,
                        text("PALETTE 150\r\nBACKGROUND 150\r\nHOT_ANIM 0 0 12 0 N 181\r\n"
                             "HOT_ANIM 40 16 1 0 N 179\r\nHOT_ANIM 60 180 2 0 N 180\r\n"
                             "ANINFO 182 S 154 1\r\nUSER_SECTION\r\n")),
        LibraryResource("ASEQ", 179, frames(10, 10, picture::kRepeatStep)),
        LibraryResource("ASEQ", 180, frames(10, 10, picture::kRepeatStep)),
        LibraryResource("ASEQ", 181, frames(10, 10, picture::kRepeatStep)),
        LibraryResource("ASEQ", 182, frames(10, 10, picture::kRepeatStep)),
        LibraryResource("WAVE", 153, silence(1500)),
        LibraryResource("WAVE", 154, silence(800))};
    ASSERT_TRUE(folder.write(title, "title.rsc"));
    rsc::Library font;
    font.resources = {LibraryResource("TEXT", 50, text("made for young readers"))};
    ASSERT_TRUE(folder.write(font, "font.rsc"));

    rsc::Library opening;
    opening.resources = {palette(31000),
                         LibraryResource("ASEQ", 31000, still(filled(640, 480, kBackgroundIndex))),
                         LibraryResource("WAVE", 260, silence(kNarrationMs))};
    for (int f = Opening::kFirstFrame; f <= Opening::kLastFrame; ++f)
      opening.resources.push_back(
          LibraryResource("ASEQ", f, still(filled(2, 2, kStampIndex), stampX(f), stampY(f))));
    ASSERT_TRUE(folder.write(opening, "opening.rsc"));

    rsc::Library closing;
    closing.resources = {palette(6000),
                         LibraryResource("ASEQ", 6000, still(filled(640, 480, kBackgroundIndex))),
                         LibraryResource("TEXT", 15000,
                                         text("PALETTE 6000\r\nBACKGROUND 6000\r\n"
                                              "HOT_ANIM 600 0 5 0 N 6035\r\n"
                                              "ANINFO 6035 S 6006 1\r\nUSER_SECTION\r\n")),
                         LibraryResource("ASEQ", 6035, frames(170, 12)),
                         LibraryResource("WAVE", 6006, silence(kClosingSongMs))};
    ASSERT_TRUE(folder.write(closing, "closing.rsc"));
  }

  // run returns at the first arrival's stop, or at the limit if none comes.
  void runUntil(std::uint32_t limitMs) {
    app->setRunLimit(limitMs);
    app->run();
  }

  OMApp* app = nullptr;
  ResourceFolder folder{"quillby-films"};
};

// Each screen is run three ways: untouched, clicked at 500 ms and keyed at 500 ms. For Logo,
// untouched, the expected arrival is 5000 + 666 = 5666 ms.
TEST_F(FilmTest, LogoAndTitlePlayTheirListsAndSkipAsTheyShould) {
  const struct {
    const char* screen;
    const char* next;
    std::uint32_t plays;  // the whole list
    bool keySkips;
  } cases[] = {{"Logo", "Title", 1000 + 1000 + 3000, true},
               {"Title", "Opening", 1000 + 1500 + 6000, false}};
  // 20 * 2 * 1000 / 60 = 666 ms in integer arithmetic.
  constexpr std::uint32_t kFadeMs = 20 * 2 * 1000 / 60;  // twenty steps of two ticks
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    RegisterFilmScreens();
    arriveAt(c.next);
    const struct {
      const char* how;
      std::function<void()> input;
      std::uint32_t arrives;
      bool fades;  // played to its end, it fades out; cut short, it goes at once
    } runs[] = {{"untouched", nullptr, c.plays + kFadeMs, true},
                {"clicked", [] { plat::headless::MouseDown(320, 240); }, 500, false},
                {"key", [] { plat::headless::KeyPress('A'); },
                 c.keySkips ? 500u : c.plays + kFadeMs, !c.keySkips}};
    for (const auto& run : runs) {
      SCOPED_TRACE(run.how);
      arrivals.clear();
      const std::uint32_t start = plat::headless::Now();
      gComponent = MakeScreen(c.screen);
      ASSERT_NE(gComponent, nullptr);
      if (std::string(c.screen) == "Title") {
        // The dancing friends, loaded after the screen info, still take its music as theirs.
        EXPECT_NE(gComponent->sequencer->getAO(182), nullptr);
        EXPECT_NE(gComponent->sequencer->findSound(154, 0), nullptr);
      }
      if (run.input) schedule = {{start + 500, run.input}};
      runUntil(start + 20000);
      ASSERT_EQ(arrivals.size(), 1u);
      EXPECT_EQ(arrivals[0].screen, c.next);
      const std::uint32_t took = arrivals[0].time - start;
      // Arrival counts within 50 ms early and under 300 ms late.
      EXPECT_GE(took + 50, run.arrives);
      EXPECT_LT(took, run.arrives + 300);
      EXPECT_EQ(arrivals[0].dark, run.fades);
      delete gComponent;
      gComponent = nullptr;
    }
  }
}

// Checks that the film stamps each frame on time and that earlier stamps stay put. It then checks
// that the iris closes to black and that the narration's end leads to MainMenu.
TEST_F(FilmTest, TheFilmStampsItsFramesAtEightASecondAndClosesOnTheDoor) {
  const std::uint32_t start = plat::headless::Now();
  gComponent = MakeScreen("Opening");
  ASSERT_NE(gComponent, nullptr);
  std::vector<std::uint32_t> seen;  // when each frame number was first reached
  int stampedBeforeIris = 0;
  bool irisSeen = false, blackAtTheEnd = false;
  watch = [&] {
    const auto* film = dynamic_cast<const Opening*>(gComponent);
    if (!film) return;
    const int frame = film->frame();
    while (static_cast<int>(seen.size()) < frame - 31000) seen.push_back(plat::headless::Now());
    // Counted once, on the frame before the iris starts: every earlier square should still be on
    // screen.
    if (frame == Opening::kIrisFrom - 1 && !stampedBeforeIris) {
      for (int f = Opening::kFirstFrame; f < Opening::kIrisFrom - 1; ++f)
        stampedBeforeIris += plat::headless::PixelAt(stampX(f), stampY(f)) == kStampIndex;
    }
    if (frame == 31320 && !irisSeen) {
      // Halfway: a circle of radius about 200 round (326, 215).
      irisSeen = true;
      // The corners lie outside the radius-200 circle; (326, 330) is 115 below its centre, inside.
      EXPECT_EQ(plat::headless::ColorAt(10, 10), kBlack);
      EXPECT_EQ(plat::headless::ColorAt(600, 450), kBlack);
      EXPECT_EQ(plat::headless::PixelAt(326, 215), kBackgroundIndex);
      EXPECT_EQ(plat::headless::PixelAt(326, 330), kBackgroundIndex);
    }
    // (333, 190) is where the opening iris closes to radius 0.
    if (frame == Opening::kIrisTo) blackAtTheEnd = plat::headless::ColorAt(333, 190) == kBlack;
  };
  runUntil(start + 60000);
  EXPECT_EQ(stampedBeforeIris, Opening::kIrisFrom - 1 - Opening::kFirstFrame);
  EXPECT_TRUE(irisSeen);
  EXPECT_TRUE(blackAtTheEnd);
  ASSERT_GE(seen.size(), static_cast<std::size_t>(Opening::kLastFrame - 31000));
  for (int f = Opening::kFirstFrame; f <= Opening::kLastFrame; ++f) {
    // Frame f is due at tick ((f - 31000) x 60) / 8 of the film; the loop turns every tick.
    const std::uint32_t dueMs = static_cast<std::uint32_t>((f - 31000) * 60 / 8) * 1000 / 60;
    const std::uint32_t at = seen[static_cast<std::size_t>(f - Opening::kFirstFrame)] - start;
    // Allows one tick early and two ticks late.
    ASSERT_GE(at + 17, dueMs) << f;
    ASSERT_LE(at, dueMs + 34) << f;
  }
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].screen, "MainMenu") << "without a sign-in screen, straight to the menu";
  EXPECT_GE(arrivals[0].time - start, kNarrationMs);
  EXPECT_LT(arrivals[0].time - start, kNarrationMs + 300);
}

TEST_F(FilmTest, AClickEndsTheFilmAtOnceAndSignInComesNextWhenTheBuildHasIt) {
  for (const bool signIn : {false, true}) {
    SCOPED_TRACE(signIn ? "with sign-in" : "without sign-in");
    if (signIn) arriveAt("SignIn");
    arrivals.clear();
    const std::uint32_t start = plat::headless::Now();
    gComponent = MakeScreen("Opening");
    schedule = {{start + 3000, [] { plat::headless::MouseDown(320, 240); }},
                {start + 2000, [] { plat::headless::KeyPress('A'); }}};
    runUntil(start + 60000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].screen, signIn ? "SignIn" : "MainMenu");
    EXPECT_GE(arrivals[0].time - start, 3000u) << "a key does not end it";
    EXPECT_LT(arrivals[0].time - start, 3100u);
    delete gComponent;
    gComponent = nullptr;
  }
}

TEST_F(FilmTest, ClosingSetsEndGameClosesItsIrisOnQuillbyAndReturnsToTheMenu) {
  const std::uint32_t start = plat::headless::Now();
  gComponent = MakeScreen("Closing");
  ASSERT_NE(gComponent, nullptr);
  // EndGame is already set once the screen is made, before anything plays.
  EXPECT_EQ(EndGame, 1);
  myOMAnimation* film = gComponent->sequencer->getAO(6035);
  ASSERT_NE(film, nullptr);
  bool before = false, halfway = false, after = false;
  watch = [&] {
    if (!arrivals.empty()) return;
    const int position = film->position();
    // At position 100 the iris has not begun, so the corner still shows background.
    if (position == 100 && !before) {
      before = true;
      EXPECT_EQ(plat::headless::PixelAt(10, 10), kBackgroundIndex);
    }
    if (position == 141 && !halfway) {
      halfway = true;  // radius 200 round the centre
      EXPECT_EQ(plat::headless::ColorAt(10, 10), kBlack);
      // (320, 470) is 230 below the centre, outside radius 200; (320, 400) is 160 below it,
      // inside.
      EXPECT_EQ(plat::headless::ColorAt(320, 470), kBlack);
      EXPECT_EQ(plat::headless::PixelAt(320, 240), kBackgroundIndex);
      EXPECT_EQ(plat::headless::PixelAt(320, 400), kBackgroundIndex);
    }
    if (position == 160 && !after) {
      after = true;  // closed, the iris stays closed: nothing of the film comes back
      EXPECT_EQ(plat::headless::ColorAt(10, 10), kBlack);
      EXPECT_EQ(plat::headless::ColorAt(320, 240), kBlack);
    }
  };
  runUntil(start + 30000);
  EXPECT_TRUE(before);
  EXPECT_TRUE(halfway);
  EXPECT_TRUE(after);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].screen, "MainMenu");
  // The song starts with the film's second picture and ends the screen.
  EXPECT_GE(arrivals[0].time - start, kClosingSongMs);
  EXPECT_LT(arrivals[0].time - start, kClosingSongMs + 400);

  // A second run, with EndGame reset, checks that a click at 2000 ms ends the screen and that
  // EndGame is set again.
  arrivals.clear();
  watch = nullptr;
  delete gComponent;
  EndGame = 0;
  const std::uint32_t again = plat::headless::Now();
  gComponent = MakeScreen("Closing");
  schedule = {{again + 2000, [] { plat::headless::MouseDown(320, 240); }}};
  runUntil(again + 30000);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_LT(arrivals[0].time - again, 2100u) << "a click ends it";
  EXPECT_EQ(EndGame, 1);
}

TEST(IrisTest, TheCirclesCloseOnTheirPointsAndStopThere) {
  const struct {
    IrisCircle circle;
    int x, y, radius;
  } cases[] = {{OpeningIris(0), 320, 240, 400},   {OpeningIris(120), 326, 215, 200},
               {OpeningIris(240), 333, 190, 0},   {OpeningIris(5000), 333, 190, 0},  // a late turn
               {OpeningIris(-3), 320, 240, 400},  {ClosingIris(125), 320, 240, 400},
               {ClosingIris(141), 320, 240, 200}, {ClosingIris(157), 320, 240, 0},
               {ClosingIris(400), 320, 240, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.circle.x, c.x);
    EXPECT_EQ(c.circle.y, c.y);
    EXPECT_EQ(c.circle.radius, c.radius);
  }
  // A zero radius gives an empty circle.
  EXPECT_TRUE(IrisView::circle({320, 240, 0}).isEmpty());
}

TEST_F(FilmTest, WithoutItsLibraryEachFilmSaysSoOnceAndGoesOn) {
  // With every library gone, each screen must still move on within 8000 ms and report at least one
  // message, with no text repeated.
  for (const char* name : {"logo.rsc", "title.rsc", "font.rsc", "opening.rsc", "closing.rsc"})
    std::filesystem::remove(folder.path() / name);
  const struct {
    const char* screen;
    const char* next;
  } cases[] = {{"Logo", "Title"},
               {"Title", "Opening"},
               {"Opening", ScreenExists("SignIn") ? "SignIn" : "MainMenu"},
               {"Closing", "MainMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    RegisterFilmScreens();
    arriveAt(c.next);
    arrivals.clear();
    plat::headless::ClearMessageBoxes();
    const std::uint32_t start = plat::headless::Now();
    gComponent = MakeScreen(c.screen);
    runUntil(start + 60000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].screen, c.next);
    EXPECT_LT(arrivals[0].time - start, 8000u) << "the lists' own pauses at most";
    EXPECT_FALSE(plat::headless::MessageBoxes().empty());
    std::map<std::string, int> told;
    for (const auto& box : plat::headless::MessageBoxes()) ++told[box.text];
    for (const auto& [text, times] : told) EXPECT_EQ(times, 1) << text;
    delete gComponent;
    gComponent = nullptr;
  }
}

}  // namespace
