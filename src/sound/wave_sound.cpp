/*
 * Implements each wave sound's side of the shared mixer. The constructor reads the header, and
 * cue/decue create or free a preload for streamed sources. Play allocates the ring and volume
 * table and joins the playing list, while stop, pause and resume move the sound through the two
 * slots' lists. getNextBuffer, readRing and noteRead feed bytes from preload, ring or whole
 * stream. A static instance count runs init on the first sound and term on the last, and the
 * tuning setters refuse changes while any sound exists.
 */
#include "sound/wave_sound.h"

#include <algorithm>

#include "res/istream.h"
#include "sound/wave_header.h"

namespace {

// Fallback rate for play when the device refuses the header's rate.
constexpr long kStandardRate = 22050;

}  // namespace

long OMWaveSound::soundBufferSize = 8192;
long OMWaveSound::numPreloadBuffers = 2;
long OMWaveSound::numReadBuffers = 2;
long OMWaveSound::numReadsPerBuffer = 4;
int OMWaveSound::instanceCount = 0;
OMWaveSound* OMWaveSound::currentSound = nullptr;
int OMWaveSound::holdOpen = 0;
const char* const OMWaveSound::className = "OMWaveSound";
OMList<OMWaveSound> OMWaveSound::playingList;

OMWaveSound::OMWaveSound(OMIStream* stream, int cueNow) : stream_(stream) {
  if (instanceCount++ == 0) init();
  readHeader();
  // end_ is the inclusive last byte, so an empty sound gets -1.
  end_ = length_ - 1;
  if (cueNow)
    cue();
  else
    decue();
}

OMWaveSound::~OMWaveSound() {
  // Leaves the lists first, so stop inside decue finds the sound inactive and reports no finish.
  finishSilently();
  if (currentSound == this) currentSound = nullptr;
  decue();
  if (--instanceCount == 0) term();
}

void OMWaveSound::readHeader() {
  if (!stream_) return;
  wholeStream_ = stream_->isWhole();
  std::uint8_t first[kOMWaveHeaderBytes];
  stream_->setSrcOffset(0);
  // A partial stream reads only the header bytes into the local array; a whole stream already
  // holds its data.
  if (!wholeStream_) stream_->setDstBuffer(kOMWaveHeaderBytes, first);
  const long got = stream_->getData();
  const OMWaveHeader header = OMWaveParseHeader(stream_->data(), got, stream_->size());
  length_ = header.length;
  unplayable_ = header.unplayable;
  role_ = header.role;
  rate_ = header.rate;
  dataOffset_ = header.dataOffset;
  if (!wholeStream_) {
    // The stream must not keep a buffer that lives on this stack.
    stream_->reset();
    stream_->setDstBuffer(0, nullptr);
  }
}

void OMWaveSound::cue() {
  stop();
  if (!cued_) {
    cued_ = 1;
    if (streamed()) {
      // Zeroed preload of numPreloadBuffers buffers, 2 × 8192 = 16384 bytes by default.
      preload_ = new std::uint8_t[static_cast<std::size_t>(preloadSize())]();
      stream_->setDstBuffer(preloadSize(), preload_);
      stream_->setSrcOffset(dataOffset_ + start_);
      preloadRead_ = std::max(0L, stream_->getData());
      streamBytes_ = 0;
      // A short preload read trims end_ to the bytes actually present.
      noteRead(preloadRead_, preloadSize());
    }
  } else if (streamed()) {
    // Already cued, the preload is kept, so the stream seeks just past it.
    stream_->setSrcOffset(dataOffset_ + start_ + preloadSize());
  }
  // streamBytes_ counts from start_, so it restarts at what the preload holds.
  streamBytes_ = preloadRead_;
  preloadBuffersUsed_ = 0;
}

void OMWaveSound::decue() {
  stop();
  if (!cued_) return;
  cued_ = 0;
  delete[] preload_;
  preload_ = nullptr;
  preloadRead_ = 0;
  if (stream_) {
    stream_->reset();
    stream_->setDstBuffer(streamed() ? 0 : -1, nullptr);
  }
}

