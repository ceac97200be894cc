/*
 * Tests the headless emulation of the wave-out calls and sndPlaySound. The fixture turns off
 * automatic time so that only headless::Advance moves playback. It prepares and writes headers on
 * one open device, polls completion through waveOutUpdate, and resets and closes any device still
 * open in TearDown. headless::AudioPlayed, AudioWrites and AudioOpenRate report what reached the
 * device.
 */
#include "platform/audio.h"

#include <vector>

#include "support/headless.h"

namespace {

using namespace plat;

class AudioTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::SetAutoAdvance(false);
  }
  void TearDown() override {
    if (device) {
      waveOutReset(device);
      waveOutClose(device);
    }
    HeadlessTest::TearDown();
  }
  MMRESULT open(DWORD rate) {
    WAVEFORMATEX format;
    // Only the rate fields are set, with bytes per second equal to the rate, so a rate of 8000
    // plays 8 bytes a millisecond.
    format.nSamplesPerSec = rate;
    format.nAvgBytesPerSec = rate;
    return waveOutOpen(&device, WAVE_MAPPER, &format);
  }
  void write(WAVEHDR* header, const std::vector<std::uint8_t>& bytes) {
    // The header points into the caller's vector, which must outlive playback. Preparing must come
    // first, as waveOutWrite refuses an unprepared header.
    header->lpData = bytes.data();
    header->dwBufferLength = static_cast<DWORD>(bytes.size());
    ASSERT_EQ(waveOutPrepareHeader(device, header), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(device, header), MMSYSERR_NOERROR);
  }
  bool done(WAVEHDR& header) {
    // The flags are read after waveOutUpdate brings the device up to the current virtual time.
    waveOutUpdate(device);
    return (header.dwFlags & WHDR_DONE) != 0;
  }
  HWAVEOUT device = 0;
};

TEST_F(AudioTest, BuffersPlayInOrderAsVirtualTimePasses) {
  ASSERT_EQ(open(8000), MMSYSERR_NOERROR);  // 8 bytes a millisecond
  EXPECT_EQ(headless::AudioOpenRate(), 8000);
  const std::vector<std::uint8_t> a(800, 10), b(400, 20);
  WAVEHDR ha, hb;
  write(&ha, a);
  write(&hb, b);
  // At 8 bytes a millisecond, ha's 800 bytes take 100 ms, so it cannot be unprepared yet, is still
  // playing at 99 ms and is done at 100. hb's 400 bytes need 50 ms more.
  EXPECT_EQ(waveOutUnprepareHeader(device, &ha), WAVERR_STILLPLAYING);
  headless::Advance(99);
  EXPECT_FALSE(done(ha));
  headless::Advance(1);
  EXPECT_TRUE(done(ha));
  EXPECT_FALSE(done(hb));
  EXPECT_EQ(waveOutUnprepareHeader(device, &ha), MMSYSERR_NOERROR);
  // Once unprepared, only the done flag remains set.
  EXPECT_EQ(ha.dwFlags, WHDR_DONE);
  headless::Advance(50);
  EXPECT_TRUE(done(hb));
  std::vector<std::uint8_t> both = a;
  both.insert(both.end(), b.begin(), b.end());
  EXPECT_EQ(headless::AudioPlayed(), both);
  ASSERT_EQ(headless::AudioWrites().size(), 2u);
  EXPECT_EQ(headless::AudioWrites()[1].bytes, b);
  EXPECT_EQ(headless::AudioWrites()[1].rate, 8000);
}

TEST_F(AudioTest, PauseHoldsTheQueueAndResetDropsIt) {
  ASSERT_EQ(open(8000), MMSYSERR_NOERROR);
  const std::vector<std::uint8_t> a(800, 10), b(800, 20);
  WAVEHDR ha, hb;
  write(&ha, a);
  // 50 ms plays 400 of ha's bytes, and no more play while paused. The remaining 400 take 50 ms
  // after the restart.
  headless::Advance(50);
  EXPECT_EQ(waveOutPause(device), MMSYSERR_NOERROR);
  headless::Advance(1000);
  EXPECT_FALSE(done(ha));
  EXPECT_EQ(headless::AudioPlayed().size(), 400u);
  EXPECT_EQ(waveOutRestart(device), MMSYSERR_NOERROR);
  headless::Advance(50);
  EXPECT_TRUE(done(ha));
  // The device ran dry meanwhile: the silence is not owed to the next buffer.
  headless::Advance(500);
  write(&hb, b);
  EXPECT_EQ(waveOutClose(device), WAVERR_STILLPLAYING);
  // Ten more milliseconds play 80 bytes of hb, for 800 + 80 = 880 in all. Reset marks hb done and
  // drops the rest, after which closing succeeds and clears the open rate.
  headless::Advance(10);
  EXPECT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
  EXPECT_TRUE(hb.dwFlags & WHDR_DONE);
  EXPECT_EQ(headless::AudioPlayed().size(), 880u);
  EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
  device = 0;
  EXPECT_EQ(headless::AudioOpenRate(), 0);
}

TEST_F(AudioTest, OpeningFailures) {
  WAVEFORMATEX stereo;
  stereo.nSamplesPerSec = 22050;
  stereo.nChannels = 2;
  // Two channels and a rate of 500 are bad formats, while a rate the host refuses reports no
  // driver and leaves the handle at 0.
  EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &stereo), WAVERR_BADFORMAT);
  EXPECT_EQ(open(500), WAVERR_BADFORMAT);
  headless::RefuseAudioRate(11025);
  EXPECT_EQ(open(11025), MMSYSERR_NODRIVER);
  EXPECT_EQ(device, 0);
  ASSERT_EQ(open(22050), MMSYSERR_NOERROR);
  HWAVEOUT second = 0;
  WAVEFORMATEX format;
  format.nSamplesPerSec = 22050;
  // A second open fails as allocated while one device is already open.
  EXPECT_EQ(waveOutOpen(&second, WAVE_MAPPER, &format), MMSYSERR_ALLOCATED);
  WAVEHDR unprepared;
  EXPECT_EQ(waveOutWrite(device, &unprepared), WAVERR_UNPREPARED);
  EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
  device = 0;
  headless::SetWaveDevices(0);
  EXPECT_EQ(open(22050), MMSYSERR_NODRIVER);
  EXPECT_EQ(waveOutClose(1), MMSYSERR_INVALHANDLE);
}

TEST_F(AudioTest, SystemSoundTakesOnlyWaveImages) {
  std::vector<std::uint8_t> image = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_TRUE(sndPlaySound(image.data(), image.size(), SND_ASYNC | SND_MEMORY));
  image[8] = 'X';
  EXPECT_FALSE(sndPlaySound(image.data(), image.size(), SND_SYNC));
  EXPECT_FALSE(sndPlaySound("/no/such/file.wav", SND_SYNC));
  EXPECT_FALSE(sndPlaySound("/dev/zero", SND_SYNC));  // read without end before it was refused
  EXPECT_FALSE(sndPlaySound("/tmp", SND_SYNC));
  EXPECT_TRUE(sndPlaySound(nullptr, SND_SYNC));
  // Of all the calls, only the wave image is recorded as a sound, and since it was asynchronous
  // its wait flag is false.
  ASSERT_EQ(headless::SystemSounds().size(), 1u);
  EXPECT_FALSE(headless::SystemSounds()[0].wait);
  EXPECT_EQ(headless::SystemSoundStops(), 3);
}

}  // namespace
