// From creating the sign-in screen (the end of the opening film) to its first frame that shows the
// list of players: reading and compiling "signin.mps", running it up to its first wait, building
// the widgets and the background, and the repaint. The libraries are already in the file cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "engine/score_keeping.h"
#include "engine/text.h"
#include "headless_platform.h"
#include "platform/headless.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"
#include "signin/q_sel_list.h"
#include "signin/sign_in_screen.h"
#include "trinket/trinket_window.h"

namespace {

// The list is on the screen once a frame was presented after it was last drawn.
bool listShown(int presentsBefore) {
  if (!theWindow || plat::headless::PresentCount() <= presentsBefore) return false;
  for (OMListLocator<OMTrinket> at(theWindow->trinkets()); at.current(); at++)
    if (auto* list = dynamic_cast<QSelList*>(at.current()))
      return list->dirtyState() == OMTrinket::kClean && list->model().count() == 3;
  return false;
}

void BM_SignInToFirstFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
  gResPath = std::string(QB_BUILT_RSC) + "/";
  OMIStreamDLL16::infoCaching = 1;
  RegisterSignIn();
  Text::loadFonts();
  gDataFileName = "signin-bench.dat";
  std::remove(gDataFileName.c_str());
  gScoreKeeping = new ScoreKeeping;
  gScoreKeeping->resetPlayerData(0, 0);
  for (const char* name : {"Anna", "Ben", "Cat"}) {
    const int n = gScoreKeeping->playerCount();
    std::snprintf(gScoreKeeping->record(n).name, kNameSize, "%s", name);
    gScoreKeeping->resetPlayerData(n + 1, 0);
  }
  static int presentsBefore = 0;
  const OMLinkToFct untilShown([](const void*) {
    gIdleDispatch();
    if (listShown(presentsBefore)) OMApp::theApp->stop();
  });
  app->idleSetLink(&untilShown);
  for (auto _ : state) {
    presentsBefore = plat::headless::PresentCount();
    gComponent = new SignIn;
    app->run();
    state.PauseTiming();
    delete gComponent;
    gComponent = nullptr;
    state.ResumeTiming();
  }
  state.counters["messages"] = static_cast<double>(plat::headless::MessageBoxes().size());
  delete gScoreKeeping;
  gScoreKeeping = nullptr;
  std::remove(gDataFileName.c_str());
  std::remove((gDataFileName + ".bak").c_str());
  Text::deleteFonts();
  delete app;
}
BENCHMARK(BM_SignInToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
