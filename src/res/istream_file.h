#pragma once

// A whole file as a stream.

#include <string>

#include "res/istream.h"

class OMIStreamFile : public OMIStream {
 public:
  OMIStreamFile(const char* path, long bufferSize, void* buffer);
  OMIStreamFile(const OMIStreamFile& other);
  ~OMIStreamFile() override;

  long getData() override;
  void reset() override;
  OMIStream* copy() const override;

  // The file's size; a file that cannot be opened gives found 0 and size 0.
  static OMStreamInfo getInfo(const char* path);
  static int infoCaching;
  static void disableInfoCache();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
};
