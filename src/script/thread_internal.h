#pragma once

// State shared by every script thread and the statements' implementation; not for hosts.

#include <cstdio>
#include <string>
#include <vector>

#include "script/heap.h"
#include "script/thread.h"

class OMScriptableObject;

// An event bound to a procedure: the object's handler link carries the id, so that a forgotten
// binding is never followed.
struct YEventRecord {
  int id = 0;
  YThread* thread = nullptr;
  int pc = 0;
  OMScriptableObject* object = nullptr;
  std::string name;   // the variable that held the object, or "schedule" / "idle"
  std::string event;  // the bound event
};

struct YShared {
  OMList<YThread> threads;
  std::vector<YEventRecord> bindings;
  int nextBindingId = 1;
  int nextSerial = 1;
  std::vector<std::string> threadStack;  // scripts to return to when a called one ends
  // The pause deadline shared by all threads, in ticks.
  bool pausing = false;
  long pauseDeadline = 0;
  // A pending thread switch: a script name given by relay(), or a store index.
  YThread* switchThread = nullptr;
  int switchIndex = 0;
  std::string switchName;
  bool aging = false;
  bool hasLastAge = false;
  long lastAge = 0;
  std::FILE* openFile = nullptr;
  bool inPass = false;
  bool dropTaskAfterPass = false;
};
YShared& yShared();

void YForgetAllBindings();
void YForgetObject(OMScriptableObject* object);
void YFireBinding(const void* id);
void YSyncDone(const void* serial);

// The parameters of one command.
struct YArgs {
  const std::int16_t* p = nullptr;
  int n = 0;
  YVariable* var(int i) const { return i < n ? YHeap::store()[p[i]] : nullptr; }
  std::string value(int i) const {
    const YVariable* v = var(i);
    return v ? v->value() : std::string();
  }
  std::string name(int i) const {
    const YVariable* v = var(i);
    return v && v->name ? *v->name : std::string();
  }
  int index(int i) const { return i < n ? p[i] : -1; }
};

// The statements that act on objects, files and the store.
struct YStatements {
  static YArgs args(const YThread& t, const YCommand& c);
  static void assignment(YThread& t, const YArgs& a);
  static void set(YThread& t, const YArgs& a);
  static void get(YThread& t, const YArgs& a);
  static void play(YThread& t, const YArgs& a);
  static void drop(YThread& t, const YArgs& a);
  static void say(YThread& t, const YArgs& a);
  static void open(YThread& t, const YArgs& a);
  static void close(YThread& t);
  static std::FILE* openFileOrSay(YThread& t);
  static void read(YThread& t, const YArgs& a);
  static void write(YThread& t, const YArgs& a);
  static void runTimeCall(YThread& t, const YArgs& a);
  static void timer(YThread& t, const YArgs& a, bool idle);
  static void loopSetUp(YThread& t, const YArgs& a);
  static void loopIteration(YThread& t, const YArgs& a);
  static void procedureHeader(YThread& t, const YArgs& a);
  static void callStatement(YThread& t, const YArgs& a);
  static void returnStatement(YThread& t);
  // Appends to the trace text when tracing.
  static void note(YThread& t, const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// A file name that names a plain file in the current folder.
bool YPlainFileName(const std::string& name);
