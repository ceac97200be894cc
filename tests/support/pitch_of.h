/*
 * Scores each half-overlapping 40 ms frame whose mean power reaches a quarter of the whole
 * sound's, using normalised autocorrelation over lags from 400 Hz down to 60 Hz. The best lag of
 * each frame becomes a frequency, and the middle one is returned. It returns 0 when the sound is
 * no longer than one frame or no frame is loud enough.
 */
#pragma once

// The main pitch of a sound, for tests of voices: the median, over the sound's loud 40 ms
// stretches, of the pitch at whose period each stretch best matches itself.

#include <algorithm>
#include <cmath>
#include <vector>

inline double PitchOf(const std::vector<float>& samples, int rate) {
  const auto power = [&](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return sum / static_cast<double>(to - from);
  };
  // At 22050 Hz a frame is 882 samples and the step 441.
  const std::size_t frame = static_cast<std::size_t>(rate) * 40 / 1000;
  if (samples.size() <= frame) return 0;
  const double loud = power(0, samples.size()) * 0.25;
  std::vector<double> pitches;
  for (std::size_t at = 0; at + frame < samples.size(); at += frame / 2) {
    if (power(at, at + frame) < loud) continue;
    double best = 0;
    std::size_t bestLag = 0;
    // At 22050 Hz the lags run from 55 to 367 samples.
    for (std::size_t lag = static_cast<std::size_t>(rate) / 400;
         lag <= static_cast<std::size_t>(rate) / 60; ++lag) {
      double together = 0, first = 0, second = 0;
      for (std::size_t i = at; i + lag < at + frame; ++i) {
        together += samples[i] * samples[i + lag];
        first += samples[i] * samples[i];
        second += samples[i + lag] * samples[i + lag];
      }
      // The 1e-12 keeps the quotient finite when a stretch is silent.
      const double match = together / std::sqrt(first * second + 1e-12);
      if (match > best) best = match, bestLag = lag;
    }
    pitches.push_back(static_cast<double>(rate) / static_cast<double>(bestLag));
  }
  if (pitches.empty()) return 0;
  // With an even count this takes the upper of the two middle values, not their mean.
  std::nth_element(pitches.begin(), pitches.begin() + static_cast<long>(pitches.size() / 2),
                   pitches.end());
  return pitches[pitches.size() / 2];
}
