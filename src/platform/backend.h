#pragma once

// The outside edge of the platform layer: the real desktop through SDL2, or a headless stand-in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/constants.h"
#include "platform/screen.h"
#include "platform/wave_queue.h"

namespace plat {

// The system's cursor shapes, and the program's own: a pointing hand over what can be picked up and
// a closed hand while something is held.
enum class SystemCursor { Arrow, Wait, IBeam, Cross, Hand, Grab };

class Backend {
 public:
  virtual ~Backend() = default;
  // Milliseconds since the layer started (the multimedia clock).
  virtual std::uint32_t now() = 0;
  // Hands waiting outside input to the input layer (platform/input.h). When there is none, waits at
  // most waitMs for some; a headless backend lets its virtual clock run instead.
  virtual void pump(std::uint32_t waitMs) = 0;
  // Shows what changed on the screen since the last presentation (screen.dirty).
  virtual void present(const Screen& screen) = 0;
  // Bytes of picture sent towards the display so far.
  virtual std::uint64_t bytesUploaded() { return 0; }
  virtual int messageBox(const std::string& text, const std::string& caption, UINT flags) = 0;
  virtual std::uint64_t availableMemory() = 0;
  virtual int waveDeviceCount() = 0;
  virtual bool hasFocus() = 0;
  virtual void showFrame(bool visible, const std::string& title) = 0;
  virtual void setCursor(SystemCursor cursor) = 0;
  virtual void beep() = 0;
  // Another process of the same name asks this one to come forward.
  virtual void bringForward() = 0;
  // Single-instance detection across processes of one program name.
  virtual bool claimInstance(const std::string& name) = 0;
  virtual bool forwardRunningInstance(const std::string& name) = 0;

  // The wave-output device (platform/audio.h): 8-bit unsigned mono at rate; queued bytes play in
  // order. audioPlayed() counts the bytes played since the device opened; cleared bytes count as
  // played.
  virtual bool audioOpen(int rate) = 0;
  virtual void audioClose() = 0;
  virtual void audioQueue(const std::uint8_t* data, std::size_t size) = 0;
  virtual std::uint64_t audioPlayed() = 0;
  virtual void audioPause(bool paused) = 0;
  virtual void audioClear() = 0;
  // The last size bytes queued now sound as tail: whatever of them has not played yet is replaced
  // by its counterpart, in one step that the device's playing cannot cut in two.
  virtual void audioRewrite(const std::uint8_t* tail, std::size_t size) = 0;
  virtual void audioWait(std::uint32_t ms) = 0;
  // The simple system sound: a RIFF "WAVE" image, played apart from the device; false when it
  // cannot be played. wait blocks until it is over.
  virtual bool systemSoundPlay(const std::vector<std::uint8_t>& image, bool wait) = 0;
  virtual void systemSoundStop() = 0;

  WaveQueue waveQueue;
};

}  // namespace plat
