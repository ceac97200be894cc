/*
 * Builds RIFF and classic sound images byte by byte and checks what OMWaveParseHeader reports for
 * each: sample length, rate, data offset, role and whether the format is unplayable. chunk writes
 * an id, a declared size and a separate count of 0x80 filler bytes, so a chunk can claim more or
 * less than it holds. fmt writes a complete 16-byte PCM format chunk, and classic writes a
 * big-endian classic image. Every image is passed whole, with its size as both length arguments.
 */
#include "sound/wave_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wave/wave_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32le(Bytes* b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void chunk(Bytes* b, const char* id, std::uint32_t size, std::size_t bytes) {
  b->insert(b->end(), id, id + 4);
  put32le(b, size);
  b->insert(b->end(), bytes, 0x80);
}
Bytes riffStart() {
  // The RIFF size field stays zero in every image built here.
  Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  return b;
}
Bytes fmt(std::uint32_t rate, std::uint8_t channels = 1, std::uint8_t bits = 8,
          std::uint8_t format = 1) {
  Bytes b;
  // The 16 bytes that follow are format 2, channels 2, rate 4, byte rate 4, block align 2 and bits
  // 2. The whole chunk is therefore 24 bytes, and a RIFF start, fmt and data header put the
  // samples at 12 + 24 + 8 = 44.
  chunk(&b, "fmt ", 16, 0);
  b.insert(b.end(), {format, 0, channels, 0});
  put32le(&b, rate);
  // For 16-bit mono at 22050 Hz, the byte rate is 44100 and the block align 2.
  put32le(&b, rate * channels * bits / 8);
  b.insert(b.end(), {static_cast<std::uint8_t>(channels * bits / 8), 0, bits, 0});
  return b;
}
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A classic sound resource: format 1, the header fields big-endian at their offsets; an extended
// header says its channels and sample size, an encoding other than 0 and 0xFF is compressed.
Bytes classic(bool extended, std::uint32_t count, std::uint32_t rateFixed, std::size_t total,
              std::uint8_t channels = 1, std::uint8_t bits = 8, std::uint8_t encoding = 0xFF) {
  Bytes b(total, 0x80);
  b[0] = 0;
  b[1] = 1;
  // The encoding byte sits at 40 and stays zero for a standard header.
  b[40] = extended ? encoding : 0;
  if (extended && total >= 70) {
    b[24] = b[25] = b[26] = 0;
    b[27] = channels;
    b[68] = 0;
    b[69] = bits;
  }
  // An extended header keeps its channels at 24 to 27, so its sample count moves to 42. The rate
  // at 28 is written shifted by 16, and the expected rate is its upper 16 bits.
  const std::size_t at = extended ? 42 : 24;
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(count >> (24 - 8 * i));
  for (int i = 0; i < 4; ++i) b[28 + i] = static_cast<std::uint8_t>(rateFixed >> (24 - 8 * i));
  return b;
}

