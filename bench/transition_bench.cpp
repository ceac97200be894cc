// From creating a passage screen to its first frame on the screen, with its library already in the
// file cache: reading the screen info, palette, background and animations, and the first repaint.
#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/transitions.h"
#include "headless_platform.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"

namespace {

void BM_TransitionToFirstFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
  gResPath = std::string(QB_BUILT_RSC) + "/";
  OMIStreamDLL16::infoCaching = 1;
  static int presentsBefore = 0;
  const OMLinkToFct untilShown([](const void*) {
    gIdleDispatch();
    if (plat::headless::PresentCount() > presentsBefore) OMApp::theApp->stop();
  });
  app->idleSetLink(&untilShown);
  delete new S_Trans;  // the library's header and the file itself are now cached
  for (auto _ : state) {
    presentsBefore = plat::headless::PresentCount();
    gComponent = new S_Trans;
    app->run();
    state.PauseTiming();
    delete gComponent;
    gComponent = nullptr;
    state.ResumeTiming();
  }
  state.counters["messages"] = static_cast<double>(plat::headless::MessageBoxes().size());
  delete app;
}
BENCHMARK(BM_TransitionToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
