/*
 * Finds the sample count, rate, format and data offset of a "WAVE" resource from its first bytes.
 * OMWaveParseHeader chooses the reader by the leading bytes: "RIFF" with "WAVE" goes to parseRiff,
 * a leading 0 and 1 to parseClassic. Both readers stay within the bytes seen and fill one header.
 * Anything but 8-bit mono PCM is then marked unplayable, and the length is cut to the bytes the
 * resource holds.
 */
#include "sound/wave_header.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Little-endian reads serve the RIFF chunks; be16 and be32 serve the big-endian classic header.
std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint16_t be16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

bool isTag(const std::uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

// The "role" chunk's text, up to eight bytes padded with zeros.
OMWaveRole roleOf(const std::uint8_t* text, std::int64_t size) {
  const std::string said(reinterpret_cast<const char*>(text),
                         strnlen(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, 8))));
  if (said == "speech") return OMWaveRole::kSpeech;
  if (said == "music") return OMWaveRole::kMusic;
  return OMWaveRole::kNone;
}

// Chunks from offset 12; the next chunk follows at size + 8, odd sizes not rounded up.
bool parseRiff(const std::uint8_t* bytes, std::int64_t available, OMWaveHeader* header) {
  std::int64_t pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= available) {
    const std::uint8_t* chunk = bytes + pos;
    const std::int64_t size = le32(chunk + 4);
    if (!haveFormat && isTag(chunk, "fmt ")) {
      // The format fields used here end at chunk offset 24, with the bits per sample at offset 22.
      if (pos + 24 > available) return false;
      constexpr std::uint16_t kPcm = 1;
      header->channels = le16(chunk + 10);
      header->rate = static_cast<long>(le32(chunk + 12));
      header->bits = le16(chunk + 22);
      header->unplayable = le16(chunk + 8) != kPcm;
      haveFormat = true;
    } else if (isTag(chunk, "role")) {
      // The size is cut to the bytes seen, so roleOf never reads past them.
      header->role = roleOf(chunk + 8, std::min(size, available - pos - 8));
    } else if (haveFormat && isTag(chunk, "data")) {
      // This length may run past the bytes seen; OMWaveParseHeader later cuts it to totalSize.
      header->length = static_cast<long>(std::min<std::int64_t>(size, 0x7FFFFFFF));
      header->dataOffset = static_cast<long>(pos + 8);
      return true;
    }
    // A chunk size too large for the bytes seen moves pos past available, which ends the loop with
    // false.
    pos += size + 8;
  }
  return false;
}

bool parseClassic(const std::uint8_t* bytes, std::int64_t available, OMWaveHeader* header) {
  if (available < 42) return false;
  // The encoding byte: 0 standard (8-bit mono), 0xFF extended (its own channels and sample size),
  // anything else compressed.
  const std::uint8_t encoding = bytes[40];
  const bool extended = encoding != 0;
  // An extended header cut before its sample size holds no samples either (they start at 84).
  if (encoding == 0xFF) {
    if (available >= 70) {
      header->channels = static_cast<int>(std::min<std::uint32_t>(be32(bytes + 24), 0xFFFF));
      header->bits = be16(bytes + 68);
    }
  } else if (extended) {
    header->unplayable = true;
  }
  // A standard header keeps the sample count at 24 and the samples at 42; an extended one keeps
  // them at 42 and 84.
  const std::int64_t countAt = extended ? 42 : 24;
  if (countAt + 4 > available) return false;
  header->length = static_cast<long>(std::min<std::uint32_t>(be32(bytes + countAt), 0x7FFFFFFF));
  // The rate is 16.16 fixed point and the shift keeps its whole part: for example, 0x56220000
  // gives 22050.
  header->rate = static_cast<long>(be32(bytes + 28) >> 16);
  header->dataOffset = extended ? 84 : 42;
  return true;
}

}  // namespace

OMWaveHeader OMWaveParseHeader(const std::uint8_t* bytes, long available, long totalSize) {
  OMWaveHeader header;
  if (!bytes || available <= 0) return header;
  // Only the first kOMWaveHeaderBytes are read, so a chunk starting beyond them is never found.
  const std::int64_t seen = std::min(available, kOMWaveHeaderBytes);
  bool parsed = false;
  if (seen >= 12 && isTag(bytes, "RIFF") && isTag(bytes + 8, "WAVE"))
    parsed = parseRiff(bytes, seen, &header);
  else if (seen >= 2 && bytes[0] == 0 && bytes[1] == 1)
    parsed = parseClassic(bytes, seen, &header);
  // A failed parse returns a default header, whose length is 0.
  if (!parsed) return OMWaveHeader{};
  if (header.unplayable || header.channels != 1 || header.bits != 8) {
    header.unplayable = true;
    header.length = 0;
    return header;
  }
  // Only the samples really there play.
  const long there = std::max(0L, totalSize - header.dataOffset);
  // For example, a data chunk claiming 50000 samples at offset 44 in a 30000-byte resource plays
  // 29956.
  header.length = std::min(header.length, there);
  return header;
}