TEST(WaveHeader, Layouts) {
  Bytes odd;  // an odd chunk is followed straight away, not at an even offset
  chunk(&odd, "LIST", 3, 3);
  Bytes data10;
  chunk(&data10, "data", 10, 10);
  Bytes dataLong;
  chunk(&dataLong, "data", 5000, 10);
  Bytes dataFirst;
  chunk(&dataFirst, "data", 4, 4);
  Bytes far;  // pushes the data header past the bytes that are looked at
  chunk(&far, "junk", 1100, 1100);
  const Bytes fullFmt = fmt(8000);
  const Bytes shortFmt(fullFmt.begin(), fullFmt.begin() + 12);
  // The LIST chunk is 8 + 3 bytes with no pad, so data starts at 12 + 24 + 11 + 8 = 55. A 60-byte
  // classic image whose count exceeds its bytes yields 60 - 42 = 18 samples. The 60-byte extended
  // one is shorter than its 84-byte header, so it has a rate but no samples. 22050 << 16 | 0x1234
  // reads as 22050.
  struct Case {
    std::string name;
    Bytes bytes;
    long length, rate, offset;
  } cases[] = {
      {"written", wave::WriteRiff(Bytes(100, 1), 11025), 100, 11025, 44},
      {"odd chunk between", join({riffStart(), fmt(8000), odd, data10}), 10, 8000, 55},
      {"data claims more than there is", join({riffStart(), fmt(8000), dataLong}), 10, 8000, 44},
      {"data before fmt only", join({riffStart(), dataFirst, fmt(8000)}), 0, 0, 0},
      {"data header beyond the first 1024 bytes", join({riffStart(), fmt(8000), far, data10}), 0, 0,
       0},
      {"fmt cut short", join({riffStart(), shortFmt}), 0, 0, 0},
      {"no WAVE tag",
       join({{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, fmt(8000), data10}), 0, 0, 0},
      {"classic standard", classic(false, 50, 22050u << 16 | 0x1234, 42 + 50), 50, 22050, 42},
      {"classic extended", classic(true, 30, 11025u << 16, 84 + 40), 30, 11025, 84},
      {"classic count beyond the bytes", classic(false, 0xFFFFFFFF, 8000u << 16, 60), 18, 8000, 42},
      {"classic extended with no samples", classic(true, 5, 8000u << 16, 60), 0, 8000, 84},
      {"classic too short", Bytes{0, 1, 0, 0}, 0, 0, 0},
      {"empty", Bytes{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const OMWaveHeader h = OMWaveParseHeader(c.bytes.data(), static_cast<long>(c.bytes.size()),
                                             static_cast<long>(c.bytes.size()));
    EXPECT_EQ(h.length, c.length) << c.name;
    EXPECT_EQ(h.rate, c.rate) << c.name;
    EXPECT_EQ(h.dataOffset, c.offset) << c.name;
    // None of these counts as unplayable, not even the layouts that give no samples.
    EXPECT_FALSE(h.unplayable) << c.name;
  }
}

// The mixer plays 8-bit mono PCM: anything else must not reach it as samples.
TEST(WaveHeader, FormatsTheMixerDoesNotPlayHaveNoSamples) {
  Bytes data;
  // Each image carries 100 bytes of data, so a zero length shows the samples were withheld rather
  // than absent.
  chunk(&data, "data", 100, 100);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"16-bit", join({riffStart(), fmt(22050, 1, 16), data})},
      {"stereo", join({riffStart(), fmt(22050, 2, 8), data})},
      {"floating point", join({riffStart(), fmt(22050, 1, 8, 3), data})},
      {"classic extended 16-bit", classic(true, 30, 11025u << 16, 84 + 60, 1, 16)},
      {"classic extended stereo", classic(true, 30, 11025u << 16, 84 + 60, 2, 8)},
      {"classic compressed", classic(true, 30, 11025u << 16, 84 + 60, 1, 8, 0xFE)},
  };
  for (const auto& c : cases) {
    const OMWaveHeader h = OMWaveParseHeader(c.bytes.data(), static_cast<long>(c.bytes.size()),
                                             static_cast<long>(c.bytes.size()));
    EXPECT_TRUE(h.unplayable) << c.name;
    EXPECT_EQ(h.length, 0) << c.name;
  }
}

// The role that the content build writes sits between "fmt " and "data"; a reader finds the samples
// past it, and a damaged role chunk costs only the role.
TEST(WaveHeader, RolesAreReadWithoutDisturbingTheSamples) {
  // Writes the text zero-padded up to there bytes and cut off at there. The size is declared
  // separately, so a chunk may claim more than it holds.
  const auto roleChunk = [](const char* text, std::uint32_t size, std::size_t there) {
    Bytes b{'r', 'o', 'l', 'e'};
    put32le(&b, size);
    for (std::size_t i = 0; i < there; ++i)
      b.push_back(static_cast<std::uint8_t>(i < std::strlen(text) ? text[i] : 0));
    return b;
  };
  Bytes data10;
  chunk(&data10, "data", 10, 10);
  // An 8-byte role chunk takes 16 bytes, moving the samples from 44 to 60. An unknown or
  // unterminated role costs only the role, while a role chunk that runs past the bytes leaves no
  // samples at all.
  const struct {
    std::string name;
    Bytes bytes;
    OMWaveRole role;
    long length, offset;
  } cases[] = {
      {"written as speech", wave::WriteRiff(Bytes(10, 1), 22050, wave::Role::kSpeech),
       OMWaveRole::kSpeech, 10, 60},
      {"written as music", wave::WriteRiff(Bytes(10, 1), 22050, wave::Role::kMusic),
       OMWaveRole::kMusic, 10, 60},
      {"written with none", wave::WriteRiff(Bytes(10, 1), 22050), OMWaveRole::kNone, 10, 44},
      {"an unknown role", join({riffStart(), fmt(22050), roleChunk("singing", 8, 8), data10}),
       OMWaveRole::kNone, 10, 60},
      {"a role without its zero",
       join({riffStart(), fmt(22050), roleChunk("speechyy", 8, 8), data10}), OMWaveRole::kNone, 10,
       60},
      {"a role chunk cut by the end of the bytes",
       join({riffStart(), fmt(22050), roleChunk("music", 8, 3)}), OMWaveRole::kNone, 0, 0},
      {"a role chunk claiming more than there is",
       join({riffStart(), fmt(22050), roleChunk("speech", 0xFFFFFFF0u, 6)}), OMWaveRole::kNone, 0,
       0},
  };
  for (const auto& c : cases) {
    const OMWaveHeader h = OMWaveParseHeader(c.bytes.data(), static_cast<long>(c.bytes.size()),
                                             static_cast<long>(c.bytes.size()));
    EXPECT_EQ(h.length, c.length) << c.name;
    EXPECT_EQ(h.dataOffset, c.offset) << c.name;
    // The role is checked only where samples were found.
    if (c.length > 0) EXPECT_EQ(h.role, c.role) << c.name;
  }
}

}  // namespace
