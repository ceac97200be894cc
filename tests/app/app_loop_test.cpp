/*
 * Drives the application's run loop in a headless window system and checks the order of what each
 * pass calls. Every callback appends a string to the shared calls vector, and each test compares
 * that vector or its filtered parts against an expected sequence. The fixture builds the app, puts
 * spyProc in front of the frame's window procedure, drains the startup messages and links
 * Recorder::idle as the idle hook. Recorder stops the loop once its pass count runs out, so run()
 * returns and the test can inspect what happened.
 */
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/event.h"
#include "app/task.h"
#include "platform/messages.h"
#include "support/headless.h"

namespace {

// Cleared in SetUp, so each test starts with an empty record.
std::vector<std::string> calls;

// Records the loop's calls; a test sets how many passes to run before stopping.
struct Recorder {
  // Decremented on every idle call; stop() is requested when it reaches zero, so a value of 1
  // gives a single pass.
  int passesLeft = 3;
  bool swallowUser = false;
  void idle() {
    calls.push_back("idle");
    if (--passesLeft <= 0) OMApp::theApp->stop();
  }
  // With swallowUser set, a WM_USER message has its code rewritten to 0 through OMEventSet, so
  // later stages of the pass see message 0.
  void pre() {
    plat::MSG m = OMEventGet();
    calls.push_back("pre " + std::to_string(m.message));
    if (swallowUser && m.message == plat::WM_USER) {
      m.message = 0;
      OMEventSet(m);
    }
  }
  void post() { calls.push_back("post " + std::to_string(OMEventGet().message)); }
};

// Holds the frame's previous procedure, returned by SetWindowProc, so that spyProc can forward
// every message to it.
plat::LRESULT (*frameProc)(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) = nullptr;

// Records only WM_USER dispatches, then forwards every message so the frame behaves as it would
// without the spy.
plat::LRESULT spyProc(plat::HWND h, plat::UINT m, plat::WPARAM w, plat::LPARAM l) {
  if (m == plat::WM_USER) calls.push_back("dispatch");
  return frameProc(h, m, w, l);
}

class AppLoopTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    calls.clear();
    app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
    frameProc = plat::SetWindowProc(app->frame(), spyProc);
    // Let the activation that showing the frame queued arrive.
    plat::MSG m;
    while (plat::PeekMessage(&m, 0, 0, 0, plat::PM_REMOVE | plat::PM_NOYIELD))
      plat::DispatchMessage(&m);
    const OMLinkToObj<Recorder> idle(&recorder, &Recorder::idle);
    app->idleSetLink(&idle);
  }
  void TearDown() override {
    delete app;
    HeadlessTest::TearDown();
  }
  // Keeps the entries that start with prefix, in their recorded order; rfind with position 0 can
  // only match at the start.
  std::vector<std::string> only(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  OMApp* app = nullptr;
  Recorder recorder;
};

struct NamedTask : OMTask {
  NamedTask(std::string n, unsigned priority, std::vector<NamedTask*>* doomed = nullptr)
      : OMTask(nullptr, priority), name(std::move(n)), toDelete(doomed) {}
  void perform() override {
    calls.push_back(name);
    // This task may be among those deleted: nothing of it is touched afterwards.
    if (std::vector<NamedTask*>* doomed = toDelete) {
      // The vector is copied to a local and cleared before any delete, so after the deletions only
      // locals are used, even when this task is one of the victims.
      const std::vector<NamedTask*> victims = *doomed;
      doomed->clear();
      for (NamedTask* t : victims) delete t;
    }
  }
  std::string name;
  std::vector<NamedTask*>* toDelete;
};

