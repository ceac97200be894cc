#pragma once

// A set of 32-bit resources held in memory: one library file read by our own reader of its resource
// section, or the program's own built-in resources.

#include <cstdint>
#include <string>
#include <vector>

struct OMResEntry {
  int typeNumber = 0;    // 0 when the type is named
  std::string typeName;  // upper case, as the library stores it
  int id = 0;            // 0 when the resource is named
  std::string name;
  std::vector<std::uint8_t> data;
};

class OMResModule {
 public:
  // type is a name or, as OMResRemapResType gives it, a small number in the pointer.
  const OMResEntry* find(const char* type, short id) const;
  std::vector<short> numericIds(const char* type) const;

  std::vector<OMResEntry> entries;
};

// The program's own resources; empty until a module of the program registers some.
OMResModule& OMResProgramModule();

// Reads the resource section of a 32-bit library (PE) file. False when the file is not one; a
// damaged resource tree loses the damaged branches only.
bool OMResReadLibrary(const std::string& path, OMResModule* module);
