/*
 * Text and PNG views of picture resources. ShowAnimation parses an ASEQ resource and lists picture
 * sizes, transparent pixel counts and each sequence's steps. ShowPalette prints the 256 palette
 * colours as hex. WritePicturePngs saves each picture as an indexed PNG using the palette.
 */
#include "rsc/show_picture.h"

#include <cstdio>
#include <filesystem>

#include "picture/aseq_reader.h"
#include "picture/game_palette.h"
#include "picture/png_io.h"

namespace {

// Special step values are matched first; other values of -500 and below are sound cues, other
// negative values are commands, and anything else names a picture with its position.
std::string stepText(const picture::Step& s) {
  switch (s.cel) {
    case picture::kEndStep:
      return "end";
    case picture::kRepeatStep:
      return "repeat";
    case picture::kPauseStep:
      return "pause";
    case picture::kHoldStep:
      return "hold";
  }
  if (s.cel <= -500) return "sound cue " + std::to_string(s.cel);
  if (s.cel < 0) return "command " + std::to_string(s.cel);
  return "picture " + std::to_string(s.cel) + " at " + std::to_string(s.x) + "," +
         std::to_string(s.y);
}

}  // namespace

bool ShowAnimation(const std::vector<std::uint8_t>& bytes, std::ostream& out, std::string* error) {
  picture::Animation a;
  if (!picture::ReadAseq(bytes, &a, error)) return false;
  // Byte 5 of the raw resource, read after a successful parse, decides the endianness shown:
  // nonzero prints big.
  out << "frame rate " << a.frame_rate << ", " << (bytes[5] ? "big" : "little") << "-endian\n";
  out << a.pictures.size() << " pictures\n";
  for (std::size_t i = 0; i < a.pictures.size(); ++i) {
    const auto& p = a.pictures[i];
    std::size_t clear = 0;
    for (int px : p.pixels) clear += px == picture::kTransparent;
    out << "  " << i << ": " << p.width << "x" << p.height << ", " << clear
        << " transparent pixels\n";
  }
  out << a.sequences.size() << " sequences\n";
  for (std::size_t i = 0; i < a.sequences.size(); ++i) {
    out << "  sequence " << i << ": " << a.sequences[i].size() << " steps\n";
    for (std::size_t s = 0; s < a.sequences[i].size(); ++s)
      out << "    " << s << ": " << stepText(a.sequences[i][s]) << "\n";
  }
  return true;
}

bool ShowPalette(const std::vector<std::uint8_t>& bytes, std::ostream& out, std::string* error) {
  picture::Palette palette;
  if (!picture::ReadPalette(bytes, &palette, error)) return false;
  for (int i = 0; i < 256; ++i) {
    char line[32];
    // Each line, e.g. "  7 #1a2b3c", fits easily in 32 bytes.
    std::snprintf(line, sizeof line, "%3d #%02x%02x%02x\n", i, palette[i].r, palette[i].g,
                  palette[i].b);
    out << line;
  }
  return true;
}

bool WritePicturePngs(const std::vector<std::uint8_t>& aseq,
                      const std::vector<std::uint8_t>& paletteBytes, const std::string& outdir,
                      std::string* error) {
  picture::Animation a;
  picture::Palette palette;
  // Both resources are parsed before the output directory is created or any file is written.
  if (!picture::ReadAseq(aseq, &a, error) || !picture::ReadPalette(paletteBytes, &palette, error))
    return false;
  std::filesystem::create_directories(outdir);
  for (std::size_t i = 0; i < a.pictures.size(); ++i) {
    const auto& p = a.pictures[i];
    // The file's clear colour is an index the picture does not use.
    bool used[256] = {};
    for (int px : p.pixels)
      if (px != picture::kTransparent) used[px] = true;
    // The first index no pixel uses becomes the clear colour, e.g. a picture using 0, 1 and 2 gets
    // 3.
    int clear = 0;
    while (clear < 256 && used[clear]) ++clear;
    if (clear == 256) {
      *error =
          "picture " + std::to_string(i) + " uses every colour and leaves none for transparency";
      return false;
    }
    // Files are named by the picture's index within the resource.
    if (!picture::WriteIndexedPng(outdir + "/" + std::to_string(i) + ".png", p, palette, clear,
                                  error))
      return false;
  }
  return true;
}
