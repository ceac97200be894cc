#pragma once

// Inspecting pictures: the sequences and picture sizes of an "ASEQ" resource, the colours of a
// "QBGB" palette, and a resource's pictures as PNG files.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

bool ShowAnimation(const std::vector<std::uint8_t>& bytes, std::ostream& out, std::string* error);
bool ShowPalette(const std::vector<std::uint8_t>& bytes, std::ostream& out, std::string* error);
// Writes OUTDIR/<index>.png for every picture, coloured by the palette resource's bytes.
bool WritePicturePngs(const std::vector<std::uint8_t>& aseq,
                      const std::vector<std::uint8_t>& palette, const std::string& outdir,
                      std::string* error);
