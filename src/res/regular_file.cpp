/*
 * Uses std::filesystem's regular-file test with an error code, so a failing query yields false
 * instead of throwing.
 */
#include "res/regular_file.h"

#include <filesystem>
#include <system_error>

bool IsRegularFile(const char* path) {
  if (!path || !*path) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::FILE* OpenRegularFile(const char* path) {
  return IsRegularFile(path) ? std::fopen(path, "rb") : nullptr;
}
