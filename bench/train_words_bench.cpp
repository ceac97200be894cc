// Choosing a word train trip: the chain of four words and two wrong words a car. The use counts
// grow as trips go by, as in a long visit, so later trips meet words that lead nowhere.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "activities/train/train_words.h"

namespace {

void BM_TrainSelectWords(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  WT_MakeWords();
  WT_ResetUseCounts();
  std::srand(1);
  WTTrip trip{};
  for (auto _ : state) {
    WT_SelectWords(level, &trip);
    benchmark::DoNotOptimize(trip);
  }
}
BENCHMARK(BM_TrainSelectWords)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
