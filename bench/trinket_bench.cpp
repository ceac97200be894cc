// Drawing run-length pictures into the 8-bit off-screen canvas, clipped and not, and one repaint
// cycle of a trinket window: 30 animated 100 x 100 trinkets over a 640 x 480 picture background,
// and the same window with nothing dirty.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "gfx/mem_canvas.h"
#include "headless_platform.h"
#include "picture/aseq_writer.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_mem.h"
#include "trinket/animation.h"
#include "trinket/ao_background.h"
#include "trinket/aseq.h"
#include "trinket/trinket_window.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
constexpr int kSide = 100;

// A round figure on a transparent ground, shaded in bands: transparent, colour and literal runs
// as drawn art has them.
picture::Picture figure(int shade) {
  picture::Picture p{kSide, kSide, std::vector<int>(kSide * kSide, picture::kTransparent)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int dx = x - kSide / 2, dy = y - kSide / 2;
      if (dx * dx + dy * dy >= (kSide / 2 - 2) * (kSide / 2 - 2)) continue;
      const bool textured = (y / 8) % 3 == 0;
      p.pixels[static_cast<std::size_t>(y * kSide + x)] =
          textured ? 10 + (x * 7 + y * 3 + shade) % 200 : 20 + shade + (x / 16);
    }
  return p;
}

picture::Animation walker() {
  picture::Animation a;
  a.frame_rate = 15;
  a.pictures = {figure(0), figure(40)};
  a.sequences = {
      {{0, 0, 0}, {2, 0, 1}, {2, 0, 0}, {-2, 0, 1}, {-2, 0, 0}, {0, 0, picture::kRepeatStep}}};
  return a;
}

struct Picture {
  Picture() : bytes(picture::WriteAseq(walker())) {
    OMAODecode(data, bytes.data(), static_cast<long>(bytes.size()));
    pic = OMAOGetPicture(data, 0);
  }
  std::vector<std::uint8_t> bytes;
  OMAOData data;
  OMAOPicture pic;
};

void BM_DrawPictureUnclipped(benchmark::State& state) {
  HeadlessPlatform platform;
  Picture p;
  OMMemCanvas canvas(kW, kH, 8);
  const OMRect all(0, 0, kW, kH);
  for (auto _ : state) {
    OMAODrawPicture(p.pic, &canvas, 200, 150, all);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kSide * kSide);
  state.SetLabel("pixels of the picture's box");
}
BENCHMARK(BM_DrawPictureUnclipped);

// The picture straddles the clip's corner: a quarter of it is drawn, the rows above are decoded
// without drawing and every run is cut at the edges.
void BM_DrawPictureClipped(benchmark::State& state) {
  HeadlessPlatform platform;
  Picture p;
  OMMemCanvas canvas(kW, kH, 8);
  const OMRect clip(250, 200, kW, kH);
  for (auto _ : state) {
    OMAODrawPicture(p.pic, &canvas, 200, 150, clip);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kSide * kSide);
  state.SetLabel("pixels of the picture's box");
}
BENCHMARK(BM_DrawPictureClipped);

// A screen: a picture background and 30 walkers spread over it.
struct Screen {
  Screen() {
    app = new OMApp(2, OMRect(0, 0, kW, kH), OMColor());
    auto* background = new AOBackground(kW, kH);
    picture::Animation scene;
    scene.pictures = {picture::Picture{kW, kH, std::vector<int>(kW * kH, 0)}};
    for (int i = 0; i < kW * kH; ++i)
      scene.pictures[0].pixels[static_cast<std::size_t>(i)] = 10 + (i / kW) % 200;
    scene.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
    keep(picture::WriteAseq(scene));
    background->bkSetRes(stream());
    window = new OMTrinketWindow(OMRect(0, 0, kW, kH), background, 0);
    window->show();
    window->bringToTop();
    keep(picture::WriteAseq(walker()));
    for (int i = 0; i < 30; ++i) {
      auto* a = new OMAnimation(stream(), 10 + (i % 6) * 105, 10 + (i / 6) * 92, window);
      animations.push_back(a);
    }
    window->service();
  }
  ~Screen() {
    delete window;
    delete app;
  }
  void keep(std::vector<std::uint8_t> b) { buffers.push_back(std::move(b)); }
  OMIStream* stream() {
    // Each animation decodes its own copy in place.
    copies.push_back(buffers.back());
    return new OMIStreamMem(static_cast<long>(copies.back().size()), copies.back().data());
  }
  OMApp* app;
  OMTrinketWindow* window;
  std::vector<OMAnimation*> animations;
  std::vector<std::vector<std::uint8_t>> buffers;
  std::vector<std::vector<std::uint8_t>> copies;
};

void BM_ServiceThirtyAnimations(benchmark::State& state) {
  HeadlessPlatform platform;
  Screen screen;
  for (OMAnimation* a : screen.animations) a->activate();
  for (auto _ : state) {
    plat::headless::Advance(84);  // past the next step of every walker
    screen.window->service();
  }
  state.SetLabel("one repaint cycle, every trinket stepping");
}
BENCHMARK(BM_ServiceThirtyAnimations);

void BM_ServiceNothingDirty(benchmark::State& state) {
  HeadlessPlatform platform;
  Screen screen;
  screen.window->service();
  for (auto _ : state) {
    plat::headless::Advance(84);
    screen.window->service();
  }
  state.SetLabel("one repaint cycle, nothing to do");
}
BENCHMARK(BM_ServiceNothingDirty);

}  // namespace
