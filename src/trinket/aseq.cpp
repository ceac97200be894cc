/*
 * Decodes "ASEQ" resources in place and draws their pictures. The 10-byte header holds the
 * sequence and picture counts, the frame rate in byte 4 and a byte-order flag in byte 5. After it
 * come 4 bytes per picture offset and per sequence slot, then each sequence as a 2-byte count with
 * 8-byte steps, then the picture data. A big-endian resource is scanned, swapped and scanned
 * again. walkRow decodes each picture's run-length rows for drawing, hit testing and finding where
 * a picture ends.
 */
#include "trinket/aseq.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "gfx/mem_canvas.h"

namespace {

constexpr long kHeaderSize = 10;
constexpr long kStepSize = 8;
constexpr long kPictureHeaderSize = 6;

short word(const std::uint8_t* p, bool big) {
  return static_cast<short>(big ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
}

long longWord(const std::uint8_t* p, bool big) {
  const std::uint32_t v = big ? (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                    (std::uint32_t{p[2]} << 8) | p[3]
                              : p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                    (std::uint32_t{p[3]} << 24);
  return static_cast<std::int32_t>(v);
}

void swapWord(std::uint8_t* p) {
  std::swap(p[0], p[1]);
}

void swapLong(std::uint8_t* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

// Where the parts of a resource lie, found without trusting any count.
struct Layout {
  short sequences = 0;
  short pictures = 0;
  std::vector<OMAOSequence> steps;
  long pictureData = 0;
};

// Checks every bound before reading past it, so a short or damaged buffer fails rather than
// overruns.
bool scan(const std::uint8_t* b, long size, bool big, Layout& out) {
  if (size < kHeaderSize) return false;
  out.sequences = word(b, big);
  out.pictures = word(b + 2, big);
  if (out.sequences < 0 || out.pictures < 0) return false;
  // Skips the picture offsets and the 32-bit sequence slots to reach the first step count.
  long pos = kHeaderSize + 4L * out.pictures + 4L * out.sequences;
  if (pos > size) return false;
  out.steps.clear();
  for (int s = 0; s < out.sequences; ++s) {
    if (pos + 2 > size) return false;
    const short n = word(b + pos, false);  // the step count keeps the game's own order
    pos += 2;
    if (n < 0 || pos + kStepSize * n > size) return false;
    for (int i = 0; i < n; ++i) {
      // Cels must be below the picture count; negative commands pass.
      if (word(b + pos + kStepSize * i + 4, big) >= out.pictures) return false;
    }
    out.steps.push_back({b + pos, n});
    pos += kStepSize * n;
  }
  out.pictureData = pos;
  for (int p = 0; p < out.pictures; ++p) {
    const long offset = longWord(b + kHeaderSize + 4L * p, big);
    // Leaves room for the picture's 6-byte header. For example, size 1000 and pos 400 allow
    // offsets up to 594.
    if (offset < 0 || offset > size - pos - kPictureHeaderSize) return false;
    const std::uint8_t* picture = b + pos + offset;
    if (word(picture + 2, big) < 0 || word(picture + 4, big) < 0) return false;
  }
  return true;
}

void swapAll(std::uint8_t* b, const Layout& layout) {
  // Bytes 4 and 5, the rate and the flag, are single bytes and are not swapped.
  for (long at : {0L, 2L, 6L, 8L}) swapWord(b + at);
  std::set<long> offsets;  // pictures sharing an offset are swapped once
  for (int p = 0; p < layout.pictures; ++p) {
    std::uint8_t* entry = b + kHeaderSize + 4L * p;
    swapLong(entry);
    // Read after swapping, so the offset is little-endian.
    offsets.insert(longWord(entry, false));
  }
  for (const OMAOSequence& s : layout.steps) {
    auto* step = const_cast<std::uint8_t*>(s.steps);
    for (int i = 0; i < s.count; ++i, step += kStepSize) {
      swapWord(step);
      swapWord(step + 2);
      swapWord(step + 4);
    }
  }
  for (long offset : offsets) {
    std::uint8_t* picture = b + layout.pictureData + offset;
    // Swaps the three header words of each picture: the width and height at 2 and 4, and the word
    // at 0.
    for (int w = 0; w < 3; ++w) swapWord(picture + 2 * w);
  }
}

}  // namespace

OMAOStep OMAOSequence::at(int i) const {
  // Out of range gives a default step, whose cel -1 is an end step.
  if (i < 0 || i >= count) return OMAOStep{};
  const std::uint8_t* p = steps + kStepSize * i;
  return OMAOStep{word(p, false), word(p + 2, false), word(p + 4, false)};
}

const std::uint8_t* OMAODecode(OMAOData& data, std::uint8_t* bytes, long size) {
  // Reset first, so every failure leaves empty data.
  data = OMAOData{};
  if (!bytes || size < kHeaderSize) return nullptr;
  Layout layout;
  // A nonzero flag marks big-endian bytes; the scan before swapping leaves a damaged resource
  // untouched.
  if (bytes[5]) {
    if (!scan(bytes, size, true, layout)) return nullptr;
    swapAll(bytes, layout);
    // Clearing the flag keeps a second decode of the same bytes from swapping them back.
    bytes[5] = 0;
  }
  // The authoritative check is on the bytes as they now are.
  if (!scan(bytes, size, false, layout)) return nullptr;
  data.numSequences = layout.sequences;
  data.numPictures = layout.pictures;
  // Read as a signed byte; a negative rate makes OMAnimation fall back to its default step time.
  data.frameRate = static_cast<signed char>(bytes[4]);
  data.pictureOffsets = bytes + kHeaderSize;
  data.pictureData = bytes + layout.pictureData;
  data.sequences = std::move(layout.steps);
  data.start = bytes;
  data.end = bytes + size;
  return data.pictureData;
}

OMAOPicture OMAOGetPicture(const OMAOData& data, int cel) {
  // Returns an empty, false picture for an out-of-range cel or undecoded data.
  if (cel < 0 || cel >= data.numPictures || !data.pictureData) return {};
  const std::uint8_t* p = data.pictureData + longWord(data.pictureOffsets + 4L * cel, false);
  return OMAOPicture{word(p + 2, false), word(p + 4, false), p + kPictureHeaderSize, data.end};
}

namespace {

// Walks the runs of one row, calling span(px, n, colour, literal) for every drawn run; returns the
// position after the row, or null when the row runs past the end.
template <class Span>
const std::uint8_t* walkRow(const std::uint8_t* p, const std::uint8_t* end, int width, Span span) {
  int px = 0;
  while (px < width) {
    if (p >= end) return nullptr;
    const std::uint8_t code = *p++;
    // Code 0x00 skips the next byte's count of transparent pixels; for example, 00 05 skips 5.
    if (code == 0x00) {
      if (p >= end) return nullptr;
      px += *p++;
    } else if (code == 0xFF) {
      if (end - p < 2) return nullptr;
      span(px, p[1], p[0], nullptr);
      px += p[1];
      p += 2;
    } else {
      // Any other code copies that many literal bytes, so 03 a b c draws 3 pixels.
      if (end - p < code) return nullptr;
      span(px, code, 0, p);
      px += code;
      p += code;
    }
  }
  return p;
}

template <bool kClipRuns>
void drawRows(const OMAOPicture& pic, OMMemCanvas* canvas, int x, int y, const OMRect& clip) {
  std::uint8_t* const pixels = canvas->pixels();
  const long rowBytes = canvas->rowBytes();
  const int right = x + pic.width;
  const std::uint8_t* p = pic.rows;
  // Stops at a row that fails to decode.
  for (int r = 0; r < pic.height && p; ++r) {
    const int row = y + r;
    if (row >= clip.bottom) return;
    // Rows above the clip are still walked to advance p.
    if (row < clip.top) {
      p = walkRow(p, pic.end, pic.width, [](int, int, int, const std::uint8_t*) {});
      continue;
    }
    std::uint8_t* line = pixels + row * rowBytes;
    p = walkRow(p, pic.end, pic.width, [&](int px, int n, int colour, const std::uint8_t* literal) {
      int lo = x + px;
      int hi = std::min(lo + n, right);  // a run never spills past its row
      if constexpr (kClipRuns) {
        lo = std::max(lo, clip.left);
        hi = std::min(hi, clip.right);
      }
      if (hi <= lo) return;
      // The source offset skips the clipped-off part. For example, with x 10, a run at px 2 and
      // clip.left 14, lo is 14 and the copy starts 2 bytes into the run.
      if (literal)
        std::memcpy(line + lo, literal + (lo - x - px), static_cast<std::size_t>(hi - lo));
      else
        std::memset(line + lo, colour, static_cast<std::size_t>(hi - lo));
    });
  }
}

}  // namespace

void OMAODrawPicture(const OMAOPicture& picture, OMMemCanvas* canvas, int x, int y,
                     const OMRect& clip) {
  if (!picture || !canvas || !canvas->pixels()) return;
  // Clips to the canvas as well, so no write leaves its pixels.
  const OMRect area = clip * OMRect(0, 0, canvas->getWidth(), canvas->getHeight());
  if (area == OMRect::zero) return;
  const OMRect box(x, y, x + picture.width, y + picture.height);
  canvas->setupToDraw();
  // A picture wholly inside the area needs only the row-end clamp.
  if (box <= area)
    drawRows<false>(picture, canvas, x, y, area);
  else
    drawRows<true>(picture, canvas, x, y, area);
  canvas->resetAfterDraw();
}

bool OMAOVisiblePixel(const OMAOPicture& picture, int x, int y) {
  if (!picture || x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
  const std::uint8_t* p = picture.rows;
  // Walks the rows above y, then tests x against the drawn runs; skipped pixels are never
  // reported, so they read as not drawn.
  for (int r = 0; r < y && p; ++r)
    p = walkRow(p, picture.end, picture.width, [](int, int, int, const std::uint8_t*) {});
  bool hit = false;
  if (p)
    walkRow(p, picture.end, picture.width, [&](int px, int n, int, const std::uint8_t*) {
      if (x >= px && x < px + n) hit = true;
    });
  return hit;
}

const std::uint8_t* OMAOPictureEnd(const OMAOPicture& picture) {
  if (!picture) return nullptr;
  const std::uint8_t* p = picture.rows;
  for (int r = 0; r < picture.height; ++r) {
    const std::uint8_t* next =
        walkRow(p, picture.end, picture.width, [](int, int, int, const std::uint8_t*) {});
    // A row that cannot be decoded ends the picture at the resource's end.
    if (!next) return picture.end;
    p = next;
  }
  return p;
}
