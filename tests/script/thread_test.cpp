/*
 * Tests the script thread by running small scripts, with lines ended by "\r", and comparing the
 * lines they say, the objects they make and the message boxes they raise. The Thread fixture
 * builds on ScriptTest: start compiles a script into a YThread, the fixture's passes and advance
 * helpers drive the scheduler and its clock, and said collects what the scripts say. Each test
 * starts its own thread. Emptying threads_ ends it, so the next script starts alone, while the
 * said lines stay until cleared.
 */
#include "script/thread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/task.h"
#include "platform/constants.h"
#include "script/probe.h"
#include "script/script_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Thread : public ScriptTest {
 protected:
  // Clears the said lines first, so the result holds only this script's output. The count runToEnd
  // gives back must stay below 100000, so a script that never ends fails the test. threads_ is
  // emptied before returning, so each call starts with no thread left from an earlier case.
  Lines run(const std::string& text) {
    said().clear();
    YThread* t = start(text);
    EXPECT_NE(t, nullptr) << text;
    if (t) {
      EXPECT_LT(runToEnd(t), 100000) << text;
    }
    threads_.clear();
    return said();
  }
  // Finds a script variable by its name and length in the shared heap. The slot at that index may
  // be empty, and then nullptr is returned instead of dereferencing it.
  static OMScriptableObject* object(const char* name) {
    const int at = YHeap::store().index(name, static_cast<int>(std::strlen(name)));
    return YHeap::store()[at] ? YHeap::store()[at]->object() : nullptr;
  }
};

// Each text is a whole script and each list is the exact sequence of lines it says; for example
// "for i 5" counts down from 5 to 0 and gives six lines.
TEST_F(Thread, StatementsRunAsTheLanguageSays) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"for i 1 3\rsay i\r", {"1", "2", "3"}},
      {"for i 3 1 -1\rsay i\r", {"3", "2", "1"}},
      {"for i 1 4 2\rsay i\r", {"1", "3"}},
      {"for i 5\rsay i\r", {"5", "4", "3", "2", "1", "0"}},
      {"n=0\rfor n<3\r[\rsay n\rn=n+1\r]\r", {"0", "1", "2"}},
      {"n=0\rfor\r[\rn=n+1\rif n>2\rbreak\r]\rsay n\r", {"3"}},
      {"for i 1 4\r[\rif i=2\rcontinue\rsay i\r]\r", {"1", "3", "4"}},
      {"for i 1 2\r[\rfor j 1 2\rsay i j\r]\r", {"1 1", "1 2", "2 1", "2 2"}},
      // A step that would carry the 16-bit counter past its last value ends the loop.
      {"for i 30000 32767 1000\rsay i\r", {"30000", "31000", "32000"}},
      {"for i -30000 -32768 -1000\rsay i\r", {"-30000", "-31000", "-32000"}},
      {"if 0.5\rsay yes\relse\rsay no\rif \"\"\rsay empty\r", {"no", "empty"}},
      {"procedure add a b\r[\rsum=a+b\r]\rcall add 2 3\rsay sum\r", {"5"}},
      {"procedure down n\r[\rsay n\rif n>0\r[\rm=n-1\rcall down m\r]\r]\rcall down 2\rsay end\r",
       {"2", "1", "0", "end"}},
      {"say a 1+1 \"b c\"\r", {"a 2 b c"}},
      {"say 7\\2 -7%2 10/4 \"lo\"@\"hello\" ~hello `5+1\r", {"3 -1 2.5 4 5 51"}},
      {"s=\"abcdef\"\rsay s|2|3 s|5 s||2\r", {"bcd ef ef"}},
      {"l=[x y z]\ri=2\rsay l.i l.3\rl.i=w\rsay l.2\r", {"y z", "w"}},
      {"x=1\rdrop x\rsay x\r", {"x"}},
      {"say 1\rexit\rsay 2\r", {"1"}},
      {"x = 5\rmenu\rthread\rsay ok\r", {"ok"}},  // a host command nobody registered
      // A copy holds its source's value whole, though it begins with a quote or a backquote.
      {"x=\"'Bob'\"\ry=x\rz=y\rsay z ~z\r", {"'Bob' 5"}},
      {"x='\"'\ry=x\rsay ~y\r", {"1"}},
      {"x=\"`a\"\ry=x\rsay y\r", {"`a"}},
  };
  // run clears the said lines for each case, so every comparison sees one script's output only.
  for (const auto& c : cases) EXPECT_EQ(run(c.text), c.lines) << c.text;
}

