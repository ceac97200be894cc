#pragma once

#include <initializer_list>

#include "app/list.h"
#include "app/owned_link.h"
#include "script/property.h"

class OMScriptableObject;

// One text parameter of a method call or an object creation, owned.
class OMSParameter {
 public:
  explicit OMSParameter(const char* text);
  ~OMSParameter();
  OMSParameter(const OMSParameter&) = delete;
  OMSParameter& operator=(const OMSParameter&) = delete;
  const char* text() const { return text_; }

 private:
  char* text_;
};

// The registry record of a scriptable class: scripts create its objects by name.
class OMSR {
 public:
  using Factory = OMScriptableObject* (*)();
  OMSR(const char* name, Factory factory);
  ~OMSR();
  OMSR(const OMSR&) = delete;
  OMSR& operator=(const OMSR&) = delete;

  const char* const name;
  const Factory factory;
  OMLink* bornHandler = nullptr;
};

// An object that scripts can create, inspect and drive through named properties whose values
// cross as text.
class OMScriptableObject {
 public:
  static const char* const kOMEndOfParameters;
  static const char* const sobBornEvent;
  static const char* const sobDefaultMethod;

  OMScriptableObject();
  virtual ~OMScriptableObject();
  OMScriptableObject(const OMScriptableObject&) = delete;
  OMScriptableObject& operator=(const OMScriptableObject&) = delete;

  virtual OMScriptableObject* copy() const = 0;
  virtual void sobGetInfo(char* buffer) const;
  virtual void sobAssignProperties() = 0;

  // Declaring properties; the first declared wins every lookup by name.
  void sobAddDataProperty(const char* name, const OMLink* setter, const OMLink* getter);
  void sobAddMethodProperty(const char* name, const OMLink* action);
  void sobAddMethodProperty(const OMLink* action);
  void sobAddEventProperty(const char* name);
  void sobRemoveProperty(const char* name);

  int sobSet(const char* name, const char* value);
  int sobSet(const char* name, const OMLink* handler);
  const char* sobGet(const char* name) const;
  // Parameters end at kOMEndOfParameters (or with the list); a list that starts with it keeps the
  // parameters set up before.
  template <class... Texts>
  int sobPlay(const char* method, Texts... params) const {
    return playWith(method, {static_cast<const char*>(params)...});
  }
  int sobPass(const char* event) const;
  void sobSyncDone();
  void sobSetSyncLink(const OMLink* link);
  const OMLink* sobGetSyncLink() const { return syncLink_; }
  const char* sobClassName() const { return className_; }
  const OMList<OMScriptableObjectProperty>& sobProperties() const { return properties_; }

  // The parameters shared by every call: not re-entrant.
  static void resetParameters();
  static void addParameter(const char* text);
  static void prepareParameters();
  static const char* nextParameter();

  static int isXtor(const char* className);
  template <class... Texts>
  static OMScriptableObject* create(const char* className, Texts... params) {
    return createWith(className, {static_cast<const char*>(params)...});
  }
  static OMScriptableObject* createFromCommandLine(const char* className, const char* commandLine);
  static int setBornHandler(const char* className, const OMLink* handler);
  void sobClone(OMScriptableObject* clone) const;
  void sobBorn(const char* className);
  static OMScriptableObject* getNewborn();

 private:
  friend class OMSR;
  int playWith(const char* method, std::initializer_list<const char*> params) const;
  static OMScriptableObject* createWith(const char* className,
                                        std::initializer_list<const char*> params);
  static OMScriptableObject* createRegistered(OMSR* record);
  static void setParameters(std::initializer_list<const char*> params);
  static OMSR* lookUp(const char* className);
  OMScriptableObjectProperty* find(const char* name, int kind) const;

  OMList<OMScriptableObjectProperty> properties_;
  OMOwnedLink syncLink_;
  const char* className_ = nullptr;
};
