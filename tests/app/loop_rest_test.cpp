#include <algorithm>
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/event.h"
#include "app/link.h"
#include "app/sys.h"
#include "app/task.h"
#include "platform/messages.h"
#include "platform/session.h"
#include "platform/system.h"
#include "support/headless.h"

namespace {

std::vector<long> passStamps;
std::vector<std::string> notes;
long (*idleDue)(long stamp) = nullptr;
long (*taskDue)(long stamp) = nullptr;
int currentSignal = 0;

long stampNow() {
  return OMSysTickCount() * 1000 / 60;
}
long idleDueNow() {
  return idleDue ? idleDue(stampNow()) : OMTask::kDueNever;
}

// A task whose next due time a test chooses from the pass stamp it ran at.
struct ScheduledTask : OMTask {
  ScheduledTask() : OMTask(nullptr, 0) {}
  void perform() override { setNextDue(taskDue ? taskDue(stampNow()) : OMTask::kDueNever); }
};

class LoopRestTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    passStamps.clear();
    notes.clear();
    idleDue = nullptr;
    taskDue = nullptr;
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    const OMLinkToFct idle([](const void*) {
      const long stamp = stampNow();
      if (passStamps.empty() || passStamps.back() != stamp) passStamps.push_back(stamp);
    });
    app->idleSetLink(&idle);
    app->idleDueSetQuery(idleDueNow);
    app->taskList() >>= &task;
  }
  void TearDown() override {
    app->taskList() -= &task;
    delete app;
    HeadlessTest::TearDown();
  }
  // The passes after the start-up ones (the first paint, the first tick).
  std::vector<long> laterPasses() const {
    std::vector<long> out;
    for (long s : passStamps)
      if (s > 20) out.push_back(s);
    return out;
  }
  OMApp* app = nullptr;
  ScheduledTask task;
};

TEST_F(LoopRestTest, PassesFallOnTheEarliestDueTimeAndNowhereElse) {
  const struct {
    const char* what;
    long (*taskDue)(long);
    long (*idleDue)(long);
    std::vector<long>
        passes;  // stamps of the passes after start-up; the last wakes for the run limit
  } cases[] = {
      {"a task every 250 ms", [](long s) { return s + 250; }, nullptr, {250, 500, 750, 1000}},
      {"a task once and the idle link later",
       [](long s) { return s < 300 ? 300L : OMTask::kDueNever; },
       [](long s) { return s < 700 ? 700L : OMTask::kDueNever; },
       {300, 700, 1000}},
      {"a due time between ticks: the first tick after it",
       [](long s) { return s < 110 ? 110L : OMTask::kDueNever; },
       nullptr,
       {116, 1000}},
      {"nothing due: only the run limit ends the rest", nullptr, nullptr, {1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::SetTime(0);
    passStamps.clear();
    taskDue = c.taskDue;
    idleDue = c.idleDue;
    task.setNextDue(OMTask::kDueEveryTick);
    const plat::LoopStats before = plat::GetLoopStats();
    app->setRunLimit(1000);
    app->run();
    EXPECT_EQ(laterPasses(), c.passes);
    EXPECT_GE(plat::headless::Now(), 1000u);
    // One wake-up per pass that had to wait, and one for the run limit: no polling between.
    EXPECT_LE(plat::GetLoopStats().wakeUps - before.wakeUps, c.passes.size() + 3);
  }
}

// The interleaving behind a start that stayed on the logo: a pass plans a long rest (the loop
// asleep behind another window rests until input or the run limit), but a message that came
// meanwhile is taken instead, and work paced by ticks begins. The long rest must not be kept for
// the next quiet pass. At 100 ms the task either posts a message or the window loses the focus and
// gets it back at once (a flicker of a loaded display); either message makes the work busy.
TEST_F(LoopRestTest, ARestPlannedBeforeAMessageIsNotKeptForLaterPasses) {
  static bool posted, busy, flicker;
  for (const bool focusFlicker : {false, true}) {
    SCOPED_TRACE(focusFlicker ? "focus lost and found" : "a message posted");
    flicker = focusFlicker;
    posted = busy = false;
    passStamps.clear();
    plat::headless::SetTime(0);
    taskDue = [](long s) {
      if (busy) return OMTask::kDueEveryTick;
      if (s < 100) return 100L;
      if (!posted) {
        posted = true;
        if (flicker)
          plat::headless::SetFocus(false);
        else
          plat::PostMessage(OMApp::theApp->frame(), plat::WM_USER, 0, 0);
      }
      return s + 5000;
    };
    const OMLinkToFct handled([](const void*) {
      const plat::MSG m = OMEventGet();
      if (m.message == plat::WM_ACTIVATEAPP && m.wParam == 0) plat::headless::SetFocus(true);
      if (m.message == plat::WM_USER || (m.message == plat::WM_ACTIVATEAPP && m.wParam == 1))
        busy = posted;
    });
    app->postProcessEventSetLink(&handled);
    app->setRunLimit(1000);
    app->run();
    ASSERT_TRUE(busy);
    // From the message on, a pass every tick up to the run limit.
    EXPECT_GE(laterPasses().size(), 50u);
  }
}

TEST_F(LoopRestTest, WorkPacedByTicksKeepsTheOldPace) {
  task.setNextDue(OMTask::kDueEveryTick);  // a task that never says otherwise
  taskDue = [](long) { return OMTask::kDueEveryTick; };
  app->setRunLimit(1000);
  app->run();
  EXPECT_GE(passStamps.size(), 59u);
  EXPECT_LE(passStamps.size(), 61u);
}

TEST_F(LoopRestTest, AnEndSignalClosesWithoutAskingAndSavesProgress) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    notes.clear();
    // The exit dialog's close link would ask the player; an ending system does not wait for that.
    const OMLinkToFct dialog([](const void*) { notes.push_back("dialog"); });
    app->closeSetLink(&dialog);
    const OMLinkToFct save([](const void*) { notes.push_back("saved"); });
    app->saveProgressSetLink(&save);
    taskDue = [](long s) {
      if (s >= 100 && std::find(notes.begin(), notes.end(), "raised") == notes.end()) {
        notes.push_back("raised");
        std::raise(currentSignal);
      }
      return s + 50;
    };
    currentSignal = signal;
    plat::headless::SetTime(0);
    app->setRunLimit(5000);
    app->run();
    EXPECT_EQ(notes, (std::vector<std::string>{"raised", "saved"}));
    EXPECT_LT(plat::headless::Now(), 1000u) << "the loop went on";
  }
}

TEST_F(LoopRestTest, ALostDisplaySavesProgressOnceThroughTheApplication) {
  int saves = 0;
  struct Counter {
    int* saves;
    void save() { ++*saves; }
  } counter{&saves};
  const OMLinkToObj<Counter> save(&counter, &Counter::save);
  app->saveProgressSetLink(&save);
  plat::RunEmergencySave();
  plat::RunEmergencySave();  // a second loss in the middle of the first must not save again
  EXPECT_EQ(saves, 1);
}

}  // namespace
