/*
 * Function links pass their stored data by default; a null function does nothing.
 */
#include "app/link.h"

void OMLinkToFct::execute() const {
  execute(data);
}

void OMLinkToFct::execute(const void* arg) const {
  if (fct_) fct_(arg);
}

OMLinkToFct* OMLinkToFct::copy() const {
  return new OMLinkToFct(*this);
}
