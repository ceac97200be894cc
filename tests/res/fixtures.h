/*
 * Shared helpers for the resource tests. TempDir makes a scratch folder the working directory, so
 * the relative paths the tests write and the code under test reads all land in it and vanish
 * afterwards. writeBytes, text and pattern make file contents; res and named describe resources,
 * and library turns a list of them into library bytes through rsc::Write. CacheReset turns off and
 * empties the lookup caches of both file-backed stream kinds on entry and exit.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "res/istream_dll16.h"
#include "res/istream_file.h"
#include "rsc/rsc_writer.h"

namespace restest {

// A fresh folder that is the current directory while the object lives.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must live in a writable
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "qbresXXXXXX").string();
    path_ = mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    // The old directory is restored before the folder is removed, so the process is not left in a
    // deleted directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path p(path);
  // Parent folders are made on demand, so nested paths such as "RSC/game.rsc" or
  // "cd/data.v2/game.rsc" can be written directly.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> text(const std::string& s) {
  return {s.begin(), s.end()};
}

// A resource by tag ("TEXT", or "#N" for a numeric type) and numeric id.
inline rsc::Resource res(const std::string& type, int id, std::vector<std::uint8_t> data) {
  rsc::Resource r;
  // ParseType fills in the type fields of r from the tag.
  rsc::ParseType(type, &r);
  r.id = id;
  r.data = std::move(data);
  return r;
}

inline rsc::Resource named(const std::string& type, const std::string& name,
                           std::vector<std::uint8_t> data) {
  // A named resource is built with id 0 and is then identified by idName.
  rsc::Resource r = res(type, 0, std::move(data));
  r.idName = name;
  return r;
}

inline std::vector<std::uint8_t> library(std::vector<rsc::Resource> resources, int shift = 4,
                                         bool nameTable = false) {
  rsc::Library lib;
  lib.alignShift = shift;
  lib.nameTable = nameTable;
  lib.resources = std::move(resources);
  std::vector<std::uint8_t> bytes;
  std::string error;
  // A library the writer rejects means the test's own setup is wrong, so the process stops rather
  // than testing against missing bytes.
  if (!rsc::Write(lib, &bytes, &error)) std::abort();
  return bytes;
}

inline std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The i / 251 term breaks the 256-byte cycle of i * 7, so a chunk taken from the wrong offset
  // does not match; for example, byte 256 is 1 while byte 0 is 0.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

// Every test starts and ends with the lookup caches off and empty.
struct CacheReset {
  CacheReset() { reset(); }
  ~CacheReset() { reset(); }
  static void reset() {
    OMIStreamDLL16::disableInfoCache();
    OMIStreamFile::disableInfoCache();
  }
};

}  // namespace restest
