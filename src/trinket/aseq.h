#pragma once

// The "ASEQ" animation resource, decoded in place: the header, the picture offsets, the sequences
// of steps and the run-length pictures. Every access is checked against the resource's end, so a
// damaged resource is rejected or drawn only as far as it is valid.

#include <cstdint>
#include <vector>

#include "gfx/rect.h"

class OMMemCanvas;

// One step of a sequence: the cel's offset and the cel (a picture index, or a negative command).
struct OMAOStep {
  short x = 0;
  short y = 0;
  short cel = -1;
  bool operator==(const OMAOStep&) const = default;
};

// Step commands.
inline constexpr short kAOEnd = -1;
inline constexpr short kAORepeat = -2;
inline constexpr short kAOPause = -4;
inline constexpr short kAOHold = -10;
inline constexpr short kAOSoundCue = -500;  // and below

// A list of 8-byte steps in the resource's (by then native little-endian) layout.
struct OMAOSequence {
  const std::uint8_t* steps = nullptr;
  int count = 0;
  // The step at index i; outside the list an end step, so a walk never leaves the resource.
  OMAOStep at(int i) const;
};

// The decoded header. Pointers point into the loaded resource bytes.
struct OMAOData {
  short numSequences = 0;
  short numPictures = 0;
  short frameRate = 0;
  const std::uint8_t* pictureData = nullptr;
  const std::uint8_t* pictureOffsets = nullptr;  // numPictures little-endian longs
  // The address of each sequence's first step (the resource's own slots are 32 bits wide, too
  // narrow for an address, so the table lives here).
  std::vector<OMAOSequence> sequences;
  const std::uint8_t* start = nullptr;
  const std::uint8_t* end = nullptr;
};

// One picture: its size and its rows of runs, which may not pass end.
struct OMAOPicture {
  int width = 0;
  int height = 0;
  const std::uint8_t* rows = nullptr;
  const std::uint8_t* end = nullptr;
  explicit operator bool() const { return rows != nullptr; }
};

// Fixes the byte order of bytes in place (once: the flag is cleared) and fills data. Returns the
// picture data, or null with data emptied when the counts, offsets or steps do not fit the size or
// a cel is out of range.
const std::uint8_t* OMAODecode(OMAOData& data, std::uint8_t* bytes, long size);

OMAOPicture OMAOGetPicture(const OMAOData& data, int cel);

// Draws picture with its top-left at (x, y), inside clip and the canvas. A picture that lies
// wholly inside both takes the fast path without per-run clipping.
void OMAODrawPicture(const OMAOPicture& picture, OMMemCanvas* canvas, int x, int y,
                     const OMRect& clip);

// Whether the pixel (x, y) of the picture (its own coordinates) is drawn.
bool OMAOVisiblePixel(const OMAOPicture& picture, int x, int y);

// Where the picture's rows end, as far as they can be decoded.
const std::uint8_t* OMAOPictureEnd(const OMAOPicture& picture);
