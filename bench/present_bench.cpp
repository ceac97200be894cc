// Bringing a scaled 32-bit picture of the display up to date with the 8-bit screen: everything
// (what every frame cost before) against one small changed rectangle (a moving figure's frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/frame_presenter.h"
#include "platform/screen.h"

namespace {

struct Display {
  Display(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {
    screen.reset(640, 480, 8);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i)
      screen.pixels[i] = static_cast<std::uint8_t>(i * 7);
    presenter.update(screen, target());
  }
  plat::Frame32 target() { return {pixels.data(), width, height, width}; }
  int width, height;
  std::vector<std::uint32_t> pixels;
  plat::Screen screen;
  plat::FramePresenter presenter;
};

void BM_PresentWhole(benchmark::State& state) {
  Display d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    d.presenter.invalidate();
    benchmark::DoNotOptimize(d.presenter.update(d.screen, d.target()).size());
  }
}
BENCHMARK(BM_PresentWhole)->Args({640, 480})->Args({1280, 960})->Args({1920, 1080});

void BM_PresentOneFigure(benchmark::State& state) {
  Display d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const plat::Rect figure{300, 200, 380, 300};  // an 80 x 100 figure
  for (auto _ : state) {
    // The figure really changes: pixels drawn again unchanged are not sent at all.
    for (int y = figure.top; y < figure.bottom; ++y)
      for (int x = figure.left; x < figure.right; ++x) d.screen.row(y)[x] ^= 1;
    d.screen.clearChanges();
    d.screen.markChanged(figure);
    benchmark::DoNotOptimize(d.presenter.update(d.screen, d.target()).size());
  }
}
BENCHMARK(BM_PresentOneFigure)->Args({640, 480})->Args({1280, 960})->Args({1920, 1080});

}  // namespace
