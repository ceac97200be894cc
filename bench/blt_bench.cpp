// Copying a whole 640 x 480 8-bit frame: memory canvas to memory canvas (the composing path) and
// memory canvas to a window on the screen, beside a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/app.h"
#include "app/window.h"
#include "gfx/mem_canvas.h"
#include "gfx/wnd_canvas.h"
#include "headless_platform.h"
#include "platform/platform.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint8_t> src(kW * kH, 7), dst(kW * kH);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_Memcpy);

// The platform runs headless; the game's frame has no border, so the window covers the screen.
struct Desktop {
  Desktop() {
    app = new OMApp(2, OMRect(0, 0, kW, kH), OMColor());
    window = new OMWindow(OMRect(0, 0, kW, kH), 0, 0);
    window->bringToTop();
  }
  ~Desktop() {
    delete window;
    delete app;
  }
  HeadlessPlatform platform;
  OMApp* app;
  OMWindow* window;
};

void BM_BltMemToMem(benchmark::State& state) {
  Desktop desktop;
  OMMemCanvas src(kW, kH, 8), dst(kW, kH, 8);
  for (auto _ : state) {
    dst.blt(&src, 0, 0, kW, kH, 0, 0, plat::SRCCOPY, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_BltMemToMem);

void BM_BltMemToWnd(benchmark::State& state) {
  Desktop desktop;
  OMMemCanvas src(kW, kH, 8);
  OMWndCanvas* dst = desktop.window->canvas();
  for (auto _ : state) {
    dst->blt(&src, 0, 0, kW, kH, 0, 0, plat::SRCCOPY, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_BltMemToWnd);

}  // namespace
