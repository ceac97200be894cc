/*
 * Turns the bytes of a strike-font resource into a font usable for drawing and measuring. Each
 * constructor collects bytes from a resource id, a stream or a buffer, and passes them to
 * createInstance. createInstance checks that every table fits, then copies the strike into rows
 * padded to four bytes and reads the location and offset/width tables. loaded_ is set only at the
 * very end, so a rejected resource keeps zero metrics and empty tables. glyph resolves each
 * character through entryFor, and getWidth and getRect are built from glyph.
 */
#include "gfx/nfnt_font.h"

#include <cstring>

#include "res/istream.h"
#include "res/istream_res.h"

const char* const OMNFNTFont::className = "OMNFNTFont";

namespace {

constexpr std::size_t kHeaderSize = 26;
constexpr std::uint8_t kMissing = 0xFF;

// Appends chunks for as long as getData reports more than zero bytes and data() is not null. A
// null stream gives an empty vector.
std::vector<std::uint8_t> readAll(OMIStream* stream) {
  std::vector<std::uint8_t> bytes;
  if (!stream) return bytes;
  for (long n; (n = stream->getData()) > 0;) {
    if (!stream->data()) break;
    bytes.insert(bytes.end(), stream->data(), stream->data() + n);
  }
  return bytes;
}

}  // namespace

OMNFNTFont::OMNFNTFont(short id, OMResFile* file) {
  OMIStreamRes stream(id, "NFNT", file, -1, nullptr);
  const std::vector<std::uint8_t> bytes = readAll(&stream);
  createInstance(bytes.data(), bytes.size());
}

OMNFNTFont::OMNFNTFont(OMIStream* stream) {
  const std::vector<std::uint8_t> bytes = readAll(stream);
  createInstance(bytes.data(), bytes.size());
}

OMNFNTFont::OMNFNTFont(const std::uint8_t* data, std::size_t size) {
  createInstance(data, size);
}

void OMNFNTFont::createInstance(const std::uint8_t* data, std::size_t size) {
  name_ = "NFNT";
  // Data too short for the header only gets the name and stays unloaded.
  if (!data || size < kHeaderSize) return;
  // The font type always has its top bit set: where it shows tells the byte order.
  const bool bigEndian = (data[1] & 0x80) == 0;
  // Reads a signed 16-bit field at a byte offset: the bytes 0x01 0x02 read as 0x0102 in big-endian
  // order and as 0x0201 otherwise.
  auto field = [&](std::size_t at) -> std::int16_t {
    const std::uint16_t hi = bigEndian ? data[at] : data[at + 1];
    const std::uint16_t lo = bigEndian ? data[at + 1] : data[at];
    return static_cast<std::int16_t>((hi << 8) | lo);
  };
  const int first = static_cast<std::uint16_t>(field(2));
  const int last = static_cast<std::uint16_t>(field(4));
  // Example: first 32 and last 126 give 97 table entries, which include the closing entry.
  const int count = last - first + 3;
  const int rectHeight = field(14);
  // Field 16 counts words from byte 16: a value of 100 places the offset/width table at byte 216.
  const long tableAt = 16 + 2L * static_cast<std::uint16_t>(field(16));
  const int rowWords = field(24);
  if (count <= 0 || rectHeight < 0 || rowWords < 0) return;
  const long tableBytes = 2L * count;
  // The location table sits immediately before the offset/width table and has the same number of
  // two-byte entries.
  const long locationAt = tableAt - tableBytes;
  const long strikeBytes = static_cast<long>(rectHeight) * rowWords * 2;
  // Every part must lie inside the resource, in order: header, strike, locations, offset/widths.
  if (tableAt + tableBytes > static_cast<long>(size) ||
      locationAt < static_cast<long>(kHeaderSize) + strikeBytes)
    return;

  firstChar_ = first;
  lastChar_ = last;
  kern_ = field(8);
  ascent_ = field(18);
  descent_ = field(20);
  leading_ = field(22);
  strikeWidth_ = rowWords * 16;
  strikeHeight_ = rectHeight;
  // The offset/width bytes are stored raw, one pair per entry, with no byte-order conversion. The
  // location entries, by contrast, go through field.
  offsetWidth_.assign(data + tableAt, data + tableAt + tableBytes);
  location_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    location_[i] = field(static_cast<std::size_t>(locationAt + 2L * i));
  // Rows are rounded up to four bytes: with rowWords 3 the strike is 48 pixels wide, and its 6
  // source bytes go into 8-byte rows whose last 2 bytes stay zero.
  rowBytes_ = ((strikeWidth_ + 31) / 32) * 4;
  strike_.assign(static_cast<std::size_t>(rowBytes_) * strikeHeight_, 0);
  // A font of blank glyphs has no strike at all: there is nothing to copy (and no buffer to copy
  // to).
  for (int y = 0; rowWords > 0 && y < strikeHeight_; ++y)
    std::memcpy(strike_.data() + static_cast<std::size_t>(y) * rowBytes_,
                data + kHeaderSize + static_cast<std::size_t>(y) * rowWords * 2,
                static_cast<std::size_t>(rowWords) * 2);
  size_ = ascent_ + descent_ + leading_;
  style_ = 0;
  loaded_ = true;
}

