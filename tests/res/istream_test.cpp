/*
 * Tests the stream classes that deliver resource bytes. OMIStreamDLL16 reads resource 1 of a
 * library and OMIStreamFile reads a whole file; both hold the same 10000 bytes, so every check
 * runs on both through fileStreams. A buffer size of -1 delivers everything in one getData, 0
 * delivers 4096-byte chunks, and a positive size delivers chunks of that size; getData returns the
 * next length and 0 at the end. data, chunkOffset, srcOffset, setSrcOffset, reset, copy and
 * setDstBuffer are checked against these rules, and OMIStreamMem against a block the caller owns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "res/fixtures.h"
#include "res/istream_dll16.h"
#include "res/istream_file.h"
#include "res/istream_mem.h"

using namespace restest;

namespace {

class IStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // WAVE 1 holds exactly the bytes of plain.bin, so both stream kinds can be drained against the
    // same data.
    writeBytes("lib.rsc", library({res("WAVE", 1, data), res("TEXT", 2, pattern(48))}));
    writeBytes("plain.bin", data);
  }
  TempDir dir;
  CacheReset caches;
  const std::vector<std::uint8_t> data = pattern(10000);
};

// Reads a stream to its end and returns the chunk lengths; the bytes are checked against expected.
std::vector<long> drain(OMIStream& stream, const std::vector<std::uint8_t>& expected) {
  std::vector<long> lengths;
  // The loop stops at the first length that is not positive; chunkOffset places each chunk in the
  // source for the comparison, and the trailing 0 marks the end in the returned list.
  for (long length; (length = stream.getData()) > 0;) {
    lengths.push_back(length);
    EXPECT_EQ(0, std::memcmp(stream.data(), expected.data() + stream.chunkOffset(),
                             static_cast<std::size_t>(length)));
  }
  lengths.push_back(0);
  return lengths;
}

// The same checks for both file-backed kinds.
std::vector<std::unique_ptr<OMIStream>> fileStreams(long bufferSize, void* buffer = nullptr) {
  std::vector<std::unique_ptr<OMIStream>> streams;
  streams.emplace_back(new OMIStreamDLL16(1, "WAVE", "lib.rsc", bufferSize, buffer));
  streams.emplace_back(new OMIStreamFile("plain.bin", bufferSize, buffer));
  return streams;
}

TEST_F(IStreamTest, WholeModeDeliversOnceAndRewindsInMemory) {
  for (auto& stream : fileStreams(-1)) {
    EXPECT_EQ(drain(*stream, data), (std::vector<long>{10000, 0}));
    const std::uint8_t* first = stream->data();
    // The source is gone from disk: a rewind must not read again.
    std::filesystem::remove("plain.bin");
    // A rewind clears data until the next getData, which then serves the held copy from offset 10:
    // 10000 - 10 = 9990 bytes.
    stream->setSrcOffset(10);
    EXPECT_EQ(stream->data(), nullptr);
    EXPECT_EQ(stream->getData(), 9990);
    EXPECT_EQ(stream->data(), first + 10);
    // The file stream comes second and has not read yet, so plain.bin is restored before its turn.
    writeBytes("plain.bin", data);
  }
}

TEST_F(IStreamTest, ChunkedModeDeliversFixedChunks) {
  for (auto& stream : fileStreams(0))
    EXPECT_EQ(drain(*stream, data), (std::vector<long>{4096, 4096, 1808, 0}));
  for (auto& stream : fileStreams(3000)) {
    EXPECT_EQ(drain(*stream, data), (std::vector<long>{3000, 3000, 3000, 1000, 0}));
    stream->setSrcOffset(9500);
    // From offset 9500 only 500 bytes remain, in one chunk.
    EXPECT_EQ(drain(*stream, data), (std::vector<long>{500, 0}));
    stream->reset();
    EXPECT_EQ(drain(*stream, data), (std::vector<long>{3000, 3000, 3000, 1000, 0}));
  }
}

TEST_F(IStreamTest, SourceOffsetIsClamped) {
  const struct {
    long offset;
    long whole;  // length the next getData() returns
  } cases[] = {{-5, 10000}, {0, 10000}, {9999, 1}, {10000, 0}, {20000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    for (auto& stream : fileStreams(-1)) {
      // The whole stream is read first, so the offset applies to data already held.
      stream->getData();
      stream->setSrcOffset(c.offset);
      EXPECT_EQ(stream->getData(), c.whole);
    }
    for (auto& stream : fileStreams(0)) {
      stream->setSrcOffset(c.offset);
      // A chunked stream returns the same remainder, capped at one 4096-byte chunk.
      EXPECT_EQ(stream->getData(), std::min(c.whole, 4096L));
    }
  }
}

TEST_F(IStreamTest, CopyResumesAtTheCurrentChunk) {
  for (long bufferSize : {0L, -1L}) {
    for (auto& stream : fileStreams(bufferSize)) {
      std::unique_ptr<OMIStream> fresh(stream->copy());
      // A copy of an unread stream has no data yet.
      EXPECT_EQ(fresh->data(), nullptr);
      stream->getData();
      const long second = stream->getData();
      // The copy keeps both offsets and the current chunk, so after 4096 bytes have been read the
      // copy continues with the last 1808.
      std::unique_ptr<OMIStream> copy(stream->copy());
      ASSERT_NE(copy->data(), nullptr);
      EXPECT_EQ(copy->chunkOffset(), stream->chunkOffset());
      EXPECT_EQ(copy->srcOffset(), stream->srcOffset());
      if (bufferSize == 0) {
        EXPECT_EQ(second, 4096);
        EXPECT_EQ(0, std::memcmp(copy->data(), stream->data(), 4096));
        EXPECT_EQ(drain(*copy, data), (std::vector<long>{1808, 0}));
      }
      // The copy made before any reading is independent and still starts at the beginning.
      EXPECT_EQ(drain(*fresh, data).front(), bufferSize == 0 ? 4096 : 10000);
    }
  }
}

TEST_F(IStreamTest, CallerBuffersAreUsedAndNeverFreed) {
  std::vector<std::uint8_t> buffer(10000);
  for (auto& stream : fileStreams(-1, buffer.data())) {
    EXPECT_EQ(stream->getData(), 10000);
    EXPECT_EQ(stream->data(), buffer.data());
  }
  // Switching a running chunked stream to a caller buffer and back to its own.
  std::vector<std::uint8_t> small(100);
  for (auto& stream : fileStreams(0)) {
    stream->getData();
    // After one 4096-byte chunk, the caller's 100-byte buffer takes the next 100 bytes at source
    // offset 4096.
    stream->setDstBuffer(100, small.data());
    EXPECT_EQ(stream->getData(), 100);
    EXPECT_EQ(stream->data(), small.data());
    EXPECT_EQ(stream->chunkOffset(), 4096);
    // Size 0 with no buffer returns the stream to its own 4096-byte chunks.
    stream->setDstBuffer(0, nullptr);
    EXPECT_EQ(stream->getData(), 4096);
    EXPECT_NE(stream->data(), small.data());
  }
  // A started whole stream ignores a new buffer; a fresh one turns chunked.
  for (auto& stream : fileStreams(-1)) {
    stream->getData();
    stream->setDstBuffer(100, small.data());
    stream->setSrcOffset(0);
    EXPECT_EQ(stream->getData(), 10000);
  }
  for (auto& stream : fileStreams(-1)) {
    // Setting a size of 100 before the first read turns a whole stream into 100-byte chunks.
    stream->setDstBuffer(100, nullptr);
    EXPECT_EQ(stream->getData(), 100);
  }
}

TEST_F(IStreamTest, MemoryStreamServesTheCallersBlock) {
  std::vector<std::uint8_t> block = pattern(300);
  {
    OMIStreamMem stream(300, block.data());
    EXPECT_EQ(stream.getData(), 300);
    // The stream serves pointers into the caller's block itself, and so does its copy.
    EXPECT_EQ(stream.data(), block.data());
    EXPECT_EQ(stream.getData(), 0);
    stream.setSrcOffset(100);
    EXPECT_EQ(stream.getData(), 200);
    EXPECT_EQ(stream.data(), block.data() + 100);
    std::unique_ptr<OMIStream> copy(stream.copy());
    EXPECT_EQ(copy->data(), block.data() + 100);
    stream.reset();
    EXPECT_EQ(stream.getData(), 300);
  }
  block[0] = 1;  // still ours: the sanitizer build catches a stream that freed it
}

TEST_F(IStreamTest, UnusableArgumentsGiveEmptyStreams) {
  std::vector<std::unique_ptr<OMIStream>> streams;
  // Id 0, an empty type, a null file name, size -2, an absent id, an absent file and size -7 all
  // give streams of size 0 that deliver nothing.
  streams.emplace_back(new OMIStreamDLL16(0, "WAVE", "lib.rsc", -1, nullptr));
  streams.emplace_back(new OMIStreamDLL16(1, "", "lib.rsc", -1, nullptr));
  streams.emplace_back(new OMIStreamDLL16(1, "WAVE", nullptr, -1, nullptr));
  streams.emplace_back(new OMIStreamDLL16(1, "WAVE", "lib.rsc", -2, nullptr));
  streams.emplace_back(new OMIStreamDLL16(9, "WAVE", "lib.rsc", 0, nullptr));
  streams.emplace_back(new OMIStreamFile("missing.bin", -1, nullptr));
  streams.emplace_back(new OMIStreamFile("plain.bin", -7, nullptr));
  for (auto& stream : streams) {
    EXPECT_EQ(stream->size(), 0);
    EXPECT_EQ(stream->getData(), 0);
  }
}

TEST_F(IStreamTest, StreamsShareTheCachedHandle) {
  // Caching is switched on directly; CacheReset turns it off again when the test ends.
  OMIStreamDLL16::infoCaching = 1;
  OMIStreamDLL16 chunked(1, "WAVE", "lib.rsc", 0, nullptr);
  EXPECT_EQ(chunked.getData(), 4096);  // took the cached handle over
  OMIStreamDLL16 whole(2, "TEXT", "lib.rsc", -1, nullptr);
  EXPECT_EQ(drain(whole, pattern(48)), (std::vector<long>{48, 0}));
  // The chunked stream keeps reading correctly after two other lookups in the same library.
  EXPECT_EQ(OMIStreamDLL16::getInfo(1, "WAVE", "lib.rsc").size, 10000);
  EXPECT_EQ(drain(chunked, data), (std::vector<long>{4096, 1808, 0}));
}

}  // namespace
