/*
 * Emulates a wave-output device and a simple system sound on top of the backend. All device state
 * lives in the backend's WaveQueue: whether the device is open or paused, its rate, the bytes
 * written and those already passed on, a copy of the bytes not yet passed on, and the pending
 * headers with the byte count at which each ends. The calls that change the queue first run
 * FollowSpeaker, which hands the bytes the backend reports played to the sound output, if there is
 * one. waveOutUpdate marks headers done once the played count reaches their end.
 */
#include "platform/audio.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/state.h"

namespace plat {
namespace {

// The one device there is.
constexpr HWAVEOUT kDevice = 1;

WaveQueue& queue() {
  return detail::backend().waveQueue;
}

bool isOpen(HWAVEOUT device) {
  // A handle is valid only if it equals the single device's value and the device is open.
  return device == kDevice && queue().open;
}

SoundOut* soundOut() {
  return detail::state().soundOut.get();
}

}  // namespace

// What the device played since the last look goes out as it was written; a device that has
// nothing left to play, is paused or is closed sounds silence up to now.
void detail::FollowSpeaker() {
  SoundOut* out = soundOut();
  if (!out) return;
  WaveQueue& q = queue();
  if (q.open) {
    // Clamped to written, so the loop never takes more bytes than were queued.
    const std::uint64_t played = std::min(detail::backend().audioPlayed(), q.written);
    while (q.heard < played) {
      // Played bytes go out in chunks of up to 1024: 2500 new bytes go out as 1024, 1024 and 452.
      std::uint8_t bytes[1024];
      std::size_t n = 0;
      while (q.heard < played && n < sizeof bytes) {
        bytes[n++] = q.unheard.front();
        q.unheard.pop_front();
        ++q.heard;
      }
      out->played(bytes, n, q.rate);
    }
    // While audio remains to play and the device is not paused, the speaker is busy and no silence
    // is recorded.
    if (q.heard < q.written && !q.paused) return;
  }
  out->silenceUntil(detail::backend().now());
}

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format) {
  if (!device || !format) return MMSYSERR_INVALPARAM;
  *device = 0;
  const UINT devices = waveOutGetNumDevs();
  if (devices == 0) return MMSYSERR_NODRIVER;
  if (deviceId != WAVE_MAPPER && deviceId >= devices) return MMSYSERR_BADDEVICEID;
  // A second open fails while one is open, because there is only one device.
  if (queue().open) return MMSYSERR_ALLOCATED;
  if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 1 ||
      format->wBitsPerSample != 8 || format->nBlockAlign != 1 || format->nSamplesPerSec < 1000 ||
      format->nSamplesPerSec > 192000)
    return WAVERR_BADFORMAT;
  // The queue is still closed here, so this only records silence up to the moment of opening.
  detail::FollowSpeaker();
  if (!detail::backend().audioOpen(static_cast<int>(format->nSamplesPerSec)))
    return MMSYSERR_NODRIVER;
  // A fresh queue starts its counts at zero, matching audioPlayed, which counts from the opening.
  queue() = WaveQueue{};
  queue().open = true;
  queue().rate = static_cast<int>(format->nSamplesPerSec);
  *device = kDevice;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  // Finished buffers are marked done first, so they do not keep the device from closing.
  waveOutUpdate(device);
  if (!queue().pending.empty()) return WAVERR_STILLPLAYING;
  detail::FollowSpeaker();
  detail::backend().audioClose();
  queue() = WaveQueue{};
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  // A null buffer is accepted when its length is zero.
  if (!header || (!header->lpData && header->dwBufferLength > 0)) return MMSYSERR_INVALPARAM;
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
  WaveQueue& q = queue();
  detail::FollowSpeaker();
  if (header->dwBufferLength > 0) {
    detail::backend().audioQueue(header->lpData, header->dwBufferLength);
    if (soundOut())
      q.unheard.insert(q.unheard.end(), header->lpData, header->lpData + header->dwBufferLength);
  }
  // A zero-length buffer still enters pending, ending at the current count, and is done as soon as
  // played reaches it.
  q.written += header->dwBufferLength;
  q.pending.push_back({header, q.written});
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::FollowSpeaker();
  detail::backend().audioPause(true);
  queue().paused = true;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutRestart(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::FollowSpeaker();
  detail::backend().audioPause(false);
  queue().paused = false;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::FollowSpeaker();
  detail::backend().audioClear();
  // What was dropped was never heard.
  WaveQueue& q = queue();
  // Setting heard to written accounts for the cleared bytes without passing them on, so the next
  // FollowSpeaker records silence.
  q.unheard.clear();
  q.heard = q.written;
  detail::FollowSpeaker();
  // Cleared bytes count as played, so this marks every pending header done.
  return waveOutUpdate(device);
}

MMRESULT waveOutUpdate(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::FollowSpeaker();
  WaveQueue& q = queue();
  const std::uint64_t played = detail::backend().audioPlayed();
  // Pending ends rise in write order, so the scan stops at the first unfinished one: buffers of
  // 100 and 50 bytes end at 100 and 150, and a played count of 120 finishes only the first.
  while (!q.pending.empty() && q.pending.front().end <= played) {
    WAVEHDR* header = q.pending.front().header;
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    q.pending.pop_front();
  }
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetPosition(HWAVEOUT device, std::uint64_t* bytesPlayed) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  if (!bytesPlayed) return MMSYSERR_INVALPARAM;
  *bytesPlayed = detail::backend().audioPlayed();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutRewrite(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::FollowSpeaker();
  WaveQueue& q = queue();
  std::vector<std::uint8_t> tail;
  // Collects the current bytes of every pending buffer, in write order.
  for (const WaveQueue::Pending& p : q.pending)
    tail.insert(tail.end(), p.header->lpData, p.header->lpData + p.header->dwBufferLength);
  detail::backend().audioRewrite(tail.data(), tail.size());
  // What the sound written out has not had yet is the end of the same bytes.
  const std::size_t unheard = std::min(q.unheard.size(), tail.size());
  // Only the last unheard bytes are taken from tail: with 300 bytes pending and 120 unheard, the
  // copy becomes tail's last 120.
  q.unheard.assign(tail.end() - static_cast<std::ptrdiff_t>(unheard), tail.end());
  return MMSYSERR_NOERROR;
}

void waveOutWait(std::uint32_t ms) {
  detail::backend().audioWait(ms);
}

bool sndPlaySound(const char* file, UINT flags) {
  if (!file) {
    detail::backend().systemSoundStop();
    return true;
  }
  // A device or a pipe would be read without end (or block): only a plain file of a sound's size.
  constexpr std::uintmax_t kLargestSound = 64u << 20;
  std::error_code error;
  // Any filesystem error, a missing file included, or a file over 64 MiB (64 << 20 bytes) returns
  // false before the file is opened.
  if (!std::filesystem::is_regular_file(file, error) ||
      std::filesystem::file_size(file, error) > kLargestSound || error)
    return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), {}};
  return sndPlaySound(image.data(), image.size(), flags & ~SND_MEMORY);
}

bool sndPlaySound(const std::uint8_t* image, std::size_t size, UINT flags) {
  Backend& backend = detail::backend();
  // Any sound already playing is stopped first, even when the new one then fails.
  backend.systemSoundStop();
  if (!image || size == 0 || waveOutGetNumDevs() == 0) return false;
  // From the flags only SND_ASYNC is read; without it the call waits until the sound is over.
  return backend.systemSoundPlay(std::vector<std::uint8_t>(image, image + size),
                                 (flags & SND_ASYNC) == 0);
}

}  // namespace plat
