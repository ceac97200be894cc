#pragma once

// Where the samples of a "WAVE" resource are: a RIFF WAVE file or a classic sound resource of
// format 1. Only the first bytes of the resource are looked at.

#include <cstdint>

// What a sound is to the mixer, from the resource's "role" chunk: speech lowers music under it.
// A sound without the chunk has no role (a looping one is then taken for music).
enum class OMWaveRole { kNone, kSpeech, kMusic };

struct OMWaveHeader {
  long length = 0;      // samples (= bytes: 8-bit mono)
  long rate = 0;        // samples per second
  long dataOffset = 0;  // of the first sample
  // What the header says of its samples. The mixer plays 8-bit mono PCM only; any other format
  // reads with length 0 and unplayable set, so that it can be named instead of played as noise.
  int channels = 1;
  int bits = 8;
  bool unplayable = false;
  OMWaveRole role = OMWaveRole::kNone;
};

// How many bytes of a resource the parser looks at.
constexpr long kOMWaveHeaderBytes = 1024;

// bytes holds the first available bytes of a resource of totalSize bytes. The length is cut to the
// samples that the resource really holds; anything else gives length 0 (and a format other than
// 8-bit mono PCM sets unplayable).
OMWaveHeader OMWaveParseHeader(const std::uint8_t* bytes, long available, long totalSize);
