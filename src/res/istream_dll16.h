#pragma once

// A resource inside a 16-bit NE resource library, read straight from the file.

#include <string>

#include "res/istream.h"

class OMIStreamDLL16 : public OMIStream {
 public:
  OMIStreamDLL16(short id, const char* type, const char* path, long bufferSize, void* buffer);
  OMIStreamDLL16(short id, short type, const char* path, long bufferSize, void* buffer);
  OMIStreamDLL16(const OMIStreamDLL16& other);
  ~OMIStreamDLL16() override;

  long getData() override;
  void reset() override;
  OMIStream* copy() const override;

  // Resource lookup; exactly one of typeName (non-null) and typeNumber is used.
  static OMStreamInfo getInfo(short id, const char* type, const char* file);
  static OMStreamInfo getInfo(short id, short type, const char* file);
  static OMStreamInfo getInfo(short id, const char* typeName, short typeNumber, const char* file);

  // Ids of a type in file order (see OMIStream::enumResIDs); the array is owned here.
  static void enumIDs(const char* file, const char* typeName, short typeNumber, short** ids,
                      int* count);
  static void freeEnumeration();

  // Whether lookups keep the file, its headers and tables between calls.
  static int infoCaching;
  // Frees all cached data, closes the cached handle and switches caching off.
  static void disableInfoCache();

 private:
  void createInstance(short id, const char* typeName, short typeNumber, const char* path,
                      long bufferSize, void* buffer);

  short id_ = 0;
  std::string typeName_;  // empty when the type is numeric
  short typeNumber_ = 0;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  long dataOffset_ = 0;
};
