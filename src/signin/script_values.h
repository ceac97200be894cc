#pragma once

#include <cstdio>
#include <cstdlib>

#include "script/property.h"

// Property values cross to scripts as text in the buffer a data property's getter is handed.
inline void WriteScriptInt(const void* buffer, int value) {
  std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), OMSDataProperty::kValueBufferSize,
                "%d", value);
}

// Texts go quoted, so that the script takes them as they are: a name that begins with a quote or
// looks like a number or a class stays that name.
inline void WriteScriptText(const void* buffer, const char* text) {
  std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), OMSDataProperty::kValueBufferSize,
                "\"%s\"", text ? text : "");
}

inline int ReadScriptInt(const void* text) {
  return text ? std::atoi(static_cast<const char*>(text)) : 0;
}
