#include "platform/audio.h"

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
  return device == kDevice && queue().open;
}

}  // namespace

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format) {
  if (!device || !format) return MMSYSERR_INVALPARAM;
  *device = 0;
  const UINT devices = waveOutGetNumDevs();
  if (devices == 0) return MMSYSERR_NODRIVER;
  if (deviceId != WAVE_MAPPER && deviceId >= devices) return MMSYSERR_BADDEVICEID;
  if (queue().open) return MMSYSERR_ALLOCATED;
  if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 1 ||
      format->wBitsPerSample != 8 || format->nBlockAlign != 1 || format->nSamplesPerSec < 1000 ||
      format->nSamplesPerSec > 192000)
    return WAVERR_BADFORMAT;
  if (!detail::backend().audioOpen(static_cast<int>(format->nSamplesPerSec)))
    return MMSYSERR_NODRIVER;
  queue() = WaveQueue{};
  queue().open = true;
  *device = kDevice;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  waveOutUpdate(device);
  if (!queue().pending.empty()) return WAVERR_STILLPLAYING;
  detail::backend().audioClose();
  queue() = WaveQueue{};
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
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
  if (header->dwBufferLength > 0)
    detail::backend().audioQueue(header->lpData, header->dwBufferLength);
  q.written += header->dwBufferLength;
  q.pending.push_back({header, q.written});
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::backend().audioPause(true);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutRestart(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::backend().audioPause(false);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  detail::backend().audioClear();
  return waveOutUpdate(device);
}

MMRESULT waveOutUpdate(HWAVEOUT device) {
  if (!isOpen(device)) return MMSYSERR_INVALHANDLE;
  WaveQueue& q = queue();
  const std::uint64_t played = detail::backend().audioPlayed();
  while (!q.pending.empty() && q.pending.front().end <= played) {
    WAVEHDR* header = q.pending.front().header;
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    q.pending.pop_front();
  }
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
  backend.systemSoundStop();
  if (!image || size == 0 || waveOutGetNumDevs() == 0) return false;
  return backend.systemSoundPlay(std::vector<std::uint8_t>(image, image + size),
                                 (flags & SND_ASYNC) == 0);
}

}  // namespace plat
