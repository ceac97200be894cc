// Our own reader of the resource section of 32-bit (and 64-bit) library files: the resource tree
// of type, name and language directories, each data entry copied into memory.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/regular_file.h"
#include "res/res_module.h"

namespace {

// A bounds-checked little-endian view of the whole file. Reads outside it yield 0 rather than
// failing, so callers test has() wherever a zero could pass for data.
class Bytes {
 public:
  explicit Bytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool has(std::uint64_t at, std::uint64_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  std::uint32_t u16(std::uint64_t at) const {
    return has(at, 2) ? bytes_[at] | (bytes_[at + 1] << 8) : 0;
  }
  std::uint32_t u32(std::uint64_t at) const { return u16(at) | (u16(at + 2) << 16); }
  const std::vector<std::uint8_t>& all() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct Section {
  std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

class Reader {
 public:
  Reader(const Bytes& file, std::vector<Section> sections, std::uint64_t root)
      : file_(file), sections_(std::move(sections)), root_(root) {}

  // File offset of an address inside a section's stored bytes, or nothing.
  bool toFile(std::uint32_t rva, std::uint32_t count, std::uint64_t* at) const {
    for (const Section& s : sections_) {
      // Only the stored part of a section counts, and a zero virtual size falls back to the raw
      // size. With virtualAddress 0x1000, virtual size 0x300 and 0x200 raw bytes, the span is
      // 0x200. Then rva 0x1100 with count 0x100 just fits and maps to rawOffset + 0x100.
      const std::uint32_t span = std::min(s.virtualSize ? s.virtualSize : s.rawSize, s.rawSize);
      if (rva >= s.virtualAddress && rva - s.virtualAddress <= span &&
          count <= span - (rva - s.virtualAddress)) {
        *at = static_cast<std::uint64_t>(s.rawOffset) + (rva - s.virtualAddress);
        return file_.has(*at, count);
      }
    }
    return false;
  }

  // Names are UTF-16 with a length; anything outside ASCII becomes '?'.
  std::string name(std::uint32_t offset) const {
    const std::uint64_t at = root_ + offset;
    // The length counts UTF-16 units, so the text takes 2 * length bytes after it. A string cut
    // short by the end of the file gives empty text.
    const std::uint32_t length = file_.u16(at);
    std::string text;
    if (!file_.has(at + 2, 2ull * length)) return text;
    for (std::uint32_t i = 0; i < length; ++i) {
      const std::uint32_t c = file_.u16(at + 2 + 2ull * i);
      text.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return text;
  }

  // Calls visit(nameOrId, isName, childOffset, isDirectory) for each entry of the directory.
  template <class Visit>
  void entries(std::uint32_t directory, Visit visit) const {
    const std::uint64_t at = root_ + directory;
    if (!file_.has(at, 16)) return;
    // Named and numbered entries are counted together from the header's two 16-bit counts; they
    // follow the 16-byte header as 8-byte records.
    const std::uint32_t count = file_.u16(at + 12) + file_.u16(at + 14);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint64_t entry = at + 16 + 8ull * i;
      // Directories may share children; the budget keeps a hostile tree from multiplying them.
      if (!file_.has(entry, 8) || ++visited_ > kMaxEntries) return;
      const std::uint32_t nameField = file_.u32(entry);
      const std::uint32_t child = file_.u32(entry + 4);
      // The top bit of the first word marks a name offset instead of an id, and that of the second
      // a subdirectory instead of a data entry. Both offsets are relative to root_.
      visit(nameField & 0x7FFFFFFF, (nameField & 0x80000000u) != 0, child & 0x7FFFFFFF,
            (child & 0x80000000u) != 0);
    }
  }

  // A data entry holds an address, not a file offset, and a size. toFile must place the whole
  // range inside one section and inside the file before anything is copied.
  bool data(std::uint32_t entryOffset, std::vector<std::uint8_t>* out) const {
    const std::uint64_t at = root_ + entryOffset;
    if (!file_.has(at, 16)) return false;
    std::uint64_t where = 0;
    const std::uint32_t size = file_.u32(at + 4);
    if (!toFile(file_.u32(at), size, &where)) return false;
    out->assign(file_.all().begin() + static_cast<std::ptrdiff_t>(where),
                file_.all().begin() + static_cast<std::ptrdiff_t>(where + size));
    return true;
  }

 private:
  const Bytes& file_;
  std::vector<Section> sections_;
  std::uint64_t root_;
  // This counter is shared by every entries() call on this reader, nested ones included, so the
  // limit covers the whole walk. Once it is passed, each later call visits nothing.
  mutable std::uint32_t visited_ = 0;
  static constexpr std::uint32_t kMaxEntries = 1u << 16;
};

}  // namespace

// Returns false only when the file cannot be read or its headers fail the checks below. In that
// case module->entries is left untouched; on every later path it is cleared first.
bool OMResReadLibrary(const std::string& path, OMResModule* module) {
  // Read whole: larger than any library of the game is not one of its libraries.
  constexpr std::size_t kLargestLibrary = 256u << 20;
  std::string bytes;
  if (plat::ReadRegularFile(path, kLargestLibrary, &bytes) != plat::ReadResult::kRead) return false;
  const Bytes file(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (file.u16(0) != 0x5A4D) return false;
  const std::uint64_t pe = file.u32(60);
  if (!file.has(pe, 24) || file.u32(pe) != 0x00004550) return false;
  const std::uint32_t sectionCount = file.u16(pe + 6);
  const std::uint32_t optionalSize = file.u16(pe + 20);
  const std::uint64_t optional = pe + 24;
  const std::uint32_t magic = file.u16(optional);
  // The data directories follow the optional header's fixed fields, which are 16 bytes longer in
  // the 64-bit layout. The directory count is the word just before them.
  const std::uint64_t directories = optional + (magic == 0x20B ? 112 : 96);
  const std::uint32_t directoryCount = file.u32(directories - 4);
  if ((magic != 0x10B && magic != 0x20B) || !file.has(optional, optionalSize)) return false;

  std::vector<Section> sections;
  const std::uint64_t table = optional + optionalSize;
  for (std::uint32_t i = 0; i < sectionCount; ++i) {
    const std::uint64_t s = table + 40ull * i;
    if (!file.has(s, 40)) return false;
    sections.push_back({file.u32(s + 12), file.u32(s + 8), file.u32(s + 20), file.u32(s + 16)});
  }
  module->entries.clear();
  // A library without a resource directory is a library without resources.
  if (directoryCount < 3 || directories + 24 > optional + optionalSize) return true;
  const std::uint32_t rootRva = file.u32(directories + 16);
  std::uint64_t root = 0;
  if (rootRva == 0) return true;
  // A reader with root 0 only translates the root's address. A root outside every section gives an
  // empty module, not a failure.
  if (!Reader(file, sections, 0).toFile(rootRva, 16, &root)) return true;

  const Reader reader(file, sections, root);
  // Walks three levels: types, then ids under each type, then languages under each id. A leaf
  // where a directory is expected is skipped.
  reader.entries(
      0, [&](std::uint32_t type, bool typeIsName, std::uint32_t typeDir, bool typeIsDir) {
        if (!typeIsDir) return;
        reader.entries(typeDir, [&](std::uint32_t id, bool idIsName, std::uint32_t langDir,
                                    bool isDir) {
          if (!isDir) return;
          bool taken = false;  // the first language of a resource stands for it
          reader.entries(langDir, [&](std::uint32_t, bool, std::uint32_t dataEntry, bool nested) {
            if (taken || nested) return;
            OMResEntry entry;
            // A named type leaves typeNumber at 0, which is how OMResModule tells named types from
            // numbered ones; numbers keep their low 16 bits.
            if (typeIsName)
              entry.typeName = reader.name(type);
            else
              entry.typeNumber = static_cast<int>(type & 0xFFFF);
            if (idIsName)
              entry.name = reader.name(id);
            else
              entry.id = static_cast<int>(id & 0xFFFF);
            // If a data entry cannot be mapped, only this language is dropped; taken stays false,
            // so the next language is tried.
            if (!reader.data(dataEntry, &entry.data)) return;
            module->entries.push_back(std::move(entry));
            taken = true;
          });
        });
      });
  return true;
}
