#pragma once

#include <cstdint>
#include <vector>

#include "picture/aseq_writer.h"

// Ten pictures at 10 a second: a second of animation, then round again (once only when started to
// play once).
inline picture::Animation TenFrameAnimation() {
  picture::Animation a;
  a.frame_rate = 10;
  a.pictures = {picture::Picture{20, 20, std::vector<int>(400, 200)}};
  a.sequences.resize(1);
  for (int i = 0; i < 10; ++i) a.sequences[0].push_back({i * 4, 0, 0});
  a.sequences[0].push_back({0, 0, picture::kRepeatStep});
  a.sequences[0].push_back({0, 0, picture::kEndStep});
  return a;
}
constexpr std::uint32_t kTenFrameAnimationMs = 1000;
