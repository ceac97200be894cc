/*
 * Keeps a registry of scriptable classes by name, builds their objects through factories, and lets
 * scripts drive an object's named properties with text values. Parameters for a call or a creation
 * go into one process-wide list: setParameters or createFromCommandLine fill it, prepareParameters
 * rewinds its cursor, and property links read entries with nextParameter. The shared state appears
 * on first use and is deleted when the last registry record goes away. Creation runs the factory,
 * names the object after its record and assigns its properties, and born handlers reach the new
 * object through getNewborn.
 */
#include "script/scriptable.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Kind value that find treats as matching every property kind.
constexpr int kAnyKind = -1;

// The process-wide state of the scripting protocol, alive while any class is registered.
struct Shared {
  OMList<OMSParameter> parameters;
  OMListLocator<OMSParameter> cursor{parameters};
  OMList<OMSR> registry;
  std::string cachedName;
  // Last successful lookUp, keyed by the name text copied into cachedName; a record's destructor
  // clears it so it never points at a freed record.
  OMSR* cachedRecord = nullptr;
  OMScriptableObject* newborn = nullptr;
};

Shared*& shared() {
  static Shared* state = nullptr;
  return state;
}

Shared& sharedState() {
  // Objects may be used before any class registers (objects built in C++ only).
  if (!shared()) shared() = new Shared;
  return *shared();
}

}  // namespace

const char* const OMScriptableObject::kOMEndOfParameters = "\x01";
const char* const OMScriptableObject::sobBornEvent = "born";
const char* const OMScriptableObject::sobDefaultMethod = "default";

OMSParameter::OMSParameter(const char* text) : text_(nullptr) {
  if (text) {
    text_ = new char[std::strlen(text) + 1];
    std::strcpy(text_, text);
  }
}

OMSParameter::~OMSParameter() {
  delete[] text_;
}

OMSR::OMSR(const char* className, Factory make) : name(className), factory(make) {
  sharedState().registry >>= this;
}

OMSR::~OMSR() {
  delete bornHandler;
  Shared& s = sharedState();
  s.registry -= this;
  if (s.cachedRecord == this) {
    s.cachedRecord = nullptr;
    s.cachedName.clear();
  }
  // Once the last record goes, the parameter list and the whole shared state are freed, and a
  // later sharedState call builds a fresh one.
  if (s.registry.count() == 0) {
    s.parameters.flush(1);
    delete shared();
    shared() = nullptr;
  }
}

OMScriptableObject::OMScriptableObject() {
  sobAddEventProperty(sobBornEvent);
}

OMScriptableObject::~OMScriptableObject() {
  properties_.flush(1);
  // Uses shared() rather than sharedState() so that destroying an object after the state is gone
  // does not create the state again.
  if (shared() && shared()->newborn == this) shared()->newborn = nullptr;
}

void OMScriptableObject::sobGetInfo(char*) const {}

void OMScriptableObject::sobAddDataProperty(const char* name, const OMLink* setter,
                                            const OMLink* getter) {
  properties_ >>= new OMSDataProperty(name, setter, getter);
}

void OMScriptableObject::sobAddMethodProperty(const char* name, const OMLink* action) {
  properties_ >>= new OMSMethodProperty(name, action);
}

void OMScriptableObject::sobAddMethodProperty(const OMLink* action) {
  sobAddMethodProperty(sobDefaultMethod, action);
}

void OMScriptableObject::sobAddEventProperty(const char* name) {
  properties_ >>= new OMSEventProperty(name);
}

void OMScriptableObject::sobRemoveProperty(const char* name) {
  // Removes only the first property with that name, of any kind; a later one with the same name
  // then becomes the one found.
  if (OMScriptableObjectProperty* p = find(name, kAnyKind)) {
    properties_ -= p;
    delete p;
  }
}

OMScriptableObjectProperty* OMScriptableObject::find(const char* name, int kind) const {
  if (!name) return nullptr;
  for (OMListLocator<OMScriptableObjectProperty> at(properties_); at.current(); at++) {
    OMScriptableObjectProperty* p = at.current();
    if ((kind == kAnyKind || p->kind == kind) && p->name && std::strcmp(p->name, name) == 0)
      return p;
  }
  return nullptr;
}

int OMScriptableObject::sobSet(const char* name, const char* value) {
  prepareParameters();
  OMScriptableObjectProperty* p = find(name, kAnyKind);
  return p ? p->set(value) : 0;
}

int OMScriptableObject::sobSet(const char* name, const OMLink* handler) {
  // The kind filter admits only event properties, which in these files only OMSEventProperty
  // creates, so the cast holds.
  auto* event = static_cast<OMSEventProperty*>(find(name, OMScriptableObjectProperty::kEvent));
  if (!event) return 0;
  event->setHandler(handler);
  return 1;
}

const char* OMScriptableObject::sobGet(const char* name) const {
  prepareParameters();
  const OMScriptableObjectProperty* p = find(name, OMScriptableObjectProperty::kData);
  return p ? p->get() : nullptr;
}

int OMScriptableObject::playWith(const char* method,
                                 std::initializer_list<const char*> params) const {
  setParameters(params);
  const OMScriptableObjectProperty* p = find(method, OMScriptableObjectProperty::kMethod);
  return p ? p->act() : 0;
}

