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
  std::deque<Pending> pending;
  std::uint64_t written = 0;
};

}  // namespace plat
