/*
 * Parses the line-based art format into an Art, one statement at a time in file order. This order
 * lets a step name only pictures declared above it, and makes commands and steps join the most
 * recent sequence. The first bad line stops the parse with a "path:line: " message. On failure
 * `art` keeps whatever was parsed before that line.
 */
#include "picture/art.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace picture {
namespace {

bool number(const std::string& word, double* value) {
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  // The empty check is needed because strtod on an empty word stops at its terminator, which would
  // pass the end test.
  return !word.empty() && *end == '\0';
}

bool integer(const std::string& word, int* value) {
  double v = 0;
  // Rejects fractions: "2.5" parses as a number but is not equal to its int cast.
  if (!number(word, &v) || v != static_cast<int>(v)) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseArt(const std::string& path, Art* art, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  *art = Art{};
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // When there is no '#', find returns npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string where = path + ":" + std::to_string(n) + ": ";
    const std::string& key = w[0];
    if (key == "rate") {
      // The rate must fit the signed frame-rate byte that the writer accepts.
      if (w.size() != 2 || !integer(w[1], &art->frame_rate) || art->frame_rate < 0 ||
          art->frame_rate > 127) {
        *error = where + "expected: rate 0..127";
        return false;
      }
    } else if (key == "picture") {
      PictureSpec described;
      described.line = n;
      bool ok = w.size() >= 4 && integer(w[1], &described.width) &&
                integer(w[2], &described.height) && described.width > 0 && described.height > 0 &&
                described.width <= 4096 && described.height <= 4096 && HasDrawing(w[3]);
      if (ok) described.drawing = w[3];
      for (std::size_t i = 4; ok && i < w.size(); ++i) {
        double v = 0;
        ok = number(w[i], &v);
        described.args.push_back(v);
      }
      if (!ok) {
        *error = where + "expected: picture W H DRAWING [NUMBERS...] with a known drawing";
        return false;
      }
      art->pictures.push_back(described);
    } else if (key == "sequence" && w.size() == 1) {
      art->sequences.emplace_back();
    } else if (art->sequences.empty()) {
      *error = where + "a step outside a sequence";
      return false;
    } else if (key == "step") {
      Step s;
      // CEL indexes pictures declared so far, so a picture later in the file cannot be named.
      if (w.size() != 4 || !integer(w[1], &s.x) || !integer(w[2], &s.y) || !integer(w[3], &s.cel) ||
          s.cel < 0 || s.cel >= static_cast<int>(art->pictures.size())) {
        *error = where + "expected: step X Y CEL naming a picture above";
        return false;
      }
      art->sequences.back().push_back(s);
    } else if (w.size() == 1 &&
               (key == "pause" || key == "repeat" || key == "hold" || key == "end")) {
      // Command steps are stored as steps at (0, 0) whose cel is a marker constant instead of a
      // picture index.
      const int cel = key == "pause"    ? kPauseStep
                      : key == "repeat" ? kRepeatStep
                      : key == "hold"   ? kHoldStep
                                        : kEndStep;
      art->sequences.back().push_back({0, 0, cel});
    } else {
      *error = where + "unknown statement '" + key + "'";
      return false;
    }
  }
  // A file with no picture statement, an empty one included, is rejected even when every line was
  // valid.
  if (art->pictures.empty()) {
    *error = path + ": no pictures";
    return false;
  }
  return true;
}

}  // namespace picture
