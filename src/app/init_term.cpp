#include "app/init_term.h"

OMAppInitTerm::OMAppInitTerm(Hook initHook, Hook termHook) : init(initHook), term(termHook) {
  initTermList() >>= this;
}

OMList<OMAppInitTerm>& OMAppInitTerm::initTermList() {
  // Made on first use, since records register from static initialisers in any order.
  static OMList<OMAppInitTerm>* list = new OMList<OMAppInitTerm>;
  return *list;
}

void OMAppInitTerm::runInits() {
  initTermList().apply([](OMAppInitTerm* r) {
    if (r->init) r->init();
  });
}

// Both walks go from head to tail: the hooks are independent of each other.
void OMAppInitTerm::runTerms() {
  initTermList().apply([](OMAppInitTerm* r) {
    if (r->term) r->term();
  });
}
