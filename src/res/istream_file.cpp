/*
 * Presents a plain file as a stream. getInfo measures the file by seeking to its end. With
 * infoCaching set, it keeps the last file's name, open handle and result, which getData can then
 * borrow or take over through startFile. Reads start at offset 0 of the file.
 */
#include "res/istream_file.h"

#include "platform/regular_file.h"

namespace {

struct FileInfoCache {
  std::string name;
  std::FILE* file = nullptr;
  OMStreamInfo info;
};

FileInfoCache& cache() {
  static FileInfoCache c;
  return c;
}

}  // namespace

int OMIStreamFile::infoCaching = 0;

void OMIStreamFile::disableInfoCache() {
  FileInfoCache& c = cache();
  if (c.file) std::fclose(c.file);
  c = FileInfoCache{};
  infoCaching = 0;
}

OMStreamInfo OMIStreamFile::getInfo(const char* path) {
  if (!path || !*path) return {};
  FileInfoCache& c = cache();
  if (infoCaching && c.name == path) return c.info;
  // Caching is re-enabled after the old entry is dropped, so the file opened below replaces it.
  if (infoCaching) {
    disableInfoCache();
    infoCaching = 1;
  }
  OMStreamInfo info;
  std::FILE* file = plat::OpenRegularFile(path);
  if (file && std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    // An empty file gives found 0 and size 0, the same as a file that cannot be opened or
    // measured.
    info.found = size > 0;
    info.size = size > 0 ? size : 0;
  }
  if (infoCaching && file) {
    c.name = path;
    c.file = file;
    c.info = info;
  } else if (file) {
    std::fclose(file);
  }
  return info;
}

OMIStreamFile::OMIStreamFile(const char* path, long bufferSize, void* buffer)
    : path_(path ? path : "") {
  initBuffer(bufferSize, buffer);
  if (!path_.empty() && bufferSize >= -1) size_ = getInfo(path_.c_str()).size;
}

OMIStreamFile::OMIStreamFile(const OMIStreamFile& other) : OMIStream(other), path_(other.path_) {
  resumeFrom(other);
}

OMIStreamFile::~OMIStreamFile() {
  OMIStreamFile::reset();
}

OMIStream* OMIStreamFile::copy() const {
  return new OMIStreamFile(*this);
}

long OMIStreamFile::getData() {
  if (!started_) {
    if (size_ <= 0) return 0;
    FileInfoCache& c = cache();
    if (!startFile(file_, ownsFile_, c.file, c.name == path_, path_.c_str())) return 0;
  }
  return readFromFile(file_, ownsFile_, 0);
}

void OMIStreamFile::reset() {
  if (file_ && ownsFile_) std::fclose(file_);
  file_ = nullptr;
  resetBase();
}
