/*
 * Builds the shared palette from the art and maps pictures onto it. ComputePalette counts every
 * opaque colour across all images and hands that histogram to libimagequant to fill the free
 * entries. MapToPalette then turns each image into indices among those entries only. ReadPalette
 * takes entries back out of a resource's bytes.
 */
#include "picture/game_palette.h"

#include <libimagequant.h>

#include <climits>
#include <map>
#include <unordered_map>

namespace picture {

Palette ComputePalette(const std::vector<Image>& images, const Palette& current) {
  // An ordered histogram keeps the input to the quantiser, and so its result, the same from run to
  // run.
  std::map<std::uint32_t, unsigned> counts;
  // Pixels with alpha 128 or more count as opaque, the same cut image.cpp makes; colours are keyed
  // as 0xRRGGBB.
  for (const Image& image : images)
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
      if (image.rgba[i + 3] >= 128)
        ++counts[(image.rgba[i] << 16) | (image.rgba[i + 1] << 8) |
                 static_cast<std::uint32_t>(image.rgba[i + 2])];

  Palette palette = current;
  // The free entries are cleared first, so any the quantiser leaves unused stay zero. All of them
  // stay zero when nothing is opaque or quantising fails.
  for (int i = kFirstFree; i < kFirstFree + kFreeColours; ++i) palette[i] = {};
  if (counts.empty()) return palette;

  std::vector<liq_histogram_entry> entries;
  for (auto [rgb, n] : counts)
    entries.push_back({{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                        static_cast<unsigned char>(rgb), 255},
                       n});
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, kFreeColours);
  // Speed 1 is libimagequant's slowest, most thorough setting.
  liq_set_speed(attr, 1);
  liq_histogram* histogram = liq_histogram_create(attr);
  liq_histogram_add_colors(histogram, attr, entries.data(), static_cast<int>(entries.size()), 0);
  liq_result* result = nullptr;
  if (liq_histogram_quantize(histogram, attr, &result) == LIQ_OK) {
    const liq_palette* found = liq_get_palette(result);
    for (unsigned i = 0; i < found->count && i < kFreeColours; ++i)
      palette[kFirstFree + i] = {found->entries[i].r, found->entries[i].g, found->entries[i].b};
    liq_result_destroy(result);
  }
  liq_histogram_destroy(histogram);
  liq_attr_destroy(attr);
  return palette;
}

Picture MapToPalette(const Image& image, const Palette& palette) {
  Picture picture{image.width, image.height,
                  std::vector<int>(static_cast<std::size_t>(image.width) * image.height)};
  std::unordered_map<std::uint32_t, int> nearest;
  for (std::size_t p = 0; p < picture.pixels.size(); ++p) {
    const std::uint8_t* c = &image.rgba[p * 4];
    if (c[3] < 128) {
      picture.pixels[p] = kTransparent;
      continue;
    }
    const std::uint32_t key = (c[0] << 16) | (c[1] << 8) | static_cast<std::uint32_t>(c[2]);
    // Each distinct colour is searched once and remembered. Ties go to the lowest index, since
    // only a strictly smaller distance replaces the best. For example, pixel (250, 10, 0) against
    // entry (255, 0, 0) scores 2*25 + 4*100 + 0 = 450.
    auto [it, fresh] = nearest.try_emplace(key, kFirstFree);
    if (fresh) {
      int best = INT_MAX;
      for (int i = kFirstFree; i < kFirstFree + kFreeColours; ++i) {
        const int dr = palette[i].r - c[0], dg = palette[i].g - c[1], db = palette[i].b - c[2];
        // Weighted towards green, as the eye is.
        const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (d < best) {
          best = d;
          it->second = i;
        }
      }
    }
    picture.pixels[p] = it->second;
  }
  return picture;
}

bool ReadPalette(const std::vector<std::uint8_t>& bytes, Palette* palette, std::string* error) {
  if (bytes.size() < 256 * 6) {
    *error = "a palette needs 1536 bytes, found " + std::to_string(bytes.size());
    return false;
  }
  // Each entry takes six bytes, of which only bytes 1, 3 and 5 are read as red, green and blue;
  // bytes past 1536 are ignored.
  for (int i = 0; i < 256; ++i)
    (*palette)[i] = {bytes[i * 6 + 1], bytes[i * 6 + 3], bytes[i * 6 + 5]};
  return true;
}

}  // namespace picture
