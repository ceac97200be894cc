// "WAVE" resources come from disk or CD: any bytes must give a sound that plays only the samples
// really there, through the whole mixer, and then finishes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_mem.h"
#include "sound/wave_header.h"
#include "sound/wave_sound.h"
#include "support/finished_flag.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  const long total = static_cast<long>(size);
  const OMWaveHeader header = OMWaveParseHeader(data, total, total);
  if (header.length < 0 || (header.length > 0 && header.dataOffset + header.length > total))
    __builtin_trap();

  std::vector<std::uint8_t> copy(data, data + size);
  OMIStreamMem stream(total, copy.data());
  plat::headless::ClearAudioRecords();
  FinishedFlag finished;
  long expected = header.length;
  {
    OMWaveSound sound(&stream, 1);
    if (sound.getLength() != header.length || sound.getRate() != header.rate) __builtin_trap();
    const auto link = finished.link();
    sound.finishedSetLink(&link);
    sound.setVolume(static_cast<int>(size % 101));
    // A long sound (the game's speech, or a low rate) plays its first minute at most, with as
    // many 200 ms turns as that takes.
    if (header.rate > 0 && expected > header.rate * 60L) {
      expected = header.rate * 60L;
      sound.setPlayPosition(0, expected);
    }
    const long turns = 64 + (header.rate > 0 ? expected * 5 / header.rate : 0);
    sound.play(1);
    for (long turn = 0; turn < turns && !finished.raised; ++turn) {
      OMWaveSound::performTask();
      plat::headless::Advance(200);
    }
    if (!finished.raised) __builtin_trap();
  }
  std::size_t played = 0;
  for (const auto& write : plat::headless::AudioWrites()) played += write.bytes.size();
  if (played != static_cast<std::size_t>(expected)) __builtin_trap();
  return 0;
}
