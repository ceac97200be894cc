#pragma once

// The parsed view of one NE resource library: its file, resource table and name table, each read
// once and checked against the file's size, so that no offset or count inside can lead outside it.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct NELibrary {
  std::string path;
  std::FILE* file = nullptr;
  long fileSize = 0;
  bool valid = false;  // headers checked and resource table read
  std::vector<std::uint8_t> dosHeader;
  std::vector<std::uint8_t> neHeader;
  std::vector<std::uint8_t> table;
  bool nameTableRead = false;
  std::vector<std::uint8_t> nameTable;

  // Opens and checks path; false for a file that cannot be opened (valid then tells the rest).
  bool open(const char* name);
  void close();

  bool nameTableMode() const;
  int shift() const;
  // Table offset of the type record, or -1.
  long findType(const char* typeName, short typeNumber);
  void forEachRecord(long typeRecord,
                     void (*visit)(std::uint16_t offset, std::uint16_t length, std::uint16_t id,
                                   void* context),
                     void* context) const;
  // Whether the name table lists a resource of this type record's type with this id number.
  bool nameTableHas(std::uint16_t typeId, std::uint16_t idNumber);
  // The name that the name table gives a numeric type id, or empty.
  std::string nameTableTypeName(std::uint16_t typeId);
  // Whether bytes [offset, offset + size) lie inside the file, allowing the last alignment unit to
  // be cut short.
  bool holds(std::uint64_t offset, std::uint64_t size) const;

  std::uint16_t tableWord(std::size_t at) const;
  bool readAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>* out);
  const std::vector<std::uint8_t>& readNameTable();
};
