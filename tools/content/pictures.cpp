#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "content/picture_generators.h"
#include "picture/art.h"
#include "picture/aseq_writer.h"
#include "picture/game_palette.h"
#include "picture/png_io.h"

namespace content {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool PaletteFor(const std::string& source, picture::Palette* palette, std::string* error) {
  if (const char* cached = std::getenv("QB_PALETTE"); cached && *cached) {
    std::ifstream in(cached, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.is_open()) {
      *error = std::string("cannot read the palette ") + cached;
      return false;
    }
    return picture::ReadPalette(bytes, palette, error);
  }
  return ComputeGamePalette(folderOf(folderOf(source)) + "/palette.list", palette, error);
}

}  // namespace

bool ComputeGamePalette(const std::string& list, picture::Palette* palette, std::string* error) {
  // One build runs several generators over the same list.
  static std::map<std::string, picture::Palette> computed;
  if (auto it = computed.find(list); it != computed.end()) {
    *palette = it->second;
    return true;
  }
  std::ifstream in(list);
  if (!in) {
    *error = "cannot read the palette list " + list;
    return false;
  }
  std::vector<picture::Image> images;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    picture::Art art;
    if (!picture::ParseArt(folderOf(list) + "/" + line, &art, error)) return false;
    for (const auto& described : art.pictures)
      if (!picture::Render(described, &images.emplace_back(), error)) return false;
  }
  *palette = picture::ComputePalette(images);
  computed[list] = *palette;
  return true;
}

bool ArtPicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  picture::Art art;
  picture::Palette palette;
  if (!picture::ParseArt(source, &art, error) || !PaletteFor(source, &palette, error)) return false;
  picture::Animation animation;
  animation.frame_rate = art.frame_rate;
  animation.sequences = art.sequences;
  for (const auto& described : art.pictures) {
    picture::Image image;
    if (!picture::Render(described, &image, error)) {
      *error = source + ":" + std::to_string(described.line) + ": " + *error;
      return false;
    }
    animation.pictures.push_back(picture::MapToPalette(image, palette));
  }
  *out = picture::WriteAseq(animation);
  return true;
}

bool PngPicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  picture::Image image;
  picture::Palette palette;
  if (!picture::ReadPng(source, &image, error) || !PaletteFor(source, &palette, error))
    return false;
  picture::Animation animation;
  animation.sequences = {{{0, 0, 0}, {0, 0, picture::kEndStep}}};
  animation.pictures = {picture::MapToPalette(image, palette)};
  *out = picture::WriteAseq(animation);
  return true;
}

bool GamePalette(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  picture::Palette palette;
  if (!ComputeGamePalette(source, &palette, error)) return false;
  *out = picture::WritePalette(palette);
  return true;
}

}  // namespace content
