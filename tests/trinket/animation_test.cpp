/*
 * Plays aseq resources through OMAnimation and myOMAnimation in the fixture's headless window and
 * checks step timing, pauses, repeats, sounds, hit tests, stamping, palettes, export, scripting
 * and repaint scheduling. Each test builds pictures and sequences, starts the animation with play
 * or playMine, then moves the virtual clock with serviceAt and reads position, shown cel, play
 * state and screen colours. Link callbacks all go to note, which appends to the shared heard list,
 * so each test clears heard just before the events it checks.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "animation_fixture.h"
#include "app/task.h"
#include "picture/palette_writer.h"
#include "trinket/ao_background.h"
#include "trinket/sequencer_sounds.h"

namespace {

using picture::kEndStep;
using picture::kHoldStep;
using picture::kPauseStep;
using picture::kRepeatStep;

// Shared by every test; the order of entries is the order the links fired.
std::vector<std::string> heard;

// Receives the text given as the second argument of an OMLinkToFct, as the expectations on heard
// show.
void note(const void* what) {
  heard.push_back(static_cast<const char*>(what));
}

TEST_F(AnimationTest, StepsComeAtTheStepTimeAndOneExtraTickEveryOtherStep) {
  struct Case {
    int rate, stepTime;
  };
  // Step times by frame rate: 15 gives 4 ticks, 7 gives 8, 60 gives 1, and rate 0 gives 10.
  for (const Case c : {Case{15, 4}, Case{7, 8}, Case{0, 10}, Case{60, 1}}) {
    SCOPED_TRACE(c.rate);
    std::vector<picture::Step> cycle;
    // Twelve picture steps cycling through cels 0, 1, 2 before the repeat, so the position changes
    // at every step.
    for (int i = 0; i < 12; ++i) cycle.push_back({0, 0, i % 3});
    cycle.push_back({0, 0, kRepeatStep});
    OMAnimation* a = play(threeColours({cycle}, c.rate), 100, 100);
    EXPECT_EQ(a->stepTime(), c.stepTime);
    std::vector<long> changes;
    int lastPosition = a->position();
    // Runs 8 step times plus 8 extra ticks, enough for the five changes the assert below needs.
    for (long tick = 1000; tick < 1000 + 8 * (c.stepTime + 1); ++tick) {
      serviceAt(tick);
      if (a->position() != lastPosition) changes.push_back(tick);
      lastPosition = a->position();
    }
    ASSERT_GE(changes.size(), 5u);
    for (std::size_t i = 2; i < changes.size(); ++i) {
      const long gap = changes[i] - changes[i - 1];
      const long previous = changes[i - 1] - changes[i - 2];
      EXPECT_TRUE(gap == c.stepTime || gap == c.stepTime + 1) << gap;
      // Gaps alternate, so each neighbouring pair sums to 2 * stepTime + 1; at rate 15 the gaps
      // run 4, 5, 4, 5.
      EXPECT_EQ(gap + previous, 2 * c.stepTime + 1);
    }
    delete a;
  }
}

TEST_F(AnimationTest, BothByteOrdersDecodeAlikeAndABufferIsSwappedOnlyOnce) {
  const picture::Animation source =
      threeColours({{{3, -2, 0}, {5, 7, 2}, {0, 0, kEndStep}}, {{0, 0, 1}, {0, 0, kPauseStep}}});
  const std::vector<std::uint8_t> little = picture::WriteAseq(source, picture::ByteOrder::kLittle);
  std::vector<std::uint8_t> big = picture::WriteAseq(source, picture::ByteOrder::kBig);
  ASSERT_NE(big, little);
  // Decoding takes a writable buffer, so a copy is decoded and little stays the unchanged
  // baseline.
  std::vector<std::uint8_t> reference = little;
  OMAOData expected, first, second;
  ASSERT_NE(OMAODecode(expected, reference.data(), static_cast<long>(reference.size())), nullptr);
  ASSERT_NE(OMAODecode(first, big.data(), static_cast<long>(big.size())), nullptr);
  EXPECT_EQ(big, little);  // swapped in place and the flag cleared
  ASSERT_NE(OMAODecode(second, big.data(), static_cast<long>(big.size())), nullptr);
  // A second decode of the already swapped buffer must not swap it back.
  EXPECT_EQ(big, little);
  for (const OMAOData* d : {&first, &second}) {
    EXPECT_EQ(d->numSequences, 2);
    EXPECT_EQ(d->numPictures, 3);
    EXPECT_EQ(d->frameRate, 15);
    ASSERT_EQ(d->sequences.size(), 2u);
    EXPECT_EQ(d->sequences[0].count, 3);
    // The first sequence's count of 3 includes its end step.
    EXPECT_EQ(d->sequences[0].at(0), (OMAOStep{3, -2, 0}));
    EXPECT_EQ(d->sequences[0].at(1), (OMAOStep{5, 7, 2}));
    EXPECT_EQ(d->sequences[1].at(1).cel, kPauseStep);
    EXPECT_EQ(OMAOGetPicture(*d, 2).width, 10);
    EXPECT_EQ(OMAOGetPicture(*d, 2).height, 10);
  }
}

TEST_F(AnimationTest, AStepRepeatingThePreviousOneCausesNoRepaintAndOffsetsAreRelative) {
  OMAnimation* a = play(
      threeColours({{{0, 0, 0}, {0, 0, 0}, {5, 3, 1}, {5, 3, 1}, {0, 0, kEndStep}}}), 100, 100);
  // The test expects each service to advance one step, however many ticks have passed since the
  // last.
  serviceAt(2000);  // shows step 0
  EXPECT_EQ(a->box(), OMRect(100, 100, 110, 110));
  serviceAt(2100);  // step 1 is the same
  EXPECT_FALSE(window->needsService());
  a->trSetXY(200, 200);  // moved from outside: the rest of the animation follows
  serviceAt(2200);
  // The box follows the new origin plus step 2's offset: 200 + 5 and 200 + 3, extending 10 pixels
  // for the 10 x 10 picture.
  EXPECT_EQ(a->box(), OMRect(205, 203, 215, 213));
  EXPECT_EQ(screen(210, 210), kGreen);
  serviceAt(2300);
  // Step 3 repeats step 2 exactly, so again nothing needs repainting.
  EXPECT_FALSE(window->needsService());
}

TEST_F(AnimationTest, APauseShowsTheNextPictureAndHoldsUntilUnpaused) {
  OMAnimation* a = play(threeColours({{{0, 0, kPauseStep},
                                       {0, 0, 0},
                                       {0, 0, kPauseStep},
                                       {0, 0, 1},
                                       {0, 0, 2},
                                       {0, 0, kEndStep}}}),
                        50, 50);
  // The sequence starts with a command: the animation starts on its first picture.
  EXPECT_EQ(a->shownCel(), 0);
  const OMLinkToFct paused(&note, "paused");
  a->pauseSetLink(&paused);
  heard.clear();
  serviceAt(3000);
  EXPECT_EQ(a->playState(), OMAnimation::kPaused);
  serviceAt(3100);
  // The pause link has fired once by the second service.
  EXPECT_EQ(heard, std::vector<std::string>{"paused"});
  a->unPause();
  serviceAt(3200);  // the picture held on is taken again, then the next pause shows cel 1
  EXPECT_EQ(a->playState(), OMAnimation::kPlaying);
  serviceAt(3300);
  // The second pause step shows the picture of the step after it, cel 1, which is green.
  EXPECT_EQ(a->shownCel(), 1);
  EXPECT_EQ(a->playState(), OMAnimation::kPaused);
  EXPECT_EQ(screen(55, 55), kGreen);
  a->unPause();
  serviceAt(3400);
  serviceAt(3500);
  // Two services: one leaves the pause, the next reaches cel 2.
  EXPECT_EQ(a->shownCel(), 2);
}

TEST_F(AnimationTest, RepeatGoesBackToTheStartAndEndStopsAndHides) {
  OMAnimation* a = play(
      threeColours({{{0, 0, 0}, {0, 0, 1}, {0, 0, kRepeatStep}}, {{0, 0, 2}, {0, 0, kEndStep}}}),
      20, 20);
  const OMLinkToFct repeated(&note, "repeat");
  a->repeatSetLink(&repeated);
  heard.clear();
  std::vector<int> shown;
  for (long t = 0; t < 4; ++t) {
    serviceAt(4000 + 20 * t);
    shown.push_back(a->shownCel());
  }
  // 20-tick services each advance one step: cel 0, cel 1, then the repeat goes back to cel 0.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));
  // The repeat link fires once, for the one wrap in these four services.
  EXPECT_EQ(heard, std::vector<std::string>{"repeat"});

  a->setSequence(1);
  serviceAt(5000);
  EXPECT_EQ(screen(25, 25), kBlue);
  serviceAt(5100);
  EXPECT_EQ(a->playState(), OMAnimation::kStopped);
  EXPECT_FALSE(a->trGetVisible());
  EXPECT_EQ(a->position(), 0);
  // The end step stops and hides the animation, resets its position and shows the white window
  // beneath.
  EXPECT_EQ(screen(25, 25), kWhite);
}

// Positions 0, 2 and 3 hold pictures and position 1 is a pause; frame 3 lands on position 3 with
// cel 2.
TEST_F(AnimationTest, SetFrameCountsPictureStepsAndPausesAPlayingAnimation) {
  OMAnimation* a =
      play(threeColours({{{0, 0, 0}, {0, 0, kPauseStep}, {0, 0, 1}, {0, 0, 2}, {0, 0, kEndStep}}}),
           0, 0);
  a->setFrame(3);
  EXPECT_EQ(a->position(), 3);
  EXPECT_EQ(a->shownCel(), 2);
  EXPECT_EQ(a->getFrame(), 3);
  EXPECT_EQ(a->playState(), OMAnimation::kPaused);
  a->setFrame(9);  // past the last picture: the end step
  EXPECT_EQ(a->position(), 4);
}

// A sequencer stand-in that records the sound calls.
struct SoundLog : SequencerSounds {
  // Each override records its call as a verb and the sound id, in call order.
  void playSound(int id) override { calls.push_back("play " + std::to_string(id)); }
  void streamSound(int id) override { calls.push_back("stream " + std::to_string(id)); }
  void stopSound(int id) override { calls.push_back("stop " + std::to_string(id)); }
  void unloadSound(int id) override { calls.push_back("unload " + std::to_string(id)); }
  std::vector<std::string> calls;
};

TEST_F(AnimationTest, AGameAnimationRepeatsAsOftenAsToldAndThenPausesAtTheStart) {
  myOMAnimation* a = playMine(threeColours({{{0, 0, 0}, {0, 0, 1}, {0, 0, kRepeatStep}}}), 0, 0);
  a->setRepeat(2);
  const OMLinkToFct paused(&note, "paused"), repeated(&note, "repeat");
  a->pauseSetLink(&paused);
  a->repeatSetLink(&repeated);
  heard.clear();
  std::vector<int> shown;
  for (long t = 0; t < 6; ++t) {
    serviceAt(6000 + 20 * t);
    shown.push_back(a->shownCel());
  }
  // After two passes the position goes back to 0 and the animation pauses, while cel 1 stays shown
  // for the last two services.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1, 1, 1}));
  // The links fire in the order repeat, paused, repeat over these six services.
  EXPECT_EQ(heard, (std::vector<std::string>{"repeat", "paused", "repeat"}));
  EXPECT_EQ(a->playState(), OMAnimation::kPaused);
  EXPECT_EQ(a->position(), 0);
}

TEST_F(AnimationTest, AGameAnimationStaysOnItsLastFrameHoldsAndStopsAtRepeatWhenAsked) {
  myOMAnimation* ends = playMine(threeColours({{{0, 0, 0}, {0, 0, 1}, {0, 0, kEndStep}}}), 0, 0);
  myOMAnimation* holds =
      playMine(threeColours({{{0, 0, 0}, {0, 0, kHoldStep}, {0, 0, 2}, {0, 0, kEndStep}}}), 50, 0);
  myOMAnimation* stops =
      playMine(threeColours({{{0, 0, 1}, {0, 0, kRepeatStep}, {0, 0, 2}}}), 100, 0);
  stops->setStopAtRepeat(1);
  const OMLinkToFct held(&note, "held");
  holds->pauseSetLink(&held);
  heard.clear();
  for (long t = 0; t < 5; ++t) serviceAt(7000 + 20 * t);
  // Unlike OMAnimation, the game animation reaching its end step stays playing and visible on its
  // last picture.
  EXPECT_EQ(ends->shownCel(), 1);
  EXPECT_EQ(ends->playState(), OMAnimation::kPlaying);
  EXPECT_TRUE(ends->trGetVisible());
  EXPECT_EQ(ends->position(), 2);
  // The hold step shows the following picture, cel 2, and fires the pause link.
  EXPECT_EQ(holds->shownCel(), 2);
  EXPECT_EQ(heard, std::vector<std::string>{"held"});
  // With stop-at-repeat set, the animation pauses on the repeat step, position 1, still showing
  // cel 1.
  EXPECT_EQ(stops->playState(), OMAnimation::kPaused);
  EXPECT_EQ(stops->position(), 1);
  EXPECT_EQ(stops->shownCel(), 1);
  ends->reset();
  EXPECT_EQ(ends->playState(), OMAnimation::kStopped);
  EXPECT_EQ(ends->shownCel(), 0);
}

TEST_F(AnimationTest, FrameSoundsStartTheFirstRegisteredSoundOfTheirFrame) {
  SoundLog log;
  // Clears earlier message boxes so the count below sees only this test's.
  plat::headless::ClearMessageBoxes();
  {
    myOMAnimation* a = playMine(
        threeColours({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 0}, {0, 0, kEndStep}}}), 0, 0);
    // Two sounds on one frame: only 7, the first registered, is started.
    a->setSound(7, 2, &log, myOMAnimation::kSoundWhole);
    a->setSound(8, 2, &log, myOMAnimation::kSoundWhole);
    a->setSound(9, 3, &log, myOMAnimation::kSoundStreamed);
    // Type 5 is neither whole nor streamed, so the frame plays nothing and a message box reports
    // the type instead.
    a->setSound(10, 4, &log, 5);
    for (long t = 0; t < 5; ++t) serviceAt(8000 + 20 * t);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"play 7", "stream 9"}));
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "MyAO::trUpdate -- unrecognized sound type");
    log.calls.clear();
    a->setSoundOff();
    delete a;
  }
  // The calls logged after setSoundOff and delete stop all four sounds, then unload them, each in
  // registration order.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"stop 7", "stop 8", "stop 9", "stop 10",
                                                 "unload 7", "unload 8", "unload 9", "unload 10"}));
}

TEST_F(AnimationTest, AClickThroughATransparentHoleReachesTheAnimationBelow) {
  picture::Animation under = threeColours({{{0, 0, 0}, {0, 0, kEndStep}}});
  picture::Animation over;
  over.sequences = {{{0, 0, 0}, {0, 0, kEndStep}}};
  // A 30 x 30 ring with a hole from (30 - 10) / 2 = 10, so at 100,100 the hole covers 110 to 119,
  // exactly where the 10 x 10 picture below sits.
  over.pictures = {ring(30, 10, kBlue)};
  OMAnimation* low = play(under, 110, 110);
  OMAnimation* high = play(over, 100, 100);
  low->trFreeze();
  high->trFreeze();
  const OMLinkToFct lowHit(&note, "low"), highHit(&note, "high");
  low->mouseDownSetLink(&lowHit);
  high->mouseDownSetLink(&highHit);
  serviceAt(9000);
  EXPECT_EQ(screen(116, 116), kRed);  // seen through the hole
  heard.clear();
  for (const OMPoint p :
       {OMPoint(115, 115), OMPoint(101, 101), OMPoint(111, 111), OMPoint(130, 130)})
    window->twDoMouseDown(p);
  low->trHide();
  window->twDoMouseDown({115, 115});
  // Once low is hidden, the click in the hole reaches nothing, so only three hits are recorded.
  EXPECT_EQ(heard, (std::vector<std::string>{"low", "high", "low"}));
}

TEST_F(AnimationTest, AStoppedAnimationIsNotHit) {
  auto* a = new OMAnimation(streamOf(threeColours({{{0, 0, 0}, {0, 0, kEndStep}}})), 0, 0, window);
  // Before activate the animation covers no point.
  EXPECT_FALSE(a->covers({5, 5}));
  a->activate();
  EXPECT_TRUE(a->covers({5, 5}));
}

TEST_F(AnimationTest, StampingLeavesThePictureInTheBackground) {
  // The background picture is a 640 x 480 green picture, so any spot not drawn by the animation
  // reads green.
  auto* background = new AOBackground(640, 480);
  window->twSetBackground(background);
  picture::Animation scene;
  scene.sequences = {{{0, 0, 0}, {0, 0, kEndStep}}};
  scene.pictures = {solid(640, 480, kGreen)};
  background->bkSetRes(streamOf(scene));
  window->twRefreshBackground();
  OMAnimation* a = play(threeColours({{{0, 0, 2}, {0, 0, kEndStep}}}), 300, 200);
  serviceAt(10000);
  EXPECT_EQ(screen(305, 205), kBlue);
  EXPECT_EQ(screen(5, 5), kGreen);
  a->trStamp();
  // Stamping draws the current picture into the background and hides the animation, as checked
  // below.
  EXPECT_EQ(a->trGetStamped(), 1);
  a->trSetXY(0, 0);  // hidden: moving it changes nothing on screen
  serviceAt(10100);
  EXPECT_FALSE(a->trGetVisible());
  EXPECT_EQ(screen(305, 205), kBlue);
  // The blue stays where it was stamped, and moving the hidden animation changes nothing.
  EXPECT_EQ(screen(5, 5), kGreen);
}

TEST_F(AnimationTest, APaletteIsReadWithItsSixteenBitComponents) {
  picture::Palette palette{};
  for (int i = 0; i < 256; ++i)
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                            static_cast<std::uint8_t>(255 - i), 7};
  std::vector<std::uint8_t>& bytes = keep(picture::WritePalette(palette));
  OMColor colours[256];
  ASSERT_EQ(OMAnimation::loadPalette(
                new OMIStreamMem(static_cast<long>(bytes.size()), bytes.data()), colours),
            1);
  // Each 8-bit component is repeated into 16 bits: 12 gives 0x0C0C, 255 - 12 = 243 gives 0xF3F3, 7
  // gives 0x0707.
  EXPECT_EQ(colours[12], OMColor(0x0C0C, 0xF3F3, 0x0707));
  EXPECT_EQ(colours[12].index, OMColor::kRGB);
  OMColor untouched[256];
  // A 100-byte stream is too short for the palette: loading fails and leaves the colours at their
  // defaults.
  EXPECT_EQ(OMAnimation::loadPalette(new OMIStreamMem(100, bytes.data()), untouched), 0);
  EXPECT_EQ(untouched[12], OMColor());
}

TEST_F(AnimationTest, TheSequencesExportAsText) {
  const auto here = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / "qb-trinket-export";
  std::filesystem::create_directories(dir);
  // Export writes into the current directory, so the test switches to a temporary one and back
  // before reading the file.
  std::filesystem::current_path(dir);
  auto* a =
      new myOMAnimation(streamOf(threeColours({{{1, 2, 0}, {0, 0, kPauseStep}, {0, 0, kRepeatStep}},
                                               {{3, 4, 1}, {0, 0, kHoldStep}, {0, 0, kEndStep}}})),
                        0, 0, window);
  char name[] = "ball";
  EXPECT_EQ(a->exportSeqsAsText(42, name), 1);
  std::filesystem::current_path(here);
  std::ifstream in(dir / "s42.txt");
  std::stringstream text;
  text << in.rdbuf();
  // Header line "42,ball", then per sequence "S<index>,<step count>" and one line per step:
  // picture steps as cel,x,y, so {1, 2, 0} becomes 0,1,2, and commands as a negative code, with a
  // name for pause, repeat and end but not for hold.
  EXPECT_EQ(text.str(),
            "42,ball\nS0,3\n0,1,2\n-4,0,0,Pause\n-2,0,0,Repeat\nS1,3\n1,3,4\n-10,0,0\n"
            "-1,0,0,End Of Sequence\n");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(AnimationTest, ScriptsReadAndSetTheFrameAndPlaceAndResumeWithTheNamelessMethod) {
  OMAnimation* a =
      play(threeColours({{{0, 0, 0}, {0, 0, kPauseStep}, {0, 0, 1}, {0, 0, 2}, {0, 0, kEndStep}}}),
           0, 0);
  // The test assigns the scripting properties before it reads or sets any.
  a->sobAssignProperties();
  EXPECT_EQ(a->sobSet("frame", "3"), 1);
  EXPECT_STREQ(a->sobGet("frame"), "3");
  // Setting the frame from a script pauses the animation as setFrame does.
  EXPECT_EQ(a->playState(), OMAnimation::kPaused);
  a->sobSet("x", "40");
  a->sobPlay("place", "40", "25");
  EXPECT_STREQ(a->sobGet("y"), "25");
  // The nameless default method resumes play.
  a->sobPlay(OMScriptableObject::sobDefaultMethod);
  EXPECT_EQ(a->playState(), OMAnimation::kPlaying);
  const OMLinkToFct handler(&note, "x");
  EXPECT_EQ(a->sobSet("dblClick", &handler), 0);
  // The sobSet overload that takes a link returns 0 for "dblClick" and 1 for "paused".
  EXPECT_EQ(a->sobSet("paused", &handler), 1);
  char info[64];
  a->sobGetInfo(info);
  // The info text is the x and y set above, separated by a space.
  EXPECT_STREQ(info, "40 25");
}

TEST_F(AnimationTest, ACopySharesThePicturesAndLeavesTheOriginalIntact) {
  OMAnimation* a =
      play(threeColours({{{0, 0, 2}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2}, {0, 0, kEndStep}}}), 30, 30);
  a->sobAssignProperties();
  serviceAt(11000);
  auto* twin = static_cast<OMAnimation*>(a->copy());
  // The copy starts with the original's clipping mode, box, cel and position.
  EXPECT_EQ(twin->clipping(), OMTrinket::kClipRegion);
  EXPECT_EQ(twin->box(), a->box());
  EXPECT_EQ(twin->shownCel(), a->shownCel());
  EXPECT_EQ(twin->position(), a->position());
  twin->trSetXY(300, 300);
  serviceAt(11100);
  EXPECT_EQ(screen(305, 305), kBlue);
  delete twin;
  serviceAt(11200);
  EXPECT_EQ(screen(305, 305), kWhite);
  // Deleting the copy clears its picture from the screen while the original still draws.
  EXPECT_EQ(screen(35, 35), kBlue);
}

// The window's repaint task tells the loop when it next has work: the next step of a playing
// animation, never once everything is still.
TEST_F(AnimationTest, TheRepaintIsDueAtTheNextStepAndNeverWhenAllIsStill) {
  const OMTask* task = window->serviceTask();
  serviceAt(900);
  // With nothing animated the repaint task has no due time.
  EXPECT_EQ(task->nextDue(), OMTask::kDueNever) << "an empty window";
  OMAnimation* a =
      play(threeColours({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, kEndStep}}}), 20, 20);
  serviceAt(1000);
  ASSERT_EQ(a->playState(), OMAnimation::kPlaying);
  // The 1100 bound stops the loop if the animation never leaves playing.
  for (long tick = 1000; a->playState() == OMAnimation::kPlaying && tick < 1100; ++tick) {
    serviceAt(tick);
    if (a->playState() != OMAnimation::kPlaying) break;
    // Due at the step's tick in pass-stamp milliseconds, never before the next tick.
    EXPECT_EQ(task->nextDue(), std::max(a->nextTime(), tick + 1) * 1000 / 60) << tick;
  }
  serviceAt(1200);
  EXPECT_EQ(a->playState(), OMAnimation::kStopped);
  // Once the end step stops the animation, the repaint task has no due time.
  EXPECT_EQ(task->nextDue(), OMTask::kDueNever);
  delete a;
}

}  // namespace
