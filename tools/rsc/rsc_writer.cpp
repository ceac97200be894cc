/*
 * Builds a resource library as a 16-bit New Executable image in memory, or writes one to a file.
 * Write groups the resources by type and, for name-table libraries, gives named types and ids free
 * numbers and builds an extra name-table resource. It then checks ranges and lays out the resource
 * table. Each record's offset and length field is left empty and listed in `pending`, and each
 * name field is listed in `nameRefs`. After the DOS and NE headers and the table are placed, each
 * data block is appended at the next alignment unit and its listed field is filled in. WriteFile
 * puts Write's bytes on disk, and ParseType fills a Resource's type from text.
 */
#include "rsc/rsc_writer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace rsc {
namespace {

constexpr int kDosHeaderSize = 64;
constexpr int kNeHeaderSize = 64;
// Type word of the generated name-table record in the resource table.
constexpr int kNameTableType = 0x800F;

// Overwrites two bytes in place, low byte first, so `out` must already hold at least `at + 2`
// bytes.
void put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void append16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// One type record's worth of resources; `members` point into `library.resources`, so the library
// must stay alive and unchanged while these are used.
struct Type {
  std::string name;
  int number = 0;
  std::vector<const Resource*> members;
};

// Types keep the order of their first resource.
std::vector<Type> groupTypes(const Library& library) {
  std::vector<Type> types;
  for (const Resource& r : library.resources) {
    auto same = [&](const Type& t) {
      // Named resources match on name alone; a numeric one only matches a nameless type with the
      // same number, so "TEXT" and "#5" never merge.
      return r.typeName.empty() ? t.name.empty() && t.number == r.typeNumber : t.name == r.typeName;
    };
    auto it = std::find_if(types.begin(), types.end(), same);
    if (it == types.end()) {
      types.push_back({r.typeName, r.typeNumber, {}});
      it = types.end() - 1;
    }
    it->members.push_back(&r);
  }
  return types;
}

// Always returns false, so callers can write `return fail(...)`; `error` may be null.
bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

// Fills the type fields before the range check, so a false result can still leave the resource
// changed, e.g. "#32768" stores 32768 and returns false. Empty text returns false and changes
// nothing.
bool ParseType(const std::string& text, Resource* resource) {
  if (text.empty()) return false;
  if (text[0] == '#') {
    // One to five digits keep `n` at most 99999, so the loop below cannot overflow an int.
    if (text.size() < 2 || text.size() > 6) return false;
    int n = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      n = n * 10 + (text[i] - '0');
    }
    resource->typeName.clear();
    resource->typeNumber = n;
    return n >= 1 && n <= 0x7FFF;
  }
  resource->typeName = text;
  resource->typeNumber = 0;
  return text.size() <= 255;
}

