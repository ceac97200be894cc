/*
 * Parses a 16-bit NE file far enough to find resources. open reads the first header, the NE header
 * it points to and the resource table into memory. The other methods answer from that table and
 * read the file again only for the optional name table. Reads are bounded by the file size, and
 * word returns 0 past a vector's end, so truncated data ends walks early.
 */
#include "res/ne_library.h"

#include <cstring>

#include "platform/regular_file.h"
#include "res/res_file.h"

namespace {

constexpr std::uint16_t kNameTableType = 0x800F;
constexpr long kFirstTypeRecord = 2;
constexpr long kFirstTypeAfterNameTable = 22;
constexpr int kMaxShift = 24;

std::uint16_t word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t dword(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return word(bytes, at) | (static_cast<std::uint32_t>(word(bytes, at + 2)) << 16);
}

}  // namespace

std::uint16_t NELibrary::tableWord(std::size_t at) const {
  return word(table, at);
}

bool NELibrary::readAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>* out) {
  out->clear();
  // The handle may have been taken over by a chunked stream; in that case the file is reopened by
  // path.
  if (!file && !path.empty()) file = plat::OpenRegularFile(path.c_str());
  if (!file) return false;
  // The length check subtracts rather than adds, so a huge offset plus count cannot wrap.
  if (offset > static_cast<std::uint64_t>(fileSize) ||
      count > static_cast<std::uint64_t>(fileSize) - offset)
    return false;
  out->resize(count);
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out->data(), 1, count, file) == count;
}

bool NELibrary::open(const char* name) {
  close();
  if (!name || !*name) return false;
  file = plat::OpenRegularFile(name);
  if (!file) return false;
  path = name;
  if (std::fseek(file, 0, SEEK_END) == 0) fileSize = std::ftell(file);
  if (fileSize < 0) fileSize = 0;

  // A file that opens but fails these checks still counts as opened, with valid false. findType
  // then returns -1, while the handle and path stay for reading.
  if (!readAt(0, 64, &dosHeader) || word(dosHeader, 0) != 0x5A4D || word(dosHeader, 24) < 0x40)
    return true;
  // The NE header's position is the doubleword at byte 60 of the first header. The resource
  // table's start and end are words at 36 and 38, relative to the NE header.
  const std::uint32_t neAt = dword(dosHeader, 60);
  if (!readAt(neAt, 64, &neHeader) || word(neHeader, 0) != 0x454E) return true;
  const std::uint16_t tableAt = word(neHeader, 36);
  const std::uint16_t tableEnd = word(neHeader, 38);
  if (tableEnd < tableAt + 4) return true;  // room for at least the shift and a terminator
  if (!readAt(static_cast<std::uint64_t>(neAt) + tableAt, tableEnd - tableAt, &table)) return true;
  valid = shift() <= kMaxShift;
  return true;
}

void NELibrary::close() {
  if (file) std::fclose(file);
  *this = NELibrary{};
}

bool NELibrary::nameTableMode() const {
  return tableWord(2) == kNameTableType;
}

int NELibrary::shift() const {
  return tableWord(0);
}

bool NELibrary::holds(std::uint64_t offset, std::uint64_t size) const {
  const std::uint64_t unit = std::uint64_t{1} << shift();
  // The limit is the file size rounded up to whole units. A 1000-byte file with shift 4 allows
  // spans up to 1008, so offset 992 with size 16 passes.
  const std::uint64_t limit = (static_cast<std::uint64_t>(fileSize) + unit - 1) / unit * unit;
  return offset <= limit && size <= limit - offset;
}

const std::vector<std::uint8_t>& NELibrary::readNameTable() {
  if (nameTableRead) return nameTable;
  nameTableRead = true;
  // Read only once per open; the offset and length are words at bytes 10 and 12 of the table, in
  // shift units. Example: shift 4, offset 960 and a stored length of 48 on a 1000-byte file is cut
  // to 40.
  const std::uint64_t offset = static_cast<std::uint64_t>(tableWord(10)) << shift();
  std::uint64_t length = static_cast<std::uint64_t>(tableWord(12)) << shift();
  // The stored length includes the padding of the last unit, which the file may leave out.
  if (offset + length > static_cast<std::uint64_t>(fileSize) && holds(offset, length))
    length = static_cast<std::uint64_t>(fileSize) - offset;
  // A table too short for the name-table header, or a failed read, leaves the name table empty, so
  // name lookups find nothing.
  if (table.size() < kFirstTypeAfterNameTable || !readAt(offset, length, &nameTable))
    nameTable.clear();
  return nameTable;
}

