// The repaint pattern: many small dirty rectangles gathered into one region, which is then
// clipped to a window's visible region and walked rectangle by rectangle for drawing.
#include <benchmark/benchmark.h>

#include <iterator>
#include <random>
#include <vector>

#include "gfx/region.h"
#include "platform/region.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

std::vector<plat::Rect> dirtyRects(int count) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> size(8, 96);
  std::vector<plat::Rect> rects;
  for (int i = 0; i < count; ++i) {
    const int w = size(rng), h = size(rng);
    const int x = std::uniform_int_distribution<int>(0, kScreenW - w)(rng);
    const int y = std::uniform_int_distribution<int>(0, kScreenH - h)(rng);
    rects.push_back(plat::Rect{x, y, x + w, y + h});
  }
  return rects;
}

// A window's visible region: the screen less two windows above it and a round pop-up.
plat::Region visibleRegion() {
  plat::Region clip(plat::Rect{0, 0, kScreenW, kScreenH});
  clip.subtract(plat::Region(plat::Rect{100, 80, 300, 260}));
  clip.subtract(plat::Region(plat::Rect{400, 300, 620, 460}));
  clip.subtract(plat::Region::ellipse(plat::Rect{250, 200, 420, 340}));
  return clip;
}

long long pixels(const plat::Region& r) {
  long long n = 0;
  for (const plat::Rect& rect : r) n += static_cast<long long>(rect.width()) * rect.height();
  return n;
}

void BM_DirtyUnionThenClip(benchmark::State& state) {
  const std::vector<plat::Rect> rects = dirtyRects(static_cast<int>(state.range(0)));
  const plat::Region clip = visibleRegion();
  long long covered = 0;
  for (auto _ : state) {
    plat::Region dirty;
    for (const plat::Rect& r : rects) dirty.unite(plat::Region(r));
    dirty.intersect(clip);
    covered = pixels(dirty);
    benchmark::DoNotOptimize(covered);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["pixels"] = static_cast<double>(covered);
}
BENCHMARK(BM_DirtyUnionThenClip)->Arg(8)->Arg(32)->Arg(128)->Arg(512);

// The same through the game's region type, whose empty and bounding-box shortcuts apply.
void BM_OMRegionDirtyUnionThenClip(benchmark::State& state) {
  std::vector<OMRegion> rects;
  for (const plat::Rect& r : dirtyRects(static_cast<int>(state.range(0)))) {
    rects.emplace_back(OMRect(r));
  }
  OMRegion clip(OMRect(0, 0, kScreenW, kScreenH));
  clip -= OMRegion(OMRect(100, 80, 300, 260));
  clip -= OMRegion(OMRect(400, 300, 620, 460));
  OMRegion popup;
  popup.set(250, 200, 420, 340, 1);
  clip -= popup;
  for (auto _ : state) {
    OMRegion dirty;
    for (const OMRegion& r : rects) dirty += r;
    dirty *= clip;
    benchmark::DoNotOptimize(dirty);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OMRegionDirtyUnionThenClip)->Arg(8)->Arg(32)->Arg(128)->Arg(512);

// Clipping alone, for a dirty region already gathered.
void BM_ClipDirtyRegion(benchmark::State& state) {
  plat::Region dirty;
  for (const plat::Rect& r : dirtyRects(static_cast<int>(state.range(0)))) {
    dirty.unite(plat::Region(r));
  }
  const plat::Region clip = visibleRegion();
  for (auto _ : state) {
    plat::Region clipped;
    clipped.combine(dirty, clip, plat::CombineMode::Intersect);
    benchmark::DoNotOptimize(clipped);
  }
  state.counters["dirty_rects"] = static_cast<double>(std::distance(dirty.begin(), dirty.end()));
}
BENCHMARK(BM_ClipDirtyRegion)->Arg(8)->Arg(32)->Arg(128)->Arg(512);

}  // namespace
