/*
 * Drives a Sequencer against a temporary library of four small animations and three sounds, in
 * headless virtual time that moves only when a test advances it. Commands come either one at a
 * time through doCommand, which ends any running list, or as a list given to setSequence that
 * service runs one command per call. Waits and delays park the state in kWaiting or kPausing until
 * a sound's or an animation's end, or the clock, lets it go on. The tests turn the clock, the
 * sound mixer and the window together so those ends can arrive. Missing, damaged or unplayable
 * resources are expected to be reported once and then treated as absent.
 */
#include "engine/sequencer.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_window.h"
#include "engine/library_fixture.h"
#include "picture/aseq_writer.h"
#include "res/res_path.h"
#include "rsc/rsc_writer.h"
#include "sound/wave_sound.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_fixture.h"
#include "wave/wave_writer.h"

namespace {

// At 22050 samples a second, kLongSound's 11025 samples last half a second and the other two
// sounds' 2205 samples a tenth of a second.
constexpr int kLongSound = 7001, kShortSound = 7002, kOtherSound = 7003;
constexpr int kPausing = 40;  // an animation whose sequence stops after two pictures

// Two 8 x 8 pictures at 30 frames a second; a stopping block pauses after showing both, the other
// repeats and so never pauses.
picture::Animation block(int colour, bool stops) {
  picture::Animation a;
  a.frame_rate = 30;
  const picture::Picture p{8, 8, std::vector<int>(64, colour)};
  a.pictures = {p, p};
  if (stops)
    a.sequences = {{{0, 0, 0}, {0, 0, 1}, {0, 0, picture::kPauseStep}, {0, 0, picture::kEndStep}}};
  else
    a.sequences = {{{0, 0, 0}, {0, 0, 1}, {0, 0, picture::kRepeatStep}, {0, 0, picture::kEndStep}}};
  return a;
}

// A library with animations 10, 20, 30 and 40 and three sounds, in the resource path.
class SequencerTest : public TrinketTest {
 protected:
  void SetUp() override {
    TrinketTest::SetUp();
    // With auto advance off, time moves only through Advance and SetTime, so delays and sound
    // lengths are exact.
    plat::headless::SetAutoAdvance(false);
    rsc::Library library;
    for (int id : {10, 20, 30})
      library.resources.push_back(
          LibraryResource("ASEQ", id, picture::WriteAseq(block(249, false))));
    library.resources.push_back(
        LibraryResource("ASEQ", kPausing, picture::WriteAseq(block(250, true))));
    library.resources.push_back(LibraryResource(
        "WAVE", kLongSound, wave::WriteRiff(std::vector<std::uint8_t>(11025, 200), 22050)));
    library.resources.push_back(LibraryResource(
        "WAVE", kShortSound, wave::WriteRiff(std::vector<std::uint8_t>(2205, 60), 22050)));
    library.resources.push_back(LibraryResource(
        "WAVE", kOtherSound, wave::WriteRiff(std::vector<std::uint8_t>(2205, 90), 22050)));
    ASSERT_TRUE(folder.write(library, "seq.rsc"));
    // The sequencer's animations are expected to use the global window, so it is pointed at this
    // test's window and cleared in TearDown.
    theWindow = window;
    seq = new Sequencer("seq.rsc", "seq.rsc", "seq.rsc");
  }
  void TearDown() override {
    delete seq;
    theWindow = nullptr;
    // quietSwitch is static and one test points it at a local, so it must be cleared before the
    // next test.
    Sequencer::quietSwitch = nullptr;
    TrinketTest::TearDown();
  }
  // Lets virtual time pass in small steps, with the sound mixer and the window turning, until a
  // finish link moves the sequencer out of the state or the time runs out.
  void runWhile(int state, int ms) {
    // Five virtual milliseconds a turn; the mixer and the window turn too, since the ends that
    // release a wait are expected to come through them.
    for (int t = 0; t < ms && seq->state() == state; t += 5) {
      plat::headless::Advance(5);
      OMWaveSound::performTask();
      window->service();
    }
  }
  // Resource numbers of the loaded items in the sequencer's own order, one per item, so copies of
  // one animation show as repeats.
  std::vector<int> rows() const {
    std::vector<int> out;
    for (int i = 0; i < seq->itemCount(); ++i) out.push_back(seq->itemResource(i));
    return out;
  }

