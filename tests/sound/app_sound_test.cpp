#include <gtest/gtest.h>

#include "app/app.h"
#include "app/init_term.h"
#include "res/res_module.h"
#include "sound/sys_sound.h"
#include "sound_fixture.h"

namespace {

struct Stopper {
  void stop() { OMApp::theApp->stop(); }
};

TEST_F(SoundTest, TheMainLoopMixesUntilTheSoundHasFinished) {
  plat::headless::SetAutoAdvance(true);
  OMApp app(2, OMRect(0, 0, 640, 480), OMColor());
  const auto samples = ramp(30000);
  OMWaveSound* s = sound(samples);
  Stopper stopper;
  const OMLinkToObj<Stopper> finished(&stopper, &Stopper::stop);
  s->finishedSetLink(&finished);
  ASSERT_TRUE(app.taskList().contains(OMWaveSound::task));
  s->play(1);
  app.setRunLimit(10000);
  app.run();
  EXPECT_LT(plat::headless::Now(), 2000u) << "the finished notification ended the loop";
  EXPECT_EQ(plat::headless::AudioPlayed(), samples);
}

TEST_F(SoundTest, TheTermHookClosesADeviceHeldOpen) {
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
  OMResProgramModule().entries.push_back({0, "WAVE", 7, "", image});
  EXPECT_FALSE(OMSysPlaySound(7, kOMSndAsync));
  EXPECT_TRUE(OMSysPlaySound(8, kOMSndAsync)) << "no such resource";
  EXPECT_TRUE(OMSysPlaySound("/no/such.wav", kOMSndSync));
  EXPECT_EQ(OMSysStopSound(), 0);
  OMResProgramModule().entries.clear();
  ASSERT_EQ(plat::headless::SystemSounds().size(), 1u);
  EXPECT_EQ(plat::headless::SystemSounds()[0].size, image.size());
  EXPECT_FALSE(plat::headless::SystemSounds()[0].wait);
}

}  // namespace
