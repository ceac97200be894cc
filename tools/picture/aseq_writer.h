#pragma once

// Writes "ASEQ" resources: run-length-encoded 8-bit pictures and the sequences of steps that show
// them.
//
// Layout: a 10-byte header (sequence count, picture count, frame-rate byte, byte-order flag, two
// reserved words), the picture offset table (longs from the start of the picture data), one empty
// long slot per sequence, the sequences (a step-count word, then 8-byte steps: x, y, cel and an
// unused word), then the pictures (reserved word, width, height, then the rows as run lists).
//
// Little-endian is the game's own order. A big-endian resource sets the flag and stores every
// header word, offset, picture header word and the first three words of each step big-endian; the
// step-count word of each sequence and the unused fourth word of each step are never swapped and
// stay little-endian.

#include <cstdint>
#include <vector>

namespace picture {

// A pixel value that is not drawn.
inline constexpr int kTransparent = -1;

// Pixels row by row, top row first: palette indices 0..255 or kTransparent.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
};

// Negative cel values are commands.
inline constexpr int kEndStep = -1;
inline constexpr int kRepeatStep = -2;
inline constexpr int kPauseStep = -4;
inline constexpr int kHoldStep = -10;

struct Step {
  int x = 0;
  int y = 0;
  int cel = 0;  // a picture index, or a command above
};

struct Animation {
  int frame_rate = 0;  // frames per second; 0 means the player's default step
  std::vector<std::vector<Step>> sequences;
  std::vector<Picture> pictures;
};

enum class ByteOrder { kLittle, kBig };

// The row runs of one picture: 0x00 n skips n pixels, 0xFF c n repeats colour c n times, k (1..254)
// is followed by k literal colours.
std::vector<std::uint8_t> EncodeRows(const Picture& picture);

std::vector<std::uint8_t> WriteAseq(const Animation& animation,
                                    ByteOrder order = ByteOrder::kLittle);

}  // namespace picture
