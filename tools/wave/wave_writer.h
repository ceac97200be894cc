#pragma once

// Writes "WAVE" resources: a RIFF WAVE file of 8-bit unsigned mono samples.

#include <cstdint>
#include <vector>

namespace wave {

// What a sound is to the mixer, stored in a "role" chunk between "fmt " and "data" (eight bytes of
// text padded with zeros: "speech", "music"). Readers that do not know the chunk skip it, as RIFF
// readers do; a sound without it says nothing.
enum class Role { kNone, kSpeech, kMusic };

std::vector<std::uint8_t> WriteRiff(const std::vector<std::uint8_t>& samples, int rate,
                                    Role role = Role::kNone);

}  // namespace wave
