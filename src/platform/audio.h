#pragma once

// The wave-output device: 8-bit unsigned mono buffers played in the order written. There is no
// callback: the caller polls waveOutUpdate() from its own thread, which marks played buffers done.
// One device can be open at a time. Also the simple system sound call.

#include <cstddef>
#include <cstdint>

#include "platform/constants.h"
#include "platform/system.h"

namespace plat {

using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using MMRESULT = UINT;
using HWAVEOUT = int;  // 0 is no device

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

constexpr UINT WAVE_MAPPER = 0xFFFFFFFFu;
constexpr WORD WAVE_FORMAT_PCM = 1;

constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_INQUEUE = 0x10;

struct WAVEFORMATEX {
  WORD wFormatTag = WAVE_FORMAT_PCM;
  WORD nChannels = 1;
  DWORD nSamplesPerSec = 0;
  DWORD nAvgBytesPerSec = 0;
  WORD nBlockAlign = 1;
  WORD wBitsPerSample = 8;
};

struct WAVEHDR {
  const std::uint8_t* lpData = nullptr;
  DWORD dwBufferLength = 0;
  DWORD dwFlags = 0;
  DWORD dwLoops = 0;
};

// Only PCM, one channel, 8 bits, block alignment 1, at 1000 to 192000 samples per second.
MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format);
MMRESULT waveOutClose(HWAVEOUT device);  // WAVERR_STILLPLAYING while buffers are queued
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header);
// The header and its bytes must stay untouched until the buffer is done.
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header);
MMRESULT waveOutPause(HWAVEOUT device);
MMRESULT waveOutRestart(HWAVEOUT device);
// Stops at once and marks every queued buffer done.
MMRESULT waveOutReset(HWAVEOUT device);
// Marks the buffers the device has finished with as done (and no longer queued).
MMRESULT waveOutUpdate(HWAVEOUT device);
// Bytes played since the device opened (cleared bytes count as played).
MMRESULT waveOutGetPosition(HWAVEOUT device, std::uint64_t* bytesPlayed);
// The bytes of buffers already queued were changed: what of them has not played yet plays as they
// are now. A sound can so join audio that is queued already instead of waiting behind it.
MMRESULT waveOutRewrite(HWAVEOUT device);
// Gives the device time to play: waits up to ms on a real backend; the headless one lets its
// virtual clock run by that much.
void waveOutWait(std::uint32_t ms);

// The simple system sound: a RIFF "WAVE" file or memory image, played apart from the device above.
constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
// Plays a file (null stops the sound playing). True when the sound played (or, asynchronously,
// started).
bool sndPlaySound(const char* file, UINT flags);
// The same with the file's image in memory (SND_MEMORY may be given or not).
bool sndPlaySound(const std::uint8_t* image, std::size_t size, UINT flags);

}  // namespace plat
