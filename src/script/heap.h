#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/variable.h"

class OMScriptableObject;

// The one store of script variables. Compiled commands refer to variables by their index here, a
// 16-bit number, so the store holds at most kMaxVariables.
class YHeap {
 public:
  static constexpr int kMaxVariables = 32767;
  static constexpr int kInput = 0, kSystem = 1, kReceiver = 2;

  static YHeap& store();

  // The three predefined variables; init() of an initialised store does nothing.
  void init();
  // Destroys every variable and every object one of them owns.
  void kill();
  bool initialised() const { return initialised_; }
  int used() const { return static_cast<int>(vars_.size()); }

  // Index of the variable named exactly by the length characters of text, or -1.
  int index(const char* text, int length) const;
  int index(const std::string& name) const {
    return index(name.data(), static_cast<int>(name.size()));
  }
  // Index of the first variable of that form and name, created at the end when there is none;
  // -1 when the store is full.
  int pile(const char* text, int length, YVT form);
  // Index of the variable with that name of any form; a new one is classified from its text and
  // given value when it is not null. -1 when the store is full.
  int pile(const char* text, int length, const char* value);
  // The named variable (found or created) given the object.
  int pile(const char* name, OMScriptableObject* object, bool owned = true);
  // A new element of the list name holding the object; returns the element's name.
  std::string pileClone(const char* name, OMScriptableObject* object);
  // The next element of the list at index: name.k with k counting on; returns its index or -1.
  int clone(int index);
  // Clears every element name.1 ... name.cloneCount.
  void unClone(int index);
  // Adds a variable read from a file; returns its index, or -1 when the store is full.
  int append(std::unique_ptr<YVariable> variable);

  YVariable* operator[](int index) const {
    return index >= 0 && index < used() ? vars_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // The value of the named variable, created as a name when missing.
  std::string operator[](const char* name);

  // Clears every variable that holds object; returns 1 when one of them owned it.
  int drop(OMScriptableObject* object);
  // Destroys every object owned by a variable.
  void dropTrinkets();
  // Name of the first owning variable holding object, or null.
  const char* getName(const OMScriptableObject* object) const;
  // Called before an object held by a variable is destroyed or given up, so that whoever else
  // refers to it (event bindings) forgets it.
  using ObjectHook = void (*)(OMScriptableObject* object);
  static void setForgetHook(ObjectHook hook) { forgetHook_ = hook; }
  static void forget(OMScriptableObject* object);
  // Clears every variable other than keeper that holds object without owning it.
  void unhook(OMScriptableObject* object, const YVariable* keeper);

  // The records of variables 3 and up.
  void save(std::string& out) const;

  // Procedure names (values "+N") and variables holding values, for tools.
  std::vector<std::string> procedureNames() const;

 private:
  bool initialised_ = false;
  std::vector<std::unique_ptr<YVariable>> vars_;
  std::unordered_multimap<std::string, int> byName_;
  static ObjectHook forgetHook_;

  int add(std::unique_ptr<YVariable> variable);
};
