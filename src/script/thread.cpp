/*
 * Creates, loads and tears down script threads and provides the host hooks around them. Threads
 * share one scheduler task and one store. The first thread builds the task and adds it to the
 * app's task list, and a thread joins the shared list only when its script loaded. The last thread
 * to go drops the task, the store, the stack of script names and any open file. call and relay
 * only record a switch request in shared state.
 */
#include "script/thread.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/event.h"
#include "app/task.h"
#include "script/compiler.h"
#include "script/scriptable.h"
#include "script/thread_internal.h"

OMTask* YThread::task_ = nullptr;

namespace {

void performScheduler(const void*) {
  YThread::schedulerPass();
}

struct Keyword {
  std::string name;
  std::unique_ptr<OMLink> link;
};

std::vector<Keyword>& keywords() {
  static std::vector<Keyword> list;
  return list;
}

YSaySink saySink = nullptr;

}  // namespace

YShared& yShared() {
  static YShared shared;
  return shared;
}

const OMList<YThread>& YThread::threads() {
  return yShared().threads;
}

YThread::YThread(const char* file, int tag) : tag_(tag), serial_(yShared().nextSerial++) {
  YShared& s = yShared();
  if (!task_) {
    // Seeds the random generator once per process, the first time a task is made.
    static const bool seeded = [] {
      std::srand(static_cast<unsigned>(std::time(nullptr)));
      return true;
    }();
    (void)seeded;
    const OMLinkToFct link(performScheduler);
    task_ = new OMTask(&link, kTaskPriority);
    if (OMApp::theApp) OMApp::theApp->taskList() >>= task_;
  }
  YHeap::setForgetHook(YForgetObject);
  YHeap::store().init();
  set(file);
  // An unloaded thread is stripped and is not added to the shared list of threads.
  if (loaded_) {
    s.threads.toTail(this);
  } else {
    strip();
  }
}

YThread::~YThread() {
  YShared& s = yShared();
  std::erase_if(s.bindings, [this](const YEventRecord& r) { return r.thread == this; });
  if (s.switchThread == this) s.switchThread = nullptr;
  s.threads -= this;
  if (s.threads.count() == 0) {
    // During a pass the task is not deleted here; the flag hands that job to the pass.
    if (s.inPass) {
      s.dropTaskAfterPass = true;
    } else {
      delete task_;
      task_ = nullptr;
    }
    YHeap::store().kill();
    s.threadStack.clear();
    if (s.openFile) {
      std::fclose(s.openFile);
      s.openFile = nullptr;
    }
  }
  strip();
}

void YThread::runLink(const OMLink* link) {
  if (link) link->execute();
}

void YThread::started() {
  runLink(onStart_);
}

void YThread::reset() {
  stallArmed_ = 1;
  // -1 means no open loop, and a stalledAt_ of -1 below means no stall has been recorded.
  loopDepth_ = -1;
  idlePc_ = schedulePc_ = 0;
  scheduleCounter_ = idleCounter_ = scheduleDelay_ = idleDelay_ = 0;
  syncWait_ = loaded_ = trace_ = inInterrupt_ = active_ = 0;
  accepting_ = 1;
  notYielded_ = 1;
  interruptDepth_ = 0;
  result_ = 0;
  pc_ = waiting_ = sp_ = 0;
  condition_ = 1;
  saved_ = {};
  hasSaved_ = false;
  stalledAt_ = -1;
  stalled_ = false;
  receiverName_.clear();
  syncObject_ = nullptr;
}

void YThread::set(const char* file) {
  // Without a file-open dialog on this platform, no name loads nothing.
  const std::string name = file ? file : "";
  // Killing first runs onKill and discards the old program and store, then the state is reset.
  kill();
  reset();
  scriptName_ = name;
  if (!name.empty()) loaded_ = compile(name.c_str()) ? 1 : 0;
  OMEventFlush();
}

