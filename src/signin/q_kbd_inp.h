#pragma once

#include <string>

#include "trinket/trinket.h"

// "QKbdInp": an invisible listener that holds the keyboard focus and raises "keyPressed" for every
// key, whose name the script then reads from "key".
class QKbdInp : public OMTrinket {
 public:
  explicit QKbdInp(OMTrinketWindow* window);
  ~QKbdInp() override;
  static OMScriptableObject* make();
  OMScriptableObject* copy() const override;
  void sobAssignProperties() override;
  void trDraw() override {}
  void keyDown() override;

  // The name scripts see for a key code ("Enter", "Up", "a"), with "Ctrl-" when Control is held.
  static std::string keyName(int code, bool control);

 private:
  void scriptGetKey(const void* buffer);

  int lastChar_ = 0;
  bool control_ = false;
};
