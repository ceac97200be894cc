#include "engine/game_time.h"

#include <cstdint>

#include "platform/system.h"

unsigned long getTime() {
  return plat::timeGetTime();
}

unsigned long setDelay(unsigned long ms) {
  return static_cast<std::uint32_t>(getTime() + ms);
}

bool checkDelay(unsigned long deadline) {
  // The clock is 32 bits wide: the deadline has passed when it lies no more than half the clock's
  // range behind the time now.
  const auto behind = static_cast<std::uint32_t>(static_cast<std::uint32_t>(getTime()) -
                                                 static_cast<std::uint32_t>(deadline));
  return behind < 0x80000000u;
}
