/*
 * Runs the script threads cooperatively from one periodic task. schedulerPass walks the shared
 * thread list and lets each thread step until it blocks, yields or hits the run-on cap. Roughly
 * once a second it also ages the threads, so their schedule and idle procedures can fire. A switch
 * requested during the walk is carried out after it, threads marked for destruction are deleted,
 * and computeNextDue tells the task when to run again. The exported callbacks route object events
 * and play completions back to the thread that asked for them, by binding id or by thread serial.
 */
#include <algorithm>
#include <cstdint>

#include "app/sys.h"
#include "app/task.h"
#include "script/scriptable.h"
#include "script/thread_internal.h"

namespace {

// Aging runs once more than this many ticks have passed since the last.
constexpr long kAgeTicks = 60;
// A thread in run-on mode gives the loop back after this many statements, so that a script that
// never blocks cannot freeze the program.
constexpr int kRunOnLimit = 10000;

// Ticks run at 60 a second and this rounds up: tick 1 gives (1000 + 59) / 60 = 17 ms, and tick 60
// gives exactly 1000.
long msOfTick(long tick) {
  return (tick * 1000 + 59) / 60;
}

}  // namespace

void YForgetAllBindings() {
  yShared().bindings.clear();
}

void YForgetObject(OMScriptableObject* object) {
  YShared& s = yShared();
  std::erase_if(s.bindings, [object](const YEventRecord& r) { return r.object == object; });
  // A thread waiting for this object's play would wait for ever.
  for (OMListLocator<YThread> it(s.threads); it.current(); it++) {
    YThread* t = it.current();
    if (t->syncObject_ == object) {
      t->syncObject_ = nullptr;
      t->sti();
    }
  }
}

void YFireBinding(const void* id) {
  // The link carries the binding id as its pointer value. Only the first record with that id is
  // stepped, and an id no longer in the list is ignored.
  const int wanted = static_cast<int>(reinterpret_cast<std::intptr_t>(id));
  for (const YEventRecord& r : yShared().bindings)
    if (r.id == wanted) {
      const YEventRecord copy = r;  // the handler may forget the binding
      copy.thread->step(&copy);
      return;
    }
}

void YSyncDone(const void* serial) {
  // Every thread with that serial is released from its synchronous play through sti(), the
  // counterpart of the cli() that play issued.
  const int wanted = static_cast<int>(reinterpret_cast<std::intptr_t>(serial));
  for (OMListLocator<YThread> it(yShared().threads); it.current(); it++)
    if (it.current()->serial_ == wanted) {
      it.current()->syncObject_ = nullptr;
      it.current()->sti();
    }
}

bool YThread::runnable() const {
  if (!active_ || !loaded_ || syncWait_ || stalled_) return false;
  // A waiting thread becomes runnable only once a shared pause has reached its deadline; a plain
  // wait with no pause running keeps it blocked.
  if (!waiting_) return true;
  const YShared& s = yShared();
  return s.pausing && OMSysTickCount() >= s.pauseDeadline;
}

int YThread::age() {
  ++scheduleCounter_;
  ++idleCounter_;
  // The counters grow once per aging pass. With a delay of 3 the schedule procedure runs on the
  // fourth pass, provided the idle counter is also past 4. If step refuses the event, the counters
  // keep growing and it is tried again next pass. A schedule that ran clears schedulePc_ and so
  // runs once, while the idle procedure keeps its pc and repeats.
  if (schedulePc_ && scheduleCounter_ > scheduleDelay_ && idleCounter_ > 4) {
    YEventRecord record;
    record.pc = schedulePc_;
    record.name = "schedule";
    record.thread = this;
    step(&record);
    if (result_ != kCannotRun) {
      schedulePc_ = 0;
      scheduleCounter_ = idleCounter_ = 0;
      return 1;
    }
  } else if (idlePc_ && idleCounter_ > idleDelay_) {
    YEventRecord record;
    record.pc = idlePc_;
    record.name = "idle";
    record.thread = this;
    step(&record);
    if (result_ != kCannotRun) {
      idleCounter_ = 0;
      return 1;
    }
  }
  return 0;
}

int YThread::advance() {
  YShared& s = yShared();
  // A thread whose timer procedure ran in this pass gets no ordinary steps until the next pass.
  if (s.aging && age()) return 0;
  for (int run = 0; run < kRunOnLimit; ++run) {
    // Returning 1 stops schedulerPass from advancing later threads, so the pending switch is
    // handled first.
    if (s.switchThread) return 1;
    step(nullptr);
    if (result_ == 0 || result_ == kCannotRun) break;
    if (!runnable()) break;
  }
  return 0;
}

void YThread::schedulerPass() {
  YShared& s = yShared();
  s.inPass = true;
  const long now = OMSysTickCount();
  if (!s.hasLastAge) {
    s.hasLastAge = true;
    s.lastAge = now;
  } else if (now - s.lastAge > kAgeTicks) {
    s.aging = true;
    s.lastAge = now;
  }
  for (OMListLocator<YThread> it(s.threads); it.current(); it++)
    if (it.current()->advance()) break;
  s.aging = false;

  if (YThread* t = s.switchThread) {
    const int index = s.switchIndex;
    const std::string name = s.switchName;
    s.switchThread = nullptr;
    s.switchIndex = 0;
    s.switchName.clear();
    // Bindings hold pcs of the program being replaced, so all of them are dropped before the
    // thread loads another script.
    YForgetAllBindings();
    bool gone = false;
    if (!name.empty()) {
      t->set(name.c_str());
    } else if (index > 1) {
      const YVariable* v = YHeap::store()[index];
      const std::string next = v ? v->value() : std::string();
      t->set(next.c_str());
    } else if (s.threadStack.empty()) {
      // The script ended: its onKill hook may destroy the thread, which is then not touched.
      t->kill();
      gone = true;
    } else {
      const std::string back = s.threadStack.back();
      s.threadStack.pop_back();
      t->set(back.c_str());
      // If the calling script fails to load, the rest of the return path is dropped too.
      if (!t->loaded_) s.threadStack.clear();
    }
    if (!gone && t->loaded_) {
      t->active_ = 1;
      t->started();
    }
  }
  s.inPass = false;
  // The locator is moved on before the delete, so it never reads a freed thread.
  for (OMListLocator<YThread> it(s.threads); it.current();) {
    YThread* t = it.current();
    it++;
    if (t->destroyAfterPass_) delete t;
  }
  if (s.dropTaskAfterPass) {
    s.dropTaskAfterPass = false;
    delete task_;
    task_ = nullptr;
    return;
  }
  if (task_) task_->setNextDue(computeNextDue());
}

long YThread::computeNextDue() {
  const YShared& s = yShared();
  const long nowTick = OMSysTickCount();
  const long nowMs = msOfTick(nowTick);
  // A pending switch or any runnable thread makes the task due at once.
  if (s.switchThread) return nowMs;
  long due = OMTask::kDueNever;
  for (OMListLocator<YThread> it(s.threads); it.current(); it++) {
    const YThread* t = it.current();
    if (!t->active_ || !t->loaded_) continue;
    if (t->runnable()) return nowMs;
    if (t->waiting_ && !t->syncWait_ && !t->stalled_ && s.pausing)
      due = std::min(due, msOfTick(s.pauseDeadline));
    // Threads with timer procedures are due one tick past the aging threshold, e.g. lastAge 600
    // gives tick 661, about 11017 ms. A suspended thread's timers add nothing.
    if ((t->schedulePc_ || t->idlePc_) && t->accepting_)
      due = std::min(due, msOfTick(s.lastAge + kAgeTicks + 1));
  }
  return due;
}
