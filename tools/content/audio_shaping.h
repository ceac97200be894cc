#pragma once

// Turning synthesised or rendered sound into what the game plays: trimmed, evened out, resampled
// and stored as 8-bit unsigned mono.

#include <cstdint>
#include <vector>

namespace content {

constexpr int kGameRate = 22050;

// Cuts leading and trailing stretches quieter than threshold x peak, keeping marginMs of each.
std::vector<float> TrimSilence(const std::vector<float>& samples, int rate, float threshold,
                               int marginMs);
// Scales so that the peak is peak (0..1); silence stays silence.
void Normalise(std::vector<float>* samples, float peak);
// Linear interpolation; good enough for speech and effects, which carry little above 8 kHz.
std::vector<float> Resample(const std::vector<float>& samples, int from, int to);
// Short fades at both ends so that a cut never clicks.
void FadeEnds(std::vector<float>* samples, int rate, int ms);
// Samples in -1..1 to 8-bit unsigned (silence 128), rounded and clamped.
std::vector<std::uint8_t> ToUnsigned8(const std::vector<float>& samples);

}  // namespace content
