// Mixing one second of audio at 22050 Hz through the whole mixer on the headless device, for 1, 4
// and 16 sounds at full and at reduced volume. "fraction_of_real_time" is the processor time that
// one second of audio costs; the memcpy of the same bytes is the floor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_mem.h"
#include "sound/wave_sound.h"
#include "wave/wave_writer.h"

namespace {

constexpr int kRate = 22050;

void startHeadless() {
  if (plat::IsStarted()) return;
  plat::Options options;
  options.headless = true;
  options.echoMessageBoxes = false;
  std::string error;
  plat::Start(options, &error);
  plat::headless::SetAutoAdvance(false);
}

void BM_MixOneSecond(benchmark::State& state) {
  startHeadless();
  const int count = static_cast<int>(state.range(0));
  const int volume = static_cast<int>(state.range(1));
  std::vector<std::uint8_t> samples(5 * kRate);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::uint8_t>(128 + 40 * ((i / 25) % 2 ? 1 : -1));
  const std::vector<std::uint8_t> image = wave::WriteRiff(samples, kRate);
  std::vector<std::unique_ptr<OMIStreamMem>> streams;
  std::vector<std::unique_ptr<OMWaveSound>> sounds;
  for (int i = 0; i < count; ++i) {
    streams.push_back(std::make_unique<OMIStreamMem>(static_cast<long>(image.size()),
                                                     const_cast<std::uint8_t*>(image.data())));
    sounds.push_back(std::make_unique<OMWaveSound>(streams.back().get(), 1));
    sounds.back()->setPlayCount(-1);
    sounds.back()->setVolume(volume);
    sounds.back()->play(1);
  }
  for (auto _ : state) {
    // Twenty turns of 50 ms: one second of audio through the device.
    for (int turn = 0; turn < 20; ++turn) {
      OMWaveSound::performTask();
      plat::headless::Advance(50);
    }
    state.PauseTiming();
    plat::headless::ClearAudioRecords();
    state.ResumeTiming();
  }
  state.counters["fraction_of_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  sounds.clear();
}
BENCHMARK(BM_MixOneSecond)->ArgsProduct({{1, 4, 16}, {100, 70}})->Unit(benchmark::kMicrosecond);

// The floor: copying one second of 8-bit samples.
void BM_CopyOneSecond(benchmark::State& state) {
  std::vector<std::uint8_t> from(kRate, 100), to(kRate);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["fraction_of_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