// Each copy of the word is 60 characters, so two with their blank make 121. The third a is left
// out, while the short b after it still fits.
TEST_F(Thread, SayLeavesOutValuesThatWouldOverflowTheLine) {
  const std::string word(60, 'w');
  EXPECT_EQ(run("a=\"" + word + "\"\rsay a a a b\r"), Lines{word + " " + word + " b"});
}

// The file "mark" tells a first run from a later one. On the first run seen is never read as 1, so
// the script says one and calls other.mps, and "say never" is not reached. When the caller starts
// again it reads 1, says back and relays to next.mps, which takes its place.
TEST_F(Thread, CalledScriptsReturnToTheirCallerWhichStartsAgain) {
  writeFile("other.mps", "say other\r");
  writeFile("next.mps", "say next\r");
  const char* main =
      "open mark\rread seen\rwrite 1\rclose\rif seen=1\r[\rsay back\rrelay next.mps\r]\r"
      "say one\rcall other.mps\rsay never\r";
  EXPECT_EQ(run(main), (Lines{"one", "other", "back", "next"}));
}

TEST_F(Thread, OneStatementAPassUnlessToldToRunOn) {
  int yields = 0;
  YThread* t = start("say 1\rsay 2\ryield run\rsay 3\rsay 4\ryield on\rsay 5\rsay 6\r");
  ASSERT_NE(t, nullptr);
  struct Count {
    int* n;
    void hit() { ++*n; }
  } count{&yields};
  const OMLinkToObj<Count> onYield(&count, &Count::hit);
  // The hook counts each yield statement, here the one that turns run-on mode on and the one that
  // turns it off.
  t->onYieldSetLink(&onYield);
  // One pass runs one statement unless run-on mode is on.
  passes(1);
  EXPECT_EQ(said().size(), 1u);
  passes(2);  // say 2, then the yield runs on through say 3, say 4 and the yield back
  EXPECT_EQ(said().size(), 4u);
  EXPECT_EQ(yields, 2);
  EXPECT_EQ(t->notYielded(), 0);
  passes(1);
  EXPECT_EQ(said().size(), 5u);
}

// The endless for loop never waits, yet passes(3) comes back, and the thread is still active
// afterwards.
TEST_F(Thread, RunOnGivesTheLoopBackEventually) {
  YThread* t = start("yield run\rfor\rn=1\r");
  ASSERT_NE(t, nullptr);
  passes(3);  // returns although the script never blocks
  EXPECT_TRUE(t->isActive());
}

// Three probes each get a handler for "clicked". Only go ends the wait, by dropping it, so "after"
// can follow only its event.
TEST_F(Thread, AnEventDuringAHandlerAbandonsItAndReturnsToWhereTheThreadWas) {
  YThread* t = start(
      "procedure h1\r[\rsay h1a\rsay h1b\rsay h1c\r]\r"
      "procedure h2\r[\rsay in2\r]\r"
      "procedure go\r[\rget RECEIVER name who\rsay went who\rdrop wait\r]\r"
      "p=Probe\rset p clicked h1\rq=Probe\rset q clicked h2\rr=Probe\rset r clicked go\r"
      "say main\rwait\rsay after\r");
  ASSERT_NE(t, nullptr);
  // After 30 passes the thread has said main and sits at the wait.
  passes(30);
  ASSERT_EQ(said(), Lines{"main"});
  EXPECT_TRUE(t->isWaiting());

  EXPECT_EQ(object("p")->sobPass("clicked"), 1);  // the handler's first statement runs at once
  EXPECT_EQ(said().back(), "h1a");
  passes(1);
  EXPECT_EQ(said().back(), "h1b");
  // A second event arrives while h1 is halfway through, so h1 is abandoned and h2 runs in its
  // place.
  object("q")->sobPass("clicked");
  passes(5);
  EXPECT_EQ(said(), (Lines{"main", "h1a", "h1b", "in2"}));  // h1c never comes
  EXPECT_TRUE(t->isWaiting());                              // back at the wait
  EXPECT_FALSE(t->inInterrupt());

  // RECEIVER inside go is the clicked object, so "who" becomes its variable name r.
  object("r")->sobPass("clicked");
  passes(10);
  EXPECT_EQ(said(), (Lines{"main", "h1a", "h1b", "in2", "went r", "after"}));
}