namespace {

// Calls visit(entryAt, typeWord, idWord, nameAt, nameEnd) for each complete entry of a name table.
template <class Visit>
void walkNameTable(const std::vector<std::uint8_t>& names, Visit visit) {
  std::size_t at = 0;
  while (at + 2 <= names.size()) {
    const std::uint16_t length = word(names, at);
    // Each entry holds a length word covering the whole entry, a type word, an id word and the
    // name bytes. A length under 6, or one running past the data, stops the walk, as does visit
    // returning true.
    if (length == 0 || length < 6 || at + length > names.size()) return;
    if (visit(word(names, at + 2), word(names, at + 4), at + 6, at + length)) return;
    at += length;
  }
}

}  // namespace

bool NELibrary::nameTableHas(std::uint16_t typeId, std::uint16_t idNumber) {
  bool found = false;
  walkNameTable(readNameTable(),
                [&](std::uint16_t type, std::uint16_t id, std::size_t, std::size_t) {
                  found = type == typeId && (id & 0x7FFF) == (idNumber & 0x7FFF);
                  return found;
                });
  return found;
}

std::string NELibrary::nameTableTypeName(std::uint16_t typeId) {
  std::string name;
  const std::vector<std::uint8_t>& names = readNameTable();
  walkNameTable(names, [&](std::uint16_t type, std::uint16_t, std::size_t at, std::size_t end) {
    const void* zero = std::memchr(names.data() + at, 0, end - at);
    if (type != typeId || !zero) return false;
    name.assign(names.data() + at, static_cast<const std::uint8_t*>(zero));
    return true;
  });
  return name;
}

long NELibrary::findType(const char* typeName, short typeNumber) {
  if (!valid) return -1;
  std::uint16_t wanted = 0;
  // A remapped name comes back as a different pointer whose value is the type number, and the type
  // is then looked up numerically.
  bool named = typeName != nullptr;
  if (named) {
    const char* remapped = OMResRemapResType(typeName);
    if (remapped != typeName) {
      named = false;
      typeNumber = static_cast<short>(reinterpret_cast<std::uintptr_t>(remapped));
    }
  }
  const bool nameTable = nameTableMode();
  if (!named) {
    // Numeric types are stored with the top bit set, so type 10 is sought as 0x800A.
    wanted = static_cast<std::uint16_t>(typeNumber) | 0x8000;
  } else if (nameTable) {
    const std::vector<std::uint8_t>& names = readNameTable();
    walkNameTable(names, [&](std::uint16_t type, std::uint16_t, std::size_t at, std::size_t end) {
      const void* zero = std::memchr(names.data() + at, 0, end - at);
      if (!zero) return false;
      const std::size_t length = static_cast<const std::uint8_t*>(zero) - (names.data() + at);
      if (std::strlen(typeName) != length || std::memcmp(names.data() + at, typeName, length) != 0)
        return false;
      wanted = type;
      return true;
    });
    if (wanted == 0) return -1;
    named = false;
  }

  // Type records start at byte 2, after the shift word, or at byte 22 in name-table mode. Each
  // takes 8 bytes plus 12 per record, and a type id of 0 ends the list.
  long at = nameTable ? kFirstTypeAfterNameTable : kFirstTypeRecord;
  const std::size_t requestedLength = named ? std::strlen(typeName) : 0;
  while (static_cast<std::size_t>(at) + 8 <= table.size()) {
    const std::uint16_t typeId = tableWord(at);
    if (typeId == 0) return -1;
    const std::size_t end = static_cast<std::size_t>(at) + 8 + 12u * tableWord(at + 2);
    if (end > table.size()) return -1;  // a type whose records run off the table
    if (!named) {
      if (typeId == wanted) return at;
    } else if (!(typeId & 0x8000) && typeId < table.size()) {
      const std::size_t length = table[typeId];
      if (typeId + 1 + length <= table.size() && length <= requestedLength &&
          std::memcmp(table.data() + typeId + 1, typeName, length) == 0)
        return at;
    }
    at = static_cast<long>(end);
  }
  return -1;
}

void NELibrary::forEachRecord(long typeRecord,
                              void (*visit)(std::uint16_t, std::uint16_t, std::uint16_t, void*),
                              void* context) const {
  // findType has already checked that these records fit in the table.
  const std::uint16_t count = tableWord(typeRecord + 2);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::size_t record = static_cast<std::size_t>(typeRecord) + 8 + 12u * i;
    visit(tableWord(record), tableWord(record + 2), tableWord(record + 6), context);
  }
}
