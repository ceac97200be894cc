#include "content/audio_shaping.h"

#include <ebur128.h>
#include <rubberband/RubberBandStretcher.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace content {
namespace {

float decibels(float level) {
  return 20.0f * std::log10(level);
}

float fromDecibels(float db) {
  return std::pow(10.0f, db / 20.0f);
}

// The share of the distance to a new level that a follower covers in one sample, for a time
// constant of ms.
float followCoefficient(int rate, float ms) {
  return 1.0f - std::exp(-1000.0f / (ms * static_cast<float>(rate)));
}

}  // namespace

std::vector<float> TrimToNoiseFloor(const std::vector<float>& samples, int rate, int leadMs,
                                    int tailMs) {
  const std::size_t frame = std::max(1, rate / 100);
  std::vector<float> levels;
  for (std::size_t at = 0; at < samples.size(); at += frame) {
    const std::size_t end = std::min(samples.size(), at + frame);
    double sum = 0;
    for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    levels.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(end - at))));
  }
  const float loudest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  if (loudest == 0) return {};
  // Sound is what stands 15 dB over the quietest stretch. A final consonant's release lies some
  // 20 dB under the vowel and its fading 40 and more: within 60 dB of the loudest stretch all of it
  // counts. A word starts less softly, and a sound should start when it is called for, so before
  // the word only what is within 45 dB counts. A sound with no silence at all is cut no higher than
  // 40 dB under its loudest stretch.
  const float floor = *std::min_element(levels.begin(), levels.end());
  const auto threshold = [&](float withinDb) {
    return std::clamp(floor * fromDecibels(15), loudest * fromDecibels(-withinDb),
                      loudest * fromDecibels(-40));
  };
  const float startLevel = threshold(45), endLevel = threshold(60);
  std::size_t first = 0, last = levels.size() - 1;
  while (levels[first] < startLevel) ++first;
  while (levels[last] < endLevel) --last;
  const std::size_t lead = static_cast<std::size_t>(rate) * leadMs / 1000;
  const std::size_t tail = static_cast<std::size_t>(rate) * tailMs / 1000;
  const std::size_t begin = first * frame > lead ? first * frame - lead : 0;
  const std::size_t end = std::min(samples.size(), (last + 1) * frame + tail);
  return std::vector<float>(samples.begin() + static_cast<long>(begin),
                            samples.begin() + static_cast<long>(end));
}

std::vector<float> ShiftPitch(const std::vector<float>& samples, int rate, float semitones) {
  if (semitones == 0 || samples.empty()) return samples;
  using Stretcher = RubberBand::RubberBandStretcher;
  Stretcher stretcher(static_cast<std::size_t>(rate), 1,
                      Stretcher::OptionProcessOffline | Stretcher::OptionEngineFiner, 1.0,
                      std::pow(2.0, semitones / 12.0));
  stretcher.setExpectedInputDuration(samples.size());
  stretcher.setMaxProcessSize(samples.size());
  const float* in = samples.data();
  stretcher.study(&in, samples.size(), true);
  stretcher.process(&in, samples.size(), true);
  std::vector<float> out;
  for (int ready; (ready = stretcher.available()) > 0;) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(ready));
    float* to = out.data() + at;
    stretcher.retrieve(&to, static_cast<std::size_t>(ready));
  }
  return out;
}

void Normalise(std::vector<float>* samples, float peak) {
  float top = 0;
  for (float s : *samples) top = std::max(top, std::fabs(s));
  if (top == 0) return;
  const float gain = peak / top;
  for (float& s : *samples) s *= gain;
}

double Loudness(const std::vector<float>& samples, int rate) {
  if (samples.empty() || rate <= 0) return -HUGE_VAL;
  ebur128_state* meter = ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I);
  if (!meter) return -HUGE_VAL;
  const unsigned long ms =
      static_cast<unsigned long>(samples.size() * 1000 / static_cast<std::size_t>(rate)) + 1;
  const bool whole = ms < 400;
  if (whole) ebur128_set_max_window(meter, ms);
  ebur128_add_frames_float(meter, samples.data(), samples.size());
  double lufs = -HUGE_VAL;
  if (whole)
    ebur128_loudness_window(meter, ms, &lufs);
  else
    ebur128_loudness_global(meter, &lufs);
  ebur128_destroy(&meter);
  return lufs;
}

void NormaliseLoudness(std::vector<float>* samples, int rate, double lufs, float ceiling) {
  const std::vector<float> original = *samples;
  double gainDb = 0;
  // Limiting takes a little loudness from a sound with loud peaks: measure again and make it up.
  for (int round = 0; round < 4; ++round) {
    const double measured = Loudness(*samples, rate);
    if (!std::isfinite(measured) || std::fabs(lufs - measured) < 0.05) return;
    gainDb += lufs - measured;
    const float gain = fromDecibels(static_cast<float>(gainDb));
    for (std::size_t i = 0; i < samples->size(); ++i) (*samples)[i] = original[i] * gain;
    Limit(samples, rate, ceiling);
  }
}

