#pragma once

// Brings a 32-bit picture of the display up to date with the 8-bit screen: the screen scaled to the
// largest rectangle of its shape that fits, centred, black around it. Only the pixels that differ
// from what it last showed (changed, or given another colour by the palette) are converted, in a
// few bands, with the screen's `redraw` areas (where something painted over the picture came or
// went); everything only when the picture's size or its pixel format changed.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "platform/screen.h"

namespace plat {

// Where the game's screen shows inside a target of another size.
Rect LetterboxRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

struct Frame32 {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next
};

class FramePresenter {
 public:
  // The target's pixel value for a colour; by default 0xAARRGGBB, opaque.
  using ColorMapper = std::function<std::uint32_t(const PaletteEntry&)>;
  void setColorMapper(ColorMapper mapper);

  // Writes what changed into the target and returns the target rectangles written (empty when
  // nothing changed). A target of another size than the last one gets everything, borders too.
  const std::vector<Rect>& update(const Screen& screen, const Frame32& target);
  // The next update writes everything (after an expose, say).
  void invalidate() { whole_ = true; }

  std::uint64_t bytesWritten() const { return bytesWritten_; }

 private:
  ColorMapper mapper_;
  std::array<PaletteEntry, 256> palette_{};
  std::array<std::uint32_t, 256> colors_{};
  int targetWidth_ = -1, targetHeight_ = -1;
  bool whole_ = true;
  std::vector<Rect> written_;
  std::vector<std::uint8_t> shown_;  // the screen's pixels as last converted
  std::uint64_t bytesWritten_ = 0;
};

}  // namespace plat
