#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a carried word goes, frame by frame, as a screen info's "WORD frame x y" lines give it:
// the crane's hook while it carries a word, the train while it leaves with its words. The content
// build writes these places from the scenes' anchors.
struct WordPoint {
  int frame, x, y;
};

// The WORD lines of a screen info's text in order of frame (at most kMaxWordPoints; a line that is
// malformed, out of order or out of range is left out).
inline constexpr std::size_t kMaxWordPoints = 256;
std::vector<WordPoint> ParseWordPath(const std::uint8_t* text, std::size_t size);
// The same read from "TEXT" resource id of a library; empty when it cannot be read.
std::vector<WordPoint> LoadWordPath(int id, const char* file);

// Moves words along a path as an animation plays: follow(frame) gives how far to move them since
// the last call, once for each listed frame reached (frames skipped on a slow turn add up).
class WordFollower {
 public:
  explicit WordFollower(std::vector<WordPoint> path) : path_(std::move(path)) {}
  // The offset from the place at the last frame reached to the place at `frame`.
  void follow(int frame, int* dx, int* dy);
  bool done() const { return next_ >= path_.size(); }

 private:
  std::vector<WordPoint> path_;
  std::size_t next_ = 1;  // the first point is where the word is when it is taken up
};
