/*
 * Implements the "Echo" scriptable object. make creates one, takes its label from the next
 * creation parameter and registers it with the name "Echo". sobAssignProperties binds the "value"
 * and "label" data properties, the "say", "poke" and "finish" methods, an unnamed method bound to
 * played, and the event "poked", each to a member function. copy carries the label, with " copy"
 * appended, and the value to the new object, and binds its properties itself.
 */
#include "echo_object.h"

#include <cstdio>

#include "script/thread.h"

namespace {

OMSR echoRecord("Echo", &MpsEcho::make);

void writeTo(const void* buffer, const std::string& text) {
  // Writes at most 256 bytes, terminator included, and cuts longer text short.
  std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 256, "%s", text.c_str());
}

}  // namespace

OMScriptableObject* MpsEcho::make() {
  auto* echo = new MpsEcho;
  echo->label_ = nextParameter();
  return echo;
}

OMScriptableObject* MpsEcho::copy() const {
  auto* echo = new MpsEcho;
  echo->label_ = label_ + " copy";
  echo->value_ = value_;
  echo->sobAssignProperties();
  return echo;
}

void MpsEcho::sobAssignProperties() {
  const OMLinkToObj<MpsEcho> set(this, &MpsEcho::setValue), get(this, &MpsEcho::getValue);
  sobAddDataProperty("value", &set, &get);
  const OMLinkToObj<MpsEcho> label(this, &MpsEcho::getLabel);
  sobAddDataProperty("label", nullptr, &label);
  const OMLinkToObj<MpsEcho> say(this, &MpsEcho::sayArgs);
  sobAddMethodProperty("say", &say);
  const OMLinkToObj<MpsEcho> poke(this, &MpsEcho::poke);
  sobAddMethodProperty("poke", &poke);
  const OMLinkToObj<MpsEcho> finish(this, &MpsEcho::finish);
  sobAddMethodProperty("finish", &finish);
  const OMLinkToObj<MpsEcho> played(this, &MpsEcho::played);
  sobAddMethodProperty(&played);
  sobAddEventProperty("poked");
}

void MpsEcho::setValue(const void* text) {
  value_ = static_cast<const char*>(text);
}

void MpsEcho::getValue(const void* buffer) {
  writeTo(buffer, value_);
}

void MpsEcho::getLabel(const void* buffer) {
  writeTo(buffer, label_);
}

void MpsEcho::sayArgs() {
  std::string line = label_ + " says";
  // Appends each following parameter until an empty one ends the list.
  for (const char* p; *(p = nextParameter());) line += std::string(" ") + p;
  YUserSay(line.c_str());
}

void MpsEcho::played() {
  YUserSay((label_ + " played").c_str());
}

void MpsEcho::poke() {
  // Raising "poked" is all that poke does; it says nothing itself.
  sobPass("poked");
}

void MpsEcho::finish() {
  YUserSay((label_ + " finished").c_str());
  // The object says its line first, then calls sobSyncDone.
  sobSyncDone();
}
