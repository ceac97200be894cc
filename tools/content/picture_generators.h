#pragma once

// Generators of pictures ("ASEQ") and of the game palette ("QBGB"). Every picture is mapped to one
// palette: the file that the environment variable QB_PALETTE names (the build computes it once), or
// else the palette computed from the art that <content folder>/palette.list names, one art file a
// line relative to the content folder.

#include <cstdint>
#include <string>
#include <vector>

#include "picture/palette_writer.h"

namespace content {

// An animation or still from an art file (picture/art.h).
bool ArtPicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// A still from a PNG file: one picture and a sequence showing it.
bool PngPicture(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);
// The palette from a palette list.
bool GamePalette(const std::string& source, std::vector<std::uint8_t>* out, std::string* error);

// The palette of all the art a palette list names.
bool ComputeGamePalette(const std::string& list, picture::Palette* palette, std::string* error);

}  // namespace content
