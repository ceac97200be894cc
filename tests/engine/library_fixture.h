#pragma once

#include <utility>
#include <vector>

#include "rsc/rsc_writer.h"

// One resource of a test library, named by its type tag and number.
inline rsc::Resource LibraryResource(const char* type, int id, std::vector<std::uint8_t> data) {
  rsc::Resource r;
  r.typeName = type;
  r.id = id;
  r.data = std::move(data);
  return r;
}
