/*
 * Checks the sounds of the built sounddemo library the way the game reads them. samplesOf loads
 * each WAVE resource through OMIStreamDLL16, parses its header with OMWaveParseHeader and copies
 * the 8-bit unsigned samples. The first test measures each sound's length, peak or loudness, role
 * and trimmed silence. Two tests run the resource tool's show and play commands through RunCommand
 * and compare the results with that parsed header and those samples. The last test feeds bad
 * sources to the generators and checks their error messages.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/audio_shaping.h"
#include "content/generators.h"
#include "res/istream_dll16.h"
#include "sound/wave_header.h"
#include "support/run_command.h"

namespace {

const std::string kLibrary = std::string(QB_BUILT_RSC) + "/sounddemo.rsc";

// The samples of a sound of the demonstration library, found as the game finds them.
std::vector<std::uint8_t> samplesOf(short id, OMWaveHeader* header) {
  OMIStreamDLL16 stream(id, "WAVE", kLibrary.c_str(), -1, nullptr);
  const long size = stream.getData();
  *header = OMWaveParseHeader(stream.data(), size, size);
  // A header length of zero or less means there are no usable samples. An empty vector makes the
  // caller's emptiness check fail instead of copying past the data.
  if (header->length <= 0) return {};
  // dataOffset skips the header, so first points at the first sample byte.
  const std::uint8_t* first = stream.data() + header->dataOffset;
  return std::vector<std::uint8_t>(first, first + header->length);
}

// Samples are unsigned bytes centred on 128, so this is the distance from silence: 128 gives 0, 0
// gives 128 and 255 gives 127.
int deviation(std::uint8_t sample) {
  return std::abs(sample - 128);
}

TEST(SoundContent, GeneratedSoundsHaveTheirLengthAndLevel) {
  struct Case {
    short id;
    const char* what;
    double minSeconds, maxSeconds;
    bool trimmed;  // speech: the synthesiser's silence is cut
  } cases[] = {
      {1, "spoken word", 0.25, 1.2, true},  {2, "spoken sentence", 1.5, 5.0, true},
      {3, "pop", 0.1, 0.2, false},          {4, "chime", 1.0, 1.5, false},
      {5, "music loop", 8.56, 8.58, false}, {6, "click", 0.02, 0.05, false},
      {7, "whoosh", 0.5, 0.7, false},       {8, "creak", 0.7, 0.9, false},
      {9, "whistle", 0.9, 1.1, false},      {10, "letter sound", 0.1, 1.0, true},
  };
  for (const Case& c : cases) {
    OMWaveHeader header;
    const auto samples = samplesOf(c.id, &header);
    ASSERT_FALSE(samples.empty()) << c.what;
    EXPECT_EQ(header.rate, 22050) << c.what;
    // One byte per sample at 22050 per second, so 11025 samples are 0.5 s. A case's range brackets
    // that figure.
    const double seconds = static_cast<double>(samples.size()) / 22050;
    EXPECT_GE(seconds, c.minSeconds) << c.what;
    EXPECT_LE(seconds, c.maxSeconds) << c.what;
    if (c.id == 5) {
      // Music is mastered to its own loudness, well under the speech's, not to its peak.
      std::vector<float> music;
      // Maps each byte to about -1..1 for Loudness: 128 becomes 0, 255 becomes 1 and 0 becomes
      // about -1.008.
      for (std::uint8_t s : samples) music.push_back((s - 128) / 127.0f);
      EXPECT_NEAR(content::Loudness(music, 22050), content::kMusicLoudness, 1.0);
      EXPECT_EQ(header.role, OMWaveRole::kMusic);
    } else {
      int peak = 0;
      for (std::uint8_t s : samples) peak = std::max(peak, deviation(s));
      // Every non-music sound must reach a distance of at least 95 of the possible 128 from the
      // midpoint.
      EXPECT_GE(peak, 95) << c.what << " is evened out to a strong level";
      EXPECT_EQ(header.role, c.trimmed ? OMWaveRole::kSpeech : OMWaveRole::kNone) << c.what;
    }
    if (c.trimmed) {
      // first skips leading samples within 4 of 128, and last ends just after the final sample
      // that is not, giving the span that is actually heard.
      std::size_t first = 0, last = samples.size();
      while (first < samples.size() && deviation(samples[first]) < 5) ++first;
      while (last > first && deviation(samples[last - 1]) < 5) --last;
      // 22050 * 100 / 1000 = 2205 samples, so at most 100 ms of quiet is allowed before the voice.
      // The end allows 22050 * 250 / 1000 = 5512 samples.
      EXPECT_LT(first, 22050u * 100 / 1000) << c.what << " starts at once";
      // The voice's fading after the last consonant is part of the word.
      EXPECT_LT(samples.size() - last, 22050u * 250 / 1000) << c.what << " stops soon after";
      // The first and last samples must lie within 2 of 128, so a trimmed sound begins and ends at
      // the midpoint.
      EXPECT_LE(deviation(samples.front()), 2) << c.what;
      EXPECT_LE(deviation(samples.back()), 2) << c.what;
    }
  }
}

TEST(SoundContent, ShowPrintsWhatTheGameFinds) {
  OMWaveHeader header;
  // The samples are discarded; the call is made only to get the header length that show's output
  // must repeat.
  samplesOf(2, &header);
  int status = 0;
  EXPECT_EQ(RunCommand(std::string(QB_RSC_TOOL) + " show " + kLibrary + " WAVE 2", &status),
            "rate=22050 length=" + std::to_string(header.length) + " offset=60 role=speech\n");
  EXPECT_EQ(status, 0);
  // An id the library lacks makes show exit with code 1.
  RunCommand(std::string(QB_RSC_TOOL) + " show " + kLibrary + " WAVE 99", &status);
  EXPECT_EQ(status, 1);
}

TEST(SoundContent, PlayRunsTheMixerToTheFinishedNotification) {
  OMWaveHeader header;
  const auto word = samplesOf(1, &header);
  int status = 0;
  const std::string played = "played " + std::to_string(word.size()) + " bytes at 22050 Hz";
  // rfind(played, 0) returns 0 only when the output begins with the expected line.
  EXPECT_EQ(RunCommand(std::string(QB_RSC_TOOL) + " play " + kLibrary + " 1 --headless --streamed",
                       &status)
                .rfind(played, 0),
            0u);
  EXPECT_EQ(status, 0);

  // SDL's disk driver writes what the device plays to a file, in real time.
  const std::string capture =
      (std::filesystem::temp_directory_path() / ("qb-capture-" + std::to_string(getpid())))
          .string();
  // With SDL's dummy video driver and disk audio driver, the played sound lands in the capture
  // file. The pid in its name keeps simultaneous runs from writing the same file.
  const std::string out =
      RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + capture + " " +
                     QB_RSC_TOOL + " play " + kLibrary + " 1",
                 &status);
  EXPECT_EQ(out.rfind(played, 0), 0u) << out;
  std::ifstream in(capture, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(capture);
  // The capture may run on past the word, so only its first word.size() bytes are compared, and
  // they must equal the stored samples exactly.
  ASSERT_GE(bytes.size(), word.size());
  EXPECT_EQ(
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(word.size())),
      word);
}

TEST(SoundContent, GeneratorsRefuseBadSources) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  struct Case {
    const char* generator;
    const char* source;
    const char* error;
  } cases[] = {
      {"effect", "boing\n", "unknown effect"},
      {"effect", "chime C5 H2\n", "bad note"},
      {"speech", "\n", "nothing to say"},
      {"music", "this is no tune\n", "abc2midi failed"},
  };
  for (const Case& c : cases) {
    // The pid in the name keeps simultaneous runs apart. The file is removed after each case.
    const std::string path = dir + "/qb-source-" + std::to_string(getpid());
    std::ofstream(path) << c.source;
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(content::Generate(c.generator, path, &out, &error)) << c.source;
    // Each failure is matched by a substring of its message, so wording around it may change.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    std::filesystem::remove(path);
  }
}

}  // namespace