void YThread::kill() {
  runLink(onKill_);
  if (!loaded_) return;
  stop();
  strip();
  YHeap::store().kill();
  YHeap::store().init();
  loaded_ = 0;
}

void YThread::requestDestruction() {
  if (!yShared().inPass) {
    delete this;
    return;
  }
  destroyAfterPass_ = true;
}

void YThread::stop() {
  active_ = 0;
  YForgetAllBindings();
}

void YThread::strip() {
  program_.clear();
  stack_.clear();
  stack_.shrink_to_fit();
}

bool YThread::compile(const char* file) {
  std::string raw;
  if (!YCompiler::readScript(file, raw)) return false;
  stack_.assign(kStackSize, 0);
  // Data that starts with byte 1 is loaded as the precompiled form; anything else is compiled as
  // source.
  if (!raw.empty() && raw[0] == '\x01') {
    std::string reason;
    if (!YLoadProgram(raw, program_, reason)) {
      YMessage(std::string(file) + ": " + reason);
      return false;
    }
    return true;
  }
  YHeap::store().init();
  YCompiler compiler;
  return compiler.compileText(raw, file, program_);
}

bool YThread::save(const char* file, bool exactName) const {
  if (program_.code.empty()) return false;
  std::string name = file ? file : scriptName_;
  if (!exactName) {
    const std::size_t dot = name.find('.');
    // Only the text before the first dot is kept: "intro.scr" and "intro.v2.scr" both become
    // "intro.pcs", and "intro" becomes "intro.pcs".
    name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".pcs";
  }
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  const std::string data = YSaveProgram(program_);
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Success needs both the full write and a clean close.
  return std::fclose(f) == 0 && ok;
}

bool YThread::load(const char* file) {
  std::string raw;
  if (!YCompiler::readScript(file, raw)) return false;
  std::string reason;
  stack_.assign(kStackSize, 0);
  if (!YLoadProgram(raw, program_, reason)) {
    YMessage(std::string(file) + ": " + reason);
    return false;
  }
  return true;
}

void YThread::call(const char* file) {
  // Pushing the current name is what lets call come back here; calling the running script or null
  // does nothing.
  if (!file || scriptName_ == file) return;
  yShared().threadStack.push_back(scriptName_);
  relay(file);
}

void YThread::relay(const char* file) {
  if (!file || scriptName_ == file) return;
  requestSwitch(0, file);
}

void YThread::requestSwitch(int index, const std::string& name) {
  YShared& s = yShared();
  s.switchThread = this;
  s.switchIndex = index;
  s.switchName = name;
  // Only records the switch in shared state and makes this thread inactive.
  active_ = 0;
}

void YExtend(const char* name, const OMLink* link) {
  if (!name) return;
  // Removing first keeps one entry per name, so YKeywordLocate's first match is the only one. The
  // link is copied, and a null link stores an entry that locates as null.
  YUnextend(name);
  keywords().push_back({name, std::unique_ptr<OMLink>(link ? link->copy() : nullptr)});
}

void YUnextend(const char* name) {
  std::erase_if(keywords(), [name](const Keyword& k) { return k.name == name; });
}

const OMLink* YKeywordLocate(const char* name) {
  for (const Keyword& k : keywords())
    if (k.name == name) return k.link.get();
  return nullptr;
}

void YSetSaySink(YSaySink sink) {
  saySink = sink;
}

void YUserSay(const char* text) {
  if (saySink) {
    saySink(text);
    return;
  }
  // The file is opened in append mode and closed for every line.
  std::FILE* f = std::fopen("debug.say", "a");
  if (!f) return;
  std::fprintf(f, "%s\n", text);
  std::fclose(f);
}

bool YPlainFileName(const std::string& name) {
  // Accepts a bare name only: "intro.scr" passes, while "", ".", "a/b", "a\b" and any name
  // containing "..", even "a..b", fail.
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
         name != ".";
}
