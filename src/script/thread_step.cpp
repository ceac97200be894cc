/*
 * Executes a thread's compiled program one command at a time and implements the control flow
 * around it. step takes either an ordinary turn or an event record. An event saves the running
 * state and starts an interrupt at the handler's pc, and the handler's closing return restores
 * that state. execute dispatches on the opcode and keeps the condition flag for the conditional
 * jump that follows. Procedure calls push their return pc on the thread's own stack, while script
 * calls push the script name on the shared thread stack and request a switch that schedulerPass
 * carries out. Loops keep their counters in a per-thread array indexed by nesting depth.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <limits>

#include "app/app.h"
#include "app/event.h"
#include "app/sys.h"
#include "platform/constants.h"
#include "script/compiler.h"
#include "script/scriptable.h"
#include "script/thread_internal.h"

namespace {

bool isTrue(const std::string& v) {
  // Empty text counts as true and anything starting with '0' is false, so "0" and "05" are false
  // and "no" is true.
  return v.empty() || v[0] != '0';
}

}  // namespace

void YStatements::note(YThread& t, const char* format, ...) {
  if (!t.trace_) return;
  char buffer[512];
  va_list args;
  va_start(args, format);
  // Each note is cut to 511 characters; vsnprintf always terminates the buffer.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  t.traceText_ += buffer;
}

YArgs YStatements::args(const YThread& t, const YCommand& c) {
  YArgs a;
  const auto& params = t.program_.params;
  // An argument index outside the parameter table gives an empty slice with n = 0, so every
  // accessor returns null, empty or -1.
  if (c.arg < 0 || c.arg >= static_cast<int>(params.size())) return a;
  a.p = params.data() + c.arg;
  a.n = t.program_.paramCount(c.arg);
  return a;
}

void YThread::step(const void* event) {
  if (!active_ || syncWait_) {
    result_ = kCannotRun;
    return;
  }
  YShared& s = yShared();
  if (event) {
    const auto* record = static_cast<const YEventRecord*>(event);
    // Events are refused while the thread is suspended, or when the handler's pc falls outside the
    // program.
    if (!accepting_ || record->pc <= 0 || record->pc >= static_cast<int>(program_.code.size())) {
      result_ = kCannotRun;
      return;
    }
    YVariable* receiver = YHeap::store()[YHeap::kReceiver];
    // Timer procedures get their kind as text in the receiver. An event on a class binding has no
    // object, so the newborn object is the sender.
    if (record->name == "schedule" || record->name == "idle") {
      receiver->set(record->name);
    } else {
      OMScriptableObject* sender =
          record->object ? record->object : OMScriptableObject::getNewborn();
      receiver->set(sender, false);
    }
    receiverName_ = record->name;
    interruptDepth_ = 0;
    // An interrupt already running is abandoned first, so the saved state is always the thread's
    // state outside any interrupt.
    if (inInterrupt_) leaveInterrupt();
    startInterrupt(record->pc);
  }
  // The first step after the deadline ends the shared pause and this thread's wait.
  if (s.pausing && OMSysTickCount() >= s.pauseDeadline) {
    s.pausing = false;
    waiting_ = 0;
  }
  if (waiting_) return;
  if (pc_ < 0 || pc_ >= static_cast<int>(program_.code.size())) {
    endScript();
    return;
  }
  const int at = pc_;
  const YCommand command = program_.code[static_cast<std::size_t>(pc_++)];
  // Moving to a different command lifts a stall and re-arms the stall hook for the next wait or
  // stall.
  if (at != stalledAt_) {
    stalled_ = false;
    if (onStall_ && !stallArmed_) stallArmed_ = 1;
  }
  // Cleared before each command, so the trace box shows only that command's notes.
  traceText_.clear();
  execute(command);
  if (trace_ && YTraceName(command.op)) traceBox(command);
}

void YThread::execute(const YCommand& c) {
  const YArgs a = YStatements::args(*this, c);
  YShared& s = yShared();
  switch (c.op) {
    case kYEnd:
      // The pc is put back so the thread stays on the end command.
      --pc_;
      endScript();
      break;
    case kYProcedureHeader:
      YStatements::procedureHeader(*this, a);
      break;
    case kYLoopSetUp:
      YStatements::loopSetUp(*this, a);
      break;
    case kYLoopIteration:
      YStatements::loopIteration(*this, a);
      break;
    case kYJumpIfFalse:
      // condition_ comes from the check-condition or loop-iteration command just before.
      if (!condition_) jump(c.arg);
      break;
    case kYJump:
      jump(c.arg);
      break;
    case kYCheckCondition: {
      const std::string v = a.value(0);
      condition_ = isTrue(v);
      YStatements::note(*this, "condition [%s] is %s", v.c_str(), condition_ ? "true" : "false");
      break;
    }
    case kYNoOperation:
    case kYMenu:
    case kYThreadWord:
      break;
    case kYCall:
      YStatements::callStatement(*this, a);
      break;
    case kYReturn:
      YStatements::returnStatement(*this);
      break;
    case kYSay:
      YStatements::say(*this, a);
      break;
    case kYAssignment:
      YStatements::assignment(*this, a);
      break;
    case kYSet:
      YStatements::set(*this, a);
      break;
    case kYGet:
      YStatements::get(*this, a);
      break;
    case kYPlay:
      YStatements::play(*this, a);
      break;
    case kYDrop:
      YStatements::drop(*this, a);
      break;
    case kYWait:
      waiting_ = 1;
      // The stall hook runs once per arming. stalledAt_ marks the wait command, so stepping onto
      // it again does not re-arm the hook until the thread has moved on.
      if (stallArmed_ && onStall_) {
        stallArmed_ = 0;
        stalledAt_ = pc_ - 1;
        runLink(onStall_);
      }
      break;
    case kYPause: {
      const double seconds = a.var(0) ? a.var(0)->number() : 0;
      // A pause longer than a year is taken as a year, so that the tick count stays within its
      // type; one that is not a positive number ends at once.
      constexpr double kLongestPause = 365.0 * 24 * 60 * 60 * 60;
      // Seconds become ticks at 60 a second, so 2.5 gives 150 ticks. The deadline is shared, so a
      // new pause replaces the one any other thread set.
      const double ticks = seconds * 60;
      s.pauseDeadline =
          OMSysTickCount() + (ticks > 0 ? static_cast<long>(std::min(ticks, kLongestPause)) : 0);
      s.pausing = true;
      waiting_ = 1;
      YStatements::note(*this, "%g seconds", seconds);
      break;
    }
    case kYIdle:
      YStatements::timer(*this, a, true);
      break;
    case kYSchedule:
      YStatements::timer(*this, a, false);
      break;
    case kYSuspend:
      accepting_ = 0;
      YStatements::note(*this, "suspended");
      break;
    case kYResume:
      accepting_ = 1;
      YStatements::note(*this, "resumed");
      break;
    case kYDebug: {
      const std::string v = a.value(0);
      // Any nonempty prefix works: "o" and "on" turn tracing on, since "on" is tried first, and
      // "of" turns it off.
      if (!v.empty() && std::string("on").starts_with(v)) {
        trace_ = 1;
      } else if (!v.empty() && std::string("off").starts_with(v)) {
        trace_ = 0;
      }
      YStatements::note(*this, "%s\r\r%s", a.name(0).c_str(), v.c_str());
      break;
    }
    case kYOpen:
      YStatements::open(*this, a);
      break;
    case kYClose:
      YStatements::close(*this);
      break;
    case kYRead:
      YStatements::read(*this, a);
      break;
    case kYWrite:
      YStatements::write(*this, a);
      break;
    case kYYield:
      // An argument of exactly two characters gives result 0, which ends the thread's run of steps
      // in advance; anything else gives 1.
      result_ = a.value(0).size() == 2 ? 0 : 1;
      runLink(onYield_);
      if (result_ == 0) notYielded_ = 0;
      break;
    case kYExit:
      endScript();
      break;
    case kYQuit:
      // Quit stops the application and then acts as relay.
      if (OMApp::theApp) OMApp::theApp->stop();
      [[fallthrough]];
    case kYRelay:
      // With an operand, its store index is the switch target; with none, the script ends.
      if (a.n > 0) {
        requestSwitch(a.index(0), "");
        OMEventFlush();
      } else {
        endScript();
      }
      break;
    case kYRunTimeCall:
      YStatements::runTimeCall(*this, a);
      break;
    default:  // record, stop, save and anything unknown: no action of their own
      stall();
      break;
  }
}

void YThread::stall() {
  // The pc goes back so the command is retried, and the stall flag keeps the thread from being
  // runnable until an event moves it elsewhere.
  --pc_;
  stalledAt_ = pc_;
  stalled_ = true;
  if (stallArmed_ && onStall_) {
    stallArmed_ = 0;
    runLink(onStall_);
  }
}

void YThread::endScript() {
  requestSwitch(0, "");
  OMEventFlush();
}

void YThread::failAndStop(const char* message) {
  // pc_ has already moved past the failing command, hence pc_ - 1.
  YMessage(std::string(message) + " (" + scriptName_ + ", command " + std::to_string(pc_ - 1) +
           ")");
  endScript();
}

void YThread::jump(int target) {
  if (target < 0 || target >= static_cast<int>(program_.code.size())) {
    endScript();
    return;
  }
  // Jumping to the innermost loop's exit ends that loop, so its slot is given up.
  if (loopDepth_ >= 0 && target == loops_[loopDepth_].exit) {
    YStatements::note(*this, "leaving a loop nested %d jumping ", loopDepth_);
    --loopDepth_;
  }
  YStatements::note(*this, "to %d ", target);
  pc_ = target;
}

bool YThread::push(int value) {
  if (sp_ >= kStackSize) return false;
  // The stack is sized to kStackSize on first use, and push refuses once it is full.
  if (static_cast<int>(stack_.size()) < kStackSize) stack_.resize(kStackSize);
  stack_[static_cast<std::size_t>(sp_++)] = value;
  return true;
}

int YThread::pop() {
  // An empty stack gives -1.
  if (sp_ <= 0) return -1;
  return stack_[static_cast<std::size_t>(--sp_)];
}

void YThread::startInterrupt(int pc) {
  // The pc, wait flag, stack depth, condition and loop depth are saved so that leaveInterrupt can
  // restore them exactly. Calls made inside the interrupt are counted separately in
  // interruptDepth_.
  saved_ = {pc_, waiting_, sp_, condition_, loopDepth_};
  hasSaved_ = true;
  waiting_ = 0;
  inInterrupt_ = 1;
  pc_ = pc;
}

void YThread::leaveInterrupt() {
  pc_ = saved_.pc;
  waiting_ = saved_.waiting;
  sp_ = saved_.sp;
  condition_ = saved_.condition;
  loopDepth_ = saved_.loopDepth;
  inInterrupt_ = 0;
  hasSaved_ = false;
  YStatements::note(*this, "at pc = %d", pc_);
}

void YStatements::returnStatement(YThread& t) {
  // Outside an interrupt, or inside a call made from one, return pops the caller's pc. Only the
  // interrupt's own closing return restores the saved state.
  if (!t.inInterrupt_ || t.interruptDepth_ > 0) {
    if (t.sp_ == 0) {
      // A procedure body reached without a call (its interrupt given up by drop): carry on.
      if (t.hasSaved_) t.leaveInterrupt();
      return;
    }
    t.pc_ = t.pop();
    if (t.inInterrupt_) --t.interruptDepth_;
    note(t, "at pc = %d", t.pc_);
  } else {
    t.leaveInterrupt();
  }
}

void YStatements::callStatement(YThread& t, const YArgs& a) {
  const std::string target = a.value(0);
  if (!target.empty() && target[0] == '+') {
    // "+N" names the header at command N; any other target is a script.
    const int header = std::atoi(target.c_str() + 1);
    if (header < 0 || header >= static_cast<int>(t.program_.code.size()) ||
        t.program_.code[static_cast<std::size_t>(header)].op != kYProcedureHeader) {
      note(t, "%s is undefined", a.name(0).c_str());
      return;
    }
    // The pushed pc is the command after the call, and procedureHeader uses it to find the call
    // and bind the arguments. A call at 20 to "+30" pushes 21, and the header at 30 then finds
    // code[20] calling 30.
    if (!t.push(t.pc_)) {
      t.failAndStop("Procedure calls are nested too deeply");
      return;
    }
    if (t.inInterrupt_) ++t.interruptDepth_;
    t.pc_ = header;
    return;
  }
  note(t, "script %s", target.c_str());
  // The caller's name is stacked so schedulerPass can return to it when the called script ends.
  yShared().threadStack.push_back(t.scriptName_);
  t.requestSwitch(a.index(0), "");
}

void YStatements::procedureHeader(YThread& t, const YArgs& a) {
  const int header = t.pc_ - 1;
  bool called = false;
  if (t.sp_ > 0) {
    // The top of the stack is the return pc, so the command just before it is the call that should
    // have brought control here.
    const int back = t.stack_[static_cast<std::size_t>(t.sp_ - 1)];
    if (back >= 1 && back <= static_cast<int>(t.program_.code.size())) {
      const YCommand& call = t.program_.code[static_cast<std::size_t>(back - 1)];
      const YArgs callArgs = args(t, call);
      const std::string target = callArgs.value(0);
      called = call.op == kYCall && !target.empty() && target[0] == '+' &&
               std::atoi(target.c_str() + 1) == header;
      if (called) {
        note(t, "procedure %s=%d", a.name(0).c_str(), header);
        if (t.trace_) t.traceText_ += "\rArgs: ";
        // Formals and actuals are paired by position from operand 1. An object is passed as the
        // object, anything else by its value, and extra operands on either side are ignored.
        for (int i = 1; i < a.n && i < callArgs.n; ++i) {
          YVariable* formal = a.var(i) ? a.var(i)->resolve() : nullptr;
          const YVariable* actual = callArgs.var(i);
          if (!formal || !actual) continue;
          if (OMScriptableObject* object = actual->object()) {
            formal->set(object, false);
          } else {
            formal->set(actual->value());
          }
          note(t, "%s <- %s [%s] ", a.name(i).c_str(), callArgs.name(i).c_str(),
               formal->value().c_str());
        }
      }
    }
  }
  if (called) return;
  // Reached in sequence: skip the body.
  const auto& code = t.program_.code;
  // The body ends at the first return after the header; if there is none, the pc goes to the last
  // command.
  for (std::size_t k = static_cast<std::size_t>(t.pc_); k < code.size(); ++k)
    if (code[k].op == kYReturn) {
      t.pc_ = static_cast<int>(k) + 1;
      return;
    }
  t.pc_ = static_cast<int>(code.size()) - 1;
}

void YStatements::loopSetUp(YThread& t, const YArgs& a) {
  const int setup = t.pc_ - 1;
  const int depth = t.loopDepth_ + 1;
  if (depth >= YThread::kMaxLoops) {
    t.failAndStop("Loops are nested too deeply");
    return;
  }
  t.loopDepth_ = depth;
  YThread::Loop& loop = t.loops_[depth];
  loop = {};
  loop.setupPc = setup;
  const auto exitAt = static_cast<std::size_t>(setup + 2);
  // The loop's exit is the jump target of the command two after the set-up.
  loop.exit = exitAt < t.program_.code.size() ? t.program_.code[exitAt].arg : -1;
  loop.direction = 1;
  if (a.n >= 2) {
    loop.current = static_cast<std::int16_t>(a.var(1)->integer());
    // A missing target is 0, and a missing step is 1 with a target or -1 without, so "from 5"
    // counts 5, 4, and so on down to 0.
    loop.target = a.n >= 3 ? static_cast<std::int16_t>(a.var(2)->integer()) : 0;
    loop.step = a.n >= 4 ? static_cast<std::int16_t>(a.var(3)->integer())
                         : static_cast<std::int16_t>(a.n >= 3 ? 1 : -1);
    loop.direction = loop.current < loop.target ? 1 : -1;
    note(t, "counter %s: from %d to %d by %d", a.name(0).c_str(), loop.current, loop.target,
         loop.step);
  } else if (a.n == 1) {
    note(t, "loop while [%s] is true", a.name(0).c_str());
  } else {
    note(t, "eternal loop");
  }
}

void YStatements::loopIteration(YThread& t, const YArgs& a) {
  if (t.loopDepth_ < 0) {
    t.condition_ = 0;
    return;
  }
  YThread::Loop& loop = t.loops_[t.loopDepth_];
  if (a.n >= 2) {
    bool run = false;
    if (loop.direction != 0) {
      // The counter has 16 bits: a step that would carry it out of them has passed the target,
      // instead of wrapping round to the other end and counting on for ever.
      bool past = false;
      // The first iteration uses the start value and later ones add the step. From 1 to 3 by 1
      // runs 1, 2 and 3; reaching the target sets direction 0, so the next iteration stops. From 1
      // to 4 by 2 runs 1 and 3, then stops at 5.
      if (loop.started) {
        const int next = loop.current + loop.step;
        past = next < std::numeric_limits<std::int16_t>::min() ||
               next > std::numeric_limits<std::int16_t>::max();
        if (!past) loop.current = static_cast<std::int16_t>(next);
      }
      loop.started = true;
      past = past || (loop.direction > 0 ? loop.current > loop.target : loop.current < loop.target);
      if (!past) {
        if (loop.current == loop.target) loop.direction = 0;
        if (YVariable* counter = a.var(0) ? a.var(0)->resolve() : nullptr)
          counter->set(std::to_string(loop.current));
        run = true;
      }
    }
    t.condition_ = run;
    note(t, "counter %s=%d target=%d", a.name(0).c_str(), loop.current, loop.target);
  } else if (a.n == 1) {
    t.condition_ = isTrue(a.value(0));
  } else {
    t.condition_ = 1;
  }
}

void YStatements::timer(YThread& t, const YArgs& a, bool idle) {
  const long seconds = a.var(0) ? a.var(0)->integer() : 0;
  // Zero seconds, or a procedure not given as "+N", leaves the timer unchanged.
  if (seconds == 0) return;
  const std::string proc = a.value(1);
  if (proc.empty() || proc[0] != '+') return;
  // As in set, the handler starts after the header. The delay is counted in aging passes, each
  // taken once more than 60 ticks have passed.
  const int pc = std::atoi(proc.c_str() + 1) + 1;
  if (idle) {
    t.idlePc_ = pc;
    t.idleDelay_ = static_cast<int>(seconds);
    t.idleCounter_ = 0;
    note(t, "%s (pc=%ld) on %s [%ld] idle seconds", a.name(1).c_str(), static_cast<long>(pc),
         a.name(0).c_str(), seconds);
  } else {
    t.schedulePc_ = pc;
    t.scheduleDelay_ = static_cast<int>(seconds);
    t.scheduleCounter_ = 0;
    note(t, "%s (pc=%ld) in %s [%ld] seconds", a.name(1).c_str(), static_cast<long>(pc),
         a.name(0).c_str(), seconds);
  }
}

void YThread::traceBox(const YCommand& command) {
  std::string text = std::string(YTraceName(command.op)) + "\r" + traceText_;
  if (inInterrupt_) text += "\r\r[interrupt]";
  // Cancelling the trace box turns tracing off.
  if (YMessage(text) == plat::IDCANCEL) trace_ = 0;
}