TEST_F(AppLoopTest, TasksRunAfterIdleInPriorityThenArrivalOrder) {
  // Queued as late(5), first(0), second(0): priority 0 runs before 5, and among equal priorities
  // the earlier arrival runs first.
  NamedTask late("late", 5), first("first", 0), second("second", 0);
  for (OMTask* t :
       {static_cast<OMTask*>(&late), static_cast<OMTask*>(&first), static_cast<OMTask*>(&second)})
    app->taskList() >>= t;
  recorder.passesLeft = 1;
  app->run();
  EXPECT_EQ(calls, (std::vector<std::string>{"idle", "first", "second", "late"}));

  // An unchanged priority still moves the task behind its equals.
  first.setPriority(0);
  calls.clear();
  recorder.passesLeft = 1;
  app->run();
  EXPECT_EQ(calls, (std::vector<std::string>{"idle", "second", "first", "late"}));
}

// killer deletes itself and victim while the loop walks the list; survivor must still run on that
// pass, and the second pass finds survivor alone.
TEST_F(AppLoopTest, ATaskMayDeleteItselfOrOthersDuringTheWalk) {
  std::vector<NamedTask*> doomed;
  auto* killer = new NamedTask("killer", 0, &doomed);
  auto* victim = new NamedTask("victim", 0);
  NamedTask survivor("survivor", 0);
  doomed = {killer, victim};
  app->taskList() >>= killer;
  app->taskList() >>= victim;
  app->taskList() >>= &survivor;
  recorder.passesLeft = 2;
  app->run();
  EXPECT_EQ(calls, (std::vector<std::string>{"idle", "killer", "survivor", "idle", "survivor"}));
  EXPECT_EQ(app->taskList().count(), 1);
}

// Set to the stamp's integer value; -1 means no task has run yet.
long stampSeen = -1;
void rememberStamp(const void* stamp) {
  stampSeen = static_cast<long>(reinterpret_cast<std::intptr_t>(stamp));
}

TEST_F(AppLoopTest, TaskLinksReceiveThePassTimeStampInMillisecondsOfWholeTicks) {
  OMLinkToFct perform(rememberStamp);
  OMTask task(&perform, 0);
  app->taskList() >>= &task;
  // With auto-advance off the clock stays at the set time, so the stamp is exact. 1030 ms is tick
  // 61, which starts at 61 * 1000 / 60 = 1016.67 ms and is passed as 1016.
  plat::headless::SetAutoAdvance(false);
  plat::headless::SetTime(1000);  // tick 60
  recorder.passesLeft = 1;
  app->run();
  EXPECT_EQ(stampSeen, 1000);
  plat::headless::SetTime(1030);  // tick 61 started at 1016.7 ms
  recorder.passesLeft = 1;
  app->run();
  EXPECT_EQ(stampSeen, 1016);
}

TEST_F(AppLoopTest, WhileInactiveTheLoopSleepsAndRunsNoIdleOrTasks) {
  ASSERT_TRUE(app->isActive());
  NamedTask task("task", 0);
  app->taskList() >>= &task;
  plat::headless::SetFocus(false);
  // Three passes in the background, then the program comes back to the front.
  int backgroundPasses = 0;
  // Counts the post-event passes made while asleep and gives focus back on the third one.
  struct Returner {
    int* passes;
    void post() {
      if (OMApp::theApp->isSleeping() && ++*passes == 3) plat::headless::SetFocus(true);
    }
  } returner{&backgroundPasses};
  OMLinkToObj<Returner> post(&returner, &Returner::post);
  app->postProcessEventSetLink(&post);
  // A sleeping loop only wakes for messages.
  for (int i = 0; i < 3; ++i) plat::PostMessage(app->frame(), plat::WM_USER, 0, 0);
  recorder.passesLeft = 1;
  app->run();
  // After focus returns, the single remaining pass runs idle once and the task once, so the total
  // is exactly 2.
  EXPECT_EQ(only("idle").size() + only("task").size(), 2u);
  EXPECT_GE(backgroundPasses, 3);
  EXPECT_TRUE(app->isActive());
  EXPECT_FALSE(app->isSleeping());
}

