// Animation resources come from resource libraries: any bytes, decoded in place in either byte
// order, every step walked and every picture drawn clipped and unclipped and hit-tested.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/mem_canvas.h"
#include "platform/platform.h"
#include "trinket/aseq.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = [] {
    plat::Options options;
    options.headless = true;
    options.echoMessageBoxes = false;
    std::string error;
    return plat::Start(options, &error);
  }();
  if (!started) __builtin_trap();
  static OMMemCanvas canvas(64, 48, 8);
  // An exact-size copy, so that any read past the resource is caught.
  std::vector<std::uint8_t> bytes(data, data + size);
  for (int pass = 0; pass < 2; ++pass) {  // the second pass sees the bytes as the first left them
    OMAOData aseq;
    if (!OMAODecode(aseq, bytes.data(), static_cast<long>(bytes.size()))) return 0;
    for (const OMAOSequence& s : aseq.sequences) {
      for (int i = -1; i <= s.count; ++i) {
        const OMAOStep step = s.at(i);
        if (step.cel >= aseq.numPictures) __builtin_trap();
      }
    }
    for (int cel = 0; cel < aseq.numPictures; ++cel) {
      const OMAOPicture p = OMAOGetPicture(aseq, cel);
      if (!p) __builtin_trap();
      OMAODrawPicture(p, &canvas, 0, 0, OMRect(0, 0, 64, 48));
      OMAODrawPicture(p, &canvas, -5, -3, OMRect(0, 0, 64, 48));
      OMAODrawPicture(p, &canvas, 60, 40, OMRect(10, 10, 62, 45));
      for (int k = 0; k < 4; ++k) OMAOVisiblePixel(p, k * p.width / 3, k * p.height / 3);
      if (OMAOPictureEnd(p) > aseq.end) __builtin_trap();
    }
  }
  return 0;
}
