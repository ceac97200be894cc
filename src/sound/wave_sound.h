#pragma once

// Wave sounds and the one software mixer that sums them onto the wave-output device. The mixer
// runs from an idle task: it keeps two buffers queued and polls the device for finished ones;
// there is no callback and no other thread. The task asks for a turn only when a buffer will be
// done, so a long sound costs a few wake-ups a second, not one a tick. While a sound whose role is
// speech plays, music (a sound whose role is music, or a role-less sound that loops forever) is
// ducked under it (sound/ducking.h), also in buffers already queued when the speech starts.

#include <cstdint>

#include "app/list.h"
#include "platform/audio.h"
#include "sound/ducking.h"
#include "sound/sound.h"
#include "sound/wave_header.h"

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
  OMWaveRole getRole() const { return role_; }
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
  // Each queued buffer as sums (samples less 128) of its music and of everything else, and where
  // speech sounds in it, so that it can be mixed again when a late speech joins it.
  static std::int16_t* musicSum_[2];
  static std::int16_t* restSum_[2];
  static std::uint8_t* speaking_[2];
  static OMDuck slotDuck_[2];  // the ducking as each slot starts
  static OMDuck duck_;         // as the last queued slot ends
  static int currentSlot_;
  static int otherSlot_;
  static std::uint64_t deviceWritten_;  // bytes written since the device opened
  static std::uint64_t slotEnd_[2];     // where each slot's bytes end in that count

  static void init();
  static void term();
  static bool initSoundManager(long rate);
  static void closeDevice();
  // A sound is playing, or its last bytes still wait in a queued buffer.
  static bool anyActive(const OMWaveSound* except = nullptr);
  static int needNextBuffer();
  static void queueNextBuffer(int slot);
  static void completeEmptySlot(int slot);
  static void clearSlotSums(int slot);
  // The slot's bytes from its sums, with the music ducked where speech sounds; duck carries on.
  static void renderSlot(int slot, long n, OMDuck* duck);
  // Renders every queued slot again, in the order they play.
  static void renderQueued();
  // Reads one quarter buffer ahead for the streamed sound that needs it most; false when none does.
  static bool readOneBuffer();
  static void readAllBuffers();
  // Asks the loop for the mixer's next turn: when the buffer playing now will be done, at once when
  // a playing sound waits for a free slot, never while nothing sounds.
  static void scheduleNextTurn();
  static void askForTurnNow();
  // Sounds started while buffers are queued join them a little ahead of what the device plays,
  // instead of waiting up to two buffers behind them.
  static void startLateSounds();
  bool waitsToStart() const;
  // Mixes this sound's next bytes into the queued buffers from the device position `at` on; what
  // does not fit is carried into the next buffer. False when no queued byte lies that far on.
  bool joinQueued(std::uint64_t at);
  // Adds bytes to the slot's sums at this sound's volume, from offset on.
  void sumInto(int slot, long offset, const std::uint8_t* bytes, long n) const;
  bool speaks() const { return role_ == OMWaveRole::kSpeech; }
  bool isMusic() const {
    return role_ == OMWaveRole::kMusic || (role_ == OMWaveRole::kNone && playCount_ == -1);
  }
  // Keeps bytes for the start of the next buffer.
  void carry(const std::uint8_t* bytes, long n);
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
  OMWaveRole role_ = OMWaveRole::kNone;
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
  // Bytes taken from the source that belong at the start of the next buffer: a sound that joined
  // queued buffers is out of step with the buffers by that much.
  std::uint8_t* carry_ = nullptr;
  long carryBytes_ = 0;
};

// Primitives of the mixer. The sum holds samples less 128.
void OMSoundXlate(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* table, long n);
void OMSoundSum(std::int16_t* sum, const std::uint8_t* src, long n);
void OMSoundXlateAndSum(std::int16_t* sum, const std::uint8_t* src, const std::uint8_t* table,
                        long n);
void OMSoundClampAndCopy(std::uint8_t* dst, const std::int16_t* sum, long n);