  ResourceFolder folder{"quillby-seq"};
  Sequencer* seq = nullptr;
};

TEST_F(SequencerTest, APlayedSoundThatIsWaitedForEndsTheWaitWhenItFinishes) {
  // Playing with a wait loads the sound, starts it and parks the sequencer until it ends.
  seq->doCommand(kSeqPlaySoundWait, kShortSound, 0);
  EXPECT_EQ(seq->state(), Sequencer::kWaiting);
  runWhile(Sequencer::kWaiting, 2000);
  EXPECT_EQ(seq->state(), Sequencer::kRunning);  // the finish link let it go on
  seq->service();                                // the command buffer's end
  EXPECT_EQ(seq->state(), Sequencer::kDone);
}

TEST_F(SequencerTest, AWaitOnASoundThatEndedWhileTheListWaitedOnSomethingElseGoesOn) {
  // The short sound (0.1 s) ends during the half-second delay; a wait on it afterwards must not
  // wait for news that was told already. A sound not yet begun is still waited for.
  const SequencerEvents list[] = {{kSeqPlaySound, kShortSound, 0},
                                  {kSeqDelay, 500},
                                  {kSeqWaitSound, kShortSound, 0},
                                  {kSeqEnd}};
  seq->setSequence(list);
  // Service runs before time moves, so each turn may step the list once; 3000 ms is far above the
  // 0.1 s sound plus the 500 ms delay.
  for (int t = 0; t < 3000 && seq->state() != Sequencer::kDone; t += 5) {
    seq->service();
    plat::headless::Advance(5);
    OMWaveSound::performTask();
    window->service();
  }
  EXPECT_EQ(seq->state(), Sequencer::kDone);
  seq->doCommand(kSeqLoadSound, kOtherSound, 0);
  seq->doCommand(kSeqWaitSound, kOtherSound, 0);
  EXPECT_EQ(seq->state(), Sequencer::kWaiting) << "not played yet: its end is still to come";
}

TEST_F(SequencerTest, QuietPlaysNothingAndWaitsForNothing) {
  const int quiet = 1;
  // The value 1 pointed at here turns sound off, so the play with a wait below neither starts the
  // sound nor waits for it.
  Sequencer::quietSwitch = &quiet;
  seq->doCommand(kSeqPlaySoundWait, kShortSound, 0);
  EXPECT_EQ(seq->state(), Sequencer::kDone);
  ASSERT_NE(seq->findSound(kShortSound, 0), nullptr);  // loaded all the same
  EXPECT_FALSE(seq->findSound(kShortSound, 0)->isPlaying());
}

TEST_F(SequencerTest, ListsRunOneCommandPerServiceAndPauseOnTheClock) {
  static const SequencerEvents list[] = {
      {kSeqLoadSound, kShortSound}, {kSeqDelay, 100}, {kSeqLoadSound, kOtherSound}, {kSeqEnd}};
  // Starting the clock at 1000 makes the delay, begun on the second service, end at exactly 1100.
  plat::headless::SetTime(1000);
  seq->setSequence(list);
  seq->service();
  EXPECT_EQ(rows(), std::vector<int>{kShortSound});
  seq->service();
  EXPECT_EQ(seq->state(), Sequencer::kPausing);
  // At 99 ms of the 100 ms delay the next load has not run; one more millisecond lets it.
  plat::headless::Advance(99);
  seq->service();
  EXPECT_EQ(rows(), std::vector<int>{kShortSound});
  plat::headless::Advance(1);
  seq->service();
  EXPECT_EQ(rows(), (std::vector<int>{kShortSound, kOtherSound}));
  seq->service();
  EXPECT_EQ(seq->state(), Sequencer::kDone);
}

TEST_F(SequencerTest, ASingleCommandAbandonsTheRunningList) {
  static const SequencerEvents list[] = {{kSeqDelay, 10}, {kSeqLoadSound, kOtherSound}, {kSeqEnd}};
  seq->setSequence(list);
  // A single command drops the list, so the later service loads nothing even after the 10 ms delay
  // would have passed.
  seq->doCommand(kSeqLoadSound, kShortSound, 0);
  EXPECT_EQ(seq->state(), Sequencer::kDone);
  plat::headless::Advance(50);
  seq->service();
  EXPECT_EQ(rows(), std::vector<int>{kShortSound});
}

TEST_F(SequencerTest, MinusTwoStandsForTheSoundPickedLast) {
  std::srand(7);
  // With kShortSound and a count of 2, the pick is expected to be 7002 or 7003; srand(7) makes it
  // repeatable.
  seq->doCommand(kSeqPlayRandomSound, kShortSound, 2);
  ASSERT_EQ(seq->itemCount(), 1);
  const int picked = seq->itemResource(0);
  EXPECT_TRUE(picked == kShortSound || picked == kOtherSound);
  // kRandomSound unloads whichever sound was picked last, leaving none.
  seq->doCommand(kSeqUnloadSound, Sequencer::kRandomSound, 2);
  EXPECT_EQ(seq->itemCount(), 0);
}

TEST_F(SequencerTest, InstancesTellCopiesApartAndUnloadingKeepsTheOrder) {
  // Loading copy 0 of animation 10 twice keeps one item; a4 names the copy, so copy 1 below adds a
  // second item for 10.
  seq->doCommand(kSeqLoadAO, 10, 0, 0, 0, 5);
  seq->doCommand(kSeqLoadAO, 10, 0, 0, 0, 5);
  EXPECT_EQ(rows(), std::vector<int>{10});
  seq->doCommand(kSeqLoadAO, 10, 20, 0, 1, 5);
  seq->doCommand(kSeqLoadAO, 20, 0, 0, 0, 5);
  seq->doCommand(kSeqLoadAO, 30, 0, 0, 0, 5);
  EXPECT_EQ(rows(), (std::vector<int>{10, 10, 20, 30}));
  seq->doCommand(kSeqUnloadAO, 20, 0);
  EXPECT_EQ(rows(), (std::vector<int>{10, 10, 30}));
  EXPECT_EQ(seq->getAO(20), nullptr);
  ASSERT_NE(seq->getAO(30), nullptr);
  EXPECT_FALSE(seq->getAO(30)->trGetVisible());  // loaded hidden
}

TEST_F(SequencerTest, ShowFreezesAPlayingAnimationAndStartPlaysIt) {
  // Start loads the animation when it is missing, shows it and plays it; show then stops it
  // playing in place, and remove hides it.
  seq->doCommand(kSeqStartAO, 10, 0, 0, 0, 5);
  myOMAnimation* ao = seq->getAO(10);
  ASSERT_NE(ao, nullptr);
  EXPECT_TRUE(ao->trGetVisible());
  EXPECT_EQ(ao->playState(), OMAnimation::kPlaying);
  seq->doCommand(kSeqShowAO, 10, 0);
  EXPECT_NE(ao->playState(), OMAnimation::kPlaying);
  EXPECT_TRUE(ao->trGetVisible());
  seq->doCommand(kSeqRemoveAO, 10, 0);
  EXPECT_FALSE(ao->trGetVisible());
}

TEST_F(SequencerTest, WaitingForAnAnimationEndsWhenItStops) {
  static const SequencerEvents list[] = {
      {kSeqStartAO, kPausing, 0, 0, 0, 5}, {kSeqWaitAO, kPausing, 0}, {kSeqEnd}};
  seq->setSequence(list);
  // The first service starts the animation, the second reaches the wait.
  seq->service();
  seq->service();
  EXPECT_EQ(seq->state(), Sequencer::kWaiting);
  // kPausing's sequence reaches its pause after two pictures at 30 a second, well inside the 1000
  // ms allowed.
  runWhile(Sequencer::kWaiting, 1000);
  EXPECT_NE(seq->state(), Sequencer::kWaiting);
}

// Animations that can never pause: a wait on any of them must end instead of holding the list.
TEST_F(SequencerTest, AWaitOnAnAnimationThatCanNoLongerPauseEnds) {
  using picture::Step;
  const Step end{0, 0, picture::kEndStep}, pause{0, 0, picture::kPauseStep},
      repeat{0, 0, picture::kRepeatStep};
  const struct {
    const char* name;
    std::vector<Step> steps;
    SeqEventTypes start;
  } cases[] = {
      {"ends without a pause", {{0, 0, 0}, {0, 0, 1}, end}, kSeqStartAO},
      {"holds only pauses", {pause, pause, end}, kSeqStartAO},
      {"cut short", {{0, 0, 0}, {0, 0, 1}}, kSeqStartAO},
      {"goes round without a pause", {{0, 0, 0}, {0, 0, 1}, repeat, end}, kSeqStartAO},
      {"never started", {{0, 0, 0}, pause, end}, kSeqLoadAO},
  };
  // Each case rewrites odd.rsc with animation 50 and makes a fresh sequencer, so the cases share
  // no loaded animation.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picture::Animation a = block(251, true);
    a.sequences = {c.steps};
    rsc::Library library;
    library.resources = {LibraryResource("ASEQ", 50, picture::WriteAseq(a))};
    ASSERT_TRUE(folder.write(library, "odd.rsc"));
    Sequencer odd("odd.rsc", "odd.rsc", "odd.rsc");
    const SequencerEvents list[] = {{c.start, 50, 0, 0, 0, 5}, {kSeqWaitAO, 50, 0}, {kSeqEnd}};
    odd.setSequence(list);
    // Up to a second of virtual time; every case is expected to reach kDone well before.
    for (int t = 0; t < 1000 && odd.state() != Sequencer::kDone; t += 5) {
      odd.service();
      plat::headless::Advance(5);
      window->service();
    }
    EXPECT_EQ(odd.state(), Sequencer::kDone);
  }
  // The developers' notes on a sequence that runs past its end come once, not every frame.
  int overruns = 0;
  // Counted over all the cases together.
  for (const auto& box : plat::headless::MessageBoxes())
    overruns += box.text == "Sequence Position Overrun";
  EXPECT_LE(overruns, 1);
}

