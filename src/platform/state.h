#pragma once

// The platform layer's one state record, shared by its pieces. Not for use outside src/platform/.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sound_out.h"
#include "platform/system.h"
#include "platform/window.h"

namespace plat {
struct DeviceContext;
}

namespace plat::detail {

struct WindowRecord {
  HWND handle = 0;
  std::string className;
  WNDPROC proc = nullptr;
  std::uint32_t classStyle = 0;
  std::uint32_t style = 0;
  HWND parent = 0;
  Rect rect;  // outer rectangle: screen coordinates for top-level windows, else parent client ones
  Rect restoreRect;
  std::vector<std::uint8_t> extra;
  std::string text;
  std::vector<HWND> children;  // top of the z-order first
  bool hasUpdate = false;
  bool updateErase = false;
  bool internalPaint = false;
  Rect update;                           // bounding box of the area to repaint, client coordinates
  std::shared_ptr<DeviceContext> ownDC;  // CS_OWNDC classes: the window's one context
};

struct ClickRecord {
  HWND window = 0;
  UINT downMessage = 0;
  std::uint32_t time = 0;
  Point point;
  bool armed = false;  // the next press may become a double click
};

struct State {
  std::unique_ptr<Backend> backend;
  Screen screen;
  std::map<std::string, WindowClass> classes;
  std::map<HWND, WindowRecord> windows;
  std::vector<HWND> topLevels;  // top of the z-order first
  HWND nextHandle = 1;
  std::deque<MSG> queue;
  HWND focus = 0;
  HWND capture = 0;
  std::array<std::uint8_t, 256> keys{};  // 0x80 held, 0x01 toggled
  Point cursor;
  ClickRecord click;
  HCURSOR currentCursor = nullptr;
  bool quitPosted = false;
  std::optional<std::uint32_t> nextRest;  // the next rest's length when the loop asked for one
  LoopStats stats;
  std::unique_ptr<SoundOut> soundOut;  // what the device plays, written out (--sound-out)
};

State& state();
WindowRecord* find(HWND hwnd);
Backend& backend();
// Brings the sound written out up to the device's progress and the clock (audio.cpp).
void FollowSpeaker();
// Screen position of a window's client area origin.
Point clientOrigin(const WindowRecord& w);
// Width of the border and the caption around the client area for a style.
Rect nonClientInsets(std::uint32_t style);

}  // namespace plat::detail
