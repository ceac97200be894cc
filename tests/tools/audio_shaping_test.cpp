#include "content/audio_shaping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "support/pitch_of.h"

namespace {

using content::kGameRate;

std::vector<float> tone(double hz, double seconds, float amplitude, int rate) {
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
  return out;
}

// A vowel: a 180 Hz voice of ten equal harmonics, peaking at 1, whose peaks stand some 13 dB over
// its mean as a voice's do (a pure tone's stand 3 dB over).
std::vector<float> voiced(double hz, double seconds, int rate) {
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double sum = 0;
    for (int k = 1; k <= 10; ++k) sum += std::cos(2 * std::numbers::pi * hz * k * i / rate);
    out[i] = static_cast<float>(sum / 10);
  }
  return out;
}

std::vector<float> noise(double seconds, float amplitude, int rate, unsigned seed) {
  std::minstd_rand random(seed);
  std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  for (float& s : out) s = uniform(random);
  return out;
}

void append(std::vector<float>* to, const std::vector<float>& more) {
  to->insert(to->end(), more.begin(), more.end());
}

double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The power of a signal near one frequency (a single bin of its Fourier sum).
double powerAt(const std::vector<float>& samples, double hz, int rate) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double angle = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
    re += samples[i] * std::cos(angle);
    im += samples[i] * std::sin(angle);
  }
  return (re * re + im * im) / static_cast<double>(samples.size() * samples.size());
}

std::vector<float> decoded(const std::vector<std::uint8_t>& stored) {
  std::vector<float> out;
  for (std::uint8_t s : stored) out.push_back((s - 128) / 127.0f);
  return out;
}

// "cat" in miniature: a faint noise floor, a loud vowel, the silent closure of the t, and its weak
// release 35 dB under the vowel. Cutting at a share of the peak (the old way) loses the release.
TEST(AudioShaping, TrimKeepsAWeakFinalReleaseAndCutsOnlySilence) {
  const int rate = 16000;
  std::vector<float> word = noise(0.3, 0.0003f, rate, 1);
  const std::size_t vowelStart = word.size();
  append(&word, tone(200, 0.25, 0.8f, rate));
  append(&word, noise(0.06, 0.0003f, rate, 2));
  const std::size_t releaseStart = word.size();
  append(&word, noise(0.03, 0.8f * 0.0178f, rate, 3));  // -35 dB
  const std::size_t releaseEnd = word.size();
  append(&word, noise(0.4, 0.0003f, rate, 4));

  const std::vector<float> trimmed = content::TrimToNoiseFloor(word, rate, 20, 120);
  // The trimmed sound starts at most 20 ms (and one 10 ms frame) before the vowel and ends at most
  // 120 ms (and a frame) after the release: all of the word, and little of the silence.
  const std::size_t begin = static_cast<std::size_t>(
      std::search(word.begin(), word.end(), trimmed.begin(), trimmed.begin() + 50) - word.begin());
  EXPECT_LE(begin, vowelStart);
  EXPECT_GE(begin, vowelStart - rate * 30 / 1000);
  EXPECT_GE(begin + trimmed.size(), releaseEnd);
  EXPECT_LE(begin + trimmed.size(), releaseEnd + rate * 130 / 1000);
  EXPECT_GT(rms(trimmed, releaseStart - begin, releaseEnd - begin), 0.005);
}

TEST(AudioShaping, TrimHandlesSilenceAndSoundWithoutSilence) {
  EXPECT_TRUE(content::TrimToNoiseFloor(std::vector<float>(1600, 0.0f), 16000, 20, 120).empty());
  EXPECT_TRUE(content::TrimToNoiseFloor({}, 16000, 20, 120).empty());
  // A sound that is loud throughout has no silence to cut, even where it is quietest.
  std::vector<float> sound = tone(300, 0.2, 0.9f, 16000);
  append(&sound, tone(300, 0.2, 0.05f, 16000));
  EXPECT_EQ(content::TrimToNoiseFloor(sound, 16000, 20, 120).size(), sound.size());
}