std::vector<float> Resample(const std::vector<float>& samples, int from, int to) {
  if (from == to || samples.empty()) return samples;
  std::vector<float> out(
      samples.size() * static_cast<std::size_t>(to) / static_cast<std::size_t>(from) + 1);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
  std::size_t done = 0;
  const soxr_error_t error = soxr_oneshot(from, to, 1, samples.data(), samples.size(), nullptr,
                                          out.data(), out.size(), &done, &io, &quality, nullptr);
  out.resize(error ? 0 : done);
  return out;
}

void PreEmphasise(std::vector<float>* samples, float amount) {
  float previous = 0;
  for (float& s : *samples) {
    const float current = s;
    s -= amount * previous;
    previous = current;
  }
}

void Compress(std::vector<float>* samples, int rate, float thresholdDb, float ratio) {
  const float attack = followCoefficient(rate, 5), release = followCoefficient(rate, 80);
  float level = 0;
  for (float& s : *samples) {
    const float a = std::fabs(s);
    level += (a - level) * (a > level ? attack : release);
    if (level <= 0) continue;
    const float over = decibels(level) - thresholdDb;
    if (over > 0) s *= fromDecibels(over / ratio - over);
  }
}

void Limit(std::vector<float>* samples, int rate, float ceiling) {
  const std::size_t n = samples->size();
  const long reach = std::max(1, rate / 500);  // 2 ms of look-ahead
  std::vector<float> wanted(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float a = std::fabs((*samples)[i]);
    wanted[i] = a > ceiling ? ceiling / a : 1.0f;
  }
  // The lowest gain wanted within reach on either side, recovering slowly (50 ms) afterwards...
  std::vector<float> gain(n);
  const float release = followCoefficient(rate, 50);
  float held = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const long from = std::max(0L, static_cast<long>(i) - reach);
    const long to = std::min(static_cast<long>(n) - 1, static_cast<long>(i) + reach);
    float low = 1;
    for (long j = from; j <= to; ++j) low = std::min(low, wanted[static_cast<std::size_t>(j)]);
    held = std::min(low, held + (1 - held) * release);
    gain[i] = held;
  }
  // ... then averaged over the same reach, which turns steps into ramps and, since every gain
  // averaged around a peak is at most the gain the peak wants, still holds the ceiling.
  for (std::size_t i = 0; i < n; ++i) {
    const long from = std::max(0L, static_cast<long>(i) - reach);
    const long to = std::min(static_cast<long>(n) - 1, static_cast<long>(i) + reach);
    float sum = 0;
    for (long j = from; j <= to; ++j) sum += gain[static_cast<std::size_t>(j)];
    const float smooth = sum / static_cast<float>(to - from + 1);
    (*samples)[i] = std::clamp((*samples)[i] * smooth, -ceiling, ceiling);
  }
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

std::vector<std::uint8_t> DitherToUnsigned8(const std::vector<float>& samples, unsigned seed) {
  // minstd_rand gives the same numbers with every standard library, so the bytes are reproducible.
  std::minstd_rand random(seed);
  const auto uniform = [&random] {
    return static_cast<float>(random() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
  };
  std::vector<std::uint8_t> out(samples.size());
  float last = 0, before = 0;  // the two latest rounding errors
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Feeding the errors back through (1 - z^-1)^2 moves the rounding noise from the speech band,
    // where it would bury soft consonants, towards the top of the band.
    const float wanted = samples[i] * 127.0f - 2 * last + before;
    const float noise = uniform() - uniform();  // triangular, one step either way
    const long value = std::clamp(std::lround(wanted + noise), -128L, 127L);
    before = last;
    last = std::clamp(static_cast<float>(value) - wanted, -2.0f, 2.0f);
    out[i] = static_cast<std::uint8_t>(value + 128);
  }
  return out;
}

std::vector<std::uint8_t> ShapeSpeech(const std::vector<float>& samples, int rate,
                                      bool letterSound) {
  // The release of a final consonant and its fading stand above the noise floor and so are sound;
  // 120 ms after the last sound let the voice die away (the recogniser hears words less well
  // without it), and 20 ms before the first let a stop's closure be heard.
  std::vector<float> shaped = TrimToNoiseFloor(samples, rate, 20, 120);
  shaped = Resample(shaped, rate, kGameRate);
  // The tilt lifts the consonants above the 8-bit floor; the compressor then only tames the loudest
  // vowels (squeezing more, from -20 dB, cost the recogniser one word in ten).
  PreEmphasise(&shaped, 0.8f);
  Normalise(&shaped, 1.0f);
  Compress(&shaped, kGameRate, -10, 2);
  if (letterSound) {
    // A little more gain than the peak allows; the limiter takes the few peaks that stand out.
    Normalise(&shaped, 1.1f);
    Limit(&shaped, kGameRate, 0.95f);
  } else {
    // One loudness for every line, whatever its peaks; the limiter takes the few that stand out.
    NormaliseLoudness(&shaped, kGameRate, kSpeechLoudness, 0.95f);
  }
  FadeEnds(&shaped, kGameRate, 5);
  return DitherToUnsigned8(shaped, 1);
}

}  // namespace content