void OMWaveSound::play(int async) {
  if (!isAvailable(holdOpen)) return;
  finishTold_ = false;
  cue();
  // A rate the device refuses (a damaged header says 0, say) plays at the standard rate.
  if (!anyActive() && !initSoundManager(rate_) && !initSoundManager(kStandardRate)) return;
  if (!device_) return;
  playingList.toTail(this);
  // The mixer may be resting until its buffers end: this sound wants its turn now.
  askForTurnNow();
  playsDone_ = 0;
  if (streamed()) {
    // numReadBuffers buffers, each filled in numReadsPerBuffer quarter reads.
    ring_ = new std::uint8_t[static_cast<std::size_t>(numReadBuffers * soundBufferSize)]();
    ringReadIndex_ = quartersAvailable_ = ringWriteIndex_ = 0;
  }
  position_ = start_;
  volumeTable_ = new std::uint8_t[256];
  setVolume(volume_);
  if (!async) playSync();
}

void OMWaveSound::stop() {
  playingList -= this;
  if (!active_) {
    finishSilently();
    // Its bytes may still be queued: with nothing else to play, the device falls silent now.
    if (!anyActive()) termSoundManager();
    return;
  }
  for (OMWaveSoundQueueInfo& slot : queue_) {
    slot.paused -= this;
    slot.resumed -= this;
  }
  resumePending_ = 0;
  if (!anyActive(this)) {
    for (OMWaveSoundQueueInfo& slot : queue_) {
      slot.started -= this;
      slot.finished -= this;
    }
    freePlayBuffers();
    active_ = 0;
    termSoundManager();
    finished();
    return;
  }
  // Still active because another sound keeps the device busy: its last bytes sit in a queued
  // buffer, so its finish is reported when the other slot completes, unless it already ends in the
  // current slot.
  OMWaveSoundQueueInfo& other = queue_[otherSlot_];
  const OMWaveSoundQueueInfo& current = queue_[currentSlot_];
  const bool inOther = other.finished.contains(this);
  const bool endsInCurrent = current.finished.contains(this) && !other.started.contains(this);
  if (!inOther && !endsInCurrent) other.finished.toTail(this);
  freePlayBuffers();
}

void OMWaveSound::finishSilently() {
  playingList -= this;
  for (OMWaveSoundQueueInfo& slot : queue_) {
    slot.started -= this;
    slot.finished -= this;
    slot.paused -= this;
    slot.resumed -= this;
  }
  active_ = 0;
  resumePending_ = 0;
  freePlayBuffers();
}

void OMWaveSound::freePlayBuffers() {
  delete[] volumeTable_;
  volumeTable_ = nullptr;
  delete[] ring_;
  ring_ = nullptr;
  delete[] carry_;
  carry_ = nullptr;
  carryBytes_ = 0;
}

void OMWaveSound::pause() {
  if (paused_) return;
  paused_ = 1;
  if (!active_ || queue_[0].finished.contains(this) || queue_[1].finished.contains(this)) return;
  // A nonzero dwFlags in the other slot's header selects that slot for the pause; otherwise the
  // current slot is used.
  const int slot = queue_[otherSlot_].header.dwFlags ? otherSlot_ : currentSlot_;
  if (!queue_[slot].paused.contains(this)) queue_[slot].paused.toTail(this);
}

void OMWaveSound::resume() {
  if (!paused_) return;
  paused_ = 0;
  if (active_) resumePending_ = 1;
  askForTurnNow();
}

void OMWaveSound::setPlayPosition(long start, long length) {
  const long oldStart = start_, oldEnd = end_;
  // With length_ 0 the upper bound falls back to 0, so start_ becomes 0.
  start_ = std::clamp(start, 0L, std::max(0L, length_ - 1));
  const long last = length_ - 1;
  // Example: length_ 1000, start 100, length 50 gives end_ 149; a negative length gives 999.
  end_ = length < 0 ? last : std::min(last, start_ + length - 1);
  // Recueing rebuilds the preload for the new start; an uncued sound needs nothing.
  if ((start_ != oldStart || end_ != oldEnd) && cued_) {
    decue();
    cue();
  }
}

