// Variable records come from files that scripts read: any bytes must read as records or stop.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "script/heap.h"
#include "support/headless_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartHeadlessOnce();
  YHeap& heap = YHeap::store();
  heap.kill();
  heap.init();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    auto v = std::make_unique<YVariable>();
    const std::size_t before = pos;
    if (!v->readFrom(bytes, pos)) {
      if (pos != before) __builtin_trap();  // a refused record is not consumed
      break;
    }
    if (heap.append(std::move(v)) < 0) break;
  }
  for (int i = 0; i < heap.used(); ++i) {
    YVariable* v = heap[i];
    v->value();
    v->number();
    std::string out;
    v->writeTo(out);
  }
  return 0;
}
