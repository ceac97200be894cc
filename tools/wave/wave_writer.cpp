#include "wave/wave_writer.h"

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

}  // namespace

std::vector<std::uint8_t> WriteRiff(const std::vector<std::uint8_t>& samples, int rate) {
  const auto count = static_cast<std::uint32_t>(samples.size());
  // Readers that round chunks to even sizes find the same layout: a pad byte follows odd data.
  const std::uint32_t pad = count & 1;
  std::vector<std::uint8_t> out;
  out.reserve(44 + count + pad);
  tag(&out, "RIFF");
  put32(&out, 36 + count + pad);
  tag(&out, "WAVE");
  tag(&out, "fmt ");
  put32(&out, 16);
  put16(&out, 1);  // PCM
  put16(&out, 1);  // mono
  put32(&out, static_cast<std::uint32_t>(rate));
  put32(&out, static_cast<std::uint32_t>(rate));  // bytes per second
  put16(&out, 1);                                 // block alignment
  put16(&out, 8);                                 // bits per sample
  tag(&out, "data");
  put32(&out, count);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad) out.push_back(128);
  return out;
}

}  // namespace wave
