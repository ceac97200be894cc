#pragma once

// Writes "WAVE" resources: a RIFF WAVE file of 8-bit unsigned mono samples.

#include <cstdint>
#include <vector>

namespace wave {

std::vector<std::uint8_t> WriteRiff(const std::vector<std::uint8_t>& samples, int rate);

}  // namespace wave
