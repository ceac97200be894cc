#pragma once

// PNG files of pictures: 8-bit indexed with a transparent colour for export, any PNG for import.

#include <string>

#include "picture/aseq_writer.h"
#include "picture/image.h"
#include "picture/palette_writer.h"

namespace picture {

// Transparent pixels take index `transparent`, which the file marks clear in its tRNS chunk.
bool WriteIndexedPng(const std::string& path, const Picture& picture, const Palette& palette,
                     int transparent, std::string* error);

// Reads any PNG as straight RGBA.
bool ReadPng(const std::string& path, Image* image, std::string* error);

}  // namespace picture
