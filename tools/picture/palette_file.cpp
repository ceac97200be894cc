/*
 * Reads and writes the game's 256-colour palette as GIMP palette text. ReadPaletteFile wants the
 * "GIMP Palette" header, skips blank, comment, Name and Columns lines, and takes the first three
 * integers of every other line, requiring exactly 256. PaletteFileText writes the header and one
 * line per entry, named art or static by kFirstFree and kFreeColours.
 */
#include "picture/palette_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "picture/game_palette.h"

namespace picture {

bool ReadPaletteFile(const std::string& path, Palette* palette, std::string* error) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line) || line.rfind("GIMP Palette", 0) != 0) {
    *error = path + ": not a GIMP palette";
    return false;
  }
  int count = 0;
  for (int n = 2; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#' || line.rfind("Name:", 0) == 0 ||
        line.rfind("Columns:", 0) == 0)
      continue;
    std::istringstream words(line);
    int r = -1, g = -1, b = -1;
    // Anything after the three numbers, such as a colour's name, is ignored.
    if (!(words >> r >> g >> b) || r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) {
      *error = path + ":" + std::to_string(n) + ": expected: R G B [name], each 0..255";
      return false;
    }
    // Checked before storing, so a 257th colour never writes past the array.
    if (count == 256) {
      *error = path + ": more than 256 colours";
      return false;
    }
    (*palette)[count++] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                           static_cast<std::uint8_t>(b)};
  }
  if (count != 256) {
    *error = path + ": " + std::to_string(count) + " colours, the game palette has 256";
    return false;
  }
  return true;
}

std::string PaletteFileText(const Palette& palette) {
  std::string text =
      "GIMP Palette\nName: Quillby\nColumns: 16\n"
      "# Entries 0-9 and 246-255 are the screen's static colours; 10-245 are computed from all\n"
      "# the art (rsc palette).\n";
  for (int i = 0; i < 256; ++i) {
    // Large enough for the longest line, "255 255 255\tstatic 255\n".
    char line[48];
    std::snprintf(line, sizeof line, "%3d %3d %3d\t%s %d\n", palette[i].r, palette[i].g,
                  palette[i].b, i >= kFirstFree && i < kFirstFree + kFreeColours ? "art" : "static",
                  i);
    text += line;
  }
  return text;
}

}  // namespace picture