TEST_F(SequencerTest, ADamagedAnimationIsReportedOnceAndTreatedAsMissing) {
  std::vector<std::uint8_t> damaged = picture::WriteAseq(block(251, true));
  // Cutting the written animation in half damages it.
  damaged.resize(damaged.size() / 2);
  rsc::Library library;
  library.resources = {LibraryResource("ASEQ", 60, damaged)};
  ASSERT_TRUE(folder.write(library, "bad.rsc"));
  Sequencer bad("bad.rsc", "bad.rsc", "bad.rsc");
  plat::headless::ClearMessageBoxes();
  const SequencerEvents list[] = {
      {kSeqStartAO, 60, 0, 0, 0, 5}, {kSeqWaitAO, 60}, {kSeqStartAO, 60, 0, 0, 0, 5}, {kSeqEnd}};
  bad.setSequence(list);
  for (int turn = 0; turn < 10; ++turn) {
    bad.service();
    plat::headless::Advance(20);
    window->service();
  }
  EXPECT_EQ(bad.state(), Sequencer::kDone);
  EXPECT_EQ(bad.getAO(60), nullptr);
  EXPECT_EQ(bad.itemCount(), 0);
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The animation 60 in bad.rsc is damaged");
}

TEST_F(SequencerTest, AResourceTheLibraryLacksIsLookedForAndReportedOnce) {
  Sequencer lacking("seq.rsc", "seq.rsc", "seq.rsc");
  plat::headless::ClearMessageBoxes();
  // Neither animation 61 nor sound 81 is in seq.rsc; each is used three times, yet one box each is
  // expected, in order of first use.
  const SequencerEvents list[] = {{kSeqLoadAO, 61},
                                  {kSeqStartAO, 61},
                                  {kSeqLoadSound, 81},
                                  {kSeqPlaySoundWait, 81},
                                  {kSeqLoadShowAO, 61},
                                  {kSeqPlaySound, 81},
                                  {kSeqEnd}};
  lacking.setSequence(list);
  for (int turn = 0; turn < 10; ++turn) lacking.service();
  EXPECT_EQ(lacking.state(), Sequencer::kDone);
  EXPECT_EQ(lacking.itemCount(), 0);
  std::vector<std::string> told;
  for (const auto& box : plat::headless::MessageBoxes()) told.push_back(box.text);
  ASSERT_EQ(told.size(), 2u);
  // The messages name the resource type and number, here with two spaces between them.
  EXPECT_NE(told[0].find("ASEQ  61"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("WAVE  81"), std::string::npos) << told[1];
}

TEST_F(SequencerTest, ASoundInAFormatTheMixerDoesNotPlayIsReportedOnceAndTreatedAsMissing) {
  std::vector<std::uint8_t> wide = wave::WriteRiff(std::vector<std::uint8_t>(4000, 200), 22050);
  // Offsets 32 and 34 of the canonical WAV header hold block alignment and bits per sample, so the
  // data now claims 16-bit samples in two-byte blocks.
  wide[32] = 2;   // block alignment
  wide[34] = 16;  // bits per sample
  rsc::Library library;
  library.resources = {LibraryResource("WAVE", 80, wide)};
  ASSERT_TRUE(folder.write(library, "wide.rsc"));
  Sequencer wideSeq("wide.rsc", "wide.rsc", "wide.rsc");
  plat::headless::ClearMessageBoxes();
  wideSeq.doCommand(kSeqPlaySound, 80, 0);
  wideSeq.doCommand(kSeqPlaySoundWait, 80, 0);
  // Three commands that would use the sound, reported together only once.
  wideSeq.doCommand(kSeqStreamSound, 80, 0);
  EXPECT_EQ(wideSeq.itemCount(), 0);
  EXPECT_EQ(wideSeq.state(), Sequencer::kDone);  // nothing to wait for
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The sound 80 in wide.rsc is in a format the game cannot play");
}

TEST_F(SequencerTest, AStreamedSoundGoesWithItsSequencerWhenAnotherSequencerCameMeanwhile) {
  rsc::Library library;
  library.resources = {
      LibraryResource("WAVE", 80, wave::WriteRiff(std::vector<std::uint8_t>(44100, 200), 22050))};
  ASSERT_TRUE(folder.write(library, "long.rsc"));
  // Sound objects in existence are counted to show the stream is freed with its sequencer.
  const int before = OMWaveSound::instanceCount;
  {
    Sequencer streaming("long.rsc", "long.rsc", "long.rsc");
    streaming.doCommand(kSeqStreamSound, 80, 0);
    ASSERT_EQ(OMWaveSound::instanceCount, before + 1);
    // A scene's own sequencer, made while the stream plays, must not take it over.
    Sequencer scene("long.rsc", "long.rsc", "long.rsc");
  }
  EXPECT_EQ(OMWaveSound::instanceCount, before) << "the stream was left playing, owned by nobody";
}

TEST_F(SequencerTest, AnAnimationWithNothingToShowIsReportedOnceNotEveryFrame) {
  // A sequence of commands alone: there is no picture to show.
  picture::Animation a = block(251, false);
  // Only a pause, a repeat and an end: the sequence names no picture, which the draw reports.
  a.sequences = {
      {{0, 0, picture::kPauseStep}, {0, 0, picture::kRepeatStep}, {0, 0, picture::kEndStep}}};
  const std::vector<std::uint8_t> bytes = picture::WriteAseq(a);
  rsc::Library library;
  library.resources = {LibraryResource("ASEQ", 70, bytes)};
  ASSERT_TRUE(folder.write(library, "hole.rsc"));
  Sequencer holes("hole.rsc", "hole.rsc", "hole.rsc");
  plat::headless::ClearMessageBoxes();
  holes.doCommand(kSeqLoadAO, 70, 0, 0, 0, 5);
  myOMAnimation* ao = holes.getAO(70);
  ASSERT_NE(ao, nullptr);
  for (int frame = 0; frame < 3; ++frame) ao->trDraw();
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "CurrPictureOffset is zero");
}

