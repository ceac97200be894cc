// Resource lookups per second over a library of 2,000 resources, with the info cache on and off.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "res/istream_dll16.h"
#include "rsc/rsc_writer.h"

namespace {

constexpr int kResources = 2000;
// Resource i is written with type kTypes[i % 4] and id i / 4 + 1, so each of the four types holds
// ids 1 to 500.
const char* const kTypes[] = {"ASEQ", "WAVE", "QBGB", "TEXT"};

// The library file, removed again when the program ends.
struct BenchLibrary {
  BenchLibrary() {
    rsc::Library library;
    for (int i = 0; i < kResources; ++i) {
      rsc::Resource r;
      r.typeName = kTypes[i % 4];
      r.id = i / 4 + 1;
      // Payloads run from 64 to 163 bytes, filled with the low byte of i.
      r.data.assign(64 + i % 100, static_cast<std::uint8_t>(i));
      library.resources.push_back(r);
    }
    path =
        (std::filesystem::temp_directory_path() / ("qb-bench-" + std::to_string(getpid()) + ".rsc"))
            .string();
    std::string error;
    rsc::WriteFile(library, path, &error);
  }
  ~BenchLibrary() { std::filesystem::remove(path); }
  std::string path;
};

// The static writes the library once, on the first call; both benchmarks share it, and its
// destructor removes the file at program exit.
const std::string& benchLibrary() {
  static const BenchLibrary library;
  return library.path;
}

void lookups(benchmark::State& state, int caching) {
  const std::string& file = benchLibrary();
  OMIStreamDLL16::disableInfoCache();
  OMIStreamDLL16::infoCaching = caching;
  int i = 0;
  for (auto _ : state) {
    // Mirrors the writer's numbering and walks all 2,000 resources in turn. For example, i = 2001
    // gives id 500 % 500 + 1 = 1 with type "WAVE", which is the resource written at i = 1.
    const OMStreamInfo info = OMIStreamDLL16::getInfo(
        static_cast<short>(i / 4 % (kResources / 4) + 1), kTypes[i % 4], file.c_str());
    benchmark::DoNotOptimize(info);
    if (!info.found) state.SkipWithError("resource not found");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  OMIStreamDLL16::disableInfoCache();
}

void BM_ResourceLookupCached(benchmark::State& state) {
  lookups(state, 1);
}
void BM_ResourceLookupUncached(benchmark::State& state) {
  lookups(state, 0);
}
BENCHMARK(BM_ResourceLookupCached);
BENCHMARK(BM_ResourceLookupUncached);

}  // namespace
