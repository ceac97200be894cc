/*
 * Reads a font source of "key value" lines, where the last "face" and "pixels" lines win and other
 * keys are ignored. It then checks both and rasterises the face at that size.
 */
#include "font/font_source.h"

#include <fstream>
#include <sstream>

#include "font/rasterize.h"

namespace nfnt {

bool LoadFontSource(const std::string& path, Font* font, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string face;
  int pixels = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "face") words >> face;
    if (key == "pixels") words >> pixels;
  }
  // An empty face or a size outside 1 to 200 fails before Rasterize is called.
  if (face.empty() || pixels <= 0 || pixels > 200) {
    *error = path + ": wants a face and a pixel size from 1 to 200";
    return false;
  }
  return Rasterize(face, pixels, font, error);
}

}  // namespace nfnt
