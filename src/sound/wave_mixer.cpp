#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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
std::int16_t* OMWaveSound::musicSum_[2] = {};
std::int16_t* OMWaveSound::restSum_[2] = {};
std::uint8_t* OMWaveSound::speaking_[2] = {};
OMDuck OMWaveSound::slotDuck_[2];
OMDuck OMWaveSound::duck_;
int OMWaveSound::currentSlot_ = 0;
int OMWaveSound::otherSlot_ = 1;
std::uint64_t OMWaveSound::deviceWritten_ = 0;
std::uint64_t OMWaveSound::slotEnd_[2] = {};

namespace {

// After the windows' repaint, before the scripts.
constexpr unsigned int kMixerPriority = 50;
// A turn comes this long after the buffer playing is due to end, so that a device that reports
// its progress in steps has reported it.
constexpr long kAfterBufferEndMs = 10;
// With a buffer queued behind the one playing, the turn that refills comes when this much sound is
// left: a loaded machine may wake the loop that late. Until then a pass the loop makes for other
// work (an animation's frame) refills it on the way, with no wake-up of its own.
constexpr long kQueueMarginMs = 150;
// A sound that joins queued buffers starts this far ahead of what the device has played, so that
// the device cannot reach the spot while the bytes are being rewritten.
constexpr long kJoinAheadMs = 10;

void performMixerTask(const void*) {
  OMWaveSound::performTask();
}

OMAppInitTerm gWaveSoundTerm(nullptr, OMWaveSound::termSoundManager);

}  // namespace

void OMWaveSound::init() {
  const OMLinkToFct link(performMixerTask);
  task = new OMTask(&link, kMixerPriority);
  if (OMApp::theApp) OMApp::theApp->taskList() >>= task;
  const auto size = static_cast<std::size_t>(soundBufferSize);
  for (int slot = 0; slot < 2; ++slot) {
    outBuffers_[slot] = new std::uint8_t[size]();
    musicSum_[slot] = new std::int16_t[size]();
    restSum_[slot] = new std::int16_t[size]();
    speaking_[slot] = new std::uint8_t[size]();
  }
}

void OMWaveSound::term() {
  termSoundManager();
  closeDevice();
  delete task;
  task = nullptr;
  for (int slot = 0; slot < 2; ++slot) {
    delete[] outBuffers_[slot];
    delete[] musicSum_[slot];
    delete[] restSum_[slot];
    delete[] speaking_[slot];
    outBuffers_[slot] = nullptr;
    musicSum_[slot] = restSum_[slot] = nullptr;
    speaking_[slot] = nullptr;
  }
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
  duck_ = OMDuck{};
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
  deviceWritten_ = 0;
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
  duck_ = OMDuck{};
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
  askForTurnNow();
}

void OMWaveSound::playSync() {
  if (playingList.count() != 1) return;
  while (anyActive() && device_ && !soundManagerPaused) {
    performTask();
    plat::waveOutWait(5);
  }
}

// A turn queues what a free slot needs, then fills every streamed sound's ring, so the turns can
// be a buffer apart.
void OMWaveSound::performTask() {
  startLateSounds();
  const int slot = needNextBuffer();
  if (slot >= 0) queueNextBuffer(slot);
  while (readOneBuffer()) {
  }
  scheduleNextTurn();
}

void OMWaveSound::askForTurnNow() {
  if (task) task->setNextDue(0);
}

void OMWaveSound::scheduleNextTurn() {
  if (!task) return;
  bool unpaused = false;
  for (OMListLocator<OMWaveSound> it(playingList); it.current() && !unpaused; it++)
    unpaused = !it.current()->paused_;
  const plat::WAVEHDR& current = queue_[currentSlot_].header;
  const bool otherFree = queue_[otherSlot_].header.dwFlags == 0;
  std::uint64_t played = 0;
  if (!device_ || soundManagerPaused || current.dwFlags == 0 ||
      plat::waveOutGetPosition(device_, &played) != plat::MMSYSERR_NOERROR) {
    // Nothing queued plays on: only a new sound, a resume or a stop brings work.
    task->setNextDue(device_ && !soundManagerPaused && unpaused ? 0 : OMTask::kDueNever);
    return;
  }
  if (otherFree && unpaused) {
    task->setNextDue(0);
    return;
  }
  const auto msUntil = [played](std::uint64_t end) {
    const auto rate = static_cast<std::uint64_t>(std::max(1L, deviceRate_));
    const std::uint64_t left = end > played ? end - played : 0;
    return static_cast<long>((left * 1000 + rate - 1) / rate);
  };
  long wait = msUntil(slotEnd_[currentSlot_]) + kAfterBufferEndMs;
  if (!otherFree) wait = std::max(wait, msUntil(slotEnd_[otherSlot_]) - kQueueMarginMs);
  task->setNextDue(static_cast<long>(plat::timeGetTime()) + wait);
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
  // A sound that neither loops nor has more bytes still owes the next buffer what it carries.
  const bool loops = (playCount_ == -1 || playCount_ > playsDone_ + 1) && end_ >= start_;
  if (!loops && carryBytes_ > 0) return;
  if (!queue_[slot].finished.contains(this)) queue_[slot].finished.toTail(this);
  ++playsDone_;
  // A sound with nothing to play never loops.
  if (loops)
    playAgain();
  else
    playingList -= this;
}

