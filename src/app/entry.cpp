#include "app/entry.h"

#include "app/app.h"
#include "app/init_term.h"
#include "platform/system.h"

// Only one copy runs per frame class name; the first one gets the start hooks, then the game's
// main, then the stop hooks.
int OMEntry(void (*gameMain)()) {
  const std::string className = OMApp::frameClassName();
  if (!plat::ClaimInstance(className)) {
    plat::ForwardRunningInstance(className);
    return 0;
  }
  OMAppInitTerm::runInits();
  gameMain();
  OMAppInitTerm::runTerms();
  return 0;
}
