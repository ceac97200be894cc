// A precompiled script is a file too: any bytes must load as a sound program or be refused, and
// whatever loaded must evaluate.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/heap.h"
#include "script/program.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  YHeap& heap = YHeap::store();
  heap.kill();
  heap.init();
  YProgram program;
  std::string reason;
  if (YLoadProgram(std::string(reinterpret_cast<const char*>(data), size), program, reason)) {
    for (const YCommand& c : program.code)
      if ((c.op == kYJump || c.op == kYJumpIfFalse) &&
          (c.arg < 0 || c.arg >= static_cast<int>(program.code.size())))
        __builtin_trap();
    for (int i = 0; i < heap.used(); ++i) {
      heap[i]->value();
      heap[i]->integer();
    }
  } else if (reason.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
