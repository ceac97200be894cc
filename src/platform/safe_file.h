#pragma once

// Writing a file so that a crash or power cut at any moment leaves either the old file or the new
// one, whole.

#include <cstddef>
#include <string>

namespace plat {

// Writes data to a new file beside path, flushes it to the disk and renames it over path. When
// backupPath is given and path existed, the old file stays reachable as backupPath. Returns false
// with a reason when the new file could not be put in place (the old one is then untouched).
bool ReplaceFile(const std::string& path, const void* data, std::size_t size,
                 const std::string& backupPath, std::string* error);

}  // namespace plat