TEST_F(SequencerTest, ARecordedBatchLoadsFileByFileInResourceOrderBeforePlaying) {
  // While recording, commands are stored rather than run; endRecording loads what they need and
  // leaves the batch running.
  seq->startRecording();
  seq->doCommand(kSeqLoadAO, 30, 0, 0, 0, 1);
  seq->doCommand(kSeqLoadSound, kOtherSound, 0);
  seq->doCommand(kSeqLoadAO, 10, 0, 0, 0, 1);
  seq->doCommand(kSeqLoadAO, 20, 0, 0, 0, 1);
  seq->doCommand(kSeqLoadSound, kShortSound, 0);
  EXPECT_EQ(seq->itemCount(), 0);  // only recorded
  seq->endRecording();
  // Animations come first in ascending number, then sounds in ascending number, whatever order
  // they were recorded in.
  EXPECT_EQ(rows(), (std::vector<int>{10, 20, 30, kShortSound, kOtherSound}));
  EXPECT_EQ(seq->state(), Sequencer::kRunning);
  // waitTillDone runs the batch's own commands, which find their items already loaded and add
  // none.
  seq->waitTillDone();  // the batch itself finds everything loaded
  EXPECT_EQ(seq->state(), Sequencer::kDone);
  EXPECT_EQ(seq->itemCount(), 5);
}

