#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/list.h"
#include "app/owned_link.h"
#include "script/program.h"

class OMTask;
class OMScriptableObject;
struct YEventRecord;

// One script: loaded from a file, compiled, and run a statement at a time by the scheduler task
// that all threads share, with event bindings that run its procedures as interrupts.
class YThread {
 public:
  static constexpr int kStackSize = 2048;
  static constexpr int kMaxLoops = 128;
  // The scheduler task's priority: after the trinket windows and the mixer.
  static constexpr unsigned int kTaskPriority = 60;
  // result: cannot run this pass.
  static constexpr int kCannotRun = 777;

  YThread(const char* file, int tag);
  ~YThread();
  YThread(const YThread&) = delete;
  YThread& operator=(const YThread&) = delete;

  // Loads a script (a null or empty name loads nothing); does not make it active.
  void set(const char* file);
  // Discards the program (runs onKill) and the store.
  void kill();
  // For an onKill hook: destroys the thread once the scheduler pass is done with it (at once when
  // no pass is running).
  void requestDestruction();
  // Stops running and forgets every event binding.
  void stop();
  void strip();
  // Runs another script in this thread: call comes back here when it ends, relay does not.
  void call(const char* file);
  void relay(const char* file);
  bool compile(const char* file);
  // The precompiled form: save replaces the name's extension by ".pcs" unless told the exact name.
  bool save(const char* file, bool exactName = false) const;
  bool load(const char* file);

  // One command; with an event record, that interrupt starts first.
  void step(const void* event);
  int advance();
  int age();
  void cli() { syncWait_ = 1; }
  void sti() { syncWait_ = 0; }
  void flushIdle() { idleCounter_ = 0; }

  void onKillSetLink(const OMLink* link) { onKill_.set(link); }
  void onYieldSetLink(const OMLink* link) { onYield_.set(link); }
  void onStartSetLink(const OMLink* link) { onStart_.set(link); }
  void onStallSetLink(const OMLink* link) { onStall_.set(link); }

  int isLoaded() const { return loaded_; }
  int isActive() const { return active_; }
  void setActive(int on) { active_ = on; }
  // Runs onStart: the host calls it after making a new thread active.
  void started();
  int notYielded() const { return notYielded_; }
  int result() const { return result_; }
  int pc() const { return pc_; }
  int isWaiting() const { return waiting_; }
  int inInterrupt() const { return inInterrupt_; }
  int tracing() const { return trace_; }
  int tag() const { return tag_; }
  const std::string& scriptName() const { return scriptName_; }
  const YProgram& program() const { return program_; }
  // Could run a statement now (not waiting, pausing, waiting for a play or stalled).
  bool runnable() const;

  // The scheduler pass, as the task runs it once per pass of the main loop.
  static void schedulerPass();
  static OMTask* task() { return task_; }
  static const OMList<YThread>& threads();
  // Milliseconds of program time at which the scheduler next has work (OMTask::kDueNever when
  // only an event can wake a thread).
  static long computeNextDue();

 private:
  friend struct YStatements;
  struct Loop {
    std::int16_t current, direction, target, step, exit;
    int setupPc;
    bool started;
  };
  struct Saved {
    int pc, waiting, sp, condition, loopDepth;
  };

  static void runLink(const OMLink* link);
  void reset();
  void execute(const YCommand& command);
  void startInterrupt(int pc);
  void leaveInterrupt();
  bool push(int value);
  int pop();
  void jump(int target);
  void stall();
  void endScript();
  void requestSwitch(int index, const std::string& name);
  void failAndStop(const char* message);
  void traceBox(const YCommand& command);

  int stallArmed_ = 1;
  OMOwnedLink onKill_;
  OMOwnedLink onYield_;
  OMOwnedLink onStart_;
  OMOwnedLink onStall_;
  YProgram program_;
  std::vector<int> stack_;
  std::string scriptName_;
  int tag_;
  Loop loops_[kMaxLoops] = {};
  int loopDepth_ = -1;
  int idlePc_ = 0, schedulePc_ = 0;
  int scheduleCounter_ = 0, idleCounter_ = 0;
  int scheduleDelay_ = 0, idleDelay_ = 0;
  int syncWait_ = 0, loaded_ = 0, trace_ = 0, accepting_ = 1, inInterrupt_ = 0, active_ = 0;
  int notYielded_ = 1;
  int interruptDepth_ = 0;
  int result_ = 0;
  int pc_ = 0, waiting_ = 0, sp_ = 0, condition_ = 1;
  Saved saved_ = {};
  bool hasSaved_ = false;
  // The command that stalled last, so that the stall hook runs once per stall.
  int stalledAt_ = -1;
  bool stalled_ = false;
  // What started the running interrupt: the binding's variable name, "schedule" or "idle".
  std::string receiverName_;
  OMScriptableObject* syncObject_ = nullptr;
  int serial_;
  std::string traceText_;
  bool destroyAfterPass_ = false;

  static OMTask* task_;
  friend void YForgetObject(OMScriptableObject* object);
  friend void YSyncDone(const void* serial);
};

// Host commands: a script line whose first word names one runs its link with the other words'
// values as parameters (OMScriptableObject::nextParameter()).
void YExtend(const char* name, const OMLink* link);
void YUnextend(const char* name);
const OMLink* YKeywordLocate(const char* name);

// Appends a line to "debug.say" in the current folder, or hands it to the sink set (null: the
// file).
void YUserSay(const char* text);
using YSaySink = void (*)(const char* line);
void YSetSaySink(YSaySink sink);
