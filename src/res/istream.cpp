/*
 * Holds the buffering and position logic shared by the stream kinds. A constructor calls
 * initBuffer, and the first getData of a file-backed kind calls startFile, which settles the
 * buffer. After that, readFromFile or deliverWhole hands bytes out through data_. srcOffset_ is
 * where the next read starts, and chunkOffset_ is where the current chunk began, which is the
 * point copies resume from.
 */
#include "res/istream.h"

#include <algorithm>

#include "platform/regular_file.h"

OMIStream::OMIStream(const OMIStream& other)
    : bufferSize_(other.bufferSize_),
      size_(other.size_),
      srcOffset_(other.srcOffset_),
      chunkOffset_(other.chunkOffset_),
      whole_(other.whole_) {}

void OMIStream::initBuffer(long bufferSize, void* buffer) {
  // Below -1 the stream becomes empty and whole with no buffer; the kinds then skip their lookup,
  // so size_ stays 0 and getData returns 0.
  if (bufferSize < -1) {
    size_ = 0;
    bufferSize = -1;
    buffer = nullptr;
  }
  bufferSize_ = bufferSize;
  whole_ = bufferSize == -1;
  userBuffer_ = buffer != nullptr;
  buffer_ = static_cast<std::uint8_t*>(buffer);
}

void OMIStream::freeOwnedBuffer() {
  if (userBuffer_) return;
  delete[] buffer_;
  buffer_ = nullptr;
}

bool OMIStream::startFile(std::FILE*& file, bool& ownsFile, std::FILE*& cached,
                          bool cachedIsThisPath, const char* path) {
  // A whole stream borrows the cached handle without owning it, because readFromFile forgets the
  // handle after its single read. A chunked stream keeps reading across calls, so it takes the
  // handle and nulls the cache's copy, and the cache can then no longer close it under the stream.
  if (cached && cachedIsThisPath) {
    file = cached;
    ownsFile = !whole_;
    if (ownsFile) cached = nullptr;
  } else {
    file = plat::OpenRegularFile(path);
    ownsFile = true;
  }
  if (!file) {
    size_ = 0;
    return false;
  }
  settleBuffer();
  return true;
}

void OMIStream::settleBuffer() {
  if (bufferSize_ == 0) bufferSize_ = kDefaultChunk;
  // Whole mode gets a buffer of exactly size_ bytes. A caller buffer in that mode must hold size()
  // bytes, because fread fills that many.
  if (bufferSize_ == -1) bufferSize_ = size_;
  // Zeroed, so that a short read never exposes old heap bytes.
  if (!userBuffer_) buffer_ = new std::uint8_t[std::max(bufferSize_, 1L)]();
}

void OMIStream::setSrcOffset(long offset) {
  srcOffset_ = std::clamp(offset, 0L, size_);
  data_ = nullptr;
}

void OMIStream::setDstBuffer(long size, void* buffer) {
  if (size < -1) return;
  // Before the first read any mode can be chosen. Afterwards a whole stream ignores the call, and
  // a chunked one can only change its chunk size.
  if (!started_) {
    freeOwnedBuffer();
    bufferSize_ = size;
    whole_ = size == -1;
    userBuffer_ = buffer != nullptr;
    buffer_ = static_cast<std::uint8_t*>(buffer);
  } else if (whole_) {
    return;
  } else {
    if (size == -1) return;  // a started stream stays chunked
    freeOwnedBuffer();
    bufferSize_ = size == 0 ? kDefaultChunk : size;
    userBuffer_ = buffer != nullptr;
    buffer_ = userBuffer_ ? static_cast<std::uint8_t*>(buffer) : new std::uint8_t[bufferSize_]();
  }
  data_ = nullptr;
}

long OMIStream::deliverWhole() {
  // Example: with size 100 after setSrcOffset(30), data points at buffer + 30 and 70 is returned;
  // the next call returns 0.
  if (srcOffset_ >= size_) return 0;
  data_ = buffer_ + srcOffset_;
  const long length = size_ - srcOffset_;
  chunkOffset_ = srcOffset_;
  srcOffset_ = size_;
  return length;
}

long OMIStream::readFromFile(std::FILE*& handle, bool ownsHandle, long base) {
  if (whole_) {
    if (!started_) {
      started_ = 1;
      if (handle && size_ > 0 && std::fseek(handle, base, SEEK_SET) == 0)
        (void)std::fread(buffer_, 1, static_cast<std::size_t>(size_), handle);
      if (handle && ownsHandle) std::fclose(handle);
      handle = nullptr;
    }
    return deliverWhole();
  }
  started_ = 1;
  if (srcOffset_ >= size_ || !handle) return 0;
  // Example: size 10000 in 4096-byte chunks gives reads of 4096, 4096 and 1808 bytes, then 0.
  const long length = std::min(bufferSize_, size_ - srcOffset_);
  if (std::fseek(handle, base + srcOffset_, SEEK_SET) != 0) return 0;
  const long got =
      static_cast<long>(std::fread(buffer_, 1, static_cast<std::size_t>(length), handle));
  data_ = buffer_;
  chunkOffset_ = srcOffset_;
  srcOffset_ += got;
  return got;
}

void OMIStream::resumeFrom(const OMIStream& other) {
  if (!other.started_) return;
  srcOffset_ = other.chunkOffset_;
  getData();
}

void OMIStream::resetBase() {
  freeOwnedBuffer();
  data_ = nullptr;
  chunkOffset_ = 0;
  srcOffset_ = 0;
  started_ = 0;
}
