#pragma once

// Turning synthesised or rendered sound into what the game plays: trimmed, evened out, resampled
// and stored as 8-bit unsigned mono.

#include <cstdint>
#include <vector>

namespace content {

constexpr int kGameRate = 22050;

// Cuts the silence before and after the sound. Silence is judged against the sound's own noise
// floor (its quietest stretch), not against its peak, so a weak
// final consonant - the release of the t in "cat" - is kept; leadMs before the first and tailMs
// after the last sounding 10 ms stay.
std::vector<float> TrimToNoiseFloor(const std::vector<float>& samples, int rate, int leadMs,
                                    int tailMs);
// Moves the pitch by semitones and keeps the length (Rubber Band's finer engine, offline).
std::vector<float> ShiftPitch(const std::vector<float>& samples, int rate, float semitones);
// Scales so that the peak is peak (0..1); silence stays silence.
void Normalise(std::vector<float>* samples, float peak);
// Loudness as EBU R128 measures it (K-weighted and gated, in LUFS, libebur128); a sound shorter
// than the 400 ms a gated block needs is measured whole. Silence is -infinity.
double Loudness(const std::vector<float>& samples, int rate);
// Brings the sound to a loudness (LUFS) whatever its peaks, which the limiter then keeps under
// ceiling; the loudness the limiter takes is made up again, so it lands within a tenth of a dB.
void NormaliseLoudness(std::vector<float>* samples, int rate, double lufs, float ceiling);

// Every spoken line is this loud, so that no line is louder than its neighbours and each stands
// the same distance above the music, which is kMusicLoudness loud (and ducked further while
// anyone speaks, sound/ducking.h).
constexpr double kSpeechLoudness = -18;
constexpr double kMusicLoudness = -28;
// Resampling with a band-limiting filter (libsoxr), so nothing folds back as hiss.
std::vector<float> Resample(const std::vector<float>& samples, int from, int to);
// Tilts the spectrum towards the highs (y[n] = x[n] - amount x[n-1]): the consonants, which carry
// little power but most of what tells "cat" from "cap", rise against the vowels and so above the
// 8-bit floor once the whole is evened out.
void PreEmphasise(std::vector<float>* samples, float amount);
// A gentle compressor: above thresholdDb (relative to full scale), levels rise only 1/ratio as
// fast, so soft consonants come nearer the vowels. A level follower with a quick attack and slow
// release keeps it from pumping inside a syllable.
void Compress(std::vector<float>* samples, int rate, float thresholdDb, float ratio);
// A look-ahead limiter: no sample leaves above ceiling, and the gain falls before a peak arrives
// instead of clipping it.
void Limit(std::vector<float>* samples, int rate, float ceiling);
// Short fades at both ends so that a cut never clicks.
void FadeEnds(std::vector<float>* samples, int rate, int ms);
// Samples in -1..1 to 8-bit unsigned (silence 128), rounded and clamped.
std::vector<std::uint8_t> ToUnsigned8(const std::vector<float>& samples);
// The same with triangular dither of one step, so that quiet detail turns into a little even noise
// instead of being cut off, and with the rounding noise shaped away from the speech band; the same
// seed gives the same bytes.
std::vector<std::uint8_t> DitherToUnsigned8(const std::vector<float>& samples, unsigned seed);

// Everything above, in the order speech needs it: a synthesised line at its own rate becomes the
// game's 8-bit sound, whole, evened out to the loudness of speech and clear of clicks. A letter
// sound alone (a hiss, a hum) has no loudness to match a line's: it is brought up to its peak, so
// that its faint parts stay above the 8-bit floor.
std::vector<std::uint8_t> ShapeSpeech(const std::vector<float>& samples, int rate,
                                      bool letterSound = false);

}  // namespace content