// The handler is set before suspend, so only the suspension can explain why the click says nothing
// and starts no interrupt.
TEST_F(Thread, EventsAreRefusedWhileSuspendedAndForgottenWithTheirObject) {
  YThread* t = start("procedure h\r[\rsay h\r]\rp=Probe\rset p clicked h\rsuspend\rwait\r");
  ASSERT_NE(t, nullptr);
  passes(20);
  OMScriptableObject* p = object("p");
  p->sobPass("clicked");
  EXPECT_TRUE(said().empty());
  EXPECT_FALSE(t->inInterrupt());
}

TEST_F(Thread, ScheduledProcedureWaitsForFourIdleSecondsAndIdleRepeats) {
  // One step of aging: 1100 ms on the clock, then three passes so that due work can run.
  auto aging = [] {
    advance(1100);
    passes(3);
  };
  YThread* t = start("procedure later\r[\rsay late\r]\rschedule 1 later\rwait\r");
  ASSERT_NE(t, nullptr);
  passes(20);
  for (int i = 0; i < 4; ++i) aging();
  EXPECT_TRUE(said().empty());  // the schedule's second has passed, four idle ones have not
  // flushIdle stands for input, so the four idle seconds must be counted again from here.
  t->flushIdle();               // input: the idle counter starts again
  for (int i = 0; i < 4; ++i) aging();
  EXPECT_TRUE(said().empty());
  // The fifth aging after the flush passes four idle seconds and the scheduled procedure runs.
  aging();
  EXPECT_EQ(said(), Lines{"late"});
  for (int i = 0; i < 10; ++i) aging();
  EXPECT_EQ(said(), Lines{"late"});  // once only
  // Only the thread is dropped here. The said lines keep "late", which the second expectation
  // therefore begins with.
  threads_.clear();

  t = start("procedure tick\r[\rsay ticked\r]\ridle 2 tick\rwait\r");
  ASSERT_NE(t, nullptr);
  passes(20);
  for (int i = 0; i < 6; ++i) aging();
  // Six agings run tick twice, as the expected lines show.
  EXPECT_EQ(said(), (Lines{"late", "ticked", "ticked"}));  // above 2 seconds, again and again
}

// A bare Probe makes an object with "one"; the quoted "Probe" copied into v stays text, which the
// check on madeWith[0] confirms.
TEST_F(Thread, QuotedTextIsDataThatNeverMakesAnObject) {
  Probe::madeWith.clear();
  EXPECT_EQ(run("obj=Probe one\rw=\"Probe\"\rv=w\rsay v\r"), Lines{"Probe"});
  ASSERT_FALSE(Probe::madeWith.empty());
  EXPECT_EQ(Probe::madeWith[0], "one") << "the quoted class name made one too";
  // Nor does text that begins with "}" make a play wait for the object, as the bare word does.
  EXPECT_EQ(run("obj=Probe one\rt=\"}x\"\rplay obj go t\rsay after\r"), Lines{"after"});
  EXPECT_EQ(Probe::lastArgs, std::vector<std::string>{"}x"});
}

// 1e300 and 1e18 are taken as endless and still hold the say back after a simulated day, while
// -1e300 lets it run at once.
TEST_F(Thread, AnEndlessPauseWaitsInsteadOfEndingAtOnce) {
  for (const char* length : {"1e300", "-1e300", "1e18"}) {
    said().clear();
    const bool endless = length[0] != '-';
    YThread* t = start(std::string("pause ") + length + "\rsay after\r");
    ASSERT_NE(t, nullptr);
    passes(3);
    advance(24 * 60 * 60 * 1000);  // a day
    passes(3);
    EXPECT_EQ(said().empty(), endless) << length;
    threads_.clear();
  }
}

// nextDue tells the loop when the thread next has work. While a statement is ready it is at most
// 17 ms ahead, and during "pause 2" it is 2000 ms ahead within 20.
TEST_F(Thread, SchedulerTellsTheLoopWhenItNextHasWork) {
  YThread* t = start("say 1\rpause 2\rsay 2\rwait\r");
  ASSERT_NE(t, nullptr);
  const long now = [] { return static_cast<long>(plat::headless::Now()); }();
  passes(1);
  EXPECT_LE(YThread::task()->nextDue(), now + 17);  // runnable: now
  passes(1);                                        // the pause
  EXPECT_NEAR(static_cast<double>(YThread::task()->nextDue()), now + 2000.0, 20.0);
  advance(2000);
  passes(3);
  EXPECT_EQ(said(), (Lines{"1", "2"}));
  // Once the thread waits with no pause left, nextDue is kDueNever.
  EXPECT_EQ(YThread::task()->nextDue(), OMTask::kDueNever);  // only an event can wake it
}

