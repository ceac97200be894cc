#pragma once

#include "app/link.h"

// Raised by a sound's finished link, so that a fuzz target can play a sound until it ends.
struct FinishedFlag {
  bool raised = false;
  void raise() { raised = true; }
  OMLinkToObj<FinishedFlag> link() { return OMLinkToObj<FinishedFlag>(this, &FinishedFlag::raise); }
};
