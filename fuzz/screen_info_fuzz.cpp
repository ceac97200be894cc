// Screen-info text comes from resource files: any bytes must read as some list of lines.
#include <cstddef>
#include <cstdint>

#include "engine/screen_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = ParseScreenInfo(data, size);
  if (lines.size() > size) __builtin_trap();  // every line needs at least one byte of keyword
  return 0;
}