// A start names its animation's copy in a2 where a load names it in a4: the batch loads what a
// start lacks under that copy, and starts a copy loaded before the batch instead of adding one.
TEST_F(SequencerTest, ARecordedStartLoadsOnlyTheCopyItNamesAndLacks) {
  seq->doCommand(kSeqLoadAO, 10, 40, 0, 2, 5);  // copy 2, loaded before the batch
  myOMAnimation* copy = seq->getAO(10);
  ASSERT_NE(copy, nullptr);
  seq->startRecording();
  seq->doCommand(kSeqStartAO, 10, 2);
  seq->doCommand(kSeqStartOnceAO, 20, 0);
  seq->endRecording();
  // Only 20 is added: copy 2 of 10 already exists, and starting it after waitTillDone adds nothing
  // more.
  EXPECT_EQ(rows(), (std::vector<int>{10, 20}));
  seq->waitTillDone();
  EXPECT_EQ(rows(), (std::vector<int>{10, 20}));
  EXPECT_TRUE(copy->trGetVisible());
  EXPECT_EQ(copy->playState(), OMAnimation::kPlaying);
}

TEST_F(SequencerTest, TemporaryListsTranslateTheirNumbers) {
  static const SequencerEvents list[] = {
      {kSeqLoadSound, 1}, {kSeqPlaySound, 1}, {kSeqLoadSound, 2}, {kSeqEnd}};
  // The list is copied into the temporary list; translating makes sound 1 kShortSound, while sound
  // 2 stays as it is and names nothing in the library.
  createTmpSeq(list);
  translateTmpSeq(1, kShortSound);
  seq->setSequence(tmpSeq());
  seq->waitTillDone();
  EXPECT_EQ(rows(), std::vector<int>{kShortSound});  // sound 2 does not exist
}

