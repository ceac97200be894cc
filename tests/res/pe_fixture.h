/*
 * Builds in memory a small 32-bit PE library whose single section holds a resource tree, so the
 * reader can be tested on real bytes. peLibrary groups the items by type and lays out the type,
 * name and language directory levels in one growing buffer. It then appends name strings and
 * payloads, and patches the entries that point at them once their offsets are known. The DOS and
 * PE headers and one section header go in front, and the tree is copied to file offset 0x200.
 */
#pragma once

// Small 32-bit library files with a resource section, for the tests of our reader.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace restest {

struct PeRes {
  int type = 0;  // 0: named by typeName
  std::string typeName;
  int id = 0;  // 0: named by name
  std::string name;
  std::vector<std::uint8_t> data;
};

inline std::vector<std::uint8_t> peLibrary(const std::vector<PeRes>& items) {
  // Offsets inside the tree are relative to the section start; only data entries add this virtual
  // address.
  constexpr std::uint32_t kRva = 0x1000;
  constexpr std::uint32_t kRawAt = 0x200;
  std::vector<std::uint8_t> s;
  auto put16 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
  };
  // Returns an offset rather than a pointer, because later resizes may move the buffer.
  auto grow = [&](std::size_t n) {
    const std::size_t at = s.size();
    s.resize(at + n);
    return at;
  };

  std::vector<std::vector<const PeRes*>> groups;
  // Items sharing both type number and type name share one type directory; groups keep first-seen
  // order and items their input order, so entries are not sorted.
  for (const PeRes& r : items) {
    bool placed = false;
    for (auto& g : groups)
      if (g[0]->type == r.type && g[0]->typeName == r.typeName) {
        g.push_back(&r);
        placed = true;
      }
    if (!placed) groups.push_back({&r});
  }
  std::vector<std::pair<std::size_t, std::string>> names;
  std::vector<std::pair<std::size_t, const PeRes*>> datas;
  // Each directory is a 16-byte header with its entry count at offset 14, followed by 8-byte
  // entries: a name or ID, then an offset whose high bit is set when it points to a subdirectory.
  const std::size_t root = grow(16);
  put16(s, root + 14, static_cast<std::uint32_t>(groups.size()));
  const std::size_t rootEntries = grow(8 * groups.size());
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    const std::size_t entry = rootEntries + 8 * gi;
    const PeRes& first = *groups[gi][0];
    // A zero type leaves the name field blank and records where it is, to be patched once the
    // string is placed.
    if (first.type)
      put32(s, entry, static_cast<std::uint32_t>(first.type));
    else
      names.push_back({entry, first.typeName});
    const std::size_t typeDir = grow(16);
    put16(s, typeDir + 14, static_cast<std::uint32_t>(groups[gi].size()));
    put32(s, entry + 4, 0x80000000u | static_cast<std::uint32_t>(typeDir));
    const std::size_t typeEntries = grow(8 * groups[gi].size());
    for (std::size_t ri = 0; ri < groups[gi].size(); ++ri) {
      const PeRes& r = *groups[gi][ri];
      const std::size_t e = typeEntries + 8 * ri;
      if (r.id)
        put32(s, e, static_cast<std::uint32_t>(r.id));
      else
        names.push_back({e, r.name});
      // Each resource gets its own language directory with one entry; that entry's offset lacks
      // the high bit, so it leads to a 16-byte data entry.
      const std::size_t langDir = grow(16);
      put16(s, langDir + 14, 1);
      put32(s, e + 4, 0x80000000u | static_cast<std::uint32_t>(langDir));
      const std::size_t langEntry = grow(8);
      put32(s, langEntry, 0x409);
      const std::size_t dataEntry = grow(16);
      put32(s, langEntry + 4, static_cast<std::uint32_t>(dataEntry));
      datas.push_back({dataEntry, &r});
    }
  }
  // A string is a 16-bit length, then one 16-bit unit per byte, widened rather than converted.
  for (const auto& [entry, name] : names) {
    const std::size_t at = grow(2 + 2 * name.size());
    put16(s, at, static_cast<std::uint32_t>(name.size()));
    for (std::size_t i = 0; i < name.size(); ++i)
      put16(s, at + 2 + 2 * i, static_cast<unsigned char>(name[i]));
    put32(s, entry, 0x80000000u | static_cast<std::uint32_t>(at));
  }
  for (const auto& [entry, r] : datas) {
    // Pads each payload to a 4-byte boundary; e.g. a tree ending at offset 218 puts the data at
    // 220.
    s.resize((s.size() + 3) / 4 * 4);
    const std::size_t at = grow(r->data.size());
    std::copy(r->data.begin(), r->data.end(), s.begin() + static_cast<long>(at));
    // Unlike directory offsets, a data entry holds a virtual address, kRva plus the offset,
    // followed by the size.
    put32(s, entry, kRva + static_cast<std::uint32_t>(at));
    put32(s, entry + 4, static_cast<std::uint32_t>(r->data.size()));
  }

  std::vector<std::uint8_t> file(kRawAt);
  file[0] = 'M';
  file[1] = 'Z';
  put32(file, 60, 64);
  file[64] = 'P';
  file[65] = 'E';
  put16(file, 68, 0x14C);   // i386
  put16(file, 70, 1);       // one section
  put16(file, 84, 224);     // optional header size
  put16(file, 86, 0x2102);  // a library
  const std::size_t optional = 88;
  put16(file, optional, 0x10B);
  put32(file, optional + 92, 16);
  // Sixteen 8-byte data directories start at offset 96; the one at 96+16 is the third, which the
  // PE format gives to resources.
  put32(file, optional + 96 + 16, kRva);
  put32(file, optional + 96 + 20, static_cast<std::uint32_t>(s.size()));
  const std::size_t section = optional + 224;
  std::copy_n(".rsrc", 5, file.begin() + static_cast<long>(section));
  put32(file, section + 8, static_cast<std::uint32_t>(s.size()));
  put32(file, section + 12, kRva);
  // Raw size and file length round up to 512; e.g. a 700-byte tree takes 1024 bytes.
  put32(file, section + 16, static_cast<std::uint32_t>((s.size() + 511) / 512 * 512));
  put32(file, section + 20, kRawAt);
  file.resize(kRawAt + (s.size() + 511) / 512 * 512);
  std::copy(s.begin(), s.end(), file.begin() + kRawAt);
  return file;
}

}  // namespace restest
