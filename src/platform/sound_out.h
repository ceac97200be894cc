#pragma once

// What the wave-output device sends to the speaker, written as it goes to a 16-bit mono WAV file
// in program time: the bytes the device played, at their place, and silence wherever it played
// nothing (closed, paused or run dry). Nothing is kept in memory; the header's sizes are filled in
// as the file grows, so a run that ends badly still leaves a file that plays.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace plat {

class SoundOut {
 public:
  // Every device rate is written at this one rate.
  static constexpr int kRate = 22050;

  static std::unique_ptr<SoundOut> open(const std::string& path, std::string* error);
  ~SoundOut();
  SoundOut(const SoundOut&) = delete;
  SoundOut& operator=(const SoundOut&) = delete;

  // The device played these 8-bit unsigned samples at rate, right after what came before.
  void played(const std::uint8_t* bytes, std::size_t count, int rate);
  // Program time has reached ms and the device played nothing since its last bytes: silence up to
  // there. A file already as long stays as it is.
  void silenceUntil(std::uint32_t ms);
  // Samples written so far.
  std::uint64_t samples() const { return samples_; }

 private:
  explicit SoundOut(std::FILE* file) : file_(file) {}
  void write(const std::int16_t* samples, std::size_t count);
  void updateHeader();

  std::FILE* file_;
  std::uint64_t samples_ = 0;
  std::uint64_t sincePatch_ = 0;
  int phaseRate_ = 0;        // the device rate the resampling phase belongs to
  std::uint64_t phase_ = 0;  // in units of 1 / (kRate x rate) seconds, below one input sample
};

}  // namespace plat
