/*
 * Streams a resource of an OMResFile in one of two ways. Whole mode locks an OMRes, then either
 * copies its bytes into the caller's buffer and drops it, or delivers straight from the locked
 * bytes until reset unlocks them. Chunked mode finds the entry in the file's module and copies
 * each chunk out of the entry's data.
 */
#include "res/istream_res.h"

#include <algorithm>
#include <cstring>

#include "res/res_file.h"

OMIStreamRes::OMIStreamRes(short id, const char* type, OMResFile* file, long bufferSize,
                           void* buffer)
    : id_(id), type_(type ? type : ""), file_(file) {
  initBuffer(bufferSize, buffer);
  if (type_.empty() || id <= 0 || bufferSize < -1) return;
  size_ = OMRes::getInfo(id, type_.c_str(), file).size;
}

OMIStreamRes::OMIStreamRes(const OMIStreamRes& other)
    : OMIStream(other), id_(other.id_), type_(other.type_), file_(other.file_) {
  resumeFrom(other);
}

OMIStreamRes::~OMIStreamRes() {
  OMIStreamRes::reset();
}

OMIStream* OMIStreamRes::copy() const {
  return new OMIStreamRes(*this);
}

long OMIStreamRes::getData() {
  if (!started_) {
    if (size_ <= 0) return 0;
    if (whole_) {
      res_ = new OMRes(id_, type_.c_str(), file_);
      void* bytes = nullptr;
      if (res_->lock(&bytes) != kResNoError) {
        delete res_;
        res_ = nullptr;
        size_ = 0;
        return 0;
      }
      // The size from the constructor's lookup is capped by what was actually loaded, so neither
      // copying nor delivery runs past the resource.
      size_ = std::min(size_, res_->size);
      bufferSize_ = size_;
      if (userBuffer_) {
        std::memcpy(buffer_, bytes, static_cast<std::size_t>(size_));
        delete res_;
        res_ = nullptr;
      } else {
        buffer_ = static_cast<std::uint8_t*>(bytes);
        userBuffer_ = 1;  // the resource's bytes, never freed by the stream
      }
    } else {
      module_ = OMResModuleOf(file_);
      entry_ = module_->find(OMResRemapResType(type_.c_str()), id_);
      if (!entry_) {
        size_ = 0;
        return 0;
      }
      // The same cap applies in chunked mode, against the entry's data length.
      size_ = std::min(size_, static_cast<long>(entry_->data.size()));
      settleBuffer();
    }
    started_ = 1;
  }
  if (whole_) return deliverWhole();
  if (srcOffset_ >= size_) return 0;
  const long length = std::min(bufferSize_, size_ - srcOffset_);
  std::memcpy(buffer_, entry_->data.data() + srcOffset_, static_cast<std::size_t>(length));
  data_ = buffer_;
  chunkOffset_ = srcOffset_;
  srcOffset_ += length;
  return length;
}

void OMIStreamRes::reset() {
  if (res_) {
    res_->unlock();
    delete res_;
    res_ = nullptr;
    // buffer_ is cleared before resetBase, so the resource's bytes are never deleted. userBuffer_
    // returns to 0 so that a later start allocates its own buffer.
    buffer_ = nullptr;
    userBuffer_ = 0;
  }
  module_.reset();
  entry_ = nullptr;
  resetBase();
}
