/*
 * Writes the device's 8-bit sound as a 16-bit mono WAV at kRate. played resamples by holding each
 * input sample, and silenceUntil pads with zeros up to a time. Both go through write, which stores
 * little-endian samples, counts them and rewrites the header in place every kPatchEvery samples.
 * The header is also written on open, before any data, and again on destruction.
 */
#include "platform/sound_out.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace plat {
namespace {

constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kChunk = 1024;
// The header's sizes are brought up to date about once a second of sound.
constexpr std::uint64_t kPatchEvery = SoundOut::kRate;

void put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* at, std::uint32_t v) {
  put16(at, v & 0xFFFF);
  put16(at + 2, v >> 16);
}

// A RIFF size field holds 32 bits: a longer file keeps the largest count it can say.
std::uint32_t clampSize(std::uint64_t bytes) {
  // Clamping below 0xFFFFFFFF by the header's size keeps the RIFF size, data + 36, from
  // overflowing as well.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu - kHeaderBytes));
}

std::array<std::uint8_t, kHeaderBytes> header(std::uint64_t samples) {
  std::array<std::uint8_t, kHeaderBytes> h{};
  // Two bytes per 16-bit mono sample. By the WAV layout, offset 28 is bytes per second and offset
  // 32 is bytes per sample frame.
  const std::uint32_t data = clampSize(samples * 2);
  std::memcpy(h.data(), "RIFF", 4);
  put32(h.data() + 4, data + 36);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  put32(h.data() + 16, 16);
  put16(h.data() + 20, 1);  // PCM
  put16(h.data() + 22, 1);  // mono
  put32(h.data() + 24, SoundOut::kRate);
  put32(h.data() + 28, SoundOut::kRate * 2);
  put16(h.data() + 32, 2);
  put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  put32(h.data() + 40, data);
  return h;
}

}  // namespace

std::unique_ptr<SoundOut> SoundOut::open(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<SoundOut> out(new SoundOut(file));
  out->updateHeader();
  return out;
}

SoundOut::~SoundOut() {
  updateHeader();
  std::fclose(file_);
}

void SoundOut::played(const std::uint8_t* bytes, std::size_t count, int rate) {
  if (rate <= 0) return;
  // A new rate restarts the phase because the phase's units depend on the rate.
  if (rate != phaseRate_) {
    phaseRate_ = rate;
    phase_ = 0;
  }
  // Each device sample is held for as many output samples as its time covers.
  std::array<std::int16_t, kChunk> out;
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Example at rate 11025: each byte adds 22050, which holds 11025 twice, so each byte becomes
    // two output samples. At rate 44100 the phase reaches 44100 only every second byte, so one
    // sample comes out per two bytes.
    phase_ += kRate;
    // Unsigned 8-bit centred on 128 becomes signed 16-bit: 0 gives -32768, 128 gives 0 and 255
    // gives 32512.
    const auto sample = static_cast<std::int16_t>((bytes[i] - 128) * 256);
    while (phase_ >= static_cast<std::uint64_t>(rate)) {
      phase_ -= static_cast<std::uint64_t>(rate);
      out[n++] = sample;
      if (n == out.size()) {
        write(out.data(), n);
        n = 0;
      }
    }
  }
  write(out.data(), n);
}

void SoundOut::silenceUntil(std::uint32_t ms) {
  // Example: ms 1500 gives 1500 × 22050 / 1000 = 33075 samples. Nothing is written when samples_
  // already reaches that.
  const std::uint64_t target = std::uint64_t{ms} * kRate / 1000;
  static const std::array<std::int16_t, kChunk> kSilence{};
  while (samples_ < target)
    write(kSilence.data(),
          static_cast<std::size_t>(std::min<std::uint64_t>(target - samples_, kSilence.size())));
}

void SoundOut::write(const std::int16_t* samples, std::size_t count) {
  if (count == 0) return;
  std::array<std::uint8_t, kChunk * 2> bytes;
  for (std::size_t i = 0; i < count; ++i)
    put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(samples[i]));
  std::fwrite(bytes.data(), 2, count, file_);
  samples_ += count;
  sincePatch_ += count;
  if (sincePatch_ >= kPatchEvery) updateHeader();
}

void SoundOut::updateHeader() {
  sincePatch_ = 0;
  const auto h = header(samples_);
  const long end = std::ftell(file_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_);
  // Writing returns to where it was. When ftell gives 0, as on open, or fails, writing resumes
  // just past the header.
  std::fseek(file_, end > 0 ? end : static_cast<long>(kHeaderBytes), SEEK_SET);
  std::fflush(file_);
}

}  // namespace plat
