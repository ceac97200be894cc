#include "content/audio_shaping.h"

#include <algorithm>
#include <cmath>

namespace content {

std::vector<float> TrimSilence(const std::vector<float>& samples, int rate, float threshold,
                               int marginMs) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak == 0) return {};
  const float level = peak * threshold;
  std::size_t first = 0, last = samples.size();
  while (first < samples.size() && std::fabs(samples[first]) < level) ++first;
  while (last > first && std::fabs(samples[last - 1]) < level) --last;
  const std::size_t margin = static_cast<std::size_t>(rate) * marginMs / 1000;
  first = first > margin ? first - margin : 0;
  last = std::min(samples.size(), last + margin);
  return std::vector<float>(samples.begin() + static_cast<long>(first),
                            samples.begin() + static_cast<long>(last));
}

void Normalise(std::vector<float>* samples, float peak) {
  float top = 0;
  for (float s : *samples) top = std::max(top, std::fabs(s));
  if (top == 0) return;
  const float gain = peak / top;
  for (float& s : *samples) s *= gain;
}

std::vector<float> Resample(const std::vector<float>& samples, int from, int to) {
  if (from == to || samples.empty()) return samples;
  const std::size_t count =
      static_cast<std::size_t>(static_cast<double>(samples.size()) * to / from);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * from / to;
    const std::size_t k = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(k);
    const float a = samples[std::min(k, samples.size() - 1)];
    const float b = samples[std::min(k + 1, samples.size() - 1)];
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

void FadeEnds(std::vector<float>* samples, int rate, int ms) {
  const std::size_t n = std::min(samples->size() / 2, static_cast<std::size_t>(rate) * ms / 1000);
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    (*samples)[i] *= g;
    (*samples)[samples->size() - 1 - i] *= g;
  }
}

std::vector<std::uint8_t> ToUnsigned8(const std::vector<float>& samples) {
  std::vector<std::uint8_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] =
        static_cast<std::uint8_t>(std::clamp(std::lround(samples[i] * 127.0f) + 128, 0L, 255L));
  return out;
}

}  // namespace content
