/*
 * Synthesises short sound effects from a one-line recipe file and stores them as the game's 8-bit
 * sound. Effect reads the recipe and picks one generator function by its first word. Each
 * generator builds float samples at the game rate from silence(), timeOf() and its own Noise. The
 * raw sums can stand well outside -1..1, so Effect always fades the ends and scales the peak to
 * the requested level before converting to unsigned bytes and wrapping them in a RIFF container.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "content/audio_shaping.h"
#include "content/sound_generators.h"
#include "wave/wave_writer.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Held as a double so that times and frequencies divide without integer truncation.
constexpr double kRate = kGameRate;

// The same noise on every build: a fixed linear congruential sequence in -1..1.
class Noise {
 public:
  // Every Noise starts from the same state, so each generator that makes its own gets the same
  // sequence, and the same sound, on every run.
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits (0..16777215) divided by 8388608 give 0 up to just under 2, so the result
    // lies from -1 up to just under 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 12345;
};

std::vector<float> silence(double seconds) {
  // The length is truncated: 0.03 s at 22050 Hz is 661.5, so 661 samples.
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

double timeOf(std::size_t i) {
  return static_cast<double>(i) / kRate;
}

std::vector<float> click() {
  auto out = silence(0.03);
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // A 2 ms exponential decay over noise and a 3200 Hz tone; by 30 ms it has fallen to about
    // e^-15, so the buffer ends long after the sound.
    out[i] = static_cast<float>(std::exp(-t / 0.002) *
                                (0.6 * noise.next() + 0.8 * std::sin(2 * kPi * 3200 * t)));
  }
  return out;
}

std::vector<float> pop() {
  auto out = silence(0.12);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double frequency = 200 + 900 * std::exp(-t / 0.02);
    // The pitch slides from 1100 Hz down towards 200 Hz with a 20 ms time constant. Because the
    // frequency changes every sample, the phase is accumulated instead of computed from t, which
    // keeps the wave continuous.
    phase += 2 * kPi * frequency / kRate;
    // The last factor ramps in over 2 ms so that the start does not click.
    out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.03) * std::min(1.0, t / 0.002));
  }
  return out;
}

// "C5", "F#4", "Bb3" to hertz.
bool noteFrequency(const std::string& name, double* hertz) {
  // Semitones above C within the octave, indexed by the letter minus 'A'.
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') ++semitone, ++at;
  // At most one sharp and one flat are taken. A flat on C or a sharp on B moves into the
  // neighbouring octave through the arithmetic below.
  if (name[at] == 'b') --semitone, ++at;
  // Exactly one octave digit from 0 to 8 must end the name, so "C10" and "C#" are rejected.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return false;
  // A4 gives 12*5+9 = 69, the 440 Hz reference; C5 gives 72 and about 523.3 Hz.
  const int midi = 12 * (name[at] - '0' + 1) + semitone;
  *hertz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// A bell for each note, one after the other.
bool chime(std::istringstream& args, std::vector<float>* out, std::string* error) {
  std::vector<double> notes;
  // Reads the remaining whitespace-separated words of the recipe line; the first bad one fails the
  // whole effect.
  for (std::string name; args >> name;) {
    double hertz = 0;
    if (!noteFrequency(name, &hertz)) {
      *error = "bad note '" + name + "'";
      return false;
    }
    notes.push_back(hertz);
  }
  // With no notes a single default bell is used, so notes.size() - 1 below never wraps.
  if (notes.empty()) notes = {1046.5};
  const double step = 0.12, ring = 0.9;
  *out = silence(step * static_cast<double>(notes.size() - 1) + ring);
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const std::size_t from = static_cast<std::size_t>(step * static_cast<double>(n) * kRate);
    // Each bell runs to the end of the buffer and adds onto the earlier ones, so overlaps can
    // exceed 1 until Effect's Normalise rescales.
    for (std::size_t i = from; i < out->size(); ++i) {
      const double t = timeOf(i - from);
      const double f = notes[n];
      // The upper partials at 2.76 and 5.4 times the fundamental decay in 80 and 40 ms, faster
      // than the 250 ms body, so the strike is bright and the tail pure.
      const double bell = std::sin(2 * kPi * f * t) +
                          0.4 * std::sin(2 * kPi * f * 2.76 * t) * std::exp(-t / 0.08) +
                          0.2 * std::sin(2 * kPi * f * 5.4 * t) * std::exp(-t / 0.04);
      (*out)[i] += static_cast<float>(bell * std::exp(-t / 0.25) * std::min(1.0, t / 0.003));
    }
  }
  return true;
}

// Noise through a low-pass filter whose corner rises and falls.
std::vector<float> whoosh() {
  auto out = silence(0.6);
  Noise noise;
  double low = 0, band = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // x runs from 0 to 1 across the 0.6 s, so the corner goes from 300 Hz up to 2800 Hz in the
    // middle and back down.
    const double x = timeOf(i) / 0.6;
    const double corner = 300 + 2500 * std::sin(kPi * x);
    // The one-pole coefficient is recomputed each sample from the moving corner.
    const double a = 1 - std::exp(-2 * kPi * corner / kRate);
    low += a * (noise.next() - low);
    band += a * (low - band);
    // band is low smoothed a second time, so low - band keeps what lies between the two filters'
    // responses. The sine-squared envelope starts and ends at zero.
    out[i] = static_cast<float>((low - band) * std::pow(std::sin(kPi * x), 2));
  }
  return out;
}

// A slow crank: uneven stick-slip pulses, each ringing a little wooden resonance.
std::vector<float> creak() {
  auto out = silence(0.8);
  Noise noise;
  double next = 0;
  // Pulses start until 0.75 s; each ring of 600 samples (about 27 ms) is cut at the buffer's end.
  while (next < 0.75) {
    const std::size_t from = static_cast<std::size_t>(next * kRate);
    // The resonance changes with each pulse, somewhere between 300 and 600 Hz.
    const double resonance = 450 + 150 * noise.next();
    for (std::size_t i = from; i < out.size() && i < from + 600; ++i) {
      const double t = timeOf(i - from);
      out[i] += static_cast<float>(std::sin(2 * kPi * resonance * t) * std::exp(-t / 0.006));
    }
    // The gap is 18 ms plus or minus up to 8 ms, so pulses never come closer than 10 ms.
    next += 0.018 + 0.008 * noise.next();
  }
  // A half-sine over the 0.8 s makes the crank swell and die away; overlapping pulses may still
  // sum above 1 before Normalise.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(std::sin(kPi * timeOf(i) / 0.8));
  return out;
}

// A steam whistle: three pipes in a chord with breath noise.
std::vector<float> whistle() {
  auto out = silence(1.0);
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Rises over 80 ms and falls over the last 200 ms; at t = 0.9 s it is 0.5.
    const double envelope = std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - t) / 0.2);
    const double pipes = std::sin(2 * kPi * 587 * t) + std::sin(2 * kPi * 740 * t) +
                         0.8 * std::sin(2 * kPi * 880 * t);
    // 2.8 is the sum of the pipe amplitudes, so the chord stays within -1..1 before the breath
    // noise is added.
    out[i] = static_cast<float>(envelope * (pipes / 2.8 + 0.08 * noise.next()));
  }
  return out;
}

// A door on dry hinges: stick-slip pulses that come quicker and ring higher while it swings.
std::vector<float> door() {
  const double length = 0.9;
  auto out = silence(length);
  Noise noise;
  for (double next = 0; next < length - 0.05;) {
    // swing is 0 at both ends of the door's travel and 1 in the middle.
    const double swing = std::sin(kPi * next / length);
    const std::size_t from = static_cast<std::size_t>(next * kRate);
    const double resonance = 650 + 350 * swing + 60 * noise.next();
    for (std::size_t i = from; i < out.size() && i < from + 400; ++i) {
      const double t = timeOf(i - from);
      out[i] += static_cast<float>(std::sin(2 * kPi * resonance * t) * std::exp(-t / 0.004));
    }
    // The gap shrinks from about 30 ms at the ends to about 12 ms mid-swing, each with up to 4 ms
    // of jitter, while the resonance rises from 650 towards 1000 Hz.
    next += 0.030 - 0.018 * swing + 0.004 * noise.next();
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(std::sqrt(std::sin(kPi * timeOf(i) / length)));
  return out;
}

// Soft footsteps: a low thud and a short scuff each, every `spacing` seconds, the feet a little
// different.
bool steps(std::istringstream& args, std::vector<float>* out, std::string* error) {
  int count = 0;
  double spacing = 0;
  // Both numbers must parse and lie in range, which bounds the buffer at 31 s plus one step.
  if (!(args >> count >> spacing) || count < 1 || count > 32 || spacing < 0.05 || spacing > 1) {
    *error = "steps wants a count (1..32) and a spacing in seconds (0.05..1)";
    return false;
  }
  const double pat = 0.12;
  *out = silence(spacing * (count - 1) + pat);
  Noise noise;
  for (int n = 0; n < count; ++n) {
    const std::size_t from = static_cast<std::size_t>(spacing * n * kRate);
    // Alternate feet differ in the pitch of their thud: 115 Hz, then 95 Hz.
    const double pitch = n % 2 ? 95 : 115;
    double low = 0;
    for (std::size_t i = from; i < out->size() && i < from + static_cast<std::size_t>(pat * kRate);
         ++i) {
      const double t = timeOf(i - from);
      // A one-pole low-pass softens the scuff noise; low restarts at 0 for each step.
      low += 0.25 * (noise.next() - low);
      (*out)[i] += static_cast<float>(std::sin(2 * kPi * pitch * t) * std::exp(-t / 0.025) +
                                      1.5 * low * std::exp(-t / 0.012));
    }
  }
  return true;
}

// A steam engine pulling away: chuffs of rushing noise, each sooner after the last, the last few
// fading as the train goes.
bool chug(std::istringstream& args, std::vector<float>* out, std::string* error) {
  int count = 0;
  if (!(args >> count) || count < 2 || count > 40) {
    *error = "chug wants a count of chuffs (2..40)";
    return false;
  }
  std::vector<double> starts;
  double at = 0, gap = 0.34;
  // Each gap is 0.86 of the one before, so three chuffs start at 0, 0.34 and 0.6324 s.
  for (int n = 0; n < count; ++n, at += gap, gap *= 0.86) starts.push_back(at);
  const double chuff = 0.16;
  *out = silence(starts.back() + chuff);
  Noise noise;
  for (int n = 0; n < count; ++n) {
    const std::size_t from = static_cast<std::size_t>(starts[n] * kRate);
    // The last four chuffs fade: for count 10, chuffs n = 6..9 get 1, 0.75, 0.5 and 0.25. Odd
    // chuffs are also a fifth softer.
    const double level = std::min(1.0, (count - n) / 4.0) * (n % 2 ? 0.8 : 1.0);
    double low = 0, lower = 0;
    for (std::size_t i = from;
         i < out->size() && i < from + static_cast<std::size_t>(chuff * kRate); ++i) {
      const double t = timeOf(i - from);
      low += 0.35 * (noise.next() - low);
      // lower follows low much more slowly, so low - lower drops the rumble and leaves a band of
      // rushing noise.
      lower += 0.05 * (low - lower);
      (*out)[i] += static_cast<float>(level * (low - lower) * std::min(1.0, t / 0.005) *
                                      std::exp(-t / 0.05));
    }
  }
  return true;
}

}  // namespace

// The recipe is one line: click, pop, chime [NOTE...], whoosh, creak, door, whistle,
// steps COUNT SPACING or chug COUNT. A later line "level L" sets the peak (0..1; 0.8 without it),
// so that sounds under speech can be quieter.
bool Effect(const std::string& source, std::vector<std::uint8_t>* out, std::string* error) {
  std::ifstream in(source);
  std::string line;
  // Only the first line names the effect; an empty or unreadable file fails.
  if (!in || !std::getline(in, line)) {
    *error = "cannot read " + source;
    return false;
  }
  float peak = 0.8f;
  // Every later line whose first word is level is checked and applied, so the last one wins; lines
  // with any other first word are ignored.
  for (std::string more; std::getline(in, more);) {
    std::istringstream words(more);
    std::string key;
    if (words >> key && key == "level" && !(words >> peak && peak > 0 && peak <= 1)) {
      *error = source + ": level wants a peak from 0 to 1";
      return false;
    }
  }
  std::istringstream args(line);
  std::string kind;
  // kind stays empty for a blank first line and so falls through to the unknown-effect error.
  args >> kind;
  std::vector<float> samples;
  if (kind == "click") {
    samples = click();
  } else if (kind == "pop") {
    samples = pop();
  } else if (kind == "chime") {
    if (!chime(args, &samples, error)) return false;
  } else if (kind == "whoosh") {
    samples = whoosh();
  } else if (kind == "creak") {
    samples = creak();
  } else if (kind == "whistle") {
    samples = whistle();
  } else if (kind == "door") {
    samples = door();
  } else if (kind == "steps") {
    if (!steps(args, &samples, error)) return false;
  } else if (kind == "chug") {
    if (!chug(args, &samples, error)) return false;
  } else {
    *error = source + ": unknown effect '" + kind + "'";
    return false;
  }
  // The 2 ms fades come before Normalise, so the peak is measured on what will be written.
  FadeEnds(&samples, kGameRate, 2);
  Normalise(&samples, peak);
  *out = wave::WriteRiff(ToUnsigned8(samples), kGameRate);
  return true;
}

}  // namespace content
