/*
 * Tests streamed playback from temporary files under the default tuning that TuningTest restores.
 * That tuning has 8192-byte buffers, two preload buffers and a two-buffer ring, so 16384 bytes is
 * one preload or one ring. The tests follow the file's read position as a sound is cued and
 * played, and check mixing of two streams, play positions with repeats, and a file cut short. They
 * then check the tuning setters and that other tunings play the same bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "sound_fixture.h"

namespace {

using plat::headless::AudioPlayed;

// The mixer's turns come a buffer apart, so each turn fills the ring rather than a quarter of it.
TEST_F(SoundTest, AStreamedSoundPreloadsThenFillsItsRingInOneTurn) {
  const auto samples = ramp(60000);
  OMWaveSound* s = streamedSound(samples);
  OMIStream* stream = lastStream();
  // A plain RIFF file has its samples after a 44-byte header.
  const long data = s->getDataOffset();
  EXPECT_EQ(data, 44);
  EXPECT_EQ(stream->srcOffset(), data + 16384) << "the preload is read when the sound is cued";
  s->play(1);
  OMWaveSound::performTask();  // a buffer from the preload, then the ring is filled
  EXPECT_EQ(stream->srcOffset(), data + 2 * 16384) << "the ring holds two buffers";
  OMWaveSound::performTask();  // the preload's second buffer: the ring is still full
  EXPECT_EQ(stream->srcOffset(), data + 2 * 16384);
  run(4000);
  EXPECT_EQ(AudioPlayed(), samples);
}

TEST_F(SoundTest, StreamedSoundsMixWithEachOther) {
  std::vector<std::uint8_t> a(70000), b(45000);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint8_t>(128 + i % 20);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(128 - i % 10);
  streamedSound(a)->play(1);
  streamedSound(b)->play(1);
  run(4000);
  // Two sounds mix as a + b - 128 around the 8-bit midpoint; at i = 1 that is 129 + 127 - 128 =
  // 128. Past b's 45000 samples, only a plays.
  std::vector<std::uint8_t> mixed(a);
  for (std::size_t i = 0; i < b.size(); ++i)
    mixed[i] = static_cast<std::uint8_t>(a[i] + b[i] - 128);
  EXPECT_EQ(AudioPlayed(), mixed);
}

TEST_F(SoundTest, AStreamedPlayPositionReReadsThePreloadFromItsStart) {
  const auto samples = ramp(40000);
  OMWaveSound* s = streamedSound(samples);
  // Start 100, length 1000: the expected output is samples 100 to 1099.
  s->setPlayPosition(100, 1000);
  EXPECT_EQ(lastStream()->srcOffset(), s->getDataOffset() + 100 + 16384)
      << "the preload is read again from the new start";
  s->play(1);
  run(200);
  EXPECT_EQ(AudioPlayed(),
            std::vector<std::uint8_t>(samples.begin() + 100, samples.begin() + 1100));
  plat::headless::ClearAudioRecords();
  s->setPlayPosition(20000, 19000);
  s->setPlayCount(2);
  s->play(1);
  run(3000);
  std::vector<std::uint8_t> twice(samples.begin() + 20000, samples.begin() + 39000);
  twice.insert(twice.end(), samples.begin() + 20000, samples.begin() + 39000);
  EXPECT_EQ(AudioPlayed(), twice);
}

TEST_F(SoundTest, AStreamThatEndsEarlyEndsTheSound) {
  const auto samples = ramp(50000);
  std::string path;
  OMWaveSound* s = streamedSound(samples, &path);
  logAll(s, "beginning", "finished");
  // The file is cut to 25000 samples after the cue has already read its 16384-byte preload, so the
  // cut is met while streaming. Both notifications still arrive, and the device ends closed.
  std::filesystem::resize_file(path, 44 + 25000);
  s->play(1);
  run(3000);
  EXPECT_EQ(AudioPlayed(), std::vector<std::uint8_t>(samples.begin(), samples.begin() + 25000));
  EXPECT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished"}));
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);
}

}  // namespace

namespace {

// Puts the mixer's tuning back as it was, whatever a test set.
class TuningTest : public SoundTest {
 protected:
  // The number of reads is set first so that 8192 divides by it when the size is set.
  void TearDown() override {
    SoundTest::TearDown();
    OMWaveSound::setNumReadsPerBuffer(4);
    OMWaveSound::setSoundBufferSize(8192);
    OMWaveSound::setNumPreloadBuffers(2);
    OMWaveSound::setNumReadBuffers(2);
  }
};

TEST_F(TuningTest, SettersKeepTheBufferAWholeNumberOfReads) {
  // 8190 is the largest multiple of 3 not above 8192, and 999 the largest not above 1000. The
  // rejected values below leave every setting as it was.
  OMWaveSound::setNumReadsPerBuffer(3);
  EXPECT_EQ(OMWaveSound::soundBufferSize, 8190);
  OMWaveSound::setSoundBufferSize(1000);
  EXPECT_EQ(OMWaveSound::soundBufferSize, 999);
  for (long bad : {0L, -4L, 2L}) OMWaveSound::setSoundBufferSize(bad);
  OMWaveSound::setNumReadsPerBuffer(999);
  OMWaveSound::setNumReadsPerBuffer(0);
  OMWaveSound::setNumPreloadBuffers(0);
  OMWaveSound::setNumReadBuffers(-1);
  EXPECT_EQ(OMWaveSound::soundBufferSize, 999);
  EXPECT_EQ(OMWaveSound::numReadsPerBuffer, 3);
  EXPECT_EQ(OMWaveSound::numPreloadBuffers, 2);
  EXPECT_EQ(OMWaveSound::numReadBuffers, 2);
  sound(ramp(10));
  OMWaveSound::setSoundBufferSize(4000);
  EXPECT_EQ(OMWaveSound::soundBufferSize, 999) << "fixed while a sound exists";
}

TEST_F(TuningTest, OtherTuningsStreamTheSameBytes) {
  struct Case {
    long buffer, reads, preload, ring;
  } cases[] = {{999, 3, 1, 3}, {1024, 1, 3, 1}, {4096, 8, 1, 1}, {600, 2, 1, 2}};
  const auto samples = ramp(23456);
  for (const Case& c : cases) {
    // TearDown drops the sounds and stops the platform; SetUp below starts it again.
    SoundTest::TearDown();  // no sound may exist while the tuning changes
    // Reads go to 1 first so any size is taken as given. Each case's size divides by its reads,
    // e.g. 999 = 3 × 333 and 4096 = 8 × 512.
    OMWaveSound::setNumReadsPerBuffer(1);
    OMWaveSound::setSoundBufferSize(c.buffer);
    OMWaveSound::setNumReadsPerBuffer(c.reads);
    OMWaveSound::setNumPreloadBuffers(c.preload);
    OMWaveSound::setNumReadBuffers(c.ring);
    ASSERT_EQ(OMWaveSound::soundBufferSize, c.buffer);
    ASSERT_EQ(OMWaveSound::numReadBuffers, c.ring);
    SoundTest::SetUp();
    streamedSound(samples)->play(1);
    run(3000);
    EXPECT_EQ(AudioPlayed(), samples) << "buffer " << c.buffer << ", reads " << c.reads;
    for (const auto& write : plat::headless::AudioWrites())
      EXPECT_LE(write.bytes.size(), static_cast<std::size_t>(c.buffer));
  }
}

}  // namespace
