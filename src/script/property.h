#pragma once

#include "app/owned_link.h"

// A named property of a scriptable object: data (set and get as text), a method (act) or an event
// (act runs the handler a script installed). Names are not copied: they are the literals of the
// declaring class.
class OMScriptableObjectProperty {
 public:
  enum Kind { kData = 0, kEvent = 1, kMethod = 2 };
  static const char* const undefinedValue;

  OMScriptableObjectProperty(Kind kind, const char* name) : kind(kind), name(name) {}
  virtual OMScriptableObjectProperty* copy() const = 0;
  virtual int set(const char* value);
  virtual const char* get() const;
  virtual int act() const;
  virtual ~OMScriptableObjectProperty() = default;

  const Kind kind;
  const char* const name;
};

class OMSDataProperty final : public OMScriptableObjectProperty {
 public:
  // The getter writes into a shared buffer of this many bytes, valid until the next get of any
  // data property.
  static constexpr int kValueBufferSize = 256;

  OMSDataProperty(const char* name, const OMLink* setter, const OMLink* getter);
  OMSDataProperty* copy() const override;
  int set(const char* value) override;
  const char* get() const override;

 private:
  OMOwnedLink setter_;
  OMOwnedLink getter_;
};

class OMSMethodProperty final : public OMScriptableObjectProperty {
 public:
  OMSMethodProperty(const char* name, const OMLink* action);
  OMSMethodProperty* copy() const override;
  int act() const override;

 private:
  OMOwnedLink action_;
};

class OMSEventProperty final : public OMScriptableObjectProperty {
 public:
  explicit OMSEventProperty(const char* name, const OMLink* handler = nullptr);
  OMSEventProperty* copy() const override;
  int act() const override;
  void setHandler(const OMLink* handler);

 private:
  OMOwnedLink handler_;
};
