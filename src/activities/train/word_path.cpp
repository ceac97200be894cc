/*
 * Reads a path of WORD lines from a TEXT resource and lets a carried word follow it frame by
 * frame. Each line "WORD frame x y" adds a point. Lines without that prefix, with bad numbers, or
 * with a frame not above the last one are skipped, so frames rise strictly. WordFollower adds up
 * the moves between points as the animation's frame passes them.
 */
#include "activities/train/word_path.h"

#include <cstdlib>
#include <string>

#include "res/get_source.h"
#include "res/istream.h"

namespace {

// A number of the line from `at`, skipping blanks; false at anything else.
bool ReadInt(const std::string& line, std::size_t* at, int* value) {
  while (*at < line.size() && (line[*at] == ' ' || line[*at] == '\t')) ++*at;
  const char* start = line.c_str() + *at;
  char* end = nullptr;
  const long n = std::strtol(start, &end, 10);
  // Anything that is no number, or lies beyond ±100000, fails the line.
  if (end == start || n < -100000 || n > 100000) return false;
  *at += static_cast<std::size_t>(end - start);
  *value = static_cast<int>(n);
  return true;
}

}  // namespace

std::vector<WordPoint> ParseWordPath(const std::uint8_t* text, std::size_t size) {
  std::vector<WordPoint> path;
  // Resources are padded to their alignment: the text ends at its first zero.
  for (std::size_t i = 0; text && i < size; ++i)
    if (text[i] == 0) size = i;
  std::size_t begin = 0;
  while (text && begin < size && path.size() < kMaxWordPoints) {
    std::size_t end = begin;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string line(reinterpret_cast<const char*>(text) + begin, end - begin);
    begin = end + 1;
    if (line.rfind("WORD ", 0) != 0) continue;
    std::size_t at = 5;
    WordPoint p{};
    if (!ReadInt(line, &at, &p.frame) || !ReadInt(line, &at, &p.x) || !ReadInt(line, &at, &p.y))
      continue;
    if (p.frame < 0 || (!path.empty() && p.frame <= path.back().frame)) continue;
    path.push_back(p);
  }
  return path;
}

std::vector<WordPoint> LoadWordPath(int id, const char* file) {
  std::vector<std::uint8_t> text;
  OMIStream* source = getSource(id, "TEXT", file, 0);
  if (!source) return {};
  for (long n; (n = source->getData()) > 0 && text.size() < (1u << 20);)
    text.insert(text.end(), source->data(), source->data() + n);
  delete source;
  return ParseWordPath(text.data(), text.size());
}

void WordFollower::follow(int frame, int* dx, int* dy) {
  *dx = *dy = 0;
  // Every point the frame has reached adds its step from the point before. With points at frames
  // 0, 4 and 8, a jump from frame 3 to frame 9 returns both later steps at once.
  while (next_ < path_.size() && path_[next_].frame <= frame) {
    *dx += path_[next_].x - path_[next_ - 1].x;
    *dy += path_[next_].y - path_[next_ - 1].y;
    ++next_;
  }
}
