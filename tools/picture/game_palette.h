#pragma once

// The game palette: entries 0-9 and 246-255 are the screen's static colours, entries 10-245 are
// computed from all the art so that every picture maps to the same palette.

#include <string>
#include <vector>

#include "picture/aseq_writer.h"
#include "picture/image.h"
#include "picture/palette_writer.h"

namespace picture {

inline constexpr int kFirstFree = 10;
inline constexpr int kFreeColours = 236;

// Quantises the opaque pixels of all images to the free entries; the static entries are kept from
// `current`.
Palette ComputePalette(const std::vector<Image>& images, const Palette& current);

// Each opaque pixel becomes the nearest free entry (no dithering); clear pixels become transparent.
Picture MapToPalette(const Image& image, const Palette& palette);

// The palette as a "QBGB" resource's bytes, and back.
bool ReadPalette(const std::vector<std::uint8_t>& bytes, Palette* palette, std::string* error);

}  // namespace picture
