#pragma once

// System services: clocks, memory, devices, message boxes, cursors, the program's version text and
// single-instance detection.

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/constants.h"
#include "platform/window.h"

namespace plat {

std::uint32_t timeGetTime();  // milliseconds
std::uint64_t GetAvailableVirtualMemory();
UINT waveOutGetNumDevs();
int GetSystemMetrics(int index);
int GetScreenDeviceCaps(int index);  // BITSPIXEL or PLANES of the display
void MessageBeep(UINT type);
int MessageBox(const std::string& text, const std::string& caption, UINT flags);
// The program's window fills the whole display, or is a window (Alt+Enter switches too).
void SetFullscreen(bool on);
bool IsFullscreen();

// The program's own version values ("ProductName", "ProductVersion"); empty when there is none.
std::string GetVersionValue(const std::string& name);

// Cursors: the system's shapes, shared and never destroyed.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
struct Cursor {
  SystemCursor shape;
};
HCURSOR LoadCursor(int systemId);  // null for an unknown id
// The program's own cursors: 1 the spot (a pointing hand), 2 the grab (a closed hand); null for
// any other number.
HCURSOR LoadProgramCursor(int number);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// What the message loop did since the layer started.
struct LoopStats {
  std::uint64_t wakeUps = 0;          // rests that ended (by input or their time)
  std::uint64_t restedMs = 0;         // time spent resting
  std::uint64_t framesPresented = 0;  // presentations of a changed screen
  std::uint64_t bytesUploaded = 0;    // picture bytes sent towards the display
  std::uint32_t elapsedMs = 0;        // since the layer started
};
LoopStats GetLoopStats();

// True when this process is the first of that name; later processes find the first one and can ask
// it to come forward.
bool ClaimInstance(const std::string& name);
bool ForwardRunningInstance(const std::string& name);

}  // namespace plat
