/*
 * Implements the statements that act on scriptable objects, the variable store and the shared
 * file. Each statement receives its operands as a YArgs slice of store indices and reads values or
 * resolves variables through YHeap. Extra operands reach objects through the shared parameter
 * list, which setParameters fills just before the object call. Event handlers bound by set are
 * kept in the shared binding list, so that assigning to, dropping or clearing a variable that
 * holds the object can forget them. open, read, write and close share one file across all threads.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/regular_file.h"
#include "script/compiler.h"
#include "script/scriptable.h"
#include "script/thread_internal.h"

namespace {

const char* const kEnd = OMScriptableObject::kOMEndOfParameters;

YHeap& heap() {
  return YHeap::store();
}

// The parameters from first to last (inclusive) as the shared object parameters.
void setParameters(const YArgs& a, int first, int last) {
  // Operands past the argument count are skipped, and a last below first leaves the list empty.
  // For example, (2, n - 2) passes everything between the property and the final value.
  OMScriptableObject::resetParameters();
  for (int i = first; i <= last && i < a.n; ++i)
    OMScriptableObject::addParameter(a.value(i).c_str());
}

void forgetBindingsOf(const YVariable* v) {
  // Forgetting by object also releases any thread waiting on that object's play.
  if (v && v->type == kYObject && v->object_) YForgetObject(v->object_);
}

bool refuseFileName(const std::string& name) {
  if (YPlainFileName(name)) return false;
  YMessage("\"" + name + "\" is not a plain file name in the current folder");
  return true;
}

}  // namespace

void YStatements::assignment(YThread& t, const YArgs& a) {
  YVariable* named = a.var(0);
  // resolve() follows the named variable to the one that actually receives the value; a null
  // result makes the statement do nothing.
  YVariable* target = named ? named->resolve() : nullptr;
  if (!target) return;
  forgetBindingsOf(target);
  // The old value is read only when tracing, since only note uses it.
  const std::string before = t.trace_ ? target->value() : std::string();
  YVariable* source = a.var(1);
  const std::string value = source ? source->value() : std::string();
  // A source that is neither an object nor quoted text, but whose value names a class, is a
  // constructor call, with operands 2 onward as its parameters.
  if (source && !source->object() && !source->holdsText() &&
      OMScriptableObject::isXtor(value.c_str())) {
    setParameters(a, 2, a.n - 1);
    // Only an ordinary name can own what it creates.
    OMScriptableObject* made = target->binding == kYOrdinary && target->name
                                   ? OMScriptableObject::create(value.c_str(), kEnd)
                                   : nullptr;
    if (made) {
      target->set(made, true);
    } else {
      // A failed or refused creation leaves the target holding "0".
      target->set("0", -1);
    }
    note(t, "%s=%s: %s(%s) was [%s] now [%s]", a.name(0).c_str(), a.name(1).c_str(),
         target->name ? target->name->c_str() : "", value.c_str(), before.c_str(),
         target->value().c_str());
    return;
  }
  if (source && source->object()) {
    // The receiver's object is stored with the flag false, as event senders and procedure
    // arguments are, instead of copying the whole receiver variable.
    if (a.index(1) == YHeap::kReceiver) {
      target->set(source->object(), false);
    } else {
      target->set(*source);
    }
  } else {
    // The text flag is kept so that quoted text stays data; play relies on it to tell a typed "}"
    // from a sync marker.
    target->setValue(value, source && source->holdsText());
  }
  note(t, "%s=%s: %s was [%s] now [%s]", a.name(0).c_str(), a.name(1).c_str(),
       target->name ? target->name->c_str() : "", before.c_str(), target->value().c_str());
}

void YStatements::set(YThread& t, const YArgs& a) {
  if (a.n < 2) return;
  YVariable* holder = a.var(0);
  OMScriptableObject* object = holder ? holder->object() : nullptr;
  const std::string objName = holder ? holder->value() : std::string();
  // Without an object, a value that names a class lets handlers be set for objects of that class
  // that are not yet made.
  const bool isClass = !object && OMScriptableObject::isXtor(objName.c_str());
  if (!object && !isClass) {
    note(t, "%s is not a trinket", a.name(0).c_str());
    return;
  }
  const std::string prop = a.value(1);
  // With only the object and the property given, the handler is removed, for an object or for a
  // class.
  if (a.n == 2) {
    if (object) {
      object->sobSet(prop.c_str(), static_cast<const OMLink*>(nullptr));
    } else {
      OMScriptableObject::setBornHandler(objName.c_str(), nullptr);
    }
    note(t, "remove the \"%s\" handler for %s", prop.c_str(), a.name(0).c_str());
    return;
  }
  const std::string value = a.value(a.n - 1);
  // "+N" refers to the procedure header at command N, and the handler starts at N + 1, past the
  // header; "+12" runs from command 13.
  if (!value.empty() && value[0] == '+') {
    YShared& s = yShared();
    YEventRecord record;
    record.id = s.nextBindingId++;
    record.thread = &t;
    record.pc = std::atoi(value.c_str() + 1) + 1;
    record.object = object;
    record.name = a.name(0);
    record.event = prop;
    // The link carries only the binding id, not the record, so a binding erased later is simply
    // not found by YFireBinding.
    const OMLinkToFct link(YFireBinding,
                           reinterpret_cast<const void*>(static_cast<std::intptr_t>(record.id)));
    const int bound = object ? object->sobSet(prop.c_str(), &link)
                             : OMScriptableObject::setBornHandler(objName.c_str(), &link);
    // The record is kept only when the object or class accepted the link.
    if (bound) {
      s.bindings.push_back(record);
      note(t, "\"%s\" for %s will trigger procedure [%s]", prop.c_str(), a.name(0).c_str(),
           a.name(a.n - 1).c_str());
    } else {
      note(t, "\"%s\" for %s not found", prop.c_str(), a.name(0).c_str());
    }
    return;
  }
  // A data property needs a live object; a class name goes no further.
  if (!object) return;
  // The operands between the property and the last one are parameters; the last one is the value
  // set.
  setParameters(a, 2, a.n - 2);
  if (object->sobSet(prop.c_str(), value.c_str())) {
    note(t, "%s: property \"%s\" <- [%s]", a.name(0).c_str(), prop.c_str(), value.c_str());
  } else {
    note(t, "%s: \"%s\" is not a data property", a.name(0).c_str(), prop.c_str());
  }
}

void YStatements::get(YThread& t, const YArgs& a) {
  // With fewer than three operands there is no variable to receive the result.
  if (a.n < 3) {
    note(t, "the value of %s's property \"%s\"\rhas to be assigned to a variable",
         a.name(0).c_str(), a.value(1).c_str());
    return;
  }
  const std::string prop = a.value(1);
  YVariable* out = a.var(a.n - 1) ? a.var(a.n - 1)->resolve() : nullptr;
  if (!out) return;
  if (prop == "name") {
    // The receiver's name is the one recorded when the current event fired, such as "schedule",
    // "idle" or the variable that held the sender.
    out->set(a.index(0) == YHeap::kReceiver ? t.receiverName_ : a.name(0));
    return;
  }
  OMScriptableObject* object = a.var(0) ? a.var(0)->object() : nullptr;
  if (!object) {
    note(t, "%s is not a trinket", a.name(0).c_str());
    return;
  }
  // The operands between the property and the destination go to the object as parameters.
  setParameters(a, 2, a.n - 2);
  const std::string before = out->value();
  const char* got = object->sobGet(prop.c_str());
  note(t, "property \"%s\" of %s", prop.c_str(), a.name(0).c_str());
  // When the property is missing, the destination keeps its old value.
  if (!got) {
    note(t, " not found");
    return;
  }
  out->set(std::string(got));
  note(t, ": %s was [%s] now [%s]", a.name(a.n - 1).c_str(), before.c_str(), got);
}

void YStatements::play(YThread& t, const YArgs& a) {
  OMScriptableObject* object = a.var(0) ? a.var(0)->object() : nullptr;
  if (!object) {
    note(t, "%s is not a trinket", a.name(0).c_str());
    return;
  }
  // A word beginning with "}" asks to wait for the object; text that does (a name a player typed)
  // is data, passed on like any other.
  auto marksSync = [&a](int i, const std::string& v) {
    return !v.empty() && v[0] == '}' && !(a.var(i) && a.var(i)->holdsText());
  };
  std::string method = OMScriptableObject::sobDefaultMethod;
  bool sync = false;
  int first = 1;
  // The second operand is the method unless it is a sync marker, in which case the default method
  // plays with no parameters. "play door open } x" plays open with no parameters and waits,
  // ignoring x.
  if (a.n >= 2) {
    const std::string m = a.value(1);
    first = 2;
    if (marksSync(1, m)) {
      sync = true;
    } else {
      method = m;
    }
  }
  OMScriptableObject::resetParameters();
  for (int i = first; i < a.n && !sync; ++i) {
    const std::string v = a.value(i);
    if (marksSync(i, v)) {
      sync = true;
      break;
    }
    OMScriptableObject::addParameter(v.c_str());
  }
  if (a.n < 2) {
    note(t, "default method for [%s]", a.name(0).c_str());
  } else {
    note(t, "method \"%s\" for [%s]", method.c_str(), a.name(0).c_str());
  }
  if (sync) {
    // The thread is held, and the sync link carries its serial so that YSyncDone can find and
    // release it when the object finishes.
    t.cli();
    t.syncObject_ = object;
    const OMLinkToFct link(YSyncDone,
                           reinterpret_cast<const void*>(static_cast<std::intptr_t>(t.serial_)));
    object->sobSetSyncLink(&link);
    note(t, "\rsynchronously");
  }
  if (!object->sobPlay(method.c_str(), kEnd)) {
    note(t, " not found");
    // A method that is not found undoes the wait; otherwise the thread would stay held.
    if (sync) {
      t.sti();
      t.syncObject_ = nullptr;
      object->sobSetSyncLink(nullptr);
    }
  }
}

void YStatements::drop(YThread& t, const YArgs& a) {
  YShared& s = yShared();
  for (int i = 0; i < a.n; ++i) {
    const std::string word = a.name(i);
    if (word == "schedule") {
      // Clearing inInterrupt_ makes the abandoned interrupt's closing return go through
      // returnStatement's stack branch.
      t.schedulePc_ = 0;
      t.inInterrupt_ = 0;
    } else if (word == "idle") {
      t.idlePc_ = 0;
      t.inInterrupt_ = 0;
    } else if (word == "stack") {
      // Both the live and the saved stack pointer are reset, so leaving an interrupt does not
      // bring the dropped stack back. "wait" does the same for the waiting flag.
      t.sp_ = 0;
      t.saved_.sp = 0;
    } else if (word == "wait") {
      t.waiting_ = 0;
      t.saved_.waiting = 0;
    } else if (word == "file") {
      // "file" consumes the next operand as a file name, which is removed only if it is a plain
      // name in the current folder.
      const std::string file = a.value(++i);
      if (i < a.n && !refuseFileName(file)) std::remove(file.c_str());
    } else if (word == "thread") {
    } else if (word == "[") {
      // "[" and "{" each consume the next operand; "{" skips it unused.
      if (++i < a.n) heap().unClone(a.index(i));
    } else if (word == "{") {
      ++i;
    } else if (word == "trinkets") {
      heap().dropTrinkets();
    } else if (word == "var") {
      const std::string name = a.value(++i);
      // "var" looks the variable up by the value of the next operand, not by the operand's own
      // name.
      if (YVariable* v = heap()[heap().index(name)]) {
        forgetBindingsOf(v);
        v->clear();
      }
    } else if (word == "script") {
      if (a.value(++i) == "stack") s.threadStack.clear();
    } else if (YVariable* v = a.var(i) ? a.var(i)->resolve(false) : nullptr) {
      note(t, "%s was [%s]  ", word.c_str(), v->value().c_str());
      forgetBindingsOf(v);
      v->clear();
    }
  }
}

void YStatements::say(YThread& t, const YArgs& a) {
  std::string line;
  for (int i = 0; i < a.n; ++i) {
    const std::string v = a.value(i);
    // A value that would bring the line to kYValueSize or more, counting the joining space, is
    // left out. Later, shorter values may still fit.
    const std::size_t grown = line.size() + (line.empty() ? 0 : 1) + v.size();
    if (grown >= static_cast<std::size_t>(kYValueSize)) continue;
    if (!line.empty()) line += ' ';
    line += v;
  }
  note(t, "%s: %s  ", t.scriptName_.c_str(), line.c_str());
  YUserSay(line.c_str());
}

void YStatements::open(YThread& t, const YArgs& a) {
  YShared& s = yShared();
  const std::string file = a.value(0);
  if (refuseFileName(file)) return;
  // Only one file is open across all threads, so opening another closes the first.
  if (s.openFile) std::fclose(s.openFile);
  s.openFile = plat::OpenRegularFile(file.c_str());
  // A new file is made only where there is nothing: a FIFO or a device is no script's file.
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as existing and nothing is
  // created through it.
  if (!s.openFile &&
      std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found)
    s.openFile = std::fopen(file.c_str(), "wb");
  note(t, "%s = %s", a.name(0).c_str(), file.c_str());
}

void YStatements::close(YThread&) {
  YShared& s = yShared();
  if (s.openFile) std::fclose(s.openFile);
  s.openFile = nullptr;
}

// The file of the last open, or null after saying in the trace that none is open.
std::FILE* YStatements::openFileOrSay(YThread& t) {
  std::FILE* file = yShared().openFile;
  if (!file) note(t, "no open file");
  return file;
}

void YStatements::read(YThread& t, const YArgs& a) {
  std::FILE* file = openFileOrSay(t);
  if (!file) return;
  for (int i = 0; i < a.n; ++i) {
    YVariable record;
    // Records are read in order, one per operand, stopping at the first that cannot be read. A
    // record that is neither a name nor a literal gives the empty string.
    if (!record.read(file)) break;
    const std::string value =
        record.form == kYName || record.form == kYLiteral ? record.value() : std::string();
    if (YVariable* v = a.var(i) ? a.var(i)->resolve() : nullptr) v->set(value);
    note(t, "%s <- [%s]  ", a.name(i).c_str(), value.c_str());
  }
}

void YStatements::write(YThread& t, const YArgs& a) {
  std::FILE* file = openFileOrSay(t);
  if (!file) return;
  for (int i = 0; i < a.n; ++i) {
    YVariable record;
    // Each value goes out as one record. The file is flushed after all of them, so the data is
    // saved even if the file is never closed.
    record.set(a.value(i));
    record.write(file);
    note(t, "%s [%s] ", a.name(i).c_str(), a.value(i).c_str());
  }
  std::fflush(file);
  note(t, "got saved");
}

void YStatements::runTimeCall(YThread& t, const YArgs& a) {
  const std::string word = a.value(0);
  const OMLink* link = YKeywordLocate(word.c_str());
  if (!link) {
    note(t, "%s is undefined", word.c_str());
    return;
  }
  // The operands after the routine's name become its parameters and are prepared before the link
  // runs.
  setParameters(a, 1, a.n - 1);
  OMScriptableObject::prepareParameters();
  link->execute();
}
