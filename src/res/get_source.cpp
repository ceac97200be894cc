/*
 * Resolves a resource id and type to a new stream over a 16-bit library. getSource tries the name
 * under "RSC/", then under gResPath, then the gResPath name with its extension replaced by ".dll".
 * When none of these holds the resource, it warns and returns null. The wrappers fix the type and
 * the chunking, and gGetSource always looks in "signin.rsc". A static OMAppInitTerm object is
 * given termResources as its second argument.
 */
#include "res/get_source.h"

#include <cstdio>
#include <string>

#include "app/diagnostics.h"
#include "app/init_term.h"
#include "platform/regular_file.h"
#include "res/istream_dll16.h"
#include "res/istream_file.h"
#include "res/res_file.h"
#include "res/res_path.h"

namespace {

// Checking the local file first means a missing "RSC/" copy never reaches getInfo, whose lookup
// would otherwise drop a cached library for another path.
bool canRead(const std::string& path) {
  std::FILE* file = plat::OpenRegularFile(path.c_str());
  if (!file) return false;
  std::fclose(file);
  return true;
}

// The same library with the extension ".dll": only the file name's extension changes, so that a
// dot in a folder name stays.
std::string dllName(const std::string& path) {
  // Example: "lib/a.b/x.y.rsc" keeps "lib/a.b/" and cuts at the first dot of "x.y.rsc", giving
  // "lib/a.b/x.dll". A name without a dot just gains ".dll".
  const std::size_t nameStart =
      path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
  const std::size_t dot = path.find('.', nameStart);
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ".dll";
}

// At the end of the run: the enumeration arrays, both info caches and the library list go.
void termResources() {
  OMIStreamDLL16::freeEnumeration();
  OMResFile::freeEnumeration();
  OMIStreamDLL16::disableInfoCache();
  OMIStreamFile::disableInfoCache();
  OMResFile::resFileList.flush(0);
}

OMAppInitTerm gResourcesTerm(nullptr, termResources);

}  // namespace

OMIStream* getSource(const int id, const char* type, const char* file, int streamed) {
  // 0 asks the stream for default-size chunks and -1 for the whole resource in one buffer; the id
  // is then narrowed to short for the lookups.
  const long chunk = streamed ? 0 : -1;
  const std::string name = file ? file : "";
  const short shortId = static_cast<short>(id);
  const std::string local = "RSC/" + name;
  if (canRead(local) && OMIStreamDLL16::getInfo(shortId, type, local.c_str()).found)
    return new OMIStreamDLL16(shortId, type, local.c_str(), chunk, nullptr);
  const std::string onPath = gResPath + name;
  if (OMIStreamDLL16::getInfo(shortId, type, onPath.c_str()).found)
    return new OMIStreamDLL16(shortId, type, onPath.c_str(), chunk, nullptr);
  const std::string dll = dllName(onPath);
  if (OMIStreamDLL16::getInfo(shortId, type, dll.c_str()).found)
    return new OMIStreamDLL16(shortId, type, dll.c_str(), chunk, nullptr);
  Warn("Can't find %s  %d, path = %s", type ? type : "", id, onPath.c_str());
  return nullptr;
}

OMIStream* getAnimSource(const int id, const char* file) {
  return getSource(id, "ASEQ", file, 0);
}

OMIStream* getSoundSource(const int id, const char* file) {
  return getSource(id, "WAVE", file, 0);
}

OMIStream* getStreamedSoundSource(const int id, const char* file) {
  return getSource(id, "WAVE", file, 1);
}

OMIStream* gGetSource(short id, const char* type) {
  return getSource(id, type, "signin.rsc", 0);
}
