#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/background.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "engine/library_fixture.h"
#include "picture/aseq_writer.h"
#include "picture/palette_writer.h"
#include "platform/headless_screen.h"
#include "res/res_path.h"
#include "rsc/rsc_writer.h"
#include "support/headless.h"
#include "trinket/trinket_window.h"

namespace {

using plat::headless::ColorAt;

constexpr int kStaticWhite = 255;
const plat::PaletteEntry kBlue{20, 120, 220, 0};
const plat::PaletteEntry kBlack{0, 0, 0, 0};

struct Idle : PComponent {
  void event(const void*) override {}
};

// A full-screen scene in one of the screen's own colours, with a band of static white on top, shown
// on the headless screen. The window sits 10 pixels above the screen's top (its picture is as tall
// as the screen), so the screen's row y shows the picture's row y + 10.
class ScreenEffectsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    picture::Palette colours;
    colours.fill(picture::Rgb{20, 120, 220});
    picture::Animation scene;
    std::vector<int> pixels(640 * 480, 30);
    std::fill(pixels.begin(), pixels.begin() + 640 * 40, kStaticWhite);
    scene.pictures = {picture::Picture{640, 480, pixels}};
    scene.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
    rsc::Library library;
    library.resources = {LibraryResource("QBGB", 1, picture::WritePalette(colours)),
                         LibraryResource("ASEQ", 1, picture::WriteAseq(scene))};
    ASSERT_TRUE(folder.write(library, "fx.rsc"));
    component = std::make_unique<Idle>();
    background = new Background(component.get(), 1, 1, "fx.rsc");
    theWindow->displayEnabled = 1;
    theWindow->service();
    PumpMessages();
    const Row shown = row(200);
    ASSERT_FALSE(shown.scene.empty());
    left = shown.scene.front();
    width = static_cast<int>(shown.scene.size());
  }
  void TearDown() override {
    plat::headless::SetPresentHook(nullptr);
    delete background;
    component.reset();
    delete app;
    HeadlessTest::TearDown();
  }

  // Calls look after every frame the effect shows; returns the virtual milliseconds it took.
  std::uint32_t play(const std::function<void()>& effect, const std::function<void()>& look) {
    plat::headless::SetPresentHook(look);
    const std::uint32_t start = plat::headless::Now();
    effect();
    plat::headless::SetPresentHook(nullptr);
    return plat::headless::Now() - start;
  }

  // The columns of screen row y inside the window that show the scene, and those that show black,
  // counted from the window's left edge.
  struct Row {
    std::vector<int> scene, black;
  };
  Row row(int y) const {
    Row r;
    const int right = width ? left + width : 640;
    for (int x = left; x < right; ++x) {
      const plat::PaletteEntry c = ColorAt(x, y);
      if (c == kBlue) r.scene.push_back(x - left);
      if (c == kBlack) r.black.push_back(x - left);
    }
    return r;
  }

  std::unique_ptr<Idle> component;  // made once the platform is up
  OMApp* app = nullptr;
  Background* background = nullptr;
  ResourceFolder folder{"quillby-effects"};
  int left = 0, width = 0;  // the window's columns on the screen
};

TEST_F(ScreenEffectsTest, FadesStepTheOwnColoursAndKeepTheStaticOnes) {
  const plat::PaletteEntry white = ColorAt(left + 5, 5);
  ASSERT_EQ(ColorAt(320, 200), kBlue);
  std::vector<int> blues;
  const auto took =
      play([&] { background->fadeToBlack(0); }, [&] { blues.push_back(ColorAt(320, 200).blue); });
  EXPECT_GE(took, 20u * 2 * 1000 / 60) << "20 steps of two ticks";
  ASSERT_GE(blues.size(), 20u);
  for (std::size_t i = 1; i < blues.size(); ++i) EXPECT_LE(blues[i], blues[i - 1]);
  EXPECT_EQ(ColorAt(320, 200), kBlack);
  EXPECT_EQ(ColorAt(left + 5, 5), white);

  blues.clear();
  play([&] { background->fadeFromBlack(0); }, [&] { blues.push_back(ColorAt(320, 200).blue); });
  ASSERT_GE(blues.size(), 20u);
  for (std::size_t i = 1; i < blues.size(); ++i) EXPECT_GE(blues[i], blues[i - 1]);
  EXPECT_EQ(ColorAt(320, 200), kBlue) << "the fade ends on the exact palette";
  EXPECT_EQ(ColorAt(left + 5, 5), white);
}

TEST_F(ScreenEffectsTest, WipesSweepAnEdgeAcrossTheWindow) {
  const struct {
    WipeDir direction;
    int out;
    bool fromRight;  // the changed part grows from the right edge
  } cases[] = {{kWipeRightToLeft, 0, true},
               {kWipeLeftToRight, 0, false},
               {kWipeRightToLeft, 1, true},
               {kWipeLeftToRight, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " out " << c.out);
    if (c.out) theWindow->blit();  // the scene to cover
    std::vector<Row> frames;
    const auto took =
        play([&] { background->wipe(c.direction, c.out, 1); }, [&] { frames.push_back(row(200)); });
    EXPECT_GE(took, 1000u);
    EXPECT_LT(took, 1100u);
    ASSERT_GT(frames.size(), 30u) << "about one frame a tick";
    std::size_t previous = 0;
    int partial = 0;
    for (const Row& f : frames) {
      const std::vector<int>& changed = c.out ? f.black : f.scene;
      EXPECT_EQ(changed.size() + (c.out ? f.scene : f.black).size(), std::size_t(width));
      EXPECT_GE(changed.size(), previous);
      previous = changed.size();
      if (changed.empty() || changed.size() == std::size_t(width)) continue;
      ++partial;
      // One contiguous part, at the side the edge started from.
      EXPECT_EQ(changed.back() - changed.front() + 1, static_cast<int>(changed.size()));
      EXPECT_EQ(c.fromRight ? changed.back() : changed.front(), c.fromRight ? width - 1 : 0);
    }
    EXPECT_GT(partial, 30);
    const Row last = row(200);
    EXPECT_EQ((c.out ? last.black : last.scene).size(), std::size_t(width));
  }
}

TEST_F(ScreenEffectsTest, IrisesCloseOnAndOpenFromTheMiddle) {
  // Midway, the middle shows the scene and the corners are black, in both directions.
  for (const bool in : {false, true}) {
    SCOPED_TRACE(in ? "in" : "out");
    theWindow->blit();
    std::vector<std::size_t> widths;
    bool midway = false;
    const auto took = play([&] { in ? background->irisSceneIn(1) : background->irisSceneOut(1); },
                           [&] {
                             widths.push_back(row(230).scene.size());
                             if (widths.size() == 30)
                               midway = ColorAt(320, 230) == kBlue &&
                                        ColorAt(left + 1, 468) == kBlack &&
                                        ColorAt(left + width - 2, 468) == kBlack;
                           });
    EXPECT_GE(took, 1000u);
    EXPECT_TRUE(midway);
    ASSERT_GT(widths.size(), 30u);
    for (std::size_t i = 1; i < widths.size(); ++i) {
      if (in)
        EXPECT_GE(widths[i], widths[i - 1]);
      else
        EXPECT_LE(widths[i], widths[i - 1]);
    }
    EXPECT_EQ(row(230).scene.size(), in ? std::size_t(width) : 0u);
    EXPECT_EQ(ColorAt(left + 5, 5) == kBlack, !in)
        << "the band at the top ends black only going out";
  }
}

}  // namespace
