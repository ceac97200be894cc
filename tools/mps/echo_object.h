#pragma once

#include <string>

#include "script/scriptable.h"

// "Echo": a scriptable object for trying scripts without the game. Created as "e=Echo label", it
// keeps a value ("value"), reports its label ("label"), says what is played on it in "debug.say",
// raises its event "poked" when played "poke", and finishes "finish" plays at once.
class MpsEcho : public OMScriptableObject {
 public:
  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobAssignProperties() override;

 private:
  void setValue(const void* text);
  void getValue(const void* buffer);
  void getLabel(const void* buffer);
  void sayArgs();
  void played();
  void poke();
  void finish();

  std::string label_;
  std::string value_;
};
