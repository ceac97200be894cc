#pragma once

// Input streams: the one way the framework reads the bytes of a resource, a file or a memory block.
// A stream delivers its source whole (bufferSize -1) or in chunks (bufferSize 0 means 4096 bytes).

#include <cstdint>
#include <cstdio>

class OMResFile;

// The result of looking a resource up: found only when it exists with a length above 0.
struct OMStreamInfo {
  int found = 0;
  long size = 0;
  long offset = 0;
};

class OMIStream {
 public:
  static constexpr long kDefaultChunk = 4096;

  virtual ~OMIStream() = default;
  OMIStream& operator=(const OMIStream&) = delete;

  // Makes the next chunk available at data(); returns its length, 0 at the end.
  virtual long getData() = 0;
  // Back to the state before the first getData(), releasing the source and any owned buffer.
  virtual void reset() = 0;
  // A new stream of the same kind on the same source, positioned at the same chunk.
  virtual OMIStream* copy() const = 0;

  void setDstBuffer(long size, void* buffer);
  void setSrcOffset(long offset);

  const std::uint8_t* data() const { return data_; }
  long size() const { return size_; }
  long srcOffset() const { return srcOffset_; }
  long chunkOffset() const { return chunkOffset_; }
  int isWhole() const { return whole_; }

  // Numeric ids of all resources of a type. The array belongs to the callee and stays valid until
  // the next enumeration of the same kind; none gives a null array and count 0.
  static void enumResIDs(const char* file, const char* type, short** ids, int* count);
  static void enumResIDs(const char* file, short type, short** ids, int* count);
  static void enumResIDs(OMResFile* file, const char* type, short** ids, int* count);

 protected:
  OMIStream() = default;
  // The base part of a copy: position and mode, but no buffer and not started.
  OMIStream(const OMIStream& other);

  // Constructor settings; a bufferSize below -1 leaves the stream empty.
  void initBuffer(long bufferSize, void* buffer);
  void freeOwnedBuffer();
  // First-call buffer settling: 0 becomes the default chunk, -1 the whole size.
  void settleBuffer();
  // Opens the source file for the first chunk. A file that the kind's cache holds open for the same
  // path is borrowed by a whole stream and taken over by a chunked one. False (and an empty stream)
  // when the file cannot be opened.
  bool startFile(std::FILE*& file, bool& ownsFile, std::FILE*& cached, bool cachedIsThisPath,
                 const char* path);
  // Whole-mode delivery from the buffer once the source is in it.
  long deliverWhole();
  // Shared scheme of the file-backed kinds: reads through handle at base + position. The handle is
  // closed (when owned) and forgotten once a whole-mode stream has its bytes.
  long readFromFile(std::FILE*& handle, bool ownsHandle, long base);
  // Makes a copy deliver the chunk that the original is at.
  void resumeFrom(const OMIStream& other);
  void resetBase();

  std::uint8_t* data_ = nullptr;
  std::uint8_t* buffer_ = nullptr;
  long bufferSize_ = -1;
  long size_ = 0;
  long srcOffset_ = 0;
  long chunkOffset_ = 0;
  int userBuffer_ = 0;
  int whole_ = 1;
  int started_ = 0;
};
