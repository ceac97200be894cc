#pragma once

#include <cstdio>

// Data files are opened only when they are regular files: opening a FIFO blocks until a writer
// comes, and a device or folder never reads as a library, so anything else counts as missing.
bool IsRegularFile(const char* path);

// fopen(path, "rb") for a regular file; null for anything else or when the open fails.
std::FILE* OpenRegularFile(const char* path);
