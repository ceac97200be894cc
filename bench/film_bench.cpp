// One frame of the opening film, with the built library in the file cache: its changed rectangle
// loaded, stamped into the background and unloaded, and the window's repaint of it.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/framing/opening.h"
#include "app/app.h"
#include "engine/component.h"
#include "engine/game_window.h"
#include "headless_platform.h"
#include "platform/headless.h"
#include "res/istream_dll16.h"
#include "res/res_path.h"
#include "trinket/trinket_window.h"

namespace {

void BM_FilmFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
  gResPath = std::string(QB_BUILT_RSC) + "/";
  OMIStreamDLL16::infoCaching = 1;
  auto* film = new Opening;
  gComponent = film;
  long frames = 0;
  for (auto _ : state) {
    // The next frame is due within 8 ticks; the frames after the iris has begun cost it too.
    const int frame = film->frame();
    while (film->frame() == frame) {
      plat::headless::Advance(17);
      gIdleDispatch();
      if (theWindow) theWindow->service();
    }
    ++frames;
    if (film->frame() >= Opening::kIrisFrom - 1) {
      state.PauseTiming();
      delete film;
      film = new Opening;
      gComponent = film;
      state.ResumeTiming();
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["messages"] = static_cast<double>(plat::headless::MessageBoxes().size());
  delete film;
  gComponent = nullptr;
  delete app;
}
BENCHMARK(BM_FilmFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
