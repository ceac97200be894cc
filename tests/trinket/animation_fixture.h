#pragma once

#include <deque>
#include <vector>

#include "picture/aseq_writer.h"
#include "res/istream_mem.h"
#include "trinket/animation.h"
#include "trinket/my_animation.h"
#include "trinket_fixture.h"

// Pictures and animations built with the content build's writer, played in a trinket window.
class AnimationTest : public TrinketTest {
 protected:
  using Steps = std::vector<picture::Step>;

  static picture::Picture solid(int w, int h, int colour) {
    return picture::Picture{w, h, std::vector<int>(static_cast<std::size_t>(w * h), colour)};
  }
  // A square with a transparent square hole in the middle.
  static picture::Picture ring(int size, int hole, int colour) {
    picture::Picture p = solid(size, size, colour);
    const int from = (size - hole) / 2;
    for (int y = from; y < from + hole; ++y)
      for (int x = from; x < from + hole; ++x)
        p.pixels[static_cast<std::size_t>(y * size + x)] = picture::kTransparent;
    return p;
  }
  // Three 10 x 10 pictures: red, green, blue.
  static picture::Animation threeColours(const std::vector<Steps>& sequences, int rate = 15) {
    picture::Animation a;
    a.frame_rate = rate;
    a.sequences = sequences;
    a.pictures = {solid(10, 10, kRed), solid(10, 10, kGreen), solid(10, 10, kBlue)};
    return a;
  }
  // The resource bytes stay alive with the fixture: the streams only borrow them.
  std::vector<std::uint8_t>& keep(std::vector<std::uint8_t> bytes) {
    return buffers.emplace_back(std::move(bytes));
  }
  OMIStream* streamOf(const picture::Animation& a,
                      picture::ByteOrder order = picture::ByteOrder::kLittle) {
    std::vector<std::uint8_t>& b = keep(picture::WriteAseq(a, order));
    return new OMIStreamMem(static_cast<long>(b.size()), b.data());
  }
  OMAnimation* play(const picture::Animation& a, int x, int y) {
    auto* anim = new OMAnimation(streamOf(a), x, y, window);
    anim->activate();
    return anim;
  }
  myOMAnimation* playMine(const picture::Animation& a, int x, int y) {
    auto* anim = new myOMAnimation(streamOf(a), x, y, window);
    anim->activate();
    return anim;
  }
  // Moves the virtual clock to the start of a 1/60 s tick and runs one repaint cycle.
  void serviceAt(long tick) {
    plat::headless::SetTime(static_cast<std::uint32_t>((tick * 1000 + 59) / 60));
    window->service();
  }

  std::deque<std::vector<std::uint8_t>> buffers;
};
