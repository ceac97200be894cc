#pragma once

// A memory block as a stream; the block stays the caller's.

#include "res/istream.h"

class OMIStreamMem : public OMIStream {
 public:
  OMIStreamMem(long size, void* block);
  OMIStreamMem(const OMIStreamMem& other);

  long getData() override;
  void reset() override;
  OMIStream* copy() const override;
};
