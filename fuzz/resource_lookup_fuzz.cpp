// Resource libraries come from disk or CD: any bytes must behave as a library with fewer resources.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "res/istream_dll16.h"
#include "res/res_module.h"

namespace {

// Builds the path once from the process id, so that fuzzing processes running side by side each
// write to their own library file.
const std::string& libraryPath() {
  static const std::string path = "/tmp/qb-fuzz-" + std::to_string(getpid()) + ".rsc";
  return path;
}

// A resource that was found must have a positive size and a non-negative offset, and must end no
// more than 0x1000000 bytes past the file's length; lookups that found nothing are not checked.
void check(const OMStreamInfo& info, long fileSize) {
  if (info.found &&
      (info.size <= 0 || info.offset < 0 || info.offset + info.size > fileSize + 0x1000000))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = libraryPath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const long fileSize = static_cast<long>(size);

  // Every second input runs with the info cache on, as the game does.
  OMIStreamDLL16::infoCaching = size % 2;
  // Each named type is looked up under three fixed ids, and then every id the library lists for
  // that type is opened and read to its end.
  for (const char* type : {"ASEQ", "TEXT", "RCDATA", "WAV"}) {
    for (short id : {short{1}, short{2}, short{7}})
      check(OMIStreamDLL16::getInfo(id, type, path.c_str()), fileSize);
    short* ids = nullptr;
    int count = 0;
    OMIStream::enumResIDs(path.c_str(), type, &ids, &count);
    for (int i = 0; i < count; ++i) {
      if (ids[i] < 0) __builtin_trap();
      // Even indices pass -1 and odd ones pass 0, so both forms of this argument are exercised.
      OMIStreamDLL16 stream(ids[i], type, path.c_str(), i % 2 ? 0 : -1, nullptr);
      long total = 0;
      // Reads until getData returns zero or less; the summed lengths must not exceed the stream's
      // reported size.
      for (long length; (length = stream.getData()) > 0;) total += length;
      if (total > stream.size()) __builtin_trap();
    }
  }
  for (short type : {short{3}, short{15}}) {
    check(OMIStreamDLL16::getInfo(1, type, path.c_str()), fileSize);
    short* ids = nullptr;
    int count = 0;
    OMIStream::enumResIDs(path.c_str(), type, &ids, &count);
  }
  OMIStreamDLL16::disableInfoCache();

  OMResModule module;
  // Reads the whole library; no entry's data may be larger than the input itself.
  OMResReadLibrary(path, &module);
  for (const OMResEntry& entry : module.entries)
    if (entry.data.size() > size) __builtin_trap();
  return 0;
}
