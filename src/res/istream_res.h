#pragma once

// A resource of a 32-bit library (or of the program itself) as a stream.

#include <memory>
#include <string>

#include "res/istream.h"

class OMRes;
class OMResFile;
struct OMResEntry;
class OMResModule;

class OMIStreamRes : public OMIStream {
 public:
  OMIStreamRes(short id, const char* type, OMResFile* file, long bufferSize, void* buffer);
  OMIStreamRes(const OMIStreamRes& other);
  ~OMIStreamRes() override;

  long getData() override;
  void reset() override;
  OMIStream* copy() const override;

 private:
  short id_ = 0;
  std::string type_;
  OMResFile* file_ = nullptr;
  OMRes* res_ = nullptr;  // whole mode without a caller buffer: the locked resource
  std::shared_ptr<OMResModule> module_;
  const OMResEntry* entry_ = nullptr;  // chunked mode: the loaded resource
};
