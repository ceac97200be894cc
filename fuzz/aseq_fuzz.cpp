// Animation resources come from resource libraries: any bytes, decoded in place in either byte
// order, every step walked and every picture drawn clipped and unclipped and hit-tested; then the
// same bytes played as a game animation in a trinket window for a few dozen steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "gfx/mem_canvas.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "res/istream_mem.h"
#include "trinket/aseq.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace {

void drawEverything(std::vector<std::uint8_t>& bytes, OMMemCanvas& canvas) {
  for (int pass = 0; pass < 2; ++pass) {  // the second pass sees the bytes as the first left them
    OMAOData aseq;
    if (!OMAODecode(aseq, bytes.data(), static_cast<long>(bytes.size()))) return;
    for (const OMAOSequence& s : aseq.sequences) {
      for (int i = -1; i <= s.count; ++i) {
        if (s.at(i).cel >= aseq.numPictures) __builtin_trap();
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
}

void play(std::vector<std::uint8_t>& bytes, OMTrinketWindow* window) {
  auto* animation = new myOMAnimation(
      new OMIStreamMem(static_cast<long>(bytes.size()), bytes.data()), 20, 10, window);
  animation->setRepeat(3);
  animation->activate();
  for (int step = 0; step < 40; ++step) {
    plat::headless::Advance(170);
    window->service();
    animation->covers({30, 20});
    if (step == 10) animation->setFrame(2);
    if (step == 12) animation->unPause();
    if (step == 20) animation->setSequence(1);
    if (step == 30) animation->reset(), animation->activate();
  }
  animation->getAOSize();
  delete animation;
  window->service();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static OMTrinketWindow* window = [] {
    plat::Options options;
    options.headless = true;
    options.echoMessageBoxes = false;
    std::string error;
    if (!plat::Start(options, &error)) __builtin_trap();
    new OMApp(2, OMRect(0, 0, 160, 120), OMColor());
    return new OMTrinketWindow(OMRect(0, 0, 160, 120), nullptr, 0);
  }();
  static OMMemCanvas canvas(64, 48, 8);
  // Exact-size copies, so that any read past the resource is caught.
  std::vector<std::uint8_t> bytes(data, data + size);
  drawEverything(bytes, canvas);
  std::vector<std::uint8_t> played(data, data + size);
  play(played, window);
  plat::headless::ClearMessageBoxes();
  return 0;
}
