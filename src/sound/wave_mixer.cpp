#include <algorithm>
#include <cstring>
#include <utility>

#include "app/app.h"
#include "app/init_term.h"
#include "app/task.h"
#include "res/istream.h"
#include "sound/wave_sound.h"

OMTask* OMWaveSound::task = nullptr;
plat::HWAVEOUT OMWaveSound::device_ = 0;
long OMWaveSound::deviceRate_ = 0;
unsigned OMWaveSound::deviceGeneration_ = 0;
OMWaveSoundQueueInfo OMWaveSound::queue_[2];
std::uint8_t* OMWaveSound::outBuffers_[2] = {};
std::int16_t* OMWaveSound::sumBuffer_ = nullptr;
int OMWaveSound::currentSlot_ = 0;
int OMWaveSound::otherSlot_ = 1;

namespace {

// After the windows' repaint, before the scripts.
constexpr unsigned int kMixerPriority = 50;

void performMixerTask(const void*) {
  OMWaveSound::performTask();
}

OMAppInitTerm gWaveSoundTerm(nullptr, OMWaveSound::termSoundManager);

}  // namespace

void OMWaveSound::init() {
  const OMLinkToFct link(performMixerTask);
  task = new OMTask(&link, kMixerPriority);
  if (OMApp::theApp) OMApp::theApp->taskList() >>= task;
  for (std::uint8_t*& buffer : outBuffers_)
    buffer = new std::uint8_t[static_cast<std::size_t>(soundBufferSize)]();
  sumBuffer_ = new std::int16_t[static_cast<std::size_t>(soundBufferSize)]();
}

void OMWaveSound::term() {
  termSoundManager();
  closeDevice();
  delete task;
  task = nullptr;
  for (std::uint8_t*& buffer : outBuffers_) {
    delete[] buffer;
    buffer = nullptr;
  }
  delete[] sumBuffer_;
  sumBuffer_ = nullptr;
}

bool OMWaveSound::anyActive(const OMWaveSound* except) {
  if (playingList.count() > 0) return true;
  for (const OMWaveSoundQueueInfo& slot : queue_) {
    const int mine = except && slot.finished.contains(except) ? 1 : 0;
    if (slot.finished.count() > mine) return true;
  }
  return false;
}

int OMWaveSound::isAvailable(int hold) {
  holdOpen = hold;
  if (device_) return 1;
  plat::WAVEFORMATEX format;
  format.nSamplesPerSec = format.nAvgBytesPerSec = 11025;
  plat::HWAVEOUT probe = 0;
  if (plat::waveOutOpen(&probe, plat::WAVE_MAPPER, &format) != plat::MMSYSERR_NOERROR) return 0;
  plat::waveOutClose(probe);
  const bool opened = initSoundManager(22050);
  if (!holdOpen) closeDevice();
  return opened ? 1 : 0;
}

// Closes the device after dropping whatever it still plays; the buffers are forgotten.
void OMWaveSound::closeDevice() {
  if (device_) {
    plat::waveOutReset(device_);
    for (OMWaveSoundQueueInfo& slot : queue_) plat::waveOutUnprepareHeader(device_, &slot.header);
    plat::waveOutClose(device_);
    ++deviceGeneration_;
  }
  for (OMWaveSoundQueueInfo& slot : queue_) slot.header = plat::WAVEHDR{};
  currentSlot_ = 0;
  otherSlot_ = 1;
  device_ = 0;
  deviceRate_ = 0;
}

bool OMWaveSound::initSoundManager(long rate) {
  if (device_ && deviceRate_ == rate) return true;
  closeDevice();
  plat::WAVEFORMATEX format;
  format.nSamplesPerSec = format.nAvgBytesPerSec = static_cast<plat::DWORD>(std::max(0L, rate));
  if (plat::waveOutOpen(&device_, plat::WAVE_MAPPER, &format) != plat::MMSYSERR_NOERROR) {
    device_ = 0;
    return false;
  }
  deviceRate_ = rate;
  ++deviceGeneration_;
  // A pause belongs to the device it stopped: a screen that pauses the mixer as it goes must not
  // silence every sound of the screens after it.
  soundManagerPaused = 0;
  return true;
}

void OMWaveSound::termSoundManager() {
  if (device_) {
    plat::waveOutReset(device_);
    for (OMWaveSoundQueueInfo& slot : queue_) plat::waveOutUnprepareHeader(device_, &slot.header);
    ++deviceGeneration_;
  }
  for (OMWaveSoundQueueInfo& slot : queue_) slot.header = plat::WAVEHDR{};
  currentSlot_ = 0;
  otherSlot_ = 1;
  if (!holdOpen) closeDevice();
}