TEST_F(SequencerTest, UnknownCommandsAreReportedAndSkipped) {
  // Command code 99 has no handler; it is reported and the list moves on to the next command.
  static const SequencerEvents list[] = {{99}, {kSeqLoadSound, kShortSound}, {kSeqEnd}};
  seq->setSequence(list);
  seq->waitTillDone();
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "No Sequence Command Handler For 99");
  EXPECT_EQ(rows(), std::vector<int>{kShortSound});
}

}  // namespace

// A once-through animation (a talking guide's saying, a word picture's hop) ends with its end
// command: the wait lasts until it gets there, and a second wait after the end does not hold.
TEST_F(SequencerTest, AWaitOnAnAnimationPlayingToItsEndLastsTillTheEnd) {
  // Ten frames a second with five pictures before the end, so the wait should last about 500 ms;
  // the check allows 400.
  picture::Animation a = block(251, true);
  a.frame_rate = 10;
  a.sequences = {
      {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, picture::kEndStep}}};
  rsc::Library library;
  library.resources = {LibraryResource("ASEQ", 50, picture::WriteAseq(a))};
  ASSERT_TRUE(folder.write(library, "once.rsc"));
  Sequencer once("once.rsc", "once.rsc", "once.rsc");
  const SequencerEvents list[] = {{kSeqStartAO, 50, 0, 0, 0, 5}, {kSeqWaitAO, 50, 0}, {kSeqEnd}};
  once.setSequence(list);
  int waited = 0;
  // waited counts the virtual milliseconds spent, in steps of 5.
  for (; waited < 2000 && once.state() != Sequencer::kDone; waited += 5) {
    once.service();
    plat::headless::Advance(5);
    window->service();
  }
  EXPECT_EQ(once.state(), Sequencer::kDone);
  EXPECT_GE(waited, 400) << "five frames at ten a second";
  // A wait on an animation that has already ended must not hold.
  const SequencerEvents again[] = {{kSeqWaitAO, 50, 0}, {kSeqEnd}};
  once.setSequence(again);
  // One service for the wait, one for the end.
  once.service();
  once.service();
  EXPECT_EQ(once.state(), Sequencer::kDone);
}
