#pragma once

// Writes resource libraries in the 16-bit New Executable layout that the game reads: a DOS header,
// an NE header, the resource table (alignment shift, type records, names) and the aligned resource
// bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace rsc {

struct Resource {
  std::string typeName;  // empty: a numeric type
  int typeNumber = 0;
  std::string idName;  // empty: a numeric id
  int id = 0;
  std::vector<std::uint8_t> data;
};

struct Library {
  int alignShift = 4;
  // Named types (and named ids) go through a name table instead of names in the resource table.
  bool nameTable = false;
  std::vector<Resource> resources;  // kept in this order inside their type
};

// The bytes of the library file; false with a reason when the library cannot be written (a type or
// id out of range, a resource too long for its alignment, a table over 64 KiB).
bool Write(const Library& library, std::vector<std::uint8_t>* out, std::string* error);
// The file appears whole or not at all (written to PATH.part, then renamed).
bool WriteFile(const Library& library, const std::string& path, std::string* error);

// A type written as a tag ("TEXT") or as "#N" for the numeric type N.
bool ParseType(const std::string& text, Resource* resource);

}  // namespace rsc
