#pragma once

// Screen-info text: which palette and background picture a screen uses, where its animations
// stand, which sounds go with which frames, and where its invisible buttons are. Lines start with
// a keyword and hold decimal numbers (and one letter) separated by blanks; reading stops at
// "USER_SECTION". Lines with another start are comments.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ScreenInfoLine {
  enum Kind { kPalette, kBackground, kHotAnim, kAnimInfo, kHotSpot };
  Kind kind;
  // kPalette, kBackground: number. kHotAnim: x y z w, letter, id. kAnimInfo: id, letter, sound
  // frame. kHotSpot: left top right bottom z n, letter, value.
  int numbers[7] = {};
  char letter = 0;
};

// Every line that could be read in full, in order; a line whose fields are missing or malformed is
// skipped, and text without "USER_SECTION" is read to its end.
std::vector<ScreenInfoLine> ParseScreenInfo(const std::uint8_t* text, std::size_t size);
