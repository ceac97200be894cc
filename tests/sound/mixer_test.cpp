/*
 * These tests drive the wave mixer against the recorded audio device through the SoundTest
 * fixture, running on the virtual clock. Sounds are cut into 8192-byte writes and summed around
 * the silence level of 128, and are scaled by volume. Each play is reported through beginning and
 * finished links at the time the device has played it. The device opens at the rate of the first
 * sound in a burst and closes when all is quiet. Further cases cover play counts, pausing,
 * synchronous play, play positions, damaged images and a sound started over buffers that are
 * already queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/task.h"
#include "sound_fixture.h"

namespace {

using plat::headless::AudioPlayed;
using plat::headless::AudioWrites;

TEST_F(SoundTest, ALongSoundIsQueuedInBuffersAndFinishesWhenTheLastHasPlayed) {
  const auto samples = ramp(10000);
  OMWaveSound* s = sound(samples);
  logAll(s, "beginning", "finished");
  s->play(1);
  EXPECT_EQ(plat::headless::AudioOpenRate(), 22050);
  run(100);
  // 10000 bytes are cut into one full 8192-byte buffer and the 1808 bytes left over.
  EXPECT_EQ(writeSizes(), (std::vector<std::size_t>{8192, 1808}));
  EXPECT_EQ(log.names(), std::vector<std::string>{"beginning"});
  EXPECT_TRUE(s->isActive());
  // The sound stays active until the device has played it, even after all its bytes have been
  // mixed.
  EXPECT_FALSE(s->isPlaying());  // all its bytes are mixed
  // The mixer's next turn comes once the buffer playing now has ended (8192 bytes: 371.5 ms), not
  // at the next tick, and it lets the loop rest once all is quiet.
  ASSERT_NE(OMWaveSound::task, nullptr);
  // 8192 bytes at 22050 Hz last 371.5 ms, so the next turn falls at 372 ms or within one 20 ms
  // tick after it.
  EXPECT_GE(OMWaveSound::task->nextDue(), 372);
  EXPECT_LE(OMWaveSound::task->nextDue(), 372 + 20);
  run(400);  // 10000 bytes take 453.5 ms
  ASSERT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished"}));
  // 10000 bytes take 453.5 ms, so finished is reported between 453 and 465 ms.
  EXPECT_GE(log.entries[1].time, 453u);
  EXPECT_LE(log.entries[1].time, 465u);
  EXPECT_EQ(AudioPlayed(), samples);
  EXPECT_FALSE(s->isActive());
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);  // closed after the last sound
  EXPECT_EQ(OMWaveSound::task->nextDue(), OMTask::kDueNever);
}

TEST_F(SoundTest, SoundsAreSummedAndClamped) {
  struct Case {
    std::uint8_t a, b, mixed;
  } cases[] = {{200, 200, 255}, {50, 50, 0}, {150, 100, 122}, {128, 7, 7}, {255, 0, 127}};
  for (const Case& c : cases) {
    plat::headless::ClearAudioRecords();
    sound(std::vector<std::uint8_t>(300, c.a))->play(1);
    sound(std::vector<std::uint8_t>(100, c.b))->play(1);
    run(50);
    ASSERT_EQ(AudioWrites().size(), 1u);
    const auto& bytes = AudioWrites()[0].bytes;
    ASSERT_EQ(bytes.size(), 300u) << "the longest sound sets the length";
    EXPECT_EQ(bytes[0], c.mixed) << int(c.a) << " + " << int(c.b);
    // Past byte 100 the shorter sound has ended, so byte 200 holds the first sound alone.
    EXPECT_EQ(bytes[200], c.a) << "only the first sound is left";
  }
}

TEST_F(SoundTest, VolumeTablesScaleAroundSilence) {
  struct Case {
    int volume;
    std::uint8_t sample, out;
  } cases[] = {{50, 0, 64}, {50, 255, 191}, {50, 128, 128}, {0, 255, 128},
               {100, 3, 3}, {150, 0, 0},    {33, 0, 86},    {33, 255, 169}};
  for (const Case& c : cases) {
    plat::headless::ClearAudioRecords();
    OMWaveSound* s = sound(std::vector<std::uint8_t>(10, c.sample));
    s->setVolume(c.volume);
    s->play(1);
    run(10);
    ASSERT_EQ(AudioWrites().size(), 1u);
    EXPECT_EQ(AudioWrites()[0].bytes[0], c.out) << "volume " << c.volume << ", " << int(c.sample);
  }
}

TEST_F(SoundTest, AMutedSoundDropsOutOfAMix) {
  OMWaveSound* quiet = sound(std::vector<std::uint8_t>(10, 250));
  quiet->setVolume(0);
  quiet->play(1);
  OMWaveSound* loud = sound(std::vector<std::uint8_t>(10, 30));
  loud->setVolume(50);
  loud->play(1);
  run(10);
  ASSERT_EQ(AudioWrites().size(), 1u);
  // The muted sound adds nothing. The loud one gives 30 at half volume, which is 128-49=79.
  EXPECT_EQ(AudioWrites()[0].bytes, std::vector<std::uint8_t>(10, 79));
}

TEST_F(SoundTest, APlayCountRepeatsTheSoundAndItsNotifications) {
  const auto samples = ramp(5000);
  OMWaveSound* s = sound(samples);
  logAll(s, "beginning", "finished");
  s->setPlayCount(3);
  // A count of 0 leaves the earlier 3 in place.
  s->setPlayCount(0);  // ignored
  s->play(1);
  run(1000);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished", "beginning", "finished",
                                                   "beginning", "finished"}));
  EXPECT_EQ(s->getPlaysDone(), 3);
  EXPECT_FALSE(s->isPlaying());
  std::vector<std::uint8_t> thrice;
  for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), samples.begin(), samples.end());
  EXPECT_EQ(AudioPlayed(), thrice);
}

TEST_F(SoundTest, AForeverLoopPlaysUntilStopped) {
  OMWaveSound* s = sound(ramp(3000));
  logAll(s, "beginning", "finished");
  s->setPlayCount(-1);
  s->play(1);
  run(2000);
  // 3000 bytes last about 136 ms, so 2000 ms hold at least 14 whole loops.
  EXPECT_GE(s->getPlaysDone(), 14);
  EXPECT_TRUE(s->isPlaying());
  s->stop();
  // Stopping a forever loop still reports finished and closes the device.
  EXPECT_EQ(log.names().back(), "finished");
  EXPECT_FALSE(s->isActive());
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);
}

TEST_F(SoundTest, PauseHoldsThePositionAndIsReportedWithItsBuffer) {
  const auto samples = ramp(30000);
  OMWaveSound* s = sound(samples);
  const OMLinkToObj<SoundLog> paused(&log, &SoundLog::note, "paused");
  const OMLinkToObj<SoundLog> resumed(&log, &SoundLog::note, "resumed");
  const OMLinkToObj<SoundLog> finished(&log, &SoundLog::note, "finished");
  s->pausedSetLink(&paused);
  s->resumedSetLink(&resumed);
  s->finishedSetLink(&finished);
  s->play(1);
  // After 20 ms two buffers are queued, which is 16384 bytes. That is where the position is held.
  run(20);  // two buffers queued
  s->pause();
  // The second pause is reported no more than the first.
  s->pause();
  const long held = s->getPosition();
  EXPECT_EQ(held, 16384);
  run(1000);
  EXPECT_EQ(log.names(), std::vector<std::string>{"paused"});
  EXPECT_EQ(s->getPosition(), held);
  // The queued buffers play out, but nothing more is mixed while the sound is paused.
  EXPECT_EQ(AudioPlayed().size(), 16384u);
  s->resume();
  run(2000);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"paused", "resumed", "finished"}));
  EXPECT_EQ(AudioPlayed(), samples);
}

TEST_F(SoundTest, TheFirstSoundOfABurstSetsTheRate) {
  sound(ramp(20000), 22050)->play(1);
  run(10);
  sound(ramp(2000), 11025)->play(1);
  run(2000);
  // A sound at 11025 Hz that joins a burst opened at 22050 Hz is written at 22050 Hz.
  for (const auto& w : AudioWrites()) EXPECT_EQ(w.rate, 22050);
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);
  plat::headless::ClearAudioRecords();
  // Once the device has closed, the next burst opens at this sound's own rate.
  sound(ramp(2000), 11025)->play(1);
  run(10);
  EXPECT_EQ(plat::headless::AudioOpenRate(), 11025);
  ASSERT_FALSE(AudioWrites().empty());
  EXPECT_EQ(AudioWrites()[0].rate, 11025);
}

TEST_F(SoundTest, StoppingFinishesAtOnceAloneOrWithTheBufferPlayingInAMix) {
  OMWaveSound* a = sound(ramp(40000));
  logAll(a, "a beginning", "a finished");
  a->play(1);
  run(20);
  // Alone, a stopped sound is reported finished at once and the device closes. In a mix, b's
  // finished comes only after stoppedAt.
  a->stop();
  EXPECT_EQ(log.names(), (std::vector<std::string>{"a beginning", "a finished"}));
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);

  log.entries.clear();
  OMWaveSound* b = sound(ramp(40000));
  logAll(b, "b beginning", "b finished");
  a->play(1);
  b->play(1);
  run(20);
  const std::uint32_t stoppedAt = plat::headless::Now();
  b->stop();
  EXPECT_EQ(log.names(), (std::vector<std::string>{"a beginning", "b beginning"}));
  run(1000);
  ASSERT_EQ(log.names().size(), 3u);
  EXPECT_EQ(log.names()[2], "b finished");
  EXPECT_GT(log.entries[2].time, stoppedAt);
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(SoundTest, ReplayingASoundInAMixReportsEachPlayInOrder) {
  sound(ramp(60000))->play(1);
  OMWaveSound* click = sound(ramp(500));
  logAll(click, "beginning", "finished");
  run(10);
  click->play(1);
  run(20);  // it joins the buffer playing; its finished is due when that buffer ends
  EXPECT_EQ(log.names(), std::vector<std::string>{"beginning"});
  click->play(1);  // again before then: this play waits for the next buffer
  run(2000);
  EXPECT_EQ(log.names(),
            (std::vector<std::string>{"beginning", "finished", "beginning", "finished"}));
}

TEST_F(SoundTest, PlaySyncReturnsWhenTheSoundHasPlayed) {
  const auto samples = ramp(12000);
  OMWaveSound* s = sound(samples);
  logAll(s, "beginning", "finished");
  // play(0) returns only after finished. 12000 bytes take 544.2 ms, so the clock is at least 544.
  s->play(0);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished"}));
  EXPECT_EQ(AudioPlayed(), samples);
  EXPECT_GE(plat::headless::Now(), 544u);
}

TEST_F(SoundTest, NothingPlaysWithoutADevice) {
  // With no wave devices, play reports nothing and writes nothing.
  plat::headless::SetWaveDevices(0);
  OMWaveSound* s = sound(ramp(1000));
  logAll(s, "beginning", "finished");
  EXPECT_FALSE(OMWaveSound::isAvailable(0));
  s->play(1);
  run(200);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(AudioWrites().empty());
}

TEST_F(SoundTest, TheSoundManagerPausesTheDevice) {
  const auto samples = ramp(10000);
  sound(samples)->play(1);
  run(100);
  // Pausing the sound manager pauses the device, so the played count stays put until resume.
  OMSound::pauseSoundManager();
  EXPECT_TRUE(plat::headless::AudioPaused());
  const std::size_t played = AudioPlayed().size();
  run(1000);
  EXPECT_EQ(AudioPlayed().size(), played);
  OMSound::resumeSoundManager();
  EXPECT_FALSE(plat::headless::AudioPaused());
  run(1000);
  EXPECT_EQ(AudioPlayed(), samples);
}

TEST_F(SoundTest, ANewDeviceAfterAPausePlays) {
  const auto samples = ramp(3000);
  sound(samples)->play(1);
  run(1000);  // played out: the device closes
  // The device has already closed, so the sound played next opens a new device that is not paused.
  OMSound::pauseSoundManager();
  const auto next = ramp(2000);
  const std::size_t before = AudioPlayed().size();
  sound(next)->play(1);
  run(1000);
  EXPECT_EQ(AudioPlayed().size(), before + next.size());
  EXPECT_FALSE(plat::headless::AudioPaused());
}

TEST_F(SoundTest, APlayPositionPlaysPartOfTheSound) {
  const auto samples = ramp(5000);
  OMWaveSound* s = sound(samples);
  // The end is start plus length minus one: 100+1000-1=1099. A negative start becomes 0, a length
  // of -1 runs to the last byte (4999), and 4990+1000 is clipped to 4999.
  s->setPlayPosition(100, 1000);
  EXPECT_EQ(s->getEnd(), 1099);
  s->play(1);
  run(200);
  EXPECT_EQ(AudioPlayed(),
            std::vector<std::uint8_t>(samples.begin() + 100, samples.begin() + 1100));
  s->setPlayPosition(-5, -1);
  EXPECT_EQ(s->getStart(), 0);
  EXPECT_EQ(s->getEnd(), 4999);
  s->setPlayPosition(4990, 1000);
  EXPECT_EQ(s->getEnd(), 4999);
}

TEST_F(SoundTest, DamagedSoundsPlayOnlyWhatIsThere) {
  // A data chunk claiming more than the file holds, and content that is no sound at all.
  auto image = wave::WriteRiff(ramp(3000), 22050);
  image[40] = 0xFF;
  image[41] = 0xFF;
  OMWaveSound* cut = memorySound(image);
  // The length is clamped to the 3000 bytes actually present.
  EXPECT_EQ(cut->getLength(), 3000);
  cut->play(1);
  run(300);
  EXPECT_EQ(AudioPlayed(), ramp(3000));

  plat::headless::ClearAudioRecords();
  OMWaveSound* junk = memorySound(std::vector<std::uint8_t>(500, 'x'));
  logAll(junk, "beginning", "finished");
  // The junk image has length 0. Even with a forever loop it reports one beginning and one
  // finished, writes nothing and leaves the device closed.
  EXPECT_EQ(junk->getLength(), 0);
  junk->setPlayCount(-1);
  junk->play(1);
  run(50);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished"}));
  EXPECT_TRUE(AudioWrites().empty());
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);
}

}  // namespace

namespace {

// Where a sound started over a steady one shows in what the device played: the first and last
// byte that differ from the steady sound alone.
std::pair<std::size_t, std::size_t> changedSpan(const std::vector<std::uint8_t>& played,
                                                std::uint8_t steady) {
  // first starts at size, so first equal to size means no byte changed. The caller asserts against
  // this case.
  std::size_t first = played.size(), last = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (played[i] == steady) continue;
    first = std::min(first, i);
    last = i;
  }
  return {first, last};
}

}  // namespace

TEST_F(SoundTest, ASoundStartedOverQueuedBuffersJoinsThemWithinFiftyMilliseconds) {
  const struct {
    const char* what;
    std::size_t length;  // of the late sound, in bytes at 22050 Hz
    int volume;
  } cases[] = {
      {"shorter than what is queued", 1000, 100},
      {"longer than what is queued: carried on across later buffers", 30000, 100},
      {"at half volume", 5000, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::SetTime(0);
    plat::headless::ClearAudioRecords();
    log.entries.clear();
    OMWaveSound* steady = sound(std::vector<std::uint8_t>(60000, 100));
    steady->play(1);
    // Two 8192-byte buffers are 16384 bytes, which is 743 ms of sound queued ahead.
    run(100);  // both buffers are queued: 743 ms of sound ahead
    ASSERT_EQ(AudioWrites().size(), 2u);
    const std::size_t playedBefore = AudioPlayed().size();
    OMWaveSound* late = sound(std::vector<std::uint8_t>(c.length, 200));
    logAll(late, "beginning", "finished");
    late->setVolume(c.volume);
    late->play(1);
    run(4000);
    const std::vector<std::uint8_t>& played = AudioPlayed();
    EXPECT_EQ(played.size(), 60000u) << "the steady sound plays whole, nothing doubled";
    const auto [first, last] = changedSpan(played, 100);
    ASSERT_LT(first, played.size());
    // 50 ms at 22050 Hz is 1102 bytes.
    EXPECT_LE(first - playedBefore, 50u * 22050 / 1000) << "starts within 50 ms";
    EXPECT_EQ(last - first + 1, c.length) << "every byte once, none dropped or repeated";
    // Worked: 200-128=72, so full volume gives 100+72=172 and half volume gives 100+36=136.
    const std::uint8_t mixed = c.volume == 100 ? 172 : 136;  // 100 + (200 - 128) x volume
    EXPECT_EQ(std::count(played.begin() + first, played.begin() + last + 1, mixed),
              static_cast<long>(c.length));
    EXPECT_EQ(log.names(), (std::vector<std::string>{"beginning", "finished"}));
    // Its end is told when the device has played it, not before.
    ASSERT_EQ(log.entries.size(), 2u);
    // The finished time is converted to bytes played, which must reach the last changed byte.
    EXPECT_GE(log.entries[1].time * 22050 / 1000, last);
  }
}
