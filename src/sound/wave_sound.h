#pragma once

// Wave sounds and the one software mixer that sums them onto the wave-output device. The mixer
// runs from an idle task: it keeps two buffers queued and polls the device for finished ones;
// there is no callback and no other thread.

#include <cstdint>

#include "app/list.h"
#include "platform/audio.h"
#include "sound/sound.h"

class OMIStream;
class OMTask;
class OMWaveSound;

// One of the mixer's two output buffers and the sounds whose news waits for it.
struct OMWaveSoundQueueInfo {
  OMList<OMWaveSound> started;   // first bytes in this buffer
  OMList<OMWaveSound> finished;  // last bytes in this buffer
  OMList<OMWaveSound> paused;    // paused while this buffer was queued
  OMList<OMWaveSound> resumed;   // resumed in this buffer
  plat::WAVEHDR header;
};

class OMWaveSound : public OMSound {
 public:
  // The stream stays the caller's; it must outlive the sound.
  OMWaveSound(OMIStream* stream, int cueNow);
  ~OMWaveSound() override;

  const char* isA() const override { return className; }
  void play(int async) override;
  void stop() override;
  void cue() override;
  void decue() override;
  void setVolume(int volume) override;
  int getVolume() const override { return volume_; }
  long getLengthMSec() const override;
  void pause() override;
  void resume() override;
  void playSync() override;

  // Plays length bytes from start; a negative length plays to the end.
  void setPlayPosition(long start, long length);
  long getLength() const { return length_; }
  // The header names a format the mixer does not play (16-bit, stereo, compressed): no samples.
  bool unplayableFormat() const { return unplayable_; }
  long getRate() const { return rate_; }
  long getDataOffset() const { return dataOffset_; }
  long getStart() const { return start_; }
  long getEnd() const { return end_; }
  long getPosition() const { return position_; }
  int isPlaying() const { return playingList.contains(this); }

  // Whether a device can play: opens it if needed (and keeps it open with holdOpen).
  static int isAvailable(int holdOpen);
  static void pauseSoundManager();
  static void resumeSoundManager();
  // Tuning, changeable only while no wave sound exists.
  static void setSoundBufferSize(long size);
  static void setNumPreloadBuffers(long count);
  static void setNumReadBuffers(long count);
  static void setNumReadsPerBuffer(long count);
  // One turn of the mixer (the idle task's work).
  static void performTask();
  // The end of the last sound: the device is reset and closed (unless held open).
  static void termSoundManager();

  static long soundBufferSize;
  static long numPreloadBuffers;
  static long numReadBuffers;
  static long numReadsPerBuffer;
  static int instanceCount;
  static OMTask* task;
  static OMWaveSound* currentSound;
  static int holdOpen;
  static const char* const className;
  static OMList<OMWaveSound> playingList;

 private:
  // Mixer state, one for all sounds.
  static plat::HWAVEOUT device_;
  static long deviceRate_;
  static unsigned deviceGeneration_;  // changes whenever the device is opened or closed
  static OMWaveSoundQueueInfo queue_[2];
  static std::uint8_t* outBuffers_[2];
  static std::int16_t* sumBuffer_;
  static int currentSlot_;
  static int otherSlot_;

  static void init();
  static void term();
  static bool initSoundManager(long rate);
  static void closeDevice();
  // A sound is playing, or its last bytes still wait in a queued buffer.
  static bool anyActive(const OMWaveSound* except = nullptr);
  static int needNextBuffer();
  static void queueNextBuffer(int slot);
  static void completeEmptySlot(int slot);
  static void readOneBuffer();
  static void readAllBuffers();
  static void mixOne(OMWaveSound* sound, const void* context);
  static OMWaveSound* takeFirst(OMList<OMWaveSound>& list);
  static void doFinished(OMWaveSound* sound);

  bool streamed() const { return stream_ && !wholeStream_; }
  long preloadSize() const { return numPreloadBuffers * soundBufferSize; }
  long quarterSize() const { return soundBufferSize / numReadsPerBuffer; }
  void readHeader();
  // Leaves every list of the mixer and forgets the play without telling anyone.
  void finishSilently();
  void freePlayBuffers();
  void playAgain();
  // Takes this sound's next bytes for a buffer in slot; returns their count and where they are.
  long takeBytes(int slot, const std::uint8_t** bytes);
  // After its bytes were taken: a sound past its end finishes, and loops or leaves.
  void afterMix(int slot);
  const std::uint8_t* getNextBuffer(long n, long* got);
  // Reads into the ring; a stream that ends early ends the sound at its last real byte.
  void readRing(long quarters);
  void noteRead(long got, long wanted);

  long length_ = 0;
  bool unplayable_ = false;
  long position_ = 0;
  long start_ = 0;
  long end_ = -1;
  long dataOffset_ = 0;
  OMIStream* stream_ = nullptr;
  int wholeStream_ = 1;
  std::uint8_t* volumeTable_ = nullptr;
  long rate_ = 0;
  std::uint8_t* preload_ = nullptr;
  long preloadRead_ = 0;
  int preloadBuffersUsed_ = 0;  // also the buffer index of a whole source
  std::uint8_t* ring_ = nullptr;
  int ringReadIndex_ = 0;
  int quartersAvailable_ = 0;
  int ringWriteIndex_ = 0;
  long streamBytes_ = 0;  // bytes read from start on, preload included
};

// Primitives of the mixer. The sum holds samples less 128.
void OMSoundXlate(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* table, long n);
void OMSoundSum(std::int16_t* sum, const std::uint8_t* src, long n);
void OMSoundXlateAndSum(std::int16_t* sum, const std::uint8_t* src, const std::uint8_t* table,
                        long n);
void OMSoundClampAndCopy(std::uint8_t* dst, const std::int16_t* sum, long n);