void OMWaveSound::pauseSoundManager() {
  if (soundManagerPaused) return;
  soundManagerPaused = 1;
  if (device_) plat::waveOutPause(device_);
}

void OMWaveSound::resumeSoundManager() {
  if (!soundManagerPaused) return;
  soundManagerPaused = 0;
  if (device_) plat::waveOutRestart(device_);
}

void OMWaveSound::playSync() {
  if (playingList.count() != 1) return;
  while (anyActive() && device_ && !soundManagerPaused) {
    performTask();
    plat::waveOutWait(5);
  }
}

void OMWaveSound::performTask() {
  const int slot = needNextBuffer();
  if (slot >= 0)
    queueNextBuffer(slot);
  else if (playingList.count() > 0)
    readOneBuffer();
  // While anything sounds or a buffer is in the device, the next buffer is due within a tick;
  // silence waits for the next sound to start.
  const bool busy =
      anyActive(nullptr) || queue_[0].header.dwFlags != 0 || queue_[1].header.dwFlags != 0;
  if (task) task->setNextDue(busy ? OMTask::kDueEveryTick : OMTask::kDueNever);
}

OMWaveSound* OMWaveSound::takeFirst(OMList<OMWaveSound>& list) {
  OMListLocator<OMWaveSound> first(list);
  first.setToFirst();
  OMWaveSound* sound = first.current();
  if (sound) list -= sound;
  return sound;
}

void OMWaveSound::doFinished(OMWaveSound* sound) {
  if (!playingList.contains(sound)) {
    sound->active_ = 0;
    sound->freePlayBuffers();
  }
  sound->finished();
}

// Notifications may start, stop or delete sounds, so every list is emptied one sound at a time
// and the device is looked at again after them.
int OMWaveSound::needNextBuffer() {
  const bool playing = playingList.count() > 0;
  const int current = currentSlot_;
  if (queue_[current].header.dwFlags == 0) return playing ? current : -1;
  while (OMWaveSound* sound = takeFirst(queue_[current].started)) {
    sound->active_ = 1;
    sound->beginning();
  }
  while (OMWaveSound* sound = takeFirst(queue_[current].resumed)) sound->resumed();
  if (!device_ || queue_[current].header.dwFlags == 0)
    return playingList.count() ? currentSlot_ : -1;
  plat::waveOutUpdate(device_);
  if (!(queue_[current].header.dwFlags & plat::WHDR_DONE))
    return queue_[otherSlot_].header.dwFlags == 0 && playingList.count() ? otherSlot_ : -1;
  plat::waveOutUnprepareHeader(device_, &queue_[current].header);
  queue_[current].header.dwFlags = 0;
  const unsigned generation = deviceGeneration_;
  while (OMWaveSound* sound = takeFirst(queue_[current].finished)) doFinished(sound);
  while (OMWaveSound* sound = takeFirst(queue_[current].paused)) sound->paused();
  if (!anyActive()) {
    termSoundManager();
    return -1;
  }
  const bool stillPlaying = playingList.count() > 0;
  if (generation != deviceGeneration_) return stillPlaying ? currentSlot_ : -1;
  if (queue_[otherSlot_].header.dwFlags == 0) return stillPlaying ? currentSlot_ : -1;
  std::swap(currentSlot_, otherSlot_);
  return stillPlaying ? otherSlot_ : -1;
}

namespace {

struct MixContext {
  int slot;
  long count;  // the most bytes any sound gave
};

}  // namespace

long OMWaveSound::takeBytes(int slot, const std::uint8_t** bytes) {
  long n = std::clamp(end_ - position_ + 1, 0L, soundBufferSize);
  if (position_ == start_ && !queue_[slot].started.contains(this))
    queue_[slot].started.toTail(this);
  *bytes = nullptr;
  if (n > 0) {
    long got = 0;
    *bytes = getNextBuffer(n, &got);
    if (got < n) {
      // The source ended early: so does the sound.
      n = got;
      end_ = position_ + n - 1;
    }
  }
  position_ += n;
  if (resumePending_) {
    resumePending_ = 0;
    if (!queue_[slot].resumed.contains(this)) queue_[slot].resumed.toTail(this);
  }
  return n;
}

void OMWaveSound::afterMix(int slot) {
  if (position_ <= end_) return;
  if (!queue_[slot].finished.contains(this)) queue_[slot].finished.toTail(this);
  ++playsDone_;
  // A sound with nothing to play never loops.
  if ((playCount_ == -1 || playCount_ > playsDone_) && end_ >= start_)
    playAgain();
  else
    playingList -= this;
}