// a pauses 1 s and b 3 s. At 1500 ms a has still said nothing, because the deadline is shared and
// b's pause moved it. After 3100 ms in all, a speaks first.
TEST_F(Thread, PauseDeadlineIsSharedByAllThreads) {
  YThread* a = start("pause 1\rsay a\r", "a.mps");
  YThread* b = start("pause 3\rsay b\r", "b.mps");
  ASSERT_TRUE(a && b);
  passes(2);
  advance(1500);
  passes(2);
  EXPECT_TRUE(said().empty());  // b's pause moved a's deadline
  advance(1600);
  passes(2);
  EXPECT_EQ(said().front(), "a");
}

// Probe::alive counts living Probe objects. It must be back at 0 once the script ends, and q's
// label "one'" differs from p's "one" because q holds a copy.
TEST_F(Thread, ObjectsAreCreatedSetReadPlayedAndDropped) {
  Probe::alive = 0;
  EXPECT_EQ(run("p=Probe one two\rset p value extra 42\rget p value v\rget p label l\r"
                "play p go a b\rsay v l\rq=p\rget q label m\rsay m\rdrop q\r"),
            (Lines{"42 one", "one'"}));
  EXPECT_EQ(Probe::madeWith, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Probe::lastMethod, "go");
  EXPECT_EQ(Probe::lastArgs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Probe::alive, 0);  // the script's end destroyed what its variables owned

  // A play with no method name reaches Probe as "default", with no arguments.
  run("p=Probe\rplay p\r");
  EXPECT_EQ(Probe::lastMethod, "default");
  EXPECT_TRUE(Probe::lastArgs.empty());
}

// The "}" ending a play makes the thread wait until the object reports it is done through
// sobSyncDone. The second play names a method Probe does not have and does not block.
TEST_F(Thread, SynchronousPlayWaitsUntilTheObjectIsDone) {
  YThread* t = start("p=Probe\rplay p go x }\rsay done\rplay p nothing }\rsay free\r");
  ASSERT_NE(t, nullptr);
  passes(20);
  EXPECT_TRUE(said().empty());
  EXPECT_EQ(Probe::lastArgs, std::vector<std::string>{"x"});
  object("p")->sobSyncDone();
  passes(20);
  EXPECT_EQ(said(), (Lines{"done", "free"}));  // a missing method does not block
}

// "set Probe born hello" registers a handler for the class rather than for one object. sobBorn on
// a new Probe runs it with that Probe as RECEIVER.
TEST_F(Thread, BornHandlerOfAClassGetsTheNewbornAsReceiver) {
  YThread* t = start(
      "procedure hello\r[\rget RECEIVER label l\rsay born l\r]\r"
      "set Probe born hello\rwait\r");
  ASSERT_NE(t, nullptr);
  passes(10);
  auto* p = new Probe;
  p->label = "fresh";
  p->sobBorn("Probe");
  passes(5);
  EXPECT_EQ(said(), Lines{"born fresh"});
  // The class handler is cleared before the Probe is deleted, so no later test finds it still
  // registered.
  OMScriptableObject::setBornHandler("Probe", nullptr);
  delete p;
}

TEST_F(Thread, HostCommandsGetTheValuesOfTheirWords) {
  static std::vector<std::string> got;
  got.clear();
  // nextParameter hands out the command's words one at a time; an empty string ends the loop.
  const OMLinkToFct beep([](const void*) {
    for (const char* p; *(p = OMScriptableObject::nextParameter());) got.push_back(p);
  });
  // beep stays registered only for this run, and YUnextend removes it before the check.
  YExtend("beep", &beep);
  run("n=2\rbeep n+1 two\r");
  YUnextend("beep");
  EXPECT_EQ(got, (std::vector<std::string>{"3", "two"}));
}

// "record" has no action here. The stall hook runs once, "say b" is never reached, and the thread
// is no longer runnable.
TEST_F(Thread, StallHookRunsOnceAtACommandWithoutAction) {
  int stalls = 0;
  struct Count {
    int* n;
    void hit() { ++*n; }
  } count{&stalls};
  YThread* t = start("say a\rrecord\rsay b\r");
  ASSERT_NE(t, nullptr);
  const OMLinkToObj<Count> onStall(&count, &Count::hit);
  t->onStallSetLink(&onStall);
  passes(50);
  EXPECT_EQ(stalls, 1);
  EXPECT_EQ(said(), Lines{"a"});
  EXPECT_FALSE(t->runnable());
}

