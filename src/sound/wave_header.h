#pragma once

// Where the samples of a "WAVE" resource are: a RIFF WAVE file or a classic sound resource of
// format 1. Only the first bytes of the resource are looked at.

#include <cstdint>

struct OMWaveHeader {
  long length = 0;      // samples (= bytes: 8-bit mono)
  long rate = 0;        // samples per second
  long dataOffset = 0;  // of the first sample
};

// How many bytes of a resource the parser looks at.
constexpr long kOMWaveHeaderBytes = 1024;

// bytes holds the first available bytes of a resource of totalSize bytes. The length is cut to the
// samples that the resource really holds; anything else gives length 0.
OMWaveHeader OMWaveParseHeader(const std::uint8_t* bytes, long available, long totalSize);
