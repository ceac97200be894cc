/*
 * Checks that the sound-out option records what a program plays into a WAV file placed by program
 * time. The fixture starts the headless platform with soundOut pointing at a per-test temp file
 * and turns off automatic time so the test moves the clock itself. readFile, le32 and samplesOf
 * read the finished file back as its header fields and 16-bit samples. Each case restarts the
 * platform with SetUp, drives a device through open, write, update and close at fixed times, then
 * stops so the file is complete before it is read.
 */
#include "platform/sound_out.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "support/headless.h"

namespace {

using namespace plat;

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The top byte is cast to uint32 before shifting because a promoted int shifted left by 24 would
// overflow for bytes of 128 or more.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& file) {
  std::vector<std::int16_t> out;
  // Samples begin after the 44-byte header and are little-endian pairs; an odd trailing byte is
  // dropped by the i + 1 bound.
  for (std::size_t i = 44; i + 1 < file.size(); i += 2)
    out.push_back(static_cast<std::int16_t>(file[i] | file[i + 1] << 8));
  return out;
}

class SoundOutTest : public HeadlessTest {
 protected:
  void SetUp() override {
    path = ::testing::TempDir() + "sound_out_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
    Options options;
    options.soundOut = path;
    startWith(options);
    // With auto-advance off, program time moves only through headless::SetTime, so the 100, 300
    // and 500 ms marks below are exact.
    headless::SetAutoAdvance(false);
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    std::remove(path.c_str());
  }
  std::string path;
};

// The device opens at 100 ms, plays a tenth of a buffer's worth of one value and runs dry; the
// program ends at 500 ms. Every device rate comes out at 22050 Hz in program time.
TEST_F(SoundOutTest, TheFileHoldsWhatPlayedAtItsTimeAndSilenceAround) {
  const struct {
    DWORD rate;
    std::size_t bytes;  // 4.5 ms of sound at that rate
  } cases[] = {{22050, 100}, {11025, 50}, {44100, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    // Each case needs a fresh started platform and an empty file, since Stop at the end of the
    // previous case finished that file.
    SetUp();
    headless::SetTime(100);
    HWAVEOUT device = 0;
    WAVEFORMATEX format;
    // A byte rate equal to the sample rate means one byte per sample, so c.bytes bytes last
    // c.bytes / rate seconds.
    format.nSamplesPerSec = format.nAvgBytesPerSec = c.rate;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format), MMSYSERR_NOERROR);
    const std::vector<std::uint8_t> bytes(c.bytes, 200);
    WAVEHDR header;
    header.lpData = bytes.data();
    header.dwBufferLength = static_cast<DWORD>(bytes.size());
    waveOutPrepareHeader(device, &header);
    waveOutWrite(device, &header);
    headless::SetTime(300);
    // By 300 ms the short buffer has played out, so this update marks the header done and the
    // device runs dry.
    waveOutUpdate(device);
    EXPECT_TRUE(header.dwFlags & WHDR_DONE);
    waveOutUnprepareHeader(device, &header);
    waveOutClose(device);
    headless::SetTime(500);
    Stop();

    const std::vector<std::uint8_t> file = readFile(path);
    ASSERT_GE(file.size(), 44u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(le32(file, 24), 22050u);
    EXPECT_EQ(le32(file, 40), file.size() - 44) << "the data size is filled in";
    const std::vector<std::int16_t> samples = samplesOf(file);
    // 500 ms at 22050 Hz is 11025 samples, whatever rate the device used.
    EXPECT_EQ(samples.size(), 500u * 22050 / 1000) << "as long as the run";
    // 100 ms at 22050 Hz puts the first sound at sample 2205.
    const std::size_t start = 100 * 22050 / 1000;
    std::size_t loud = 0, firstLoud = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (samples[i] == 0) continue;
      // An unsigned 8-bit value of 200 becomes the signed 16-bit sample (200 - 128) * 256 = 18432.
      EXPECT_EQ(samples[i], (200 - 128) * 256) << "at " << i;
      firstLoud = std::min(firstLoud, i);
      ++loud;
    }
    EXPECT_EQ(firstLoud, start) << "the sound is where it played";
    // Each case converts to the same count: 50 bytes at 11025 Hz, 100 at 22050 Hz and 200 at 44100
    // Hz all give 100 samples at 22050 Hz.
    EXPECT_EQ(loud, 100u) << "4.5 ms at 22050 Hz";
  }
}

TEST_F(SoundOutTest, AFileThatCannotBeWrittenStopsTheStart) {
  // The fixture already started the platform, so it is stopped first to let Start be tried again
  // with the unwritable path.
  Stop();
  Options options;
  options.headless = true;
  options.soundOut = "/no/such/folder/out.wav";
  std::string error;
  EXPECT_FALSE(Start(options, &error));
  EXPECT_NE(error.find("/no/such/folder/out.wav"), std::string::npos) << error;
  EXPECT_FALSE(IsStarted());
}

}  // namespace