void OMWaveSound::sumInto(int slot, long offset, const std::uint8_t* bytes, long n) const {
  if (n <= 0) return;
  // Speech ducks the music for as long as it plays, even at volume 0 or through its pauses.
  if (speaks()) std::fill_n(speaking_[slot] + offset, n, std::uint8_t{1});
  if (volume_ == 0) return;
  std::int16_t* sum = (isMusic() ? musicSum_[slot] : restSum_[slot]) + offset;
  if (volume_ == 100)
    OMSoundSum(sum, bytes, n);
  else
    OMSoundXlateAndSum(sum, bytes, volumeTable_, n);
}

// A sound out of step with the buffers puts what it carries first, then as much of its next bytes
// as fits, and carries the rest on.
void OMWaveSound::mixOne(OMWaveSound* sound, const void* context) {
  auto* mix = static_cast<MixContext*>(const_cast<void*>(context));
  if (sound->paused_) return;
  long at = sound->carryBytes_;
  sound->sumInto(mix->slot, 0, sound->carry_, at);
  sound->carryBytes_ = 0;
  // A sound that loops forever goes on from its start until the buffer is full: the buffer may be
  // longer than what is left of its loop (speech over music), and music must have no gap.
  for (bool more = true; more;) {
    const std::uint8_t* bytes = nullptr;
    const long n = sound->takeBytes(mix->slot, &bytes);
    const long fit = std::min(n, soundBufferSize - at);
    sound->sumInto(mix->slot, at, bytes, fit);
    sound->carry(bytes + fit, n - fit);
    at += fit;
    sound->afterMix(mix->slot);
    more = n > 0 && fit == n && at < soundBufferSize && sound->playCount_ == -1 &&
           sound->position_ == sound->start_ && playingList.contains(sound);
  }
  mix->count = std::max(mix->count, at);
}

void OMWaveSound::carry(const std::uint8_t* bytes, long n) {
  if (n <= 0) return;
  if (!carry_) carry_ = new std::uint8_t[static_cast<std::size_t>(soundBufferSize)];
  std::memcpy(carry_, bytes, static_cast<std::size_t>(n));
  carryBytes_ = n;
}

// A sound played again while its last play's end is still queued starts behind it, so that its
// news keeps its order.
bool OMWaveSound::waitsToStart() const {
  if (paused_ || playsDone_ != 0 || position_ != start_ || carryBytes_ != 0) return false;
  for (const OMWaveSoundQueueInfo& slot : queue_)
    if (slot.started.contains(this) || slot.finished.contains(this)) return false;
  return true;
}

void OMWaveSound::startLateSounds() {
  if (!device_ || playingList.count() == 0) return;
  std::vector<OMWaveSound*> late;
  for (OMListLocator<OMWaveSound> it(playingList); it.current(); it++)
    if (it.current()->waitsToStart()) late.push_back(it.current());
  if (late.empty()) return;
  plat::waveOutUpdate(device_);
  std::uint64_t played = 0;
  if (plat::waveOutGetPosition(device_, &played) != plat::MMSYSERR_NOERROR) return;
  const std::uint64_t at = played + static_cast<std::uint64_t>(deviceRate_ * kJoinAheadMs / 1000);
  bool joined = false;
  for (OMWaveSound* sound : late) joined = sound->joinQueued(at) || joined;
  if (joined) plat::waveOutRewrite(device_);
}

