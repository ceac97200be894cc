#pragma once

// The outside edge of the platform layer: the real desktop through SDL2, or a headless stand-in.

#include <cstdint>
#include <string>

#include "platform/constants.h"
#include "platform/screen.h"

namespace plat {

enum class SystemCursor { Arrow, Wait, IBeam, Cross, Hand };

class Backend {
 public:
  virtual ~Backend() = default;
  // Milliseconds since the layer started (the multimedia clock).
  virtual std::uint32_t now() = 0;
  // Hands waiting outside input to the input layer (platform/input.h). When there is none, waits at
  // most waitMs for some; a headless backend lets its virtual clock run instead.
  virtual void pump(std::uint32_t waitMs) = 0;
  virtual void present(const Screen& screen) = 0;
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
};

}  // namespace plat