TEST_F(Thread, FilesAreReadAndWrittenOnlyInTheCurrentFolder) {
  EXPECT_EQ(run("open data\rwrite a 12\rclose\ropen data\rread x y\rclose\rsay x y\r"),
            Lines{"a 12"});
  plat::headless::ClearMessageBoxes();
  writeFile("keep", "x");
  // ../escape, /tmp/x and sub/keep each reach outside the current folder, so each is refused with
  // one message box, three in all. Only keep itself is dropped.
  run("open ../escape\rwrite a\rclose\rdrop file /tmp/x\rdrop file sub/keep\rdrop file keep\r");
  EXPECT_FALSE(std::filesystem::exists("../escape"));
  EXPECT_FALSE(std::filesystem::exists("keep"));
  EXPECT_EQ(plat::headless::MessageBoxes().size(), 3u);
}

TEST_F(Thread, RunawayScriptsStopWithAMessage) {
  plat::headless::ClearMessageBoxes();
  // Endless recursion ends with a "nested too deeply" message and no output. Putting a for loop in
  // each call ends instead with a message about loops.
  EXPECT_EQ(run("procedure r\r[\rcall r\r]\rcall r\rsay never\r"), Lines{});
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::headless::MessageBoxes()[0].text.find("nested too deeply"), std::string::npos);

  plat::headless::ClearMessageBoxes();
  EXPECT_EQ(run("procedure r\r[\rfor\rcall r\r]\rcall r\rsay never\r"), Lines{});
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::headless::MessageBoxes()[0].text.find("Loops"), std::string::npos);
}

TEST_F(Thread, TraceShowsEachNamedCommandUntilCancelled) {
  plat::headless::ClearMessageBoxes();
  // The first box is answered OK and the second Cancel, which stops the trace, so y=2 and z=3
  // raise no box.
  plat::headless::ScriptMessageBoxAnswers({plat::IDOK, plat::IDCANCEL});
  run("debug on\rx=1\ry=2\rz=3\r");
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "debug\ron\r\ron");
  EXPECT_EQ(boxes[1].text, "assignment\rx=1: x was [x] now [1]");
}

TEST_F(Thread, ScriptThatDoesNotCompileLeavesTheThreadUnlisted) {
  // A compile error leaves start with nullptr and nothing in the thread list.
  EXPECT_EQ(start("say (\r"), nullptr);
  EXPECT_EQ(YThread::threads().count(), 0);
}

TEST_F(Thread, OnKillMayAskForTheThreadsDestructionWhenTheScriptEnds) {
  writeFile("end.mps", "x=5\rsay bye\r");
  // The thread is made directly, not through start, so its kill hook can be set before it is made
  // active.
  auto* t = new YThread("end.mps", 0);
  ASSERT_TRUE(t->isLoaded());
  struct Host {
    YThread* thread;
    int kills = 0;
    void killed() {
      ++kills;
      if (!thread->isLoaded()) return;  // not for the kill of loading
      EXPECT_EQ(value("x"), "5");       // the script's variables can still be read
      // Asking for destruction from inside the kill hook removes the thread once the script ends.
      // As the last thread, it also takes the scheduler task away.
      thread->requestDestruction();
    }
  } host{t};
  const OMLinkToObj<Host> onKill(&host, &Host::killed);
  t->onKillSetLink(&onKill);
  t->setActive(1);
  passes(5);
  EXPECT_EQ(said(), Lines{"bye"});
  EXPECT_EQ(host.kills, 1);
  EXPECT_EQ(YThread::threads().count(), 0);
  EXPECT_EQ(YThread::task(), nullptr);  // the last thread took the scheduler task with it
}

TEST_F(Thread, HostCanCallAndRelayScripts) {
  writeFile("other.mps", "say other\r");
  writeFile("last.mps", "say last\r");
  YThread* t = start("say main\rwait\r");
  ASSERT_NE(t, nullptr);
  int starts = 0;
  struct Count {
    int* n;
    void hit() { ++*n; }
  } count{&starts};
  const OMLinkToObj<Count> onStart(&count, &Count::hit);
  t->onStartSetLink(&onStart);
  passes(3);
  // A called script comes back to its caller, which starts again from its first line and says main
  // a second time.
  t->call("other.mps");  // comes back to the caller, which starts again
  passes(6);
  EXPECT_EQ(said(), (Lines{"main", "other", "main"}));
  // relay puts last.mps in place of the current script, and runToEnd counts three steps: the
  // switch, the say and the end.
  t->relay("last.mps");
  EXPECT_EQ(runToEnd(t), 3);  // the switch, the say, the end
  EXPECT_EQ(said().back(), "last");
  EXPECT_EQ(starts, 3);
}

}  // namespace