// Linear interpolation folds a tone above the new band back into it as a false tone; a real
// filter removes it and keeps what lies within the band.
TEST(AudioShaping, ResamplingKeepsTheBandAndRemovesWhatWouldFoldBack) {
  const std::vector<float> high =
      content::Resample(tone(15000, 0.5, 0.5f, 44100), 44100, kGameRate);
  ASSERT_NEAR(static_cast<double>(high.size()), 0.5 * kGameRate, 2);
  EXPECT_LT(rms(high, 1000, high.size() - 1000), 0.005);

  const std::vector<float> speech =
      content::Resample(tone(3000, 0.5, 0.5f, 16000), 16000, kGameRate);
  ASSERT_NEAR(static_cast<double>(speech.size()), 0.5 * kGameRate, 2);
  EXPECT_NEAR(rms(speech, 1000, speech.size() - 1000), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_GT(powerAt(speech, 3000, kGameRate), 100 * powerAt(speech, 3100, kGameRate));
}

TEST(AudioShaping, PitchMovesByItsSemitonesAndKeepsTheLength) {
  // A buzz of 120 pulses a second, with a vowel-like ring.
  const int rate = 16000;
  std::vector<float> buzz(rate / 2);
  for (std::size_t i = 0; i < buzz.size(); ++i)
    buzz[i] = static_cast<float>(std::exp(-static_cast<double>(i % (rate / 120)) / 40) *
                                 std::sin(2 * std::numbers::pi * 700 * (i % (rate / 120)) / rate));
  ASSERT_NEAR(PitchOf(buzz, rate), 120, 3);
  for (const float semitones : {7.0f, -5.0f}) {
    const std::vector<float> moved = content::ShiftPitch(buzz, rate, semitones);
    EXPECT_NEAR(PitchOf(moved, rate), 120 * std::pow(2.0, semitones / 12.0), 6) << semitones;
    EXPECT_NEAR(static_cast<double>(moved.size()), static_cast<double>(buzz.size()), rate / 50.0);
  }
  EXPECT_EQ(content::ShiftPitch(buzz, rate, 0), buzz);
}

TEST(AudioShaping, CompressorBringsSoftPartsNearerLoudOnes) {
  const int rate = kGameRate;
  std::vector<float> sound = tone(500, 0.3, 0.03f, rate);  // -30 dB: below the threshold
  append(&sound, tone(500, 0.3, 1.0f, rate));              // 0 dB: 20 dB above it
  content::Compress(&sound, rate, -20, 2);
  const std::size_t third = rate / 10;
  const double soft = rms(sound, third, 3 * third), loud = rms(sound, 4 * third, 6 * third);
  EXPECT_NEAR(soft, 0.03 / std::sqrt(2.0), 0.001) << "below the threshold nothing changes";
  // 20 dB over the threshold at 2:1 leaves 10 dB over it: the loud part drops about 10 dB.
  EXPECT_NEAR(20 * std::log10(loud / (1 / std::sqrt(2.0))), -10, 1.5);
}

TEST(AudioShaping, LimiterHoldsTheCeilingAndLeavesTheRestAlone) {
  std::vector<float> sound = tone(440, 0.5, 0.5f, kGameRate);
  const std::vector<float> before = sound;
  const std::size_t spike = sound.size() / 2;
  for (std::size_t i = spike; i < spike + 20; ++i) sound[i] *= 3;  // peaks at 1.5
  content::Limit(&sound, kGameRate, 0.95f);
  for (float s : sound) ASSERT_LE(std::fabs(s), 0.95f);
  // Well before the spike nothing changed; just before it the gain already falls smoothly.
  for (std::size_t i = 0; i < spike - kGameRate / 100; ++i) ASSERT_EQ(sound[i], before[i]);
  EXPECT_LT(rms(sound, spike - 20, spike), 0.9 * rms(before, spike - 20, spike));
}

TEST(AudioShaping, DitherKeepsDetailBelowOneStepAndPushesNoiseUpTheBand) {
  // A level of a third of a step: plain rounding gives silence, dither keeps it on average.
  const std::vector<float> faint(20000, 0.33f / 127);
  for (std::uint8_t s : content::ToUnsigned8(faint)) ASSERT_EQ(s, 128);
  const std::vector<std::uint8_t> dithered = content::DitherToUnsigned8(faint, 7);
  double mean = 0;
  for (std::uint8_t s : dithered) mean += s - 128;
  EXPECT_NEAR(mean / static_cast<double>(dithered.size()), 0.33, 0.05);
  EXPECT_EQ(content::DitherToUnsigned8(faint, 7), dithered) << "the same seed, the same bytes";

  // The rounding noise of a quiet tone sits mostly above the speech band.
  const std::vector<float> quiet = tone(300, 1.0, 0.1f, kGameRate);
  const std::vector<std::uint8_t> stored = content::DitherToUnsigned8(quiet, 1);
  std::vector<float> error(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) error[i] = (stored[i] - 128) / 127.0f - quiet[i];
  double low = 0, high = 0;
  for (double hz = 1000; hz <= 3000; hz += 250) low += powerAt(error, hz, kGameRate);
  for (double hz = 9000; hz <= 11000; hz += 250) high += powerAt(error, hz, kGameRate);
  EXPECT_GT(high, 10 * low);
}

// What the game is given: 8-bit sound that starts and ends at rest, as loud as all speech, and
// keeps a soft consonant well above the 8-bit floor.
TEST(AudioShaping, ShapedSpeechIsWholeLoudAndStartsAndEndsAtRest) {
  const int rate = 16000;
  std::vector<float> word = noise(0.2, 0.0003f, rate, 1);
  append(&word, noise(0.08, 0.02f, rate, 2));  // a soft "f", 26 dB under the vowel
  append(&word, voiced(180, 0.3, rate));
  append(&word, noise(0.3, 0.0003f, rate, 3));
  const std::vector<std::uint8_t> stored = content::ShapeSpeech(word, rate);
  const double seconds = static_cast<double>(stored.size()) / kGameRate;
  EXPECT_GT(seconds, 0.38 + 0.02);
  EXPECT_LT(seconds, 0.38 + 0.02 + 0.12 + 0.03);
  EXPECT_NEAR(content::Loudness(decoded(stored), kGameRate), content::kSpeechLoudness, 1.0);
  // At rest at both ends: no more than the dither's own noise, which its shaping lets reach three
  // steps (a cut inside the word would leave tens).
  EXPECT_LE(std::abs(stored.front() - 128), 3);
  EXPECT_LE(std::abs(stored.back() - 128), 3);
  // The consonant, 20 ms in, stands clearly above the floor: the dithered silence at the end.
  const std::vector<float> all = decoded(stored);
  std::vector<float> consonant(all.begin() + kGameRate * 30 / 1000,
                               all.begin() + kGameRate * 90 / 1000);
  const double floor = rms(all, all.size() - kGameRate / 10, all.size());
  EXPECT_GT(rms(consonant, 0, consonant.size()), 2 * floor);
}

TEST(AudioShaping, LoudnessIsMeasuredAsR128DoesForLongAndShortSounds) {
  // A 1 kHz tone at -23 dBFS in one channel reads 3 dB under the two-channel reference, -26 LUFS.
  const float amplitude = std::pow(10.0f, -23.0f / 20);
  const struct {
    const char* what;
    std::vector<float> samples;
    double lufs;
  } cases[] = {
      {"two seconds", tone(1000, 2, amplitude, kGameRate), -26.0},
      {"shorter than a gated block", tone(1000, 0.3, amplitude, kGameRate), -26.0},
      {"ten dB louder", tone(1000, 2, amplitude * std::pow(10.0f, 0.5f), kGameRate), -16.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(content::Loudness(c.samples, kGameRate), c.lufs, 0.2) << c.what;
  EXPECT_EQ(content::Loudness(std::vector<float>(kGameRate, 0.0f), kGameRate), -HUGE_VAL);
  EXPECT_EQ(content::Loudness({}, kGameRate), -HUGE_VAL);
}

// Two lines that a peak normaliser leaves far apart: a soft one with one loud click (a plosive's
// burst) and a loud, even one. Shaped, both come out at the one loudness of speech.
TEST(AudioShaping, LinesOfDifferentLoudnessComeOutWithinOneDecibel) {
  const int rate = 16000;
  const auto line = [&](float level, bool click, unsigned seed) {
    std::vector<float> out = noise(0.2, 0.0003f, rate, seed);
    for (int syllable = 0; syllable < 4; ++syllable) {
      std::vector<float> voiced(static_cast<std::size_t>(0.25 * rate), 0.0f);
      for (std::size_t i = 0; i < voiced.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = std::sin(std::numbers::pi * static_cast<double>(i) /
                                         static_cast<double>(voiced.size()));
        for (int k = 1; k <= 10; ++k)
          voiced[i] += static_cast<float>(level * envelope *
                                          std::sin(2 * std::numbers::pi * 150 * k * t) / k);
      }
      if (click && syllable == 1)
        for (std::size_t i = 0; i < 40; ++i) voiced[i] = (i % 2 ? 1.0f : -1.0f);
      append(&out, voiced);
      append(&out, noise(0.1, 0.0003f, rate, seed + 1 + syllable));
    }
    return out;
  };
  const std::vector<float> soft = line(0.06f, true, 10), loud = line(0.5f, false, 20);
  std::vector<float> softPeak = soft, loudPeak = loud;
  content::Normalise(&softPeak, 1);
  content::Normalise(&loudPeak, 1);
  ASSERT_GT(content::Loudness(loudPeak, rate) - content::Loudness(softPeak, rate), 10)
      << "the fixture must be one that peaks cannot even out";

  const double softShaped = content::Loudness(decoded(content::ShapeSpeech(soft, rate)), kGameRate);
  const double loudShaped = content::Loudness(decoded(content::ShapeSpeech(loud, rate)), kGameRate);
  EXPECT_NEAR(softShaped, loudShaped, 1.0);
  EXPECT_NEAR(softShaped, content::kSpeechLoudness, 1.0);
  EXPECT_NEAR(loudShaped, content::kSpeechLoudness, 1.0);
}

// A letter sound alone (a faint hiss) has no loudness to match a line's: it comes up to its peak,
// where a line would stay at the loudness of speech.
TEST(AudioShaping, ALetterSoundIsBroughtUpToItsPeak) {
  const int rate = 16000;
  std::vector<float> hiss = noise(0.2, 0.0003f, rate, 4);
  append(&hiss, noise(0.3, 0.05f, rate, 5));
  append(&hiss, noise(0.2, 0.0003f, rate, 6));
  const auto peak = [](const std::vector<std::uint8_t>& stored) {
    int top = 0;
    for (std::uint8_t s : stored) top = std::max(top, std::abs(s - 128));
    return top;
  };
  EXPECT_GE(peak(content::ShapeSpeech(hiss, rate, true)), 115);
  EXPECT_NEAR(content::Loudness(decoded(content::ShapeSpeech(hiss, rate)), kGameRate),
              content::kSpeechLoudness, 1.0);
}

TEST(AudioShaping, LoudnessNormalisingKeepsPeaksUnderTheCeiling) {
  std::vector<float> spiky = tone(300, 1, 0.05f, kGameRate);
  for (std::size_t i = 0; i < spiky.size(); i += kGameRate / 10) spiky[i] = 0.9f;
  content::NormaliseLoudness(&spiky, kGameRate, -14, 0.9f);
  EXPECT_NEAR(content::Loudness(spiky, kGameRate), -14, 0.1);
  float peak = 0;
  for (float s : spiky) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, 0.9f);
}

}  // namespace
