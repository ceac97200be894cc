/*
 * Decodes ASEQ bytes into an Animation, in either byte order. In wraps the buffer and picks
 * big-endian reads from header byte 5, and has() guards every read before it happens. ReadAseq
 * reads the counts and frame rate, skips the picture offset table and the unused sequence table,
 * and reads the sequences. It then hands each picture offset, counted from the end of the
 * sequences, to ReadPicture, which expands the run-coded rows.
 */
#include "picture/aseq_reader.h"

namespace picture {
namespace {

class In {
 public:
  In(const std::vector<std::uint8_t>& bytes, bool big) : bytes_(bytes), big_(big) {}

  bool has(std::size_t at, std::size_t n) const {
    // Testing at <= size first keeps size - at from wrapping around, so a huge n or at cannot
    // pass.
    return at <= bytes_.size() && n <= bytes_.size() - at;
  }
  int byte(std::size_t at) const { return bytes_[at]; }
  // swapped = false forces a little-endian read, as used for sequence step counts.
  int word(std::size_t at, bool swapped = true) const {
    const bool big = swapped && big_;
    // The cast to int16 makes the value signed, so negative coordinates and marker cels come back
    // intact.
    return static_cast<std::int16_t>(big ? bytes_[at] << 8 | bytes_[at + 1]
                                         : bytes_[at + 1] << 8 | bytes_[at]);
  }
  std::uint32_t long_(std::size_t at) const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(bytes_[at + (big_ ? 3 - i : i)]) << (8 * i);
    return v;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  bool big_;
};

bool fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

bool ReadPicture(const In& in, std::size_t at, Picture* p, std::string* error) {
  // The header is a word skipped at +0, then the width at +2 and the height at +4.
  if (!in.has(at, 6)) return fail(error, "picture header past the end");
  p->width = in.word(at + 2);
  p->height = in.word(at + 4);
  if (p->width <= 0 || p->height <= 0) return fail(error, "picture with an empty size");
  // Starting every pixel as transparent lets transparent runs simply skip ahead.
  p->pixels.assign(static_cast<std::size_t>(p->width) * p->height, kTransparent);
  at += 6;
  for (int y = 0; y < p->height; ++y) {
    for (int x = 0; x < p->width;) {
      if (!in.has(at, 2)) return fail(error, "picture rows past the end");
      const int code = in.byte(at);
      // 00 n is n transparent pixels, FF c n is n pixels of colour c, and any other code is a
      // count of literal bytes after it: 03 a b c gives a, b, c.
      const std::size_t length = code == 0x00   ? 2
                                 : code == 0xFF ? 3
                                                : 1 + static_cast<std::size_t>(code);
      if (!in.has(at, length)) return fail(error, "picture rows past the end");
      const int n = code == 0x00 ? in.byte(at + 1) : code == 0xFF ? in.byte(at + 2) : code;
      // A run may not wrap onto the next row, and a zero count would make no progress.
      if (n == 0 || x + n > p->width)
        return fail(error, "an empty run or one crossing the row's end");
      int* row = &p->pixels[static_cast<std::size_t>(y) * p->width + x];
      // A transparent run writes nothing.
      for (int i = 0; i < n && code != 0x00; ++i)
        row[i] = in.byte(code == 0xFF ? at + 1 : at + 1 + i);
      at += length;
      x += n;
    }
  }
  return true;
}

}  // namespace

bool ReadAseq(const std::vector<std::uint8_t>& bytes, Animation* animation, std::string* error) {
  if (bytes.size() < 10) return fail(error, "shorter than the header");
  const In in(bytes, bytes[5] != 0);
  const int sequences = in.word(0), pictures = in.word(2);
  if (sequences < 0 || pictures < 0) return fail(error, "negative counts");
  *animation = Animation{};
  animation->frame_rate = static_cast<std::int8_t>(bytes[4]);
  // The sequences follow a 10-byte header and 4 bytes each for pictures and sequences: 2 pictures
  // and 1 sequence start at 22.
  std::size_t at = 10 + 4u * pictures + 4u * sequences;
  if (!in.has(0, at)) return fail(error, "tables past the end");
  for (int s = 0; s < sequences; ++s) {
    if (!in.has(at, 2)) return fail(error, "sequence past the end");
    const int n = in.word(at, false);
    at += 2;
    // Each step is 8 bytes: x, y, cel and an unread word.
    if (n < 0 || !in.has(at, 8u * n)) return fail(error, "sequence steps past the end");
    auto& steps = animation->sequences.emplace_back();
    for (int i = 0; i < n; ++i, at += 8)
      steps.push_back({in.word(at), in.word(at + 2), in.word(at + 4)});
  }
  for (int p = 0; p < pictures; ++p) {
    const std::uint32_t offset = in.long_(10 + 4u * p);
    // Offsets count from the end of the sequences, where the picture data begins.
    if (!ReadPicture(in, at + offset, &animation->pictures.emplace_back(), error))
      return fail(error, "picture " + std::to_string(p) + ": " + *error);
  }
  return true;
}

}  // namespace picture