int OMNFNTFont::entryFor(unsigned char c) const {
  const int entries = tableEntries();
  // The last table entry only closes the location table: a character needs the one after it.
  auto present = [&](int code) {
    // The entry after code must exist, because the glyph width is the difference between two
    // locations. A pair of 0xFF bytes marks a missing character.
    return code >= 0 && code + 1 < entries &&
           !(offsetWidth_[code * 2] == kMissing && offsetWidth_[code * 2 + 1] == kMissing);
  };
  if (present(c)) return c;
  // The substitute entry is derived from lastChar_: a lastChar_ of 126 gives entry 125.
  const int substitute = (lastChar_ & 0xFF) - 1;
  return present(substitute) ? substitute : -1;
}

OMNFNTFont::Glyph OMNFNTFont::glyph(unsigned char c) const {
  Glyph g;
  const int entry = loaded_ ? entryFor(c) : -1;
  // An unloaded font or an unresolvable character yields the all-zero Glyph, which has no advance
  // and nothing to draw.
  if (entry < 0) return g;
  g.advance = offsetWidth_[entry * 2 + 1];
  g.dx = offsetWidth_[entry * 2] + kern_;
  g.column = location_[entry];
  g.width = location_[entry + 1] - location_[entry];
  // If the locations decrease, the width is clamped to 0, so the drawing code skips the image.
  if (g.width < 0) g.width = 0;
  return g;
}

bool OMNFNTFont::ink(int column, int row) const {
  if (column < 0 || row < 0 || column >= strikeWidth_ || row >= strikeHeight_) return false;
  const std::uint8_t byte = strike_[static_cast<std::size_t>(row) * rowBytes_ + column / 8];
  // The high bit of each byte is the leftmost column: column 10 reads byte 1, shifted right by 5.
  return ((byte >> (7 - column % 8)) & 1) != 0;
}

int OMNFNTFont::getWidth(const char* text) const {
  int width = 0;
  for (const char* c = text; c && *c; ++c) width += glyph(static_cast<unsigned char>(*c)).advance;
  return width;
}

OMRect OMNFNTFont::getRect(const char* text) const {
  // Empty or null text still spans the full ascent and descent, with no width.
  if (!text || !*text) return OMRect(0, -ascent_, 0, descent_);
  const Glyph firstGlyph = glyph(static_cast<unsigned char>(text[0]));
  const Glyph lastGlyph = glyph(static_cast<unsigned char>(text[std::strlen(text) - 1]));
  const int left = firstGlyph.dx;
  // The pen position before the last glyph, plus that glyph's image: advances 7 and 8 with a last
  // dx of 1 and width 6 give 15 - 8 + 1 + 6 = 14.
  const int right = getWidth(text) - lastGlyph.advance + lastGlyph.dx + lastGlyph.width;
  return OMRect(left, -ascent_, right, descent_);
}
