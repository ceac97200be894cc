#include <gtest/gtest.h>

#include <filesystem>

#include "sound_fixture.h"

namespace {

using plat::headless::AudioPlayed;

TEST_F(SoundTest, AStreamedSoundPreloadsThenTopsUpItsRingAQuarterATurn) {
  const auto samples = ramp(60000);
  OMWaveSound* s = streamedSound(samples);
  OMIStream* stream = lastStream();
  const long data = s->getDataOffset();
  EXPECT_EQ(data, 44);
  EXPECT_EQ(stream->srcOffset(), data + 16384) << "the preload is read when the sound is cued";
  s->play(1);
  OMWaveSound::performTask();  // both buffers come from the preload
  OMWaveSound::performTask();
  EXPECT_EQ(stream->srcOffset(), data + 16384);
  OMWaveSound::performTask();  // nothing to queue: read ahead
  EXPECT_EQ(stream->srcOffset(), data + 16384 + 2048);
  for (int i = 0; i < 20; ++i) OMWaveSound::performTask();
  EXPECT_EQ(stream->srcOffset(), data + 2 * 16384) << "the ring holds two buffers";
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
  std::vector<std::uint8_t> mixed(a);
  for (std::size_t i = 0; i < b.size(); ++i)
    mixed[i] = static_cast<std::uint8_t>(a[i] + b[i] - 128);
  EXPECT_EQ(AudioPlayed(), mixed);
}

TEST_F(SoundTest, AStreamedPlayPositionReReadsThePreloadFromItsStart) {
  const auto samples = ramp(40000);
  OMWaveSound* s = streamedSound(samples);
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
  std::filesystem::resize_file(path, 44 + 25000);
  s->play(1);
  run(3000);
  EXPECT_EQ(AudioPlayed(), std::vector<std::uint8_t>(samples.begin(), samples.begin() + 25000));
  EXPECT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished"}));
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);
}

}  // namespace
