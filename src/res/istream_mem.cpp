/*
 * Wraps a caller's block as a stream that is whole and started from construction. getData hands
 * out the rest of the block in one call, and data_ records that it has done so. reset rewinds, and
 * a copy shares the block.
 */
#include "res/istream_mem.h"

OMIStreamMem::OMIStreamMem(long size, void* block) {
  // A negative size, or a null block with a positive size, gives an empty stream.
  if (size < 0 || (!block && size > 0)) size = 0;
  buffer_ = static_cast<std::uint8_t*>(block);
  bufferSize_ = size;
  size_ = size;
  userBuffer_ = 1;
  whole_ = 1;
  started_ = 1;
}

OMIStreamMem::OMIStreamMem(const OMIStreamMem& other) : OMIStream(other) {
  buffer_ = other.buffer_;
  userBuffer_ = 1;
  started_ = 1;
  if (other.data_) {
    srcOffset_ = other.chunkOffset_;
    getData();
  }
}

long OMIStreamMem::getData() {
  if (data_) return 0;
  if (!buffer_) return 0;
  data_ = buffer_ + srcOffset_;
  const long length = size_ - srcOffset_;
  chunkOffset_ = srcOffset_;
  srcOffset_ = size_;
  return length;
}

void OMIStreamMem::reset() {
  data_ = nullptr;
  chunkOffset_ = 0;
  srcOffset_ = 0;
}

OMIStream* OMIStreamMem::copy() const {
  return new OMIStreamMem(*this);
}
