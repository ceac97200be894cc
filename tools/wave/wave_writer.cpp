/*
 * Builds a RIFF WAVE file in memory for 8-bit unsigned mono PCM. The layout is the RIFF header, a
 * "fmt " chunk, an optional "role" chunk and the "data" chunk, with one pad byte after odd-length
 * data.
 */
#include "wave/wave_writer.h"

#include <string>

namespace wave {
namespace {

void put32(std::vector<std::uint8_t>* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>* out, std::uint16_t v) {
  out->push_back(static_cast<std::uint8_t>(v));
  out->push_back(static_cast<std::uint8_t>(v >> 8));
}
void tag(std::vector<std::uint8_t>* out, const char* t) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(t[i]));
}

// A null result means no role chunk is written.
const char* roleText(Role role) {
  switch (role) {
    case Role::kSpeech:
      return "speech";
    case Role::kMusic:
      return "music";
    case Role::kNone:
      break;
  }
  return nullptr;
}

// Fixed payload of the role chunk: longer text is cut to eight bytes, and shorter text is filled
// with zeros.
constexpr std::uint32_t kRoleBytes = 8;

}  // namespace

std::vector<std::uint8_t> WriteRiff(const std::vector<std::uint8_t>& samples, int rate, Role role) {
  const auto count = static_cast<std::uint32_t>(samples.size());
  // Readers that round chunks to even sizes find the same layout: a pad byte follows odd data.
  const std::uint32_t pad = count & 1;
  const char* text = roleText(role);
  const std::uint32_t roleChunk = text ? 8 + kRoleBytes : 0;
  std::vector<std::uint8_t> out;
  // 44 is 12 bytes of RIFF header, 24 of "fmt " chunk and 8 of data chunk header.
  out.reserve(44 + roleChunk + count + pad);
  tag(&out, "RIFF");
  // The RIFF size leaves out the first 8 bytes, e.g. 1001 samples with a role give 36 + 16 + 1001
  // + 1 = 1054.
  put32(&out, 36 + roleChunk + count + pad);
  tag(&out, "WAVE");
  tag(&out, "fmt ");
  put32(&out, 16);
  put16(&out, 1);  // PCM
  put16(&out, 1);  // mono
  put32(&out, static_cast<std::uint32_t>(rate));
  // One byte per mono sample makes the byte rate equal the sample rate.
  put32(&out, static_cast<std::uint32_t>(rate));  // bytes per second
  put16(&out, 1);                                 // block alignment
  put16(&out, 8);                                 // bits per sample
  if (text) {
    tag(&out, "role");
    put32(&out, kRoleBytes);
    for (std::uint32_t i = 0; i < kRoleBytes; ++i)
      out.push_back(
          static_cast<std::uint8_t>(i < std::char_traits<char>::length(text) ? text[i] : 0));
  }
  tag(&out, "data");
  // The data size excludes the pad byte.
  put32(&out, count);
  out.insert(out.end(), samples.begin(), samples.end());
  // 128 is the midpoint of unsigned 8-bit samples, so the pad is silence.
  if (pad) out.push_back(128);
  return out;
}

}  // namespace wave
