#pragma once

// The parts of an area of the screen whose pixels differ from what the display last showed: rows
// that changed grouped into bands, each as wide as its changes. Drawing marks whole rectangles
// dirty, even where it put back the same pixels (a sprite's still parts, a repainted background);
// only what really differs need travel to the display.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/screen.h"

namespace plat {

// Bands closer than this many unchanged rows are sent as one: a rectangle more costs more than a
// few rows of pixels.
constexpr int kBandGapRows = 8;

// shown holds the screen's pixels as last shown (width x height). recoloured marks the palette
// entries whose colour changed since: their pixels differ too.
std::vector<Rect> ChangedBands(const Screen& screen, const std::vector<std::uint8_t>& shown,
                               const Rect& area, const std::array<bool, 256>& recoloured);

}  // namespace plat
