// Script text comes from files beside the program: any text up to the size limit must compile or
// be refused with a message, and every expression it made must evaluate.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/compiler.h"
#include "script/heap.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= static_cast<std::size_t>(YCompiler::kMaxFileSize)) return 0;
  StartHeadlessOnce();
  YHeap& heap = YHeap::store();
  heap.kill();
  heap.init();
  YProgram program;
  YCompiler compiler;
  const bool ok = compiler.compileText(std::string(reinterpret_cast<const char*>(data), size),
                                       "f.mps", program);
  if (ok) {
    if (program.code.empty() || program.code.back().op != kYEnd) __builtin_trap();
    if (program.code.size() > static_cast<std::size_t>(YProgram::kMaxCommands)) __builtin_trap();
    for (std::int16_t p : program.params)
      if (p < -1 || p >= heap.used()) __builtin_trap();
  }
  for (int i = 0; i < heap.used(); ++i) {
    const std::string v = heap[i]->value();
    if (heap[i]->form != kYName && heap[i]->form != kYLiteral && v.size() >= kYValueSize)
      __builtin_trap();
  }
  return 0;
}
