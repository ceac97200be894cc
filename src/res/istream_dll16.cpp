/*
 * Looks up and reads resources of 16-bit NE libraries through one shared NELibrary. getInfo finds
 * a type record, scans its records for the id and turns the stored offset and length into bytes.
 * The stream constructor keeps that size and offset, and getData later reads through the shared
 * library's handle when its path matches. With infoCaching set, the opened library stays between
 * lookups; otherwise each lookup closes it. enumIDs fills a separate static vector whose data
 * pointer is handed to the caller.
 */
#include "res/istream_dll16.h"

#include <vector>

#include "res/ne_library.h"

int OMIStreamDLL16::infoCaching = 0;

namespace {

NELibrary& cached() {
  static NELibrary library;
  return library;
}

// Kept apart from the info cache: the caller may use the array after the lookup has dropped the
// cache, until the next enumeration.
std::vector<short>& enumeration() {
  static std::vector<short> ids;
  return ids;
}

// The library for a lookup, from the cache when it holds this very file.
NELibrary* libraryFor(const char* file) {
  // A cache hit needs caching on and the same path. On a miss with caching on, the old library is
  // dropped and caching is switched back on, so the file opened next becomes the cached one.
  if (!file || !*file) return nullptr;
  NELibrary& library = cached();
  if (OMIStreamDLL16::infoCaching && !library.path.empty() && library.path == file) return &library;
  if (OMIStreamDLL16::infoCaching) {
    OMIStreamDLL16::disableInfoCache();
    OMIStreamDLL16::infoCaching = 1;
  }
  if (!library.open(file)) return nullptr;
  return &library;
}

void finishLookup() {
  if (!OMIStreamDLL16::infoCaching) cached().close();
}

struct Match {
  std::uint16_t id;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
};

}  // namespace

void OMIStreamDLL16::disableInfoCache() {
  cached().close();
  infoCaching = 0;
}

OMStreamInfo OMIStreamDLL16::getInfo(short id, const char* type, const char* file) {
  return getInfo(id, type, 0, file);
}

OMStreamInfo OMIStreamDLL16::getInfo(short id, short type, const char* file) {
  return getInfo(id, nullptr, type, file);
}

OMStreamInfo OMIStreamDLL16::getInfo(short id, const char* typeName, short typeNumber,
                                     const char* file) {
  OMStreamInfo info;
  NELibrary* library = libraryFor(file);
  if (!library) return info;
  const long typeRecord = library->findType(typeName, typeNumber);
  if (typeRecord >= 0 && id > 0) {
    Match match{static_cast<std::uint16_t>(id)};
    library->forEachRecord(
        typeRecord,
        [](std::uint16_t offset, std::uint16_t length, std::uint16_t recordId, void* context) {
          Match& m = *static_cast<Match*>(context);
          // Record ids are compared on their low 15 bits, so a stored 0x8005 matches id 5.
          if ((recordId & 0x7FFF) != m.id) return;
          m.offset = offset;  // the last match wins
          m.length = length;
        },
        &match);
    // Stored values count units of 2^shift bytes. With shift 4, an offset word of 64 is byte 1024
    // and a length word of 3 is 48 bytes. A zero length, or a span past the file's rounded-up
    // size, leaves found at 0.
    const std::uint64_t offset = static_cast<std::uint64_t>(match.offset) << library->shift();
    const std::uint64_t size = static_cast<std::uint64_t>(match.length) << library->shift();
    if (size > 0 && library->holds(offset, size)) {
      info.found = 1;
      info.size = static_cast<long>(size);
      info.offset = static_cast<long>(offset);
    }
  }
  finishLookup();
  return info;
}

