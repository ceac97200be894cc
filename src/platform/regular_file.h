#pragma once

// Outside data (libraries, sounds, scripts, the player file, the settings, scripted input) is read
// only from regular files of a bounded size: opening a FIFO blocks until a writer comes, a device
// such as /dev/zero never ends, and a folder fails in the middle of a read. The kind is checked on
// the opened file, so nothing can be put in its place between the check and the read.

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

bool IsRegularFile(const char* path);

// fopen(path, "rb") for a regular file; null for anything else or when the open fails.
std::FILE* OpenRegularFile(const char* path);

enum class ReadResult {
  kRead,        // the whole file is in the bytes
  kMissing,     // nothing of that name
  kNotRegular,  // a folder, a FIFO, a device...
  kTooLarge,    // more than the limit: the bytes hold its first maxBytes
  kUnreadable,  // there, but it cannot be opened or read
};

// Reads a whole regular file of at most maxBytes.
ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* bytes);

// What is wrong, for a message: "is not a plain file", "is larger than 65535 bytes"...; empty for
// kRead.
std::string ReadProblem(ReadResult result, std::size_t maxBytes);

}  // namespace plat