void OMWaveSound::setVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  if (!volumeTable_) return;
  for (int i = 0; i < 256; ++i)
    volumeTable_[i] = static_cast<std::uint8_t>(128 + ((i - 128) * volume_) / 100);
}

long OMWaveSound::getLengthMSec() const {
  if (rate_ <= 0) return 0;
  // Widened so length_ × 1000 cannot overflow: 22050 bytes at rate 22050 gives 1000.
  return static_cast<long>(static_cast<long long>(length_) * 1000 / rate_);
}

void OMWaveSound::playAgain() {
  position_ = start_;
  // A loop reuses the preload, so the source seeks to just after it.
  if (streamed()) stream_->setSrcOffset(dataOffset_ + start_ + preloadSize());
  preloadBuffersUsed_ = 0;
  ringReadIndex_ = quartersAvailable_ = ringWriteIndex_ = 0;
  streamBytes_ = preloadRead_;
}

const std::uint8_t* OMWaveSound::getNextBuffer(long n, long* got) {
  if (!streamed()) {
    *got = 0;
    if (!stream_) return nullptr;
    // A whole source serves buffer k from start_ + k × soundBufferSize; the third call reads at
    // offset 16384.
    stream_->setSrcOffset(dataOffset_ + start_ + preloadBuffersUsed_ * soundBufferSize);
    ++preloadBuffersUsed_;
    *got = std::min(n, std::max(0L, stream_->getData()));
    return stream_->data();
  }
  *got = n;
  if (preloadBuffersUsed_ < numPreloadBuffers)
    return preload_ + soundBufferSize * preloadBuffersUsed_++;
  const std::uint8_t* bytes = ring_ + soundBufferSize * ringReadIndex_;
  ringReadIndex_ = static_cast<int>((ringReadIndex_ + 1) % numReadBuffers);
  // One ring buffer consumed uses up numReadsPerBuffer quarters.
  quartersAvailable_ -= static_cast<int>(numReadsPerBuffer);
  return bytes;
}

void OMWaveSound::readRing(long quarters) {
  const long wanted = quarters * quarterSize();
  // ringWriteIndex_ counts quarters and wraps at numReadsPerBuffer × numReadBuffers, 8 quarters of
  // 2048 bytes by default.
  stream_->setDstBuffer(wanted, ring_ + ringWriteIndex_ * quarterSize());
  noteRead(std::max(0L, stream_->getData()), wanted);
  quartersAvailable_ += static_cast<int>(quarters);
  ringWriteIndex_ =
      static_cast<int>((ringWriteIndex_ + quarters) % (numReadsPerBuffer * numReadBuffers));
}

void OMWaveSound::noteRead(long got, long wanted) {
  streamBytes_ += got;
  // Example: start_ 0 and 10000 bytes read in all gives end_ 9999.
  if (got < wanted) end_ = std::min(end_, start_ + streamBytes_ - 1);
}

void OMWaveSound::setSoundBufferSize(long size) {
  if (instanceCount || size < 1 || size < numReadsPerBuffer) return;
  // Rounded down to a multiple of numReadsPerBuffer so quarters divide evenly: 8190 with 4 gives
  // 8188.
  soundBufferSize = size - size % numReadsPerBuffer;
}

void OMWaveSound::setNumPreloadBuffers(long count) {
  if (!instanceCount && count > 0) numPreloadBuffers = count;
}

void OMWaveSound::setNumReadBuffers(long count) {
  if (!instanceCount && count > 0) numReadBuffers = count;
}

void OMWaveSound::setNumReadsPerBuffer(long count) {
  if (instanceCount || count < 1 || count >= soundBufferSize) return;
  numReadsPerBuffer = count;
  // Keeps the buffer size an exact multiple of the new quarter count.
  soundBufferSize -= soundBufferSize % count;
}
