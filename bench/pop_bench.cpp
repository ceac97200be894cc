// From creating the options pop-up over a passage to its first frame on the screen, with its
// library already in the file cache: the panel, the close card, Quillby and the main panel's cards
// loaded and drawn over the passage.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/pop.h"
#include "engine/score_keeping.h"
#include "engine/transitions.h"
#include "headless_platform.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"

namespace {

void BM_PopUpToFirstFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
  gResPath = std::string(QB_BUILT_RSC) + "/";
  OMIStreamDLL16::infoCaching = 1;
  const std::string saved = gDataFileName;
  gDataFileName = (std::filesystem::temp_directory_path() / "quillby-pop-bench.dat").string();
  gScoreKeeping = new ScoreKeeping;
  gScoreKeeping->firstPopNotDone();  // the introduction is not played
  static int presentsBefore = 0;
  const OMLinkToFct untilShown([](const void*) {
    gIdleDispatch();
    if (plat::headless::PresentCount() > presentsBefore) OMApp::theApp->stop();
  });
  app->idleSetLink(&untilShown);
  gComponent = new S_Trans;
  presentsBefore = plat::headless::PresentCount();
  app->run();      // the passage is on the screen
  delete new Pop;  // the library's header and the file itself are now cached
  for (auto _ : state) {
    presentsBefore = plat::headless::PresentCount();
    gSubComponent = new Pop;
    app->run();
    state.PauseTiming();
    delete gSubComponent;
    gSubComponent = nullptr;
    state.ResumeTiming();
  }
  state.counters["messages"] = static_cast<double>(plat::headless::MessageBoxes().size());
  delete gComponent;
  gComponent = nullptr;
  delete gScoreKeeping;
  gScoreKeeping = nullptr;
  for (const char* end : {"", ".bak"}) std::filesystem::remove(gDataFileName + end);
  gDataFileName = saved;
  delete app;
}
BENCHMARK(BM_PopUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
