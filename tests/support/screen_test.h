#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/link.h"
#include "engine/component.h"
#include "engine/input_hooks.h"
#include "engine/score_keeping.h"
#include "engine/screen_registry.h"
#include "engine/sequencer.h"
#include "engine/text.h"
#include "res/res_path.h"
#include "support/headless.h"
#include "support/scheduled_actions.h"
#include "support/scratch_player_file.h"
#include "trinket/my_animation.h"

// A screen of the game on the headless backend with the real libraries: the built content and its
// fonts, a player file in a scratch folder, and the application's loop, whose every idle turn runs
// the input that is due, drives the screens and notes each scene as it starts. A test makes its
// screen the current one (gComponent); what is left of it goes at the end. The loop's turn is a
// plain function, so what it shares with the test is static, made afresh for every test.
class ScreenTest : public HeadlessTest {
 protected:
  explicit ScreenTest(const std::string& scratchPrefix) : scratch(scratchPrefix) {}

  void SetUp() override {
    HeadlessTest::SetUp();
    std::srand(1);  // the same words, deals and rewards whatever ran before in this process
    schedule.clear();
    scenes.clear();
    sceneTimes.clear();
    sceneEnds.clear();
    lastScene = nullptr;
    arrival.clear();
    beforeTurn = nullptr;
    stopWhen = nullptr;
    onSceneStart = nullptr;
    onSceneEnd = nullptr;
    gMakeOptionsPopUp = nullptr;
    gMakeExitDialog = nullptr;
    savedPath_ = gResPath;
    gResPath = QB_BUILT_RSC "/";
    Text::loadFonts();
    gScoreKeeping = new ScoreKeeping;
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    const OMLinkToFct turn([](const void*) { idleTurn(); });
    app->idleSetLink(&turn);
  }
  void TearDown() override {
    delete gSubComponent;
    gSubComponent = nullptr;
    delete gComponent;
    gComponent = nullptr;
    gMakeOptionsPopUp = nullptr;
    gMakeExitDialog = nullptr;
    delete app;
    app = nullptr;
    delete gScoreKeeping;
    gScoreKeeping = nullptr;
    Text::deleteFonts();
    gResPath = savedPath_;
    HeadlessTest::TearDown();
  }

  // The screen `Name` stands for: reaching it notes its name in `arrival` and ends the run.
  template <const char* Name>
  static void leadsTo() {
    RegisterScreen(Name, [] {
      arrival = Name;
      OMApp::theApp->stop();
      return static_cast<PComponent*>(new Arrived);
    });
  }

  // Input is given from inside the loop, which drops what waits when it starts.
  static void inputAfter(std::uint32_t ms, std::function<void()> action) {
    schedule.push_back({plat::headless::Now() + ms, std::move(action)});
  }
  void runFor(std::uint32_t ms) {
    app->setRunLimit(plat::headless::Now() + ms);
    app->run();
  }
  // Runs the loop until the condition holds after an idle turn, at most ms of program time.
  bool runUntil(const std::function<bool()>& done, std::uint32_t ms = 60000) {
    stopWhen = done;
    runFor(ms);
    stopWhen = nullptr;
    return done();
  }

  // The different pictures an animation shows over four seconds, looked at every quarter second:
  // one for a host standing still, many for one who idles.
  std::size_t framesSeen(Sequencer* sequencer, int animation) {
    std::set<int> seen;
    for (int i = 0; i < 16; ++i) {
      runFor(250);
      if (const myOMAnimation* ao = sequencer->getAO(animation)) seen.insert(ao->getFrame());
    }
    return seen.size();
  }

  static inline std::vector<Scheduled> schedule;
  // The scenes as they started, one entry a scene, when each started and when each ended.
  static inline std::vector<std::string> scenes;
  static inline std::vector<std::uint32_t> sceneTimes, sceneEnds;
  static inline const PComponent* lastScene = nullptr;
  // The screen reached (leadsTo), empty while the tested one plays on.
  static inline std::string arrival;
  // Called each turn before the screens are driven.
  static inline std::function<void()> beforeTurn;
  // Looked at after each turn: true ends the run.
  static inline std::function<bool()> stopWhen;
  // Called with a scene's name as it starts, and as it ends (a look at the moment before the
  // screen goes on).
  static inline std::function<void(const std::string&)> onSceneStart, onSceneEnd;

  OMApp* app = nullptr;
  ScratchPlayerFile scratch;

 private:
  struct Arrived : PComponent {
    void event(const void*) override {}
  };

  static void idleTurn() {
    RunDueActions(schedule);
    if (beforeTurn) beforeTurn();
    gIdleDispatch();
    if (stopWhen && stopWhen()) OMApp::theApp->stop();
    if (lastScene && gSubComponent != lastScene) {
      sceneEnds.push_back(plat::headless::Now());
      if (onSceneEnd) onSceneEnd(scenes.back());
    }
    if (gSubComponent && gSubComponent != lastScene) {
      scenes.push_back(ScreenClassName(gSubComponent));
      sceneTimes.push_back(plat::headless::Now());
      if (onSceneStart) onSceneStart(scenes.back());
    }
    lastScene = gSubComponent;
  }

  std::string savedPath_;
};

// Stands for the options pop-up and for an exit dialog answered "no": it ends at once, and what the
// dialog interrupted goes on.
struct EndsAtOnce : PComponent {
  void idle() override {
    PComponent* back = gExitReturnComponent;
    gExitReturnComponent = nullptr;
    gSubComponent = back == gComponent ? nullptr : back;
    delete this;
  }
  void event(const void*) override {}
};
