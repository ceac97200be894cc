#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/screen_registry.h"
#include "engine/text.h"
#include "engine/transitions.h"
#include "platform/frame_presenter.h"
#include "platform/screen.h"
#include "res/res_path.h"
#include "support/headless.h"

namespace {

// Where the passages lead: this test only watches them play, so arriving ends the run.
struct Arrived : PComponent {
  void event(const void*) override {}
};
PComponent* arrive() {
  OMApp::theApp->stop();
  return new Arrived;
}

// The game's real passages, with the built content, on the simulated display.
class PassageDisplayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    savedPath = gResPath;
    gResPath = std::string(QB_BUILT_RSC) + "/";
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor(0, 0, 0, OMColor::kRGB));
    Text::loadFonts();
    const OMLinkToFct dispatcher([](const void*) { gIdleDispatch(); });
    app->idleSetLink(&dispatcher);
    app->idleDueSetQuery(gIdleDue);
    RegisterTransitionScreens();
    for (const char* next : {"Labeler", "MatchUp", "Sorter", "WordTrain", "MainMenu"})
      RegisterScreen(next, arrive);
  }
  void TearDown() override {
    plat::headless::SetPresentHook(nullptr);
    delete gComponent;
    gComponent = nullptr;
    Text::deleteFonts();
    delete app;
    gResPath = savedPath;
    HeadlessTest::TearDown();
  }
  OMApp* app = nullptr;
  std::string savedPath;
};

// Every frame the display shows after a partial update is the frame a whole conversion of the
// screen gives (what was sent before only the changes were): in a window at the game's size,
// scaled, and full screen on a wider display.
TEST_F(PassageDisplayTest, EveryFrameOfAPassageLooksAsAWholeRedrawWould) {
  const struct {
    const char* passage;
    int width, height;
  } cases[] = {{"S_Trans", 640, 480},
               {"S_Trans", 1280, 960},
               {"L_Trans", 1000, 700},
               {"MU_Trans", 1920, 1080}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.passage << " " << c.width << "x" << c.height);
    plat::headless::ShowDisplay(c.width, c.height);
    int frames = 0, mismatches = 0;
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(c.width) * c.height);
    plat::headless::SetPresentHook([&] {
      ++frames;
      plat::FramePresenter fresh;
      fresh.update(plat::TheScreen(), {whole.data(), c.width, c.height, c.width});
      if (plat::headless::DisplayPixels() != whole) ++mismatches;
    });
    const std::uint64_t sentBefore = plat::headless::DisplayBytesUploaded();
    gComponent = MakeScreen(c.passage);
    ASSERT_NE(gComponent, nullptr);
    app->setRunLimit(plat::headless::Now() + 20000);
    app->run();
    plat::headless::SetPresentHook(nullptr);
    EXPECT_GT(frames, 30) << "the passage played";
    EXPECT_EQ(mismatches, 0) << "of " << frames << " frames";
    // Only the changes travelled: far less than a whole display a frame.
    const std::uint64_t sent = plat::headless::DisplayBytesUploaded() - sentBefore;
    EXPECT_LT(sent, std::uint64_t{4} * c.width * c.height * frames / 3);
    delete gComponent;
    gComponent = nullptr;
  }
}

}  // namespace
