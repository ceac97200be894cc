/*
 * Probe is a scriptable test object whose class-wide statics record what scripts did to it. alive
 * counts instances built minus destroyed; make() keeps its first two creation parameters in
 * madeWith and uses the first as label. setValue, go and the default method keep their remaining
 * parameters in lastArgs, and the methods keep their own name in lastMethod. copy() keeps the
 * value, marks the label with a trailing quote and declares properties anew. probeRecord registers
 * make under the class name Probe during static initialisation.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/scriptable.h"

// A scriptable object for interpreter tests: a value, a method that records its parameters and
// may finish later (synchronous play), and an event. It counts the live instances.
class Probe : public OMScriptableObject {
 public:
  static inline int alive = 0;
  static inline std::vector<std::string> lastArgs;
  static inline std::string lastMethod;
  static inline std::vector<std::string> madeWith;
  std::string value;
  std::string label;

  Probe() { ++alive; }
  ~Probe() override { --alive; }
  static OMScriptableObject* make() {
    auto* p = new Probe;
    madeWith.clear();
    // Always reads two parameters; ones past the end come back empty.
    for (int i = 0; i < 2; ++i) madeWith.push_back(nextParameter());
    p->label = madeWith[0];
    return p;
  }
  OMScriptableObject* copy() const override {
    auto* p = new Probe;
    p->value = value;
    p->label = label + "'";
    p->sobAssignProperties();
    return p;
  }
  void sobAssignProperties() override {
    const OMLinkToObj<Probe> set(this, &Probe::setValue), get(this, &Probe::getValue);
    sobAddDataProperty("value", &set, &get);
    const OMLinkToObj<Probe> getLabel(this, &Probe::getLabel);
    // No setter, so scripts can read label but not assign it.
    sobAddDataProperty("label", nullptr, &getLabel);
    const OMLinkToObj<Probe> go(this, &Probe::go);
    sobAddMethodProperty("go", &go);
    const OMLinkToObj<Probe> fallback(this, &Probe::fallback);
    // Declared without a name, so it answers as the object's default method.
    sobAddMethodProperty(&fallback);
    sobAddEventProperty("clicked");
  }
  void setValue(const void* text) {
    value = static_cast<const char*>(text);
    lastArgs.clear();
    // Stops at the first empty string, so an empty parameter also ends the list.
    for (const char* p; *(p = nextParameter());) lastArgs.push_back(p);
  }
  void getValue(const void* buffer) {
    // Assumes the caller's buffer holds 256 bytes; longer values are cut.
    std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 256, "%s", value.c_str());
  }
  void getLabel(const void* buffer) {
    std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 256, "%s", label.c_str());
  }
  void go() { record("go"); }
  void fallback() { record("default"); }

 private:
  void record(const char* method) {
    lastMethod = method;
    lastArgs.clear();
    for (const char* p; *(p = nextParameter());) lastArgs.push_back(p);
  }
};

inline OMSR probeRecord("Probe", Probe::make);
