#pragma once

// Window records of the platform layer: classes with procedures, a tree of windows with styles,
// rectangles, z-order, extra data words and text; focus, capture and invalidation.

#include <cstdint>
#include <string>

#include "platform/constants.h"
#include "platform/geometry.h"

namespace plat {

// Handles are never reused, so a stale handle is simply not a window any more.
using HWND = std::uint32_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
struct Cursor;
using HCURSOR = const Cursor*;

struct WindowClass {
  std::string name;
  std::uint32_t style = 0;
  WNDPROC proc = nullptr;
  int extraBytes = 0;
  HCURSOR cursor = nullptr;
};

bool RegisterClass(const WindowClass& cls);
bool UnregisterClass(const std::string& name);
bool IsClassRegistered(const std::string& name);

// Top-level windows take screen coordinates, children their parent's client coordinates.
HWND CreateWindow(const std::string& className, const std::string& title, std::uint32_t style,
                  int x, int y, int width, int height, HWND parent);
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND FindWindow(const std::string& className);
std::string GetClassName(HWND hwnd);

std::uint32_t GetWindowStyle(HWND hwnd);
void SetWindowStyle(HWND hwnd, std::uint32_t style);
std::intptr_t GetWindowLongPtr(HWND hwnd, int byteOffset);
std::intptr_t SetWindowLongPtr(HWND hwnd, int byteOffset, std::intptr_t value);
std::string GetWindowText(HWND hwnd);
void SetWindowText(HWND hwnd, const std::string& text);
WNDPROC GetWindowProc(HWND hwnd);
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);

bool ShowWindow(HWND hwnd, int command);
bool IsWindowVisible(HWND hwnd);
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);

Rect GetWindowRect(HWND hwnd);  // outer rectangle in screen coordinates
Rect GetClientRect(HWND hwnd);  // (0, 0, width, height) of the client area
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
Point ClientToScreen(HWND hwnd, Point p);
Point ScreenToClient(HWND hwnd, Point p);
// Outer rectangle enlarged from a client rectangle for a style: border, frame and caption widths.
Rect AdjustWindowRect(Rect client, std::uint32_t style);
constexpr int kCaptionHeight = 18;

// Z-order: children of a parent from top to bottom; GetTopWindow(0) is the top top-level window.
HWND GetTopWindow(HWND parent);
HWND GetNextWindow(HWND hwnd);  // the next lower sibling
bool BringWindowToTop(HWND hwnd);
bool SetWindowZOrderBelow(HWND hwnd, HWND above);  // 0 for above: to the top
HWND WindowFromPoint(Point screen);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

// Invalidation: the update area is kept per window; WM_PAINT is generated when the queue is empty.
bool InvalidateRect(HWND hwnd, const Rect* rect, bool erase);
bool ValidateRect(HWND hwnd, const Rect* rect);
bool GetUpdateRect(HWND hwnd, Rect* out);
bool UpdateWindow(HWND hwnd);
constexpr unsigned RDW_INVALIDATE = 0x0001;
constexpr unsigned RDW_INTERNALPAINT = 0x0002;
constexpr unsigned RDW_ERASE = 0x0004;
constexpr unsigned RDW_ALLCHILDREN = 0x0080;
constexpr unsigned RDW_UPDATENOW = 0x0100;
bool RedrawWindow(HWND hwnd, const Rect* rect, unsigned flags);

}  // namespace plat