TEST_F(AppLoopTest, CloseStopsWithoutALinkAndTheEndOfSessionAsksTheSame) {
  // With no close link, the close ends the loop long before the 100 passes the recorder would
  // allow, and a query-end-session message answers 1, so the session may end.
  plat::headless::Close();
  recorder.passesLeft = 100;
  app->run();
  EXPECT_LT(calls.size(), 100u);
  EXPECT_EQ(plat::SendMessage(app->frame(), plat::WM_QUERYENDSESSION, 0, 0), 1);

  // With a close link (the exit dialog's), the session may not end while the loop goes on.
  struct Refuser {
    void close() {}
  } refuser;
  OMLinkToObj<Refuser> close(&refuser, &Refuser::close);
  app->closeSetLink(&close);
  // Replaces the recorder as the idle hook: the first pass asks to end the session while the loop
  // runs, and the second pass stops the loop.
  struct Querier {
    plat::LRESULT answer = -1;
    int passes = 0;
    void idle() {
      if (++passes == 1)
        answer = plat::SendMessage(OMApp::theApp->frame(), plat::WM_QUERYENDSESSION, 0, 0);
      else
        OMApp::theApp->stop();
    }
  } querier;
  OMLinkToObj<Querier> idle(&querier, &Querier::idle);
  app->idleSetLink(&idle);
  app->run();
  EXPECT_EQ(querier.answer, 0);
  EXPECT_EQ(querier.passes, 2);
}

TEST_F(AppLoopTest, TheRunLimitEndsTheLoopOnProgramTime) {
  // The recorder would allow a million passes, so only the 500 ms limit ends the run; the upper
  // bound of 600 ms checks that it ends soon after.
  app->setRunLimit(500);
  recorder.passesLeft = 1000000;
  app->run();
  EXPECT_GE(plat::headless::Now(), 500u);
  EXPECT_LT(plat::headless::Now(), 600u);
}

TEST_F(AppLoopTest, TheFramePaintsItselfInItsBackgroundColour) {
  app->setBkgdColor(OMColor(0xFF00, 0, 0));
  const auto& screen = plat::TheScreen();
  // The static red entry 249, to the very edges: the game's frame has no border.
  for (const auto& [x, y] : {std::pair{100, 100}, {0, 0}, {639, 479}, {0, 479}, {639, 0}})
    EXPECT_EQ(screen.pixels[static_cast<std::size_t>(y) * screen.width + x], 249) << x << "," << y;
  // A colour marked kNone leaves the background as it was, as the red read back shows.
  app->setBkgdColor(OMColor(0, 0, 0, OMColor::kNone));
  EXPECT_EQ(app->bkgdColor().red, 0xFF00);
}

TEST_F(AppLoopTest, CharactersOfNonPrintingKeysGetBitSevenByScanCode) {
  struct Case {
    int key;
    int expected;
  };
  // Each non-printing key's expected character has bit seven (128) set; 'A' arrives as lower-case
  // 'a' and space arrives unchanged.
  const Case cases[] = {{plat::VK_ESCAPE, 155}, {plat::VK_BACK, 136}, {plat::VK_TAB, 137},
                        {plat::VK_RETURN, 141}, {'A', 'a'},           {plat::VK_SPACE, ' '}};
  for (const Case& c : cases) {
    plat::headless::KeyPress(c.key);
    plat::MSG m;
    int seen = -1;
    // Pumps everything the key press queued; TranslateMessage produces the WM_CHAR whose character
    // is read back through the event.
    while (plat::PeekMessage(&m, 0, 0, 0, plat::PM_REMOVE | plat::PM_NOYIELD)) {
      OMEventSet(m);
      plat::TranslateMessage(&m);
      plat::DispatchMessage(&m);
      if (m.message == plat::WM_CHAR) seen = OMEventGetChar();
    }
    EXPECT_EQ(seen, c.expected) << c.key;
  }
}

}  // namespace
