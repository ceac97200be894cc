#pragma once

#include "app/list.h"

// Start and stop hooks of a module: each module that needs them defines one record as static data;
// the record adds itself to the list that the entry point walks around the game's main function.
class OMAppInitTerm {
 public:
  using Hook = void (*)();
  OMAppInitTerm(Hook init, Hook term);

  static OMList<OMAppInitTerm>& initTermList();
  static void runInits();
  static void runTerms();

  Hook init;
  Hook term;
};
