#pragma once

// The one message queue: post, send, peek, get, translate and dispatch.

#include <cstdint>

#include "platform/constants.h"
#include "platform/geometry.h"
#include "platform/window.h"

namespace plat {

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;
  Point pt;  // cursor position in screen coordinates when the message was queued
};

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Filters: hwnd 0 takes every window; a range of 0, 0 takes every message. Without PM_NOYIELD, a
// poll that finds nothing shows what was drawn and rests until input arrives or the next rest's end
// (SetNextRest), by default the next 1/60 s tick, so an idle loop does not spin.
bool PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
// Waits for a message; returns false for WM_QUIT and when a headless run has nothing left to
// deliver in this tick (its virtual clock moves on instead of blocking).
bool GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Shows what was drawn, then rests until the next 1/60 s tick; input arriving meanwhile is queued.
// For effects that play outside the message loop.
void WaitForNextTick();
// How long the next rest of PeekMessage or GetMessage may last at most, in milliseconds; it applies
// once. kRestUntilInput rests until input (a headless run moves its clock one tick instead).
constexpr std::uint32_t kRestUntilInput = UINT32_MAX;
void SetNextRest(std::uint32_t ms);
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Keyboard and mouse state as the queue has seen it.
std::int16_t GetKeyState(int virtualKey);
std::int16_t GetAsyncKeyState(int virtualKey);
Point GetCursorPos();
unsigned GetDoubleClickTime();

}  // namespace plat
