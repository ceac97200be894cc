// Streamed sounds are read from their file a chunk at a time through the sound's ring buffer: any
// bytes must play exactly the samples the header promises and the file holds, then finish.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/link.h"
#include "platform/headless.h"
#include "res/istream_file.h"
#include "sound/wave_header.h"
#include "sound/wave_sound.h"
#include "support/finished_flag.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  static const std::string path = "/tmp/qb-fuzz-stream-" + std::to_string(getpid()) + ".wav";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const long total = static_cast<long>(size);
  const OMWaveHeader header = OMWaveParseHeader(data, total, total);

  OMIStreamFile::disableInfoCache();
  OMIStreamFile stream(path.c_str(), 0, nullptr);  // chunked: the ring buffer's way
  plat::headless::ClearAudioRecords();
  FinishedFlag finished;
  {
    OMWaveSound sound(&stream, 1);
    if (sound.getLength() != header.length) __builtin_trap();
    const auto link = finished.link();
    sound.finishedSetLink(&link);
    // Part of the sound, from a start the input picks, as the game's cue points do.
    const long start = header.length > 0 ? static_cast<long>(size % 7) * header.length / 7 : 0;
    sound.setPlayPosition(start, -1);
    sound.play(1);
    for (int turn = 0; turn < 4096 && !finished.raised; ++turn) {
      OMWaveSound::performTask();
      plat::headless::Advance(50);
    }
    if (!finished.raised) __builtin_trap();
  }
  std::size_t played = 0;
  for (const auto& write : plat::headless::AudioWrites()) played += write.bytes.size();
  if (played > static_cast<std::size_t>(header.length)) __builtin_trap();
  return 0;
}
