#pragma once

// The buffers written to the wave-output device and not yet played, in order. Each backend holds
// one; the backend only counts the bytes it has played, and the device marks headers done from
// that count.

#include <cstdint>
#include <deque>

namespace plat {

struct WAVEHDR;

struct WaveQueue {
  struct Pending {
    WAVEHDR* header;
    std::uint64_t end;  // written byte count once this buffer is through
  };
  bool open = false;
  bool paused = false;
  int rate = 0;
  std::deque<Pending> pending;
  std::uint64_t written = 0;
  // For the sound written out (platform/sound_out.h): the bytes written and not yet handed to it,
  // which start at byte number `heard`.
  std::deque<std::uint8_t> unheard;
  std::uint64_t heard = 0;
};

}  // namespace plat