bool OMWaveSound::joinQueued(std::uint64_t at) {
  // The queued buffers in the order they play, as ranges of the device's byte count.
  struct Range {
    int slot;
    std::uint64_t begin, end;
  };
  std::vector<Range> ranges;
  for (const int slot : {currentSlot_, otherSlot_}) {
    const plat::WAVEHDR& h = queue_[slot].header;
    if (h.dwFlags & plat::WHDR_INQUEUE)
      ranges.push_back({slot, slotEnd_[slot] - h.dwBufferLength, slotEnd_[slot]});
  }
  if (ranges.empty() || at >= ranges.back().end) return false;
  auto rangeAt = [&](std::uint64_t pos) {
    for (const Range& r : ranges)
      if (pos < r.end) return r;
    return ranges.back();
  };
  std::uint64_t pos = std::max(at, ranges.front().begin);
  while (pos < ranges.back().end && playingList.contains(this)) {
    readAllBuffers();
    const std::uint8_t* bytes = nullptr;
    const long n = takeBytes(rangeAt(pos).slot, &bytes);
    long used = 0;
    while (used < n && pos < ranges.back().end) {
      const Range r = rangeAt(pos);
      const long room = std::min(n - used, static_cast<long>(r.end - pos));
      sumInto(r.slot, static_cast<long>(pos - r.begin), bytes + used, room);
      used += room;
      pos += static_cast<std::uint64_t>(room);
    }
    carry(bytes + used, n - used);
    afterMix(rangeAt(pos - 1).slot);
    if (n == 0) break;
  }
  renderQueued();
  return true;
}

void OMWaveSound::clearSlotSums(int slot) {
  const auto size = static_cast<std::size_t>(soundBufferSize);
  std::fill_n(musicSum_[slot], size, std::int16_t{0});
  std::fill_n(restSum_[slot], size, std::int16_t{0});
  std::fill_n(speaking_[slot], size, std::uint8_t{0});
}

void OMWaveSound::renderSlot(int slot, long n, OMDuck* duck) {
  const std::int16_t* music = musicSum_[slot];
  const std::int16_t* rest = restSum_[slot];
  const std::uint8_t* speaking = speaking_[slot];
  std::uint8_t* out = outBuffers_[slot];
  if (duck->resting() && std::none_of(speaking, speaking + n, [](std::uint8_t s) { return s; })) {
    // Nobody speaks and the music is at its full level: a plain sum.
    for (long i = 0; i < n; ++i)
      out[i] = static_cast<std::uint8_t>(std::clamp(rest[i] + music[i] + 128, 0, 255));
    return;
  }
  for (long i = 0; i < n; ++i) {
    const float gain = duck->step(speaking[i] != 0, deviceRate_);
    const long sample = rest[i] + (gain == 1 ? music[i] : std::lround(gain * music[i]));
    out[i] = static_cast<std::uint8_t>(std::clamp(sample + 128, 0L, 255L));
  }
}

void OMWaveSound::renderQueued() {
  bool first = true;
  OMDuck duck;
  for (const int slot : {currentSlot_, otherSlot_}) {
    const plat::WAVEHDR& h = queue_[slot].header;
    if (!(h.dwFlags & plat::WHDR_INQUEUE)) continue;
    if (first) duck = slotDuck_[slot];
    first = false;
    slotDuck_[slot] = duck;
    renderSlot(slot, static_cast<long>(h.dwBufferLength), &duck);
  }
  if (!first) duck_ = duck;
}

void OMWaveSound::queueNextBuffer(int slot) {
  readAllBuffers();
  clearSlotSums(slot);
  MixContext mix{slot, 0};
  playingList.apply(mixOne, &mix);
  const long n = mix.count;
  if (n == 0) {
    completeEmptySlot(slot);
    return;
  }
  slotDuck_[slot] = duck_;
  renderSlot(slot, n, &duck_);
  plat::WAVEHDR& header = queue_[slot].header;
  header = plat::WAVEHDR{};
  header.lpData = outBuffers_[slot];
  header.dwBufferLength = static_cast<plat::DWORD>(n);
  plat::waveOutPrepareHeader(device_, &header);
  plat::waveOutWrite(device_, &header);
  deviceWritten_ += static_cast<std::uint64_t>(n);
  slotEnd_[slot] = deviceWritten_;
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

bool OMWaveSound::readOneBuffer() {
  const int count = playingList.count();
  if (count == 0) return false;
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
        return true;
      }
      at++;
      if (!at.current()) at.setToFirst();
    }
  }
  return false;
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
