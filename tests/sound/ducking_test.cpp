// Music sinks under speech on the virtual clock. The fixture's music is a steady level 40 steps
// above rest and its speech is silence, so the bytes played trace the music's gain directly.
#include "sound/ducking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sound_fixture.h"

namespace {

using plat::headless::AudioPlayed;
using wave::Role;

constexpr std::uint8_t kMusicLevel = 168;  // 40 over rest
constexpr long kRate = 22050;

long samplesIn(long ms) {
  return ms * kRate / 1000;
}

class DuckingTest : public SoundTest {
 protected:
  OMWaveSound* withRole(std::size_t n, std::uint8_t level, Role role) {
    return memorySound(wave::WriteRiff(std::vector<std::uint8_t>(n, level), kRate, role));
  }
};

TEST_F(DuckingTest, MusicRampsDownUnderSpeechInBuffersAlreadyQueuedAndBackAfterIt) {
  // The music's loop is shorter than a buffer: it wraps inside buffers that the speech makes
  // longer, where it must go on without a gap.
  OMWaveSound* music = withRole(3000, kMusicLevel, Role::kMusic);
  music->setPlayCount(-1);
  music->play(1);
  run(100);  // two buffers of music queued: 743 ms ahead
  const std::size_t before = AudioPlayed().size();
  const long speechMs = 500;
  withRole(samplesIn(speechMs), 128, Role::kSpeech)->play(1);
  run(3000);
  music->stop();
  const std::vector<std::uint8_t>& played = AudioPlayed();

  const std::uint8_t depth = static_cast<std::uint8_t>(128 + std::lround(40 * OMDuck::kDepth));
  const auto first = static_cast<long>(
      std::find_if(played.begin(), played.end(), [](std::uint8_t b) { return b < kMusicLevel; }) -
      played.begin());
  ASSERT_LT(first, static_cast<long>(played.size())) << "the music never sank";
  EXPECT_LE(first - static_cast<long>(before), samplesIn(50)) << "ducks within 50 ms";
  const auto deepFrom = std::find(played.begin() + first, played.end(), depth) - played.begin();
  const auto deepTo = std::find_if(played.begin() + deepFrom, played.end(),
                                   [&](std::uint8_t b) { return b > depth; }) -
                      played.begin();
  EXPECT_LE(deepFrom - first, samplesIn(OMDuck::kDownMs + 5)) << "down in about 100 ms";
  // It stays down while the speech plays and for the hold after it...
  EXPECT_GE(deepTo - first, samplesIn(speechMs + OMDuck::kHoldMs - 5));
  EXPECT_LE(deepTo - first, samplesIn(speechMs + OMDuck::kHoldMs + 5));
  // ...then comes back in about 400 ms and stays up.
  const auto back = std::find(played.begin() + deepTo, played.end(), kMusicLevel) - played.begin();
  EXPECT_LE(back - deepTo, samplesIn(OMDuck::kUpMs + 5));
  EXPECT_GE(back - deepTo, samplesIn(OMDuck::kUpMs - 50));
  EXPECT_TRUE(std::all_of(played.begin() + back, played.end(),
                          [](std::uint8_t b) { return b == kMusicLevel; }));
  // Never a jump: the gain moves one step at a time, so neighbours differ by one level at most
  // (a gap in the music would show as a jump to rest).
  for (std::size_t i = 1; i < played.size(); ++i)
    ASSERT_LE(std::abs(played[i] - played[i - 1]), 1) << "a step at byte " << i;
}

TEST_F(DuckingTest, OnlySpeechDucksAndOnlyMusicIsDucked) {
  const struct {
    const char* what;
    Role under;
    bool loops;
    Role over;
    bool ducked;
  } cases[] = {
      {"music under speech", Role::kMusic, true, Role::kSpeech, true},
      {"a role-less loop is music", Role::kNone, true, Role::kSpeech, true},
      {"music played once", Role::kMusic, false, Role::kSpeech, true},
      {"an effect is no music", Role::kNone, false, Role::kSpeech, false},
      {"an effect ducks nothing", Role::kMusic, true, Role::kNone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::SetTime(0);
    plat::headless::ClearAudioRecords();
    OMWaveSound* under = withRole(30000, kMusicLevel, c.under);
    if (c.loops) under->setPlayCount(-1);
    OMWaveSound* over = withRole(samplesIn(600), 138, c.over);  // 10 over rest
    under->play(1);
    over->play(1);
    run(800);
    const std::vector<std::uint8_t> played = AudioPlayed();
    under->stop();
    over->stop();
    run(100);
    // Half a second in, the speech sounds over the music at its full level, the music ducked.
    ASSERT_GT(played.size(), static_cast<std::size_t>(samplesIn(500)));
    const int music = played[static_cast<std::size_t>(samplesIn(500))] - 138;
    EXPECT_EQ(music, c.ducked ? std::lround(40 * OMDuck::kDepth) : 40);
  }
}

}  // namespace
