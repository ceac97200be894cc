#include "platform/messages.h"

#include <algorithm>

#include "platform/input_feed.h"
#include "platform/keys.h"
#include "platform/state.h"

namespace plat {
namespace {

using detail::find;
using detail::state;

constexpr std::uint32_t kTickMs = 1000 / 60;

bool matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

bool isPaintWanted(UINT first, UINT last) {
  return (first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last);
}

// Parents paint before their children, windows lower in the stack before those above them.
HWND findWindowToPaint(const std::vector<HWND>& level, HWND filter) {
  for (auto it = level.rbegin(); it != level.rend(); ++it) {
    const detail::WindowRecord* w = find(*it);
    if (!(w->style & WS_VISIBLE)) continue;
    if ((w->hasUpdate || w->internalPaint) && (!filter || filter == *it)) return *it;
    if (HWND child = findWindowToPaint(w->children, filter)) return child;
  }
  return 0;
}

void presentIfChanged() {
  auto& s = state();
  if (s.screen.changed) {
    s.backend->present(s.screen);
    ++s.stats.framesPresented;
    s.screen.clearChanges();
  }
}

// Takes the first queued message that passes the filters; messages for windows that no longer exist
// are dropped on the way.
bool takeQueued(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  auto& queue = state().queue;
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->hwnd && !find(it->hwnd)) {
      it = queue.erase(it);
      continue;
    }
    if (matches(*it, hwnd, first, last)) {
      *out = *it;
      if (remove) queue.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool takePaint(MSG* out, HWND hwnd, UINT first, UINT last) {
  if (!isPaintWanted(first, last)) return false;
  const HWND target = findWindowToPaint(state().topLevels, hwnd);
  if (!target) return false;
  *out = MSG{target, WM_PAINT, 0, 0, state().backend->now(), state().cursor};
  return true;
}

bool take(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  return takeQueued(out, hwnd, first, last, remove) || takePaint(out, hwnd, first, last);
}

std::uint32_t msUntilNextTick() {
  const std::uint32_t now = state().backend->now();
  const std::uint32_t ticks = static_cast<std::uint32_t>(now * 60ull / 1000ull) + 1;
  const std::uint32_t next = static_cast<std::uint32_t>((ticks * 1000ull + 59) / 60ull);
  return next > now ? next - now : kTickMs;
}

// Lets the backend bring outside input, and the input script its events, at their times: a wait
// ends when the next scripted event is due, so a headless run lands on it exactly.
void pumpInput(std::uint32_t waitMs) {
  auto& s = state();
  feed::DeliverDue();
  if (const auto next = feed::NextTime()) {
    const std::uint32_t now = s.backend->now();
    waitMs = std::min(waitMs, *next > now ? *next - now : 0u);
  }
  s.backend->pump(waitMs);
  feed::DeliverDue();
}

// Shows what was drawn, then rests for the rest asked for (the next tick unless SetNextRest said
// otherwise), counting the time asleep.
void rest() {
  auto& s = state();
  presentIfChanged();
  const std::uint32_t wait = s.nextRest ? *s.nextRest : msUntilNextTick();
  s.nextRest.reset();
  const std::uint32_t before = s.backend->now();
  pumpInput(wait);
  if (wait > 0) {
    ++s.stats.wakeUps;
    s.stats.restedMs += s.backend->now() - before;
  }
  detail::FollowSpeaker();
}

}  // namespace

void SetNextRest(std::uint32_t ms) {
  state().nextRest = ms;
}

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !find(hwnd)) return false;
  auto& s = state();
  s.queue.push_back(MSG{hwnd, message, wParam, lParam, s.backend->now(), s.cursor});
  return true;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const detail::WindowRecord* w = find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

// A message already queued is taken without asking the display: the rest that follows an empty
// queue reads it anyway, once. The rest asked for belongs to this call alone: left for a later
// one, a long rest meant for a quiet moment would outlast work that began since.
bool PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  auto& s = state();
  const bool remove = (flags & PM_REMOVE) != 0;
  // A flush of input (PM_NOYIELD) must not swallow scripted events that happen to be due.
  if (flags & PM_NOYIELD) {
    s.backend->pump(0);
    return take(msg, hwnd, first, last, remove);
  }
  feed::DeliverDue();
  if (take(msg, hwnd, first, last, remove)) {
    s.nextRest.reset();
    return true;
  }
  // Nothing to do: show what was drawn, then rest until input arrives or the rest is over.
  rest();
  return take(msg, hwnd, first, last, remove);
}

bool GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  feed::DeliverDue();
  if (take(msg, hwnd, first, last, true)) {
    state().nextRest.reset();
    return msg->message != WM_QUIT;
  }
  rest();
  if (take(msg, hwnd, first, last, true)) return msg->message != WM_QUIT;
  *msg = MSG{};
  return false;
}

void WaitForNextTick() {
  state().nextRest.reset();
  rest();
}

bool TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return false;
  const int vk = static_cast<int>(msg->wParam);
  auto& s = state();
  const bool shift = (s.keys[VK_SHIFT] & 0x80) != 0;
  const bool control = (s.keys[VK_CONTROL] & 0x80) != 0 && msg->message == WM_KEYDOWN;
  const bool caps = (s.keys[VK_CAPITAL] & 0x01) != 0;
  int ch = 0;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    if (s.keys[VK_NUMLOCK] & 0x01) ch = '0' + (vk - VK_NUMPAD0);
  } else {
    ch = CharacterForKey(vk, shift, caps, control);
  }
  if (!ch) return false;
  const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The character is the very next message, ahead of anything queued later.
  s.queue.push_front(
      MSG{msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  return true;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  const detail::WindowRecord* w = find(msg->hwnd);
  if (!w || !w->proc) return 0;
  const bool paint = msg->message == WM_PAINT;
  const LRESULT result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A paint handler that did not validate would be asked again at once, for ever.
  if (paint) ValidateRect(msg->hwnd, nullptr);
  return result;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_ERASEBKGND:
      return 0;
    case WM_NCACTIVATE:
      return 1;
    case WM_QUERYENDSESSION:
      return 1;
    case WM_MOUSEACTIVATE:
      return 1;
    case WM_NCHITTEST: {
      const Point p = ScreenToClient(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      const Rect client = GetClientRect(hwnd);
      if (p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom) return HTCLIENT;
      const bool hasCaption = (GetWindowStyle(hwnd) & WS_CAPTION) == WS_CAPTION;
      return (hasCaption && p.y < 0 && p.y >= -kCaptionHeight) ? HTCAPTION : HTNOWHERE;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          ShowWindow(hwnd, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_SHOWMAXIMIZED);
          break;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          break;
        case SC_CLOSE:
          PostMessage(hwnd, WM_CLOSE, 0, 0);
          break;
        default:
          break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (1 << 29))) PostMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    default:
      (void)wParam;
      return 0;
  }
}

void PostQuitMessage(int exitCode) {
  auto& s = state();
  s.queue.push_back(MSG{0, WM_QUIT, static_cast<WPARAM>(exitCode), 0, s.backend->now(), s.cursor});
}

std::int16_t GetKeyState(int virtualKey) {
  const std::uint8_t k = state().keys[static_cast<std::uint8_t>(virtualKey)];
  return static_cast<std::int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

std::int16_t GetAsyncKeyState(int virtualKey) {
  return GetKeyState(virtualKey) & ~1;
}

Point GetCursorPos() {
  return state().cursor;
}

unsigned GetDoubleClickTime() {
  return 500;
}

}  // namespace plat
