/*
 * Builds wave sounds over RIFF images kept in memory or written to temporary files, and owns each
 * image, stream and sound until the test ends. SetUp stops the headless clock from advancing on
 * its own, so playback moves only through run() or direct performTask calls. AudioPlayed and
 * writeSizes then show what reached the device. SoundLog records the notifications that logAll
 * routes to it, each with its virtual time.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/link.h"
#include "platform/headless.h"
#include "res/istream_file.h"
#include "res/istream_mem.h"
#include "sound/wave_sound.h"
#include "support/headless.h"
#include "wave/wave_writer.h"

// Notifications in the order they came, with the virtual time they came at.
struct SoundLog {
  struct Entry {
    std::string what;
    std::uint32_t time;
  };
  // logAll makes this the target of both links, with a C string as the argument; the text is
  // copied into the entry and stamped with the headless clock.
  void note(const void* what) {
    entries.push_back({static_cast<const char*>(what), plat::headless::Now()});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.what);
    return out;
  }
  std::vector<Entry> entries;
};

// A headless device and a stopped clock: the mixer runs only when a test turns it.
class SoundTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    plat::headless::SetAutoAdvance(false);
  }
  void TearDown() override {
    // Sounds go before streams because each sound was made over a stream from streams_. Files are
    // removed only once nothing reads them.
    sounds_.clear();
    streams_.clear();
    for (const std::string& path : files_) std::remove(path.c_str());
    HeadlessTest::TearDown();
  }

  static std::vector<std::uint8_t> ramp(std::size_t n) {
    std::vector<std::uint8_t> samples(n);
    // The i / 251 term shifts the step-7 pattern by one every 251 bytes, so the bytes no longer
    // repeat every 256 and a chunk read from the wrong offset cannot match by chance. For example,
    // i = 251 gives 1758 mod 256 = 222.
    for (std::size_t i = 0; i < n; ++i) samples[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return samples;
  }

  // A sound over a memory image that the fixture keeps.
  OMWaveSound* memorySound(const std::vector<std::uint8_t>& image) {
    // A deque leaves earlier images where they are when one is added, so the data pointers held by
    // the memory streams stay valid.
    images_.push_back(image);
    auto& kept = images_.back();
    streams_.push_back(std::make_unique<OMIStreamMem>(static_cast<long>(kept.size()), kept.data()));
    sounds_.push_back(std::make_unique<OMWaveSound>(streams_.back().get(), 1));
    return sounds_.back().get();
  }
  OMWaveSound* sound(const std::vector<std::uint8_t>& samples, int rate = 22050) {
    return memorySound(wave::WriteRiff(samples, rate));
  }
  // A sound streamed in chunks from a file.
  OMWaveSound* streamedSound(const std::vector<std::uint8_t>& samples,
                             std::string* path = nullptr) {
    // Tests run in parallel processes: each names its files after itself.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The count of files already written tells apart several files made in one test.
    const std::string file = ::testing::TempDir() + "sound_" + test->name() + "_" +
                             std::to_string(files_.size()) + ".wav";
    const std::vector<std::uint8_t> image = wave::WriteRiff(samples, 22050);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(image.data(), 1, image.size(), out);
    std::fclose(out);
    files_.push_back(file);
    if (path) *path = file;
    streams_.push_back(std::make_unique<OMIStreamFile>(file.c_str(), 0, nullptr));
    sounds_.push_back(std::make_unique<OMWaveSound>(streams_.back().get(), 1));
    return sounds_.back().get();
  }

  OMIStream* lastStream() { return streams_.back().get(); }

  void logAll(OMWaveSound* s, const char* beginning, const char* finished) {
    const OMLinkToObj<SoundLog> b(&log, &SoundLog::note, beginning);
    const OMLinkToObj<SoundLog> f(&log, &SoundLog::note, finished);
    s->beginningSetLink(&b);
    s->finishedSetLink(&f);
  }

  // Turns the mixer every 5 ms of virtual time.
  void run(std::uint32_t ms) {
    // run(12) turns the mixer at 0, 5 and 10 ms, then once more after the clock has moved 15 ms:
    // four turns in all.
    for (std::uint32_t t = 0; t < ms; t += 5) {
      OMWaveSound::performTask();
      plat::headless::Advance(5);
    }
    OMWaveSound::performTask();
  }

  static std::vector<std::size_t> writeSizes() {
    std::vector<std::size_t> sizes;
    for (const auto& w : plat::headless::AudioWrites()) sizes.push_back(w.bytes.size());
    return sizes;
  }

  SoundLog log;

 private:
  std::deque<std::vector<std::uint8_t>> images_;
  std::vector<std::unique_ptr<OMIStream>> streams_;
  std::vector<std::unique_ptr<OMWaveSound>> sounds_;
  std::vector<std::string> files_;
};