void OMIStreamDLL16::enumIDs(const char* file, const char* typeName, short typeNumber, short** ids,
                             int* count) {
  std::vector<short>& result = enumeration();
  result.clear();
  // Shrinking releases the previous array's memory, so a pointer from an earlier call is invalid
  // from here on.
  result.shrink_to_fit();
  if (NELibrary* library = libraryFor(file)) {
    const long typeRecord = library->findType(typeName, typeNumber);
    if (typeRecord >= 0) {
      const std::uint16_t typeId = library->tableWord(typeRecord);
      const bool nameTable = library->nameTableMode();
      const std::uint16_t records = library->tableWord(typeRecord + 2);
      for (std::uint16_t i = 0; i < records; ++i) {
        // Records are 12 bytes each after the type's 8-byte header, and the id word sits at byte 6
        // of each record.
        const std::uint16_t id = library->tableWord(typeRecord + 8 + 12L * i + 6);
        // In name-table mode an id counts as numeric when the name table has no entry for this
        // type and id; otherwise the top bit marks it as numeric. The stored value is the id
        // without that bit.
        const bool numeric = nameTable ? !library->nameTableHas(typeId, id) : (id & 0x8000) != 0;
        if (numeric) result.push_back(static_cast<short>(id & 0x7FFF));
      }
    }
    finishLookup();
  }
  *ids = result.empty() ? nullptr : result.data();
  *count = static_cast<int>(result.size());
}

void OMIStreamDLL16::freeEnumeration() {
  enumeration().clear();
  enumeration().shrink_to_fit();
}

void OMIStream::enumResIDs(const char* file, const char* type, short** ids, int* count) {
  OMIStreamDLL16::enumIDs(file, type, 0, ids, count);
}

void OMIStream::enumResIDs(const char* file, short type, short** ids, int* count) {
  OMIStreamDLL16::enumIDs(file, nullptr, type, ids, count);
}

OMIStreamDLL16::OMIStreamDLL16(short id, const char* type, const char* path, long bufferSize,
                               void* buffer) {
  createInstance(id, type, 0, path, bufferSize, buffer);
}

OMIStreamDLL16::OMIStreamDLL16(short id, short type, const char* path, long bufferSize,
                               void* buffer) {
  createInstance(id, nullptr, type, path, bufferSize, buffer);
}

void OMIStreamDLL16::createInstance(short id, const char* typeName, short typeNumber,
                                    const char* path, long bufferSize, void* buffer) {
  id_ = id;
  typeName_ = typeName ? typeName : "";
  typeNumber_ = typeNumber;
  path_ = path ? path : "";
  initBuffer(bufferSize, buffer);
  // initBuffer runs first, so a refused stream is still consistently empty. A null type name means
  // a numeric type, but an empty one is refused. A resource that is not found leaves size_ at 0,
  // so getData returns 0.
  const bool usable =
      !path_.empty() && id > 0 && bufferSize >= -1 && (typeName == nullptr || *typeName != 0);
  if (!usable) return;
  const OMStreamInfo info = getInfo(id, typeName, typeNumber, path_.c_str());
  size_ = info.size;
  dataOffset_ = info.offset;
}

OMIStreamDLL16::OMIStreamDLL16(const OMIStreamDLL16& other)
    : OMIStream(other),
      id_(other.id_),
      typeName_(other.typeName_),
      typeNumber_(other.typeNumber_),
      path_(other.path_),
      dataOffset_(other.dataOffset_) {
  resumeFrom(other);
}

OMIStreamDLL16::~OMIStreamDLL16() {
  OMIStreamDLL16::reset();
}

OMIStream* OMIStreamDLL16::copy() const {
  return new OMIStreamDLL16(*this);
}

long OMIStreamDLL16::getData() {
  if (!started_) {
    if (size_ <= 0) return 0;
    NELibrary& library = cached();
    // The shared library's handle is offered when it belongs to this path. A chunked stream takes
    // it over, and NELibrary::readAt then reopens the file by path for later lookups.
    if (!startFile(file_, ownsFile_, library.file, library.path == path_, path_.c_str())) return 0;
  }
  return readFromFile(file_, ownsFile_, dataOffset_);
}

void OMIStreamDLL16::reset() {
  if (file_ && ownsFile_) std::fclose(file_);
  file_ = nullptr;
  resetBase();
}
