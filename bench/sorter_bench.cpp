// From the end of the Sorter's passage to the Sorter's first frame on the screen, with its library
// already in the file cache: the resting screen, the letter tiles and the idle animations loaded,
// the background drawn and the first repaint.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/sorter/sorter.h"
#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/magic_8_ball.h"
#include "engine/text.h"
#include "headless_platform.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"

namespace {

void BM_SorterToFirstFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
  gResPath = std::string(QB_BUILT_RSC) + "/";
  OMIStreamDLL16::infoCaching = 1;
  Text::loadFonts();
  CreateGameBalls();
  static int presentsBefore = 0;
  const OMLinkToFct untilShown([](const void*) {
    gIdleDispatch();
    if (plat::headless::PresentCount() > presentsBefore) OMApp::theApp->stop();
  });
  app->idleSetLink(&untilShown);
  delete new Sorter;  // the library's header and the file itself are now cached
  for (auto _ : state) {
    presentsBefore = plat::headless::PresentCount();
    gComponent = new Sorter;
    app->run();
    state.PauseTiming();
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
    state.ResumeTiming();
  }
  state.counters["messages"] = static_cast<double>(plat::headless::MessageBoxes().size());
  DeleteGameBalls();
  Text::deleteFonts();
  delete app;
}
BENCHMARK(BM_SorterToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
