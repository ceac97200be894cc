#pragma once

// Resources of 32-bit libraries and of the program itself.

#include <memory>
#include <string>

#include "app/list.h"
#include "res/istream.h"
#include "res/res_module.h"

// Status codes of OMResFile, OMRes, lock and unlock.
enum {
  kResNoError = 0,
  kResNotFound = 1,
  kResNotLoaded = 3,
  kResUnlockUnmatched = 4,
  kResLoadFailed = 5,
  kResFileNotFound = 7,
};

// Standard type names to their numbers ("RCDATA" gives 10); any other text comes back unchanged, so
// callers compare the result with the pointer they passed.
const char* OMResRemapResType(const char* type);

class OMRes;

class OMResFile : public OMList<OMRes> {
 public:
  explicit OMResFile(const char* name);
  ~OMResFile();
  OMResFile(const OMResFile&) = delete;
  OMResFile& operator=(const OMResFile&) = delete;

  // Numeric ids of a type, ascending; the array is owned here until the next call.
  static void enumResIDs(OMResFile* file, const char* type, short** ids, int* count);
  static void freeEnumeration();

  static inline OMList<OMResFile> resFileList;

  int error = kResNoError;
  std::shared_ptr<OMResModule> module;  // null when not loaded
  std::string path;
};

class OMRes {
 public:
  OMRes(short id, const char* type, OMResFile* file);
  ~OMRes();
  OMRes(const OMRes&) = delete;
  OMRes& operator=(const OMRes&) = delete;

  int lock(void** data);
  int unlock();
  int isLock() const { return lockCount > 0; }
  // found (error 0) and size, without keeping the resource.
  static OMStreamInfo getInfo(short id, const char* type, OMResFile* file);

  int error = kResNotFound;
  const OMResEntry* handle = nullptr;
  int lockCount = 0;
  OMResFile* file = nullptr;
  long size = 0;

 private:
  friend class OMResFile;
  std::shared_ptr<OMResModule> module_;  // keeps handle valid after the file has gone
};

// The module a resource comes from: the file's, or the program's own when there is no file or it
// did not load.
std::shared_ptr<OMResModule> OMResModuleOf(OMResFile* file);