int OMScriptableObject::sobPass(const char* event) const {
  const OMScriptableObjectProperty* p = find(event, OMScriptableObjectProperty::kEvent);
  return p ? p->act() : 0;
}

void OMScriptableObject::sobSetSyncLink(const OMLink* link) {
  syncLink_.set(link);
}

void OMScriptableObject::sobSyncDone() {
  if (!syncLink_) return;
  // Cleared before it runs: the callback may start the next synchronous play on this object.
  const std::unique_ptr<OMLink> link(syncLink_.release());
  link->execute();
}

void OMScriptableObject::resetParameters() {
  sharedState().parameters.flush(1);
}

void OMScriptableObject::addParameter(const char* text) {
  sharedState().parameters >>= new OMSParameter(text);
}

void OMScriptableObject::prepareParameters() {
  Shared& s = sharedState();
  s.cursor.setToFirst();
}

const char* OMScriptableObject::nextParameter() {
  Shared& s = sharedState();
  const OMSParameter* p = s.cursor.current();
  // Past the end the result is an empty string rather than null, and a parameter added as null
  // also reads as empty.
  if (!p) return "";
  s.cursor++;
  return p->text() ? p->text() : "";
}

void OMScriptableObject::setParameters(std::initializer_list<const char*> params) {
  // An empty list, or one that starts with the end marker, leaves the previous parameters in
  // place. For sobPlay("m", "a", kOMEndOfParameters, "b") the list becomes just "a".
  if (params.size() == 0 ||
      (*params.begin() && std::strcmp(*params.begin(), kOMEndOfParameters) == 0))
    return;
  resetParameters();
  for (const char* p : params) {
    if (p && std::strcmp(p, kOMEndOfParameters) == 0) break;
    addParameter(p);
  }
}

OMSR* OMScriptableObject::lookUp(const char* className) {
  if (!className) return nullptr;
  Shared& s = sharedState();
  // The cache is compared by text, so a different pointer to the same name still hits; a miss
  // below clears the cache.
  if (s.cachedRecord && s.cachedName == className) return s.cachedRecord;
  for (OMListLocator<OMSR> at(s.registry); at.current(); at++) {
    if (std::strcmp(at.current()->name, className) == 0) {
      s.cachedName = className;
      s.cachedRecord = at.current();
      return s.cachedRecord;
    }
  }
  s.cachedName.clear();
  s.cachedRecord = nullptr;
  return nullptr;
}

int OMScriptableObject::isXtor(const char* className) {
  return lookUp(className) != nullptr;
}

OMScriptableObject* OMScriptableObject::createRegistered(OMSR* record) {
  // Rewinds the cursor so the factory and sobAssignProperties read the parameters from the first
  // one.
  prepareParameters();
  OMScriptableObject* object = record->factory ? record->factory() : nullptr;
  if (!object) return nullptr;
  // The class name is set before the properties are assigned, so sobAssignProperties can already
  // read sobClassName.
  object->className_ = record->name;
  object->sobAssignProperties();
  return object;
}

OMScriptableObject* OMScriptableObject::createWith(const char* className,
                                                   std::initializer_list<const char*> params) {
  if (!className) return nullptr;
  setParameters(params);
  OMSR* record = lookUp(className);
  return record ? createRegistered(record) : nullptr;
}

OMScriptableObject* OMScriptableObject::createFromCommandLine(const char* className,
                                                              const char* commandLine) {
  if (!className || !commandLine) return nullptr;
  // Blanks separate parameters (two in a row give an empty one); a quoted part is one parameter.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (const char* c = commandLine; *c; ++c) {
    if (*c == '"')
      quoted = !quoted;
    else if (*c == ' ' && !quoted)
      parts.emplace_back();
    else
      parts.back().push_back(*c);
  }
  resetParameters();
  for (const std::string& part : parts) addParameter(part.c_str());
  OMSR* record = lookUp(className);
  return record ? createRegistered(record) : nullptr;
}

int OMScriptableObject::setBornHandler(const char* className, const OMLink* handler) {
  OMSR* record = lookUp(className);
  if (!record) return 0;
  delete record->bornHandler;
  // The record keeps its own copy, so the caller may destroy its link; null removes the handler.
  record->bornHandler = handler ? handler->copy() : nullptr;
  return 1;
}

void OMScriptableObject::sobClone(OMScriptableObject* clone) const {
  if (!clone) return;
  // Appends copies of this object's properties after whatever the clone already holds, then names
  // the clone after this class.
  for (OMListLocator<OMScriptableObjectProperty> at(properties_); at.current(); at++)
    clone->properties_ >>= at.current()->copy();
  clone->className_ = className_;
  // Set before the born handler runs so that the handler can reach the clone through getNewborn.
  sharedState().newborn = clone;
  if (OMSR* record = lookUp(className_); record && record->bornHandler)
    record->bornHandler->execute();
}

void OMScriptableObject::sobBorn(const char* className) {
  // Newborn is set even when nothing else happens, so an object that already has a class, or is
  // given no name or an unknown one, is still what getNewborn returns.
  sharedState().newborn = this;
  if (!className || className_) return;
  OMSR* record = lookUp(className);
  if (!record) return;
  sobAssignProperties();
  className_ = record->name;
  if (record->bornHandler) record->bornHandler->execute();
}

OMScriptableObject* OMScriptableObject::getNewborn() {
  return sharedState().newborn;
}
