// The command line is the program's first outside input: any bytes, split into arguments at NULs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  const CommandLine parsed = ParseCommandLine(args);
  if (parsed.error.empty() && (parsed.platform.width <= 0 || parsed.platform.height <= 0))
    __builtin_trap();
  return 0;
}
