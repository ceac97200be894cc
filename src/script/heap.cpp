/*
 * Keeps every script variable in one process-wide store, reached by position and by name.
 * Variables are only appended, so an index stays valid until kill() empties the store. The name
 * map allows several variables with one name, and lookups take the earliest. init() puts INPUT,
 * SYSTEM and RECEIVER at 0, 1 and 2, and save() and program loading rely on that by skipping them.
 */
#include "script/heap.h"

#include <cstdio>
#include <cstring>

#include "script/scriptable.h"

YHeap::ObjectHook YHeap::forgetHook_ = nullptr;

YHeap& YHeap::store() {
  static YHeap heap;
  return heap;
}

void YHeap::init() {
  if (initialised_) return;
  initialised_ = true;
  // Order matters: these become the indexes kInput, kSystem and kReceiver.
  const char* const names[] = {"INPUT", "SYSTEM", "RECEIVER"};
  for (const char* name : names) {
    auto v = std::make_unique<YVariable>(name, -1, kYName);
    v->binding = kYPredefined;
    add(std::move(v));
  }
  vars_[kSystem]->set("WIN", -1);
}

void YHeap::kill() {
  // Objects first, while every holder can still be told; then the variables.
  dropTrinkets();
  vars_.clear();
  byName_.clear();
  initialised_ = false;
}

int YHeap::add(std::unique_ptr<YVariable> variable) {
  // The limit keeps every index within a 16-bit command argument. Unnamed variables get no name
  // entry and are reachable only by index.
  if (used() >= kMaxVariables) return -1;
  const int at = used();
  if (variable->name) byName_.emplace(*variable->name, at);
  vars_.push_back(std::move(variable));
  return at;
}

int YHeap::append(std::unique_ptr<YVariable> variable) {
  return add(std::move(variable));
}

int YHeap::index(const char* text, int length) const {
  const auto range = byName_.equal_range(std::string(text, static_cast<std::size_t>(length)));
  int best = -1;
  // With several variables of one name, the lowest index wins.
  for (auto it = range.first; it != range.second; ++it)
    if (best < 0 || it->second < best) best = it->second;
  return best;
}

int YHeap::pile(const char* text, int length, YVT form) {
  const auto range = byName_.equal_range(std::string(text, static_cast<std::size_t>(length)));
  int best = -1;
  for (auto it = range.first; it != range.second; ++it)
    if (vars_[static_cast<std::size_t>(it->second)]->form == form &&
        (best < 0 || it->second < best))
      best = it->second;
  if (best >= 0) return best;
  return add(std::make_unique<YVariable>(text, length, form));
}

int YHeap::pile(const char* text, int length, const char* value) {
  const int found = index(text, length);
  if (found >= 0) return found;
  // add() also refuses a full store; this early check just avoids building the variable.
  if (used() >= kMaxVariables) return -1;
  return add(std::make_unique<YVariable>(text, length, value));
}

int YHeap::pile(const char* name, OMScriptableObject* object, bool owned) {
  const int at = pile(name, static_cast<int>(std::strlen(name)), static_cast<const char*>(nullptr));
  if (at >= 0) vars_[static_cast<std::size_t>(at)]->set(object, owned);
  return at;
}

std::string YHeap::pileClone(const char* name, OMScriptableObject* object) {
  const int base =
      pile(name, static_cast<int>(std::strlen(name)), static_cast<const char*>(nullptr));
  const int element = base >= 0 ? clone(base) : -1;
  if (element < 0) return std::string();
  vars_[static_cast<std::size_t>(element)]->set(object, true);
  return *vars_[static_cast<std::size_t>(element)]->name;
}

// k skips names already in use: a base w with cloneCount 2 whose w.3 exists yields w.4 and leaves
// cloneCount at 4. cloneCount advances even when the store then proves full. firstClone 0 counts
// as unset, since index 0 is INPUT.
int YHeap::clone(int at) {
  YVariable* base = (*this)[at];
  if (!base || !base->name) return -1;
  std::string elementName;
  do {
    ++base->cloneCount;
    elementName = *base->name + "." + std::to_string(base->cloneCount);
  } while (index(elementName) >= 0);
  if (used() >= kMaxVariables) return -1;
  const int element = add(std::make_unique<YVariable>(elementName.c_str(), -1, kYName));
  if (base->cloneCount == 1 || base->firstClone == 0) base->firstClone = element;
  return element;
}

// Missing elements are skipped and cloneCount is kept, so later clones keep counting on.
void YHeap::unClone(int at) {
  YVariable* base = (*this)[at];
  if (!base || !base->name) return;
  for (int k = 1; k <= base->cloneCount; ++k) {
    if (YVariable* element = (*this)[index(*base->name + "." + std::to_string(k))])
      element->clear();
  }
}

std::string YHeap::operator[](const char* name) {
  const int at = pile(name, static_cast<int>(std::strlen(name)), static_cast<const char*>(nullptr));
  // With a full store the name itself stands as the value.
  return at >= 0 ? vars_[static_cast<std::size_t>(at)]->value() : std::string(name);
}

void YHeap::forget(OMScriptableObject* object) {
  if (forgetHook_ && object) forgetHook_(object);
}

void YHeap::unhook(OMScriptableObject* object, const YVariable* keeper) {
  for (auto& v : vars_)
    if (v.get() != keeper && v->type == kYObject && v->object_ == object) {
      // Ownership is dropped before clearing, so only keeper can still own the object afterwards.
      v->owns = false;
      v->clear();
    }
}

// The result tells the caller whether it now has to destroy the object itself.
int YHeap::drop(OMScriptableObject* object) {
  int owned = 0;
  for (auto& v : vars_)
    if (v->type == kYObject && v->object_ == object) {
      if (v->owns) owned = 1;
      v->owns = false;  // the caller destroys it, or already has
      v->clear();
    }
  return owned;
}

void YHeap::dropTrinkets() {
  for (std::size_t i = 0; i < vars_.size(); ++i)
    if (vars_[i]->ownsObject()) vars_[i]->killTrinket();
}

const char* YHeap::getName(const OMScriptableObject* object) const {
  for (const auto& v : vars_)
    if (v->ownsObject() && v->object_ == object && v->name) return v->name->c_str();
  return nullptr;
}

void YHeap::save(std::string& out) const {
  // Starts at 3: init() recreates the predefined variables, so they are not written.
  for (std::size_t i = 3; i < vars_.size(); ++i) vars_[i]->writeTo(out);
}

std::vector<std::string> YHeap::procedureNames() const {
  std::vector<std::string> names;
  // A procedure is a name-form variable with a type, whose text starts with '+'.
  for (const auto& v : vars_)
    if (v->form == kYName && v->type != kYNone && v->text && !v->text->empty() &&
        (*v->text)[0] == '+' && v->name)
      names.push_back(*v->name);
  return names;
}
