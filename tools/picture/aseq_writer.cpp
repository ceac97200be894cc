/*
 * Encodes an Animation into ASEQ bytes in the chosen byte order, in the layout that
 * aseq_reader.cpp reads. WriteAseq validates everything first and throws std::invalid_argument
 * before building any output. It encodes each picture on its own, so its size is known for the
 * offset table. Then it writes the header, the offsets, a zeroed sequence table, the sequences and
 * finally the picture data. Out accumulates the bytes and fixes the byte order of each word and
 * long it writes.
 */
#include "picture/aseq_writer.h"

#include <stdexcept>

namespace picture {
namespace {

class Out {
 public:
  explicit Out(ByteOrder order) : big_(order == ByteOrder::kBig) {}

  void byte(int v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void word(int v) { put(static_cast<std::uint32_t>(v), 2, big_); }
  // Always little-endian, whatever the chosen order, as the reader expects for step counts.
  void little_word(int v) { put(static_cast<std::uint32_t>(v), 2, false); }
  void long_(std::uint32_t v) { put(v, 4, big_); }
  void append(const std::vector<std::uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  void put(std::uint32_t v, int size, bool big) {
    for (int i = 0; i < size; ++i) {
      // Big-endian emits the high byte first: 0x1234 as a word gives 12 34.
      const int shift = 8 * (big ? size - 1 - i : i);
      bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
  }

  bool big_;
  std::vector<std::uint8_t> bytes_;
};

// Identical pixels from x on, at most 255.
int RunLength(const int* row, int x, int width) {
  int n = 1;
  while (x + n < width && n < 255 && row[x + n] == row[x]) ++n;
  return n;
}

void EncodeRow(const int* row, int width, std::vector<std::uint8_t>* out) {
  // Three or more equal colours cost less as a colour run than as literals.
  constexpr int kMinRun = 3;
  int x = 0;
  while (x < width) {
    const int run = RunLength(row, x, width);
    // Transparent pixels always go as a run, even a single one: 00 01.
    if (row[x] == kTransparent) {
      out->insert(out->end(), {0x00, static_cast<std::uint8_t>(run)});
      x += run;
    } else if (run >= kMinRun) {
      out->insert(out->end(),
                  {0xFF, static_cast<std::uint8_t>(row[x]), static_cast<std::uint8_t>(run)});
      x += run;
    } else {
      // Literals stop at a transparent pixel, at the start of a run of three or more, or after 254
      // pixels, since 0 and 255 are run markers. For the row 4 4 9 9 9, x 0 gives 02 04 04 and x 2
      // gives FF 09 03.
      int end = x;
      while (end < width && end - x < 254 && row[end] != kTransparent &&
             RunLength(row, end, width) < kMinRun)
        ++end;
      // The count is at least 1, because row[x] is neither transparent nor the start of a long
      // run, so the loop always advances.
      out->push_back(static_cast<std::uint8_t>(end - x));
      for (int i = x; i < end; ++i) out->push_back(static_cast<std::uint8_t>(row[i]));
      x = end;
    }
  }
}

// Sizes must fit the signed words the reader reads, and every pixel must be transparent or a byte.
void Check(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 0x7FFF ||
      picture.height > 0x7FFF)
    throw std::invalid_argument("picture size out of range");
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    throw std::invalid_argument("picture pixel count does not match its size");
  for (int p : picture.pixels)
    if (p != kTransparent && (p < 0 || p > 255))
      throw std::invalid_argument("pixel is not a palette index");
}

}  // namespace

std::vector<std::uint8_t> EncodeRows(const Picture& picture) {
  Check(picture);
  std::vector<std::uint8_t> out;
  for (int y = 0; y < picture.height; ++y)
    EncodeRow(&picture.pixels[y * picture.width], picture.width, &out);
  return out;
}

std::vector<std::uint8_t> WriteAseq(const Animation& animation, ByteOrder order) {
  const auto& seqs = animation.sequences;
  const auto& pics = animation.pictures;
  // Both counts are written as 16-bit words, which the reader treats as signed.
  if (seqs.size() > 0x7FFF || pics.size() > 0x7FFF)
    throw std::invalid_argument("too many sequences or pictures");
  if (animation.frame_rate < 0 || animation.frame_rate > 127)
    throw std::invalid_argument("frame rate out of range");
  for (const auto& seq : seqs)
    for (const Step& s : seq)
      if (s.cel >= static_cast<int>(pics.size()) || s.cel < -0x8000 || s.x < -0x8000 ||
          s.x > 0x7FFF || s.y < -0x8000 || s.y > 0x7FFF)
        throw std::invalid_argument("step out of range");

  std::vector<std::vector<std::uint8_t>> data;
  for (const Picture& p : pics) {
    Out picture(order);
    // The reader skips this leading word.
    picture.word(0);
    picture.word(p.width);
    picture.word(p.height);
    picture.append(EncodeRows(p));
    data.push_back(std::move(picture.bytes()));
  }

  Out out(order);
  out.word(static_cast<int>(seqs.size()));
  out.word(static_cast<int>(pics.size()));
  out.byte(animation.frame_rate);
  // This flag at byte 5 is how the reader picks its byte order.
  out.byte(order == ByteOrder::kBig ? 1 : 0);
  // Two zero words complete the 10-byte header.
  out.word(0);
  out.word(0);
  // The offsets are running totals of picture sizes: sizes 40 and 25 give 0 and 40.
  std::uint32_t offset = 0;
  for (const auto& d : data) {
    out.long_(offset);
    offset += static_cast<std::uint32_t>(d.size());
  }
  // The sequence table is written as zeros; the reader skips it.
  for (std::size_t i = 0; i < seqs.size(); ++i) out.long_(0);
  for (const auto& seq : seqs) {
    out.little_word(static_cast<int>(seq.size()));
    for (const Step& s : seq) {
      out.word(s.x);
      out.word(s.y);
      out.word(s.cel);
      // Pads each step to 8 bytes.
      out.little_word(0);
    }
  }
  for (const auto& d : data) out.append(d);
  return std::move(out.bytes());
}

}  // namespace picture