bool Write(const Library& library, std::vector<std::uint8_t>* out, std::string* error) {
  const int shift = library.alignShift;
  if (shift < 0 || shift > 15) return fail(error, "alignment shift must be 0 to 15");
  std::vector<Type> types = groupTypes(library);

  // Name-table libraries give every named type a free number and every named id a free number.
  std::set<int> usedTypes;
  // Numbers of numeric types, so the numbers assigned to named types never collide with them.
  for (const Type& t : types)
    if (t.name.empty()) usedTypes.insert(t.number);
  std::map<const Resource*, int> assignedIds;
  std::vector<std::uint8_t> nameTable;
  if (library.nameTable) {
    // Assigned type numbers start at 0x100 and skip used ones, e.g. with numeric types 0x100 and
    // 0x101 present, the first named type gets 0x102.
    int next = 0x100;
    for (Type& t : types) {
      if (!t.name.empty()) {
        while (usedTypes.count(next)) ++next;
        t.number = next++;
        usedTypes.insert(t.number);
      }
    }
    for (const Type& t : types) {
      // Within a type, named ids take the lowest free number from 1 up, e.g. with numeric ids 1, 2
      // and 4, the named ids get 3 and then 5.
      std::set<int> usedIds;
      for (const Resource* r : t.members)
        if (r->idName.empty()) usedIds.insert(r->id);
      int nextId = 1;
      // Entry layout: total length, type word with the 0x8000 bit, id, then the type name and the
      // id name, each NUL-terminated; type "TEXT" with id name "INTRO" gives 6 + 5 + 6 = 17 bytes.
      auto entry = [&](int id, const std::string& idName) {
        std::vector<std::uint8_t> e(6);
        e.insert(e.end(), t.name.begin(), t.name.end());
        e.push_back(0);
        e.insert(e.end(), idName.begin(), idName.end());
        e.push_back(0);
        put16(e, 0, static_cast<unsigned>(e.size()));
        put16(e, 2, 0x8000u | static_cast<unsigned>(t.number));
        put16(e, 4, static_cast<unsigned>(id));
        nameTable.insert(nameTable.end(), e.begin(), e.end());
      };
      // A named type gets one entry with id 0 and an empty id name that maps its name to its
      // number; numeric types write an empty type name instead.
      if (!t.name.empty()) entry(0, "");
      for (const Resource* r : t.members) {
        if (r->idName.empty()) continue;
        while (usedIds.count(nextId)) ++nextId;
        usedIds.insert(nextId);
        assignedIds[r] = nextId;
        entry(nextId, r->idName);
      }
    }
    // A zero length word ends the name table.
    append16(nameTable, 0);
  }

  for (const Type& t : types) {
    if (t.name.empty() && (t.number < 1 || t.number > 0x7FFF))
      return fail(error, "numeric type out of range 1..32767");
    // Names longer than 255 are rejected because a name's length prefix in the table is a single
    // byte.
    if (t.name.size() > 255) return fail(error, "type name longer than 255 characters");
    for (const Resource* r : t.members) {
      if (r->idName.empty() && (r->id < 1 || r->id > 0x7FFF))
        return fail(error, "resource id out of range 1..32767");
      if (r->idName.size() > 255) return fail(error, "resource name longer than 255 characters");
    }
  }

  // Resource table: shift, type records, terminator, then the length-prefixed names.
  std::vector<std::uint8_t> table;
  append16(table, static_cast<unsigned>(shift));
  // The offset field, with the length field 2 bytes after it, is filled only once the data's place
  // in the file is known; `at` is relative to the start of the table.
  struct Pending {
    std::size_t at;  // offset of the record's data-offset field in the table
    const std::vector<std::uint8_t>* data;
  };
  std::vector<Pending> pending;
  // Positions of 16-bit fields that must hold a name's offset in the table, filled once the names
  // are appended after the terminator.
  std::vector<std::pair<std::size_t, std::string>> nameRefs;
  if (library.nameTable) {
    append16(table, kNameTableType);
    append16(table, 1);
    // Four zero bytes follow the count, then one 12-byte record whose id field, at record + 6,
    // gets 0x8000 with id 0.
    table.resize(table.size() + 4);
    pending.push_back({table.size(), &nameTable});
    table.resize(table.size() + 12);
    put16(table, table.size() - 6, 0x8000);
  }
  for (const Type& t : types) {
    // In name-table libraries, named types are written by their assigned number; otherwise the
    // field waits for the name's offset.
    if (t.name.empty() || library.nameTable) {
      append16(table, 0x8000u | static_cast<unsigned>(t.number));
    } else {
      nameRefs.push_back({table.size(), t.name});
      append16(table, 0);
    }
    append16(table, static_cast<unsigned>(t.members.size()));
    table.resize(table.size() + 4);
    for (const Resource* r : t.members) {
      const std::size_t record = table.size();
      table.resize(table.size() + 12);
      pending.push_back({record, &r->data});
      put16(table, record + 4, 0x0030);  // movable, pure: what resource compilers write
      if (r->idName.empty())
        put16(table, record + 6, 0x8000u | static_cast<unsigned>(r->id));
      else if (library.nameTable)
        put16(table, record + 6, 0x8000u | static_cast<unsigned>(assignedIds[r]));
      else
        nameRefs.push_back({record + 6, r->idName});
    }
  }
  // A zero type word ends the type records; the names follow it.
  append16(table, 0);
  // Identical names share one copy, placed on first use. Offsets count from the table start, where
  // the shift word sits, so they are never 0.
  std::map<std::string, std::size_t> nameOffsets;
  for (const auto& [at, name] : nameRefs) {
    auto found = nameOffsets.find(name);
    if (found == nameOffsets.end()) {
      found = nameOffsets.emplace(name, table.size()).first;
      table.push_back(static_cast<std::uint8_t>(name.size()));
      table.insert(table.end(), name.begin(), name.end());
    }
    // Offsets above 0x7FFF would set the 0x8000 bit that marks numbers rather than names.
    if (found->second > 0x7FFF) return fail(error, "resource table too large");
    put16(table, at, static_cast<unsigned>(found->second));
  }
  // The NE header, the table and the one-byte resident-name table must fit the NE header's 16-bit
  // offsets.
  if (kNeHeaderSize + table.size() + 1 > 0xFFFF) return fail(error, "resource table too large");

  std::vector<std::uint8_t>& file = *out;
  file.assign(kDosHeaderSize + kNeHeaderSize, 0);
  file[0] = 'M';
  file[1] = 'Z';
  put16(file, 24, 0x40);
  // Offset 60 of the DOS header gives the file position of the NE header.
  put16(file, 60, kDosHeaderSize);
  file[kDosHeaderSize] = 'N';
  file[kDosHeaderSize + 1] = 'E';
  // NE offsets 36 and 38 hold the resource-table and resident-name-table offsets, both relative to
  // the NE header.
  put16(file, kDosHeaderSize + 36, kNeHeaderSize);
  put16(file, kDosHeaderSize + 38, static_cast<unsigned>(kNeHeaderSize + table.size()));
  const std::size_t tableAt = file.size();
  file.insert(file.end(), table.begin(), table.end());
  file.push_back(0);  // empty resident-name table

  const std::size_t unit = std::size_t{1} << shift;
  for (const Pending& p : pending) {
    // Each block starts on an alignment unit, e.g. shift 4 pads a 200-byte file to 208, giving
    // offset 13; a 33-byte block gets length (33 + 15) >> 4 = 3 units.
    file.resize((file.size() + unit - 1) / unit * unit, 0);
    const std::size_t offsetUnits = file.size() >> shift;
    const std::size_t lengthUnits = (p.data->size() + unit - 1) >> shift;
    // The offset and the length are each stored in a 16-bit field counted in units.
    if (offsetUnits > 0xFFFF || lengthUnits > 0xFFFF)
      return fail(error, "library too large for its alignment shift");
    put16(file, tableAt + p.at, static_cast<unsigned>(offsetUnits));
    put16(file, tableAt + p.at + 2, static_cast<unsigned>(lengthUnits));
    file.insert(file.end(), p.data->begin(), p.data->end());
  }
  // The file also ends on a unit boundary.
  file.resize((file.size() + unit - 1) / unit * unit, 0);
  return true;
}

bool WriteFile(const Library& library, const std::string& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Write(library, &bytes, error)) return false;
  // Written beside and renamed over: a build that stops half-way never leaves half a library.
  const std::string part = path + ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The check after close catches failures to open or to write; a failed rename also removes the
  // temporary file.
  if (!out || std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    return fail(error, "cannot write " + path);
  }
  return true;
}

}  // namespace rsc
