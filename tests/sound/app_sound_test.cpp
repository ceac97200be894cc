/*
 * These tests run the wave sound mixer inside the application's own main loop, with the clock
 * advancing on its own. A finished notification can stop the loop, and a looping tune must wake
 * the loop only about once per buffer while never starving the device. A task that runs after the
 * mixer in the same pass can start a sound that reaches the device within a tick. An hour of
 * looping keeps no more than two buffers held. The device is closed by the termination hook, and
 * system sounds are played both from program resources and from files.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/init_term.h"
#include "app/link.h"
#include "app/task.h"
#include "platform/system.h"
#include "res/res_module.h"
#include "sound/sys_sound.h"
#include "sound_fixture.h"

namespace {

// Stopper is bound to a sound's finished link, so the first finished notification ends
// OMApp::theApp's run.
struct Stopper {
  void stop() { OMApp::theApp->stop(); }
};

TEST_F(SoundTest, TheMainLoopMixesUntilTheSoundHasFinished) {
  // With auto-advance the virtual clock moves while the loop waits, so run can reach its limit or
  // the notification.
  plat::headless::SetAutoAdvance(true);
  OMApp app(2, OMRect(0, 0, 640, 480), OMColor());
  const auto samples = ramp(30000);
  OMWaveSound* s = sound(samples);
  Stopper stopper;
  const OMLinkToObj<Stopper> finished(&stopper, &Stopper::stop);
  s->finishedSetLink(&finished);
  // Creating the app registers the mixer's task, and the sound is only mixed while that task is in
  // the list.
  ASSERT_TRUE(app.taskList().contains(OMWaveSound::task));
  s->play(1);
  app.setRunLimit(10000);
  app.run();
  // 30000 bytes at 22050 Hz take about 1360 ms. Ending before 2000 ms means the loop stopped well
  // short of its 10000 ms limit.
  EXPECT_LT(plat::headless::Now(), 2000u) << "the finished notification ended the loop";
  EXPECT_EQ(plat::headless::AudioPlayed(), samples);
}

// A looping tune, like the main menu's music, in the real loop on the virtual clock.
class LoopingSoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    plat::headless::SetAutoAdvance(true);
    app = std::make_unique<OMApp>(2, OMRect(0, 0, 640, 480), OMColor());
    tune = sound(ramp(50000));
    // A play count of -1 loops the tune forever. TearDown stops it before the app is destroyed.
    tune->setPlayCount(-1);
  }
  void TearDown() override {
    tune->stop();
    app.reset();
    SoundTest::TearDown();
  }
  // The limit is a clock time, not a duration: runUntil(1000) followed by runUntil(11000) covers
  // the 10 seconds divided by below.
  void runUntil(long ms) {
    app->setRunLimit(ms);
    app->run();
  }
  std::unique_ptr<OMApp> app;
  OMWaveSound* tune = nullptr;
};

TEST_F(LoopingSoundTest, MusicWakesTheLoopOncePerBufferNotEveryTick) {
  tune->play(1);
  runUntil(1000);
  const plat::LoopStats before = plat::GetLoopStats();
  runUntil(11000);
  const double perSecond = (plat::GetLoopStats().wakeUps - before.wakeUps) / 10.0;
  EXPECT_LE(perSecond, 5.0);
  // Worked: one buffer lasts 371.5 ms, which gives about 2.7 wake-ups a second.
  EXPECT_GE(perSecond, 2.0) << "a buffer of 8192 bytes lasts 371.5 ms";
  // And the device never ran dry: every millisecond had its sound.
  const std::size_t played = plat::headless::AudioPlayed().size();
  // 11000 ms at 22050 Hz is 242550 bytes, less 2 for rounding.
  EXPECT_GE(played, 11000u * 22050 / 1000 - 2);
}

// A task behind the mixer starts a sound while the mixer has nothing to do and another task is
// due only much later: the mixer must take its turn at once, not when the loop next wakes.
TEST_F(LoopingSoundTest, ASoundStartedByALaterTaskOfThePassStartsAtOnce) {
  struct Starter {
    OMWaveSound* sound;
    OMTask* task = nullptr;
    bool started = false;
    // The sound starts only once, at 100 ms or later. The task then sets itself due never so it
    // does not run again.
    void perform() {
      if (started || plat::headless::Now() < 100) return;
      started = true;
      sound->play(1);
      task->setNextDue(OMTask::kDueNever);
    }
  } starter{sound(ramp(3000))};
  const OMLinkToObj<Starter> perform(&starter, &Starter::perform);
  // Priority 90 places this task after the mixer's 50 in each pass.
  OMTask late(&perform, 90);  // behind the mixer (50)
  starter.task = &late;
  late.setNextDue(100);
  app->taskList() >>= &late;
  // Without another due task the loop could sleep until 3000 ms, so the sound reaching the device
  // by 117 ms means the mixer ran in the same pass.
  OMTask far(nullptr, 0);
  far.setNextDue(3000);
  app->taskList() >>= &far;
  runUntil(2000);
  // Both tasks live on the stack, so they are removed before leaving scope.
  app->taskList() -= &late;
  app->taskList() -= &far;
  ASSERT_TRUE(starter.started);
  ASSERT_FALSE(plat::headless::AudioWrites().empty());
  EXPECT_LE(plat::headless::AudioWrites()[0].time, 100u + 17) << "within a tick of its start";
}

TEST_F(LoopingSoundTest, AnHourOfMusicKeepsNoSoundAround) {
  // Records are off so that an hour of audio is not stored. The played record stays empty
  // accordingly.
  plat::headless::KeepAudioRecords(false);
  tune->play(1);
  runUntil(60'000);
  const std::size_t atOneMinute = plat::headless::AudioBytesHeld();
  runUntil(3'600'000);
  const std::size_t atOneHour = plat::headless::AudioBytesHeld();
  EXPECT_TRUE(tune->isPlaying());
  EXPECT_LE(atOneMinute, 2u * 8192) << "no more than the two buffers queued";
  EXPECT_LE(atOneHour, 2u * 8192);
  EXPECT_TRUE(plat::headless::AudioPlayed().empty()) << "nothing recorded";
}

TEST_F(SoundTest, TheTermHookClosesADeviceHeldOpen) {
  // Asking for availability opens the device at 22050 Hz. After the sound it stays open until
  // holdOpen is cleared and the termination hooks run.
  ASSERT_TRUE(OMWaveSound::isAvailable(1));
  EXPECT_EQ(plat::headless::AudioOpenRate(), 22050);
  sound(ramp(100))->play(1);
  run(100);
  EXPECT_EQ(plat::headless::AudioOpenRate(), 22050) << "held open after the sound";
  OMWaveSound::holdOpen = 0;
  OMAppInitTerm::runTerms();
  EXPECT_EQ(plat::headless::AudioOpenRate(), 0);
}

TEST_F(SoundTest, SystemSoundsFromResourcesAndFiles) {
  const auto image = wave::WriteRiff(ramp(100), 11025);
  // A WAVE resource with id 7 is added. OMSysPlaySound answers false when it plays and true when
  // there is no such resource or file.
  OMResProgramModule().entries.push_back({0, "WAVE", 7, "", image});
  EXPECT_FALSE(OMSysPlaySound(7, kOMSndAsync));
  EXPECT_TRUE(OMSysPlaySound(8, kOMSndAsync)) << "no such resource";
  EXPECT_TRUE(OMSysPlaySound("/no/such.wav", kOMSndSync));
  EXPECT_EQ(OMSysStopSound(), 0);
  OMResProgramModule().entries.clear();
  // Only the resource sound reached the device, and it was asynchronous, so it did not wait.
  ASSERT_EQ(plat::headless::SystemSounds().size(), 1u);
  EXPECT_EQ(plat::headless::SystemSounds()[0].size, image.size());
  EXPECT_FALSE(plat::headless::SystemSounds()[0].wait);
}

}  // namespace