void OMWaveSound::mixOne(OMWaveSound* sound, const void* context) {
  auto* mix = static_cast<MixContext*>(const_cast<void*>(context));
  if (sound->paused_) return;
  const std::uint8_t* bytes = nullptr;
  const long n = sound->takeBytes(mix->slot, &bytes);
  if (n > 0 && sound->volume_ != 0) {
    if (sound->volume_ == 100)
      OMSoundSum(sumBuffer_, bytes, n);
    else
      OMSoundXlateAndSum(sumBuffer_, bytes, sound->volumeTable_, n);
  }
  mix->count = std::max(mix->count, n);
  sound->afterMix(mix->slot);
}

void OMWaveSound::queueNextBuffer(int slot) {
  readAllBuffers();
  std::uint8_t* out = outBuffers_[slot];
  long n = 0;
  if (playingList.count() == 1) {
    OMListLocator<OMWaveSound> only(playingList);
    only.setToFirst();
    OMWaveSound* sound = only.current();
    if (!sound->paused_) {
      const std::uint8_t* bytes = nullptr;
      n = sound->takeBytes(slot, &bytes);
      if (n > 0) {
        if (sound->volume_ == 100)
          std::memcpy(out, bytes, static_cast<std::size_t>(n));
        else
          OMSoundXlate(out, bytes, sound->volumeTable_, n);
      }
      sound->afterMix(slot);
    }
  } else {
    std::fill(sumBuffer_, sumBuffer_ + soundBufferSize, std::int16_t{0});
    MixContext mix{slot, 0};
    playingList.apply(mixOne, &mix);
    n = mix.count;
    OMSoundClampAndCopy(out, sumBuffer_, n);
  }
  if (n == 0) {
    completeEmptySlot(slot);
    return;
  }
  plat::WAVEHDR& header = queue_[slot].header;
  header = plat::WAVEHDR{};
  header.lpData = out;
  header.dwBufferLength = static_cast<plat::DWORD>(n);
  plat::waveOutPrepareHeader(device_, &header);
  plat::waveOutWrite(device_, &header);
}

// A buffer with no bytes is never queued, so its news is told at once, as if it had played.
void OMWaveSound::completeEmptySlot(int slot) {
  OMWaveSoundQueueInfo& info = queue_[slot];
  while (OMWaveSound* sound = takeFirst(info.started)) {
    sound->active_ = 1;
    sound->beginning();
  }
  while (OMWaveSound* sound = takeFirst(info.resumed)) sound->resumed();
  while (OMWaveSound* sound = takeFirst(info.finished)) doFinished(sound);
  while (OMWaveSound* sound = takeFirst(info.paused)) sound->paused();
  if (!anyActive()) termSoundManager();
}

void OMWaveSound::readOneBuffer() {
  const int count = playingList.count();
  if (count == 0) return;
  const int perBuffer = static_cast<int>(numReadsPerBuffer);
  const int ringQuarters = static_cast<int>(numReadsPerBuffer * numReadBuffers);
  // Round robin: the search starts behind the sound read last.
  OMListLocator<OMWaveSound> start(playingList);
  start.setTo(currentSound);
  if (start.current()) start++;
  if (!start.current()) start.setToFirst();
  for (const int limit : {perBuffer, ringQuarters}) {
    OMListLocator<OMWaveSound> at = start;
    for (int i = 0; i < count; ++i) {
      OMWaveSound* sound = at.current();
      if (sound->streamed() && sound->ring_ && sound->quartersAvailable_ < limit) {
        sound->readRing(1);
        currentSound = sound;
        return;
      }
      at++;
      if (!at.current()) at.setToFirst();
    }
  }
}

void OMWaveSound::readAllBuffers() {
  const int perBuffer = static_cast<int>(numReadsPerBuffer);
  OMListLocator<OMWaveSound> at(playingList);
  for (at.setToFirst(); at.current(); at++) {
    OMWaveSound* sound = at.current();
    if (!sound->streamed() || !sound->ring_ || sound->preloadBuffersUsed_ < numPreloadBuffers ||
        sound->quartersAvailable_ >= perBuffer)
      continue;
    sound->readRing(perBuffer - sound->quartersAvailable_);
  }
}

void OMSoundXlate(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* table, long n) {
  for (long i = 0; i < n; ++i) dst[i] = table[src[i]];
}

void OMSoundSum(std::int16_t* sum, const std::uint8_t* src, long n) {
  for (long i = 0; i < n; ++i) sum[i] = static_cast<std::int16_t>(sum[i] + (src[i] - 128));
}

void OMSoundXlateAndSum(std::int16_t* sum, const std::uint8_t* src, const std::uint8_t* table,
                        long n) {
  for (long i = 0; i < n; ++i) sum[i] = static_cast<std::int16_t>(sum[i] + (table[src[i]] - 128));
}

void OMSoundClampAndCopy(std::uint8_t* dst, const std::int16_t* sum, long n) {
  for (long i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(std::clamp(sum[i] + 128, 0, 255));
}
