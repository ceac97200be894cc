/*
 * Gives the three property kinds their behaviour. A data property forwards set and get to its
 * setter and getter links, a method property rewinds the shared parameters and runs its action,
 * and an event property runs whatever handler is installed. Each returns 1 when a link ran and 0
 * when it is missing, and copy builds a fresh property over the same name and links.
 */
#include "script/property.h"

#include "script/scriptable.h"

const char* const OMScriptableObjectProperty::undefinedValue = "undefined";

int OMScriptableObjectProperty::set(const char*) {
  return 0;
}
const char* OMScriptableObjectProperty::get() const {
  return undefinedValue;
}
int OMScriptableObjectProperty::act() const {
  return 0;
}

OMSDataProperty::OMSDataProperty(const char* name, const OMLink* setter, const OMLink* getter)
    : OMScriptableObjectProperty(kData, name), setter_(setter), getter_(getter) {}

OMSDataProperty* OMSDataProperty::copy() const {
  return new OMSDataProperty(name, setter_, getter_);
}

// A null value fails just like a missing setter, so the setter never receives null.
int OMSDataProperty::set(const char* value) {
  if (!setter_ || !value) return 0;
  setter_->execute(value);
  return 1;
}

const char* OMSDataProperty::get() const {
  // One buffer for every object: a getter's text lives until the next get.
  static char buffer[kValueBufferSize];
  if (getter_) {
    getter_->execute(buffer);
    // Forces a terminator in case the getter filled the whole buffer; with no getter the buffer
    // keeps whatever the last get left there, which is empty at first.
    buffer[kValueBufferSize - 1] = '\0';
  }
  return buffer;
}

OMSMethodProperty::OMSMethodProperty(const char* name, const OMLink* action)
    : OMScriptableObjectProperty(kMethod, name), action_(action) {}

OMSMethodProperty* OMSMethodProperty::copy() const {
  return new OMSMethodProperty(name, action_);
}

int OMSMethodProperty::act() const {
  if (!action_) return 0;
  OMScriptableObject::prepareParameters();
  action_->execute();
  return 1;
}

OMSEventProperty::OMSEventProperty(const char* name, const OMLink* handler)
    : OMScriptableObjectProperty(kEvent, name), handler_(handler) {}

OMSEventProperty* OMSEventProperty::copy() const {
  return new OMSEventProperty(name, handler_);
}

int OMSEventProperty::act() const {
  if (!handler_) return 0;
  handler_->execute();
  return 1;
}

void OMSEventProperty::setHandler(const OMLink* handler) {
  handler_.set(handler);
}
