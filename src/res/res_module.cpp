#include "res/res_module.h"

#include <cstdint>
#include <cstring>

namespace {

// A type as OMResRemapResType gives it: a small number in the pointer, or a name.
bool isNumber(const char* type) {
  return reinterpret_cast<std::uintptr_t>(type) < 0x10000;
}

bool sameType(const OMResEntry& entry, const char* type) {
  if (isNumber(type))
    return entry.typeNumber == static_cast<int>(reinterpret_cast<std::uintptr_t>(type));
  if (entry.typeNumber != 0) return false;
  // Libraries keep type names in upper case and compare without case.
  if (entry.typeName.size() != std::strlen(type)) return false;
  for (std::size_t i = 0; i < entry.typeName.size(); ++i) {
    char c = type[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (entry.typeName[i] != c) return false;
  }
  return true;
}

}  // namespace

const OMResEntry* OMResModule::find(const char* type, short id) const {
  if (!type || id <= 0) return nullptr;
  for (const OMResEntry& entry : entries)
    if (entry.id == id && sameType(entry, type)) return &entry;
  return nullptr;
}

std::vector<short> OMResModule::numericIds(const char* type) const {
  std::vector<short> ids;
  if (!type) return ids;
  for (const OMResEntry& entry : entries)
    if (entry.id != 0 && sameType(entry, type))
      ids.push_back(static_cast<short>(entry.id & 0x7FFF));
  return ids;
}

OMResModule& OMResProgramModule() {
  static OMResModule own;
  return own;
}
