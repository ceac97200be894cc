/*
 * Keeps every window as a record in the shared state, keyed by handle. Each parent's children and
 * the top-level list are ordered from the top of the z-order to the bottom. A window's rectangle
 * is stored relative to its parent's client area (or to the screen for a top-level window), and
 * screen positions come from summing client origins up the chain. Calls that send messages look
 * the record up again afterwards, because a window procedure may destroy windows and leave the old
 * pointer referring to an erased record. Invalidation grows one bounding update rectangle per
 * window and passes the overlapping part down to visible children; UpdateWindow and RedrawWindow
 * turn that into WM_PAINT, while top-level windows also show and hide the backend's frame.
 */
#include "platform/window.h"

#include <algorithm>
#include <cstring>

#include "platform/messages.h"
#include "platform/state.h"

namespace plat {
namespace {

using detail::find;
using detail::state;
using detail::WindowRecord;

// Windows without a parent, and windows whose parent no longer exists, are listed among the
// top-level windows.
std::vector<HWND>& siblingsOf(const WindowRecord& w) {
  if (WindowRecord* parent = find(w.parent)) return parent->children;
  return state().topLevels;
}

// Disjoint or merely touching rectangles give the all-zero rectangle.
Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {0, 0, 0, 0};
  return r;
}

bool isEmpty(const Rect& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

// The result is the bounding box of both, so disjoint areas also cover the gap between them:
// {0,0,10,10} and {20,20,30,30} give {0,0,30,30}. An empty operand is ignored.
Rect unite(const Rect& a, const Rect& b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The client area in the window's own coordinates is the outer size minus the insets, never
// negative. A 200x100 window with a thick frame and caption has insets 4, 22, 4, 4 and a 192x74
// client area.
Rect clientSize(const WindowRecord& w) {
  const Rect in = detail::nonClientInsets(w.style);
  const int width = std::max(0, (w.rect.right - w.rect.left) - in.left - in.right);
  const int height = std::max(0, (w.rect.bottom - w.rect.top) - in.top - in.bottom);
  return {0, 0, width, height};
}

// The part of the parent's client area that a window covers, for repainting what it uncovers.
void invalidateParentArea(const WindowRecord& w) {
  // A child's rect is already in its parent's client coordinates, so it is invalidated as it
  // stands.
  if (WindowRecord* parent = find(w.parent)) {
    Rect r = w.rect;
    InvalidateRect(parent->handle, &r, true);
  } else if (w.parent == 0) {
    // A top-level window uncovers the bare screen: other top-level windows below repaint.
    for (HWND other : state().topLevels) {
      if (other == w.handle) continue;
      const WindowRecord* o = find(other);
      // Each overlap is computed in screen coordinates and then shifted into the other window's
      // client coordinates.
      Rect r = intersect(w.rect, o->rect);
      if (isEmpty(r)) continue;
      const Point origin = detail::clientOrigin(*o);
      r = {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
      InvalidateRect(other, &r, true);
    }
  }
}

// Destroys a window and all its descendants; WM_DESTROY reaches a parent before its children. The
// record is looked up again after each message, since a procedure may already have destroyed it.
void destroyTree(HWND hwnd) {
  WindowRecord* w = find(hwnd);
  if (!w) return;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = find(hwnd);
  if (!w) return;
  // The child list is copied because each recursive call erases its own entry from it.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) destroyTree(child);
  w = find(hwnd);
  if (!w) return;
  auto& siblings = siblingsOf(*w);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  auto& s = state();
  // Focus and capture are cleared without WM_KILLFOCUS, so no message reaches a window that is
  // being removed.
  if (s.focus == hwnd) s.focus = 0;
  if (s.capture == hwnd) s.capture = 0;
  if (s.click.window == hwnd) s.click = {};
  s.windows.erase(hwnd);
}

}  // namespace

namespace detail {

// Returns a pointer into the window map, or null for 0 and for unknown handles. Look it up again
// after anything that can destroy windows.
WindowRecord* find(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = state().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : &it->second;
}

Rect nonClientInsets(std::uint32_t style) {
  int frame = 0;
  // A thick frame is 4 pixels wide, and any border or caption bit gives 1. The caption height is
  // added only when every bit of WS_CAPTION is set.
  if (style & WS_THICKFRAME)
    frame = 4;
  else if (style & (WS_BORDER | WS_CAPTION))
    frame = 1;
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
  return {frame, frame + caption, frame, frame};
}

// Each ancestor's client origin is added in turn. A window whose parent is missing is placed as a
// top-level window.
Point clientOrigin(const WindowRecord& w) {
  const Rect in = nonClientInsets(w.style);
  Point p{w.rect.left + in.left, w.rect.top + in.top};
  if (const WindowRecord* parent = find(w.parent)) {
    const Point base = clientOrigin(*parent);
    p.x += base.x;
    p.y += base.y;
  }
  return p;
}

}  // namespace detail

bool RegisterClass(const WindowClass& cls) {
  auto& classes = state().classes;
  // Empty names and names already registered are refused. The class is stored by value.
  if (cls.name.empty() || classes.count(cls.name)) return false;
  classes[cls.name] = cls;
  return true;
}

bool UnregisterClass(const std::string& name) {
  auto& s = state();
  // A class stays registered while any window of that class exists.
  for (const auto& [handle, w] : s.windows)
    if (w.className == name) return false;  // still in use
  return s.classes.erase(name) > 0;
}

bool IsClassRegistered(const std::string& name) {
  return state().classes.count(name) > 0;
}

HWND CreateWindow(const std::string& className, const std::string& title, std::uint32_t style,
                  int x, int y, int width, int height, HWND parent) {
  auto& s = state();
  auto cls = s.classes.find(className);
  if (cls == s.classes.end()) return 0;
  if (parent && !find(parent)) return 0;
  WindowRecord w;
  // Each creation takes the next handle number.
  w.handle = s.nextHandle++;
  w.className = className;
  w.proc = cls->second.proc;
  w.classStyle = cls->second.style;
  // WS_VISIBLE is held back until after WM_CREATE. The procedure therefore sees a hidden window,
  // and the ShowWindow call below does the full work of showing it.
  w.style = style & ~WS_VISIBLE;
  w.parent = parent;
  w.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  w.restoreRect = w.rect;
  // A negative extraBytes gives no extra data, and the extra bytes start zeroed.
  w.extra.assign(static_cast<std::size_t>(std::max(0, cls->second.extraBytes)), 0);
  w.text = title;
  const HWND handle = w.handle;
  s.windows.emplace(handle, std::move(w));
  auto& siblings = siblingsOf(*find(handle));
  // A new window starts at the top of its siblings.
  siblings.insert(siblings.begin(), handle);
  SendMessage(handle, WM_CREATE, 0, 0);
  // If the procedure destroyed the window during WM_CREATE, creation returns 0.
  if (!find(handle)) return 0;
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return handle;
}

bool DestroyWindow(HWND hwnd) {
  WindowRecord* w = find(hwnd);
  if (!w) return false;
  const bool topLevel = w->parent == 0;
  // The uncovered area is invalidated while the record still exists to supply its rectangle.
  if (w->style & WS_VISIBLE) invalidateParentArea(*w);
  destroyTree(hwnd);
  // When no visible top-level window is left, the backend hides its frame.
  if (topLevel && state().backend) {
    const bool anyVisible = std::any_of(state().topLevels.begin(), state().topLevels.end(),
                                        [](HWND h) { return IsWindowVisible(h); });
    if (!anyVisible) detail::backend().showFrame(false, "");
  }
  return true;
}

bool IsWindow(HWND hwnd) {
  return find(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  return w ? w->parent : 0;
}

HWND FindWindow(const std::string& className) {
  // Only top-level windows are searched, topmost first.
  for (HWND h : state().topLevels)
    if (find(h)->className == className) return h;
  return 0;
}

std::string GetClassName(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  return w ? w->className : std::string();
}

std::uint32_t GetWindowStyle(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  return w ? w->style : 0;
}

void SetWindowStyle(HWND hwnd, std::uint32_t style) {
  if (WindowRecord* w = find(hwnd)) w->style = style;
}

std::intptr_t GetWindowLongPtr(HWND hwnd, int byteOffset) {
  const WindowRecord* w = find(hwnd);
  // Offsets count bytes, so any offset that leaves a full word inside the extra data is allowed.
  // With 16 extra bytes and an 8-byte word, offsets 0 to 8 work and offset 9 returns 0, the same
  // as a stored zero.
  if (!w || byteOffset < 0 ||
      static_cast<std::size_t>(byteOffset) + sizeof(std::intptr_t) > w->extra.size())
    return 0;
  std::intptr_t value;
  // memcpy lets a word be read at an offset that need not be aligned.
  std::memcpy(&value, w->extra.data() + byteOffset, sizeof value);
  return value;
}

std::intptr_t SetWindowLongPtr(HWND hwnd, int byteOffset, std::intptr_t value) {
  WindowRecord* w = find(hwnd);
  if (!w || byteOffset < 0 ||
      static_cast<std::size_t>(byteOffset) + sizeof(std::intptr_t) > w->extra.size())
    return 0;
  std::intptr_t previous;
  std::memcpy(&previous, w->extra.data() + byteOffset, sizeof previous);
  // The previous word is returned. An out-of-range write stores nothing and returns 0.
  std::memcpy(w->extra.data() + byteOffset, &value, sizeof value);
  return previous;
}

std::string GetWindowText(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  return w ? w->text : std::string();
}

void SetWindowText(HWND hwnd, const std::string& text) {
  WindowRecord* w = find(hwnd);
  if (!w) return;
  w->text = text;
  // Only a visible top-level window's text reaches the backend frame, and no text change repaints
  // anything here.
  if (w->parent == 0 && (w->style & WS_VISIBLE)) detail::backend().showFrame(true, text);
}

WNDPROC GetWindowProc(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  WindowRecord* w = find(hwnd);
  if (!w) return nullptr;
  WNDPROC previous = w->proc;
  w->proc = proc;
  return previous;
}

bool ShowWindow(HWND hwnd, int command) {
  WindowRecord* w = find(hwnd);
  if (!w) return false;
  // ShowWindow returns whether the window was visible before the call.
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  switch (command) {
    case SW_HIDE:
      // Hiding a window that is already hidden changes nothing and returns false.
      if (!wasVisible) return false;
      w->style &= ~WS_VISIBLE;
      invalidateParentArea(*w);
      if (w->parent == 0) detail::backend().showFrame(false, w->text);
      return true;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (!(w->style & WS_MINIMIZE)) {
        // restoreRect is saved only from the normal state, so going from maximised to minimised
        // keeps the rectangle from before maximising.
        if (!(w->style & WS_MAXIMIZE)) w->restoreRect = w->rect;
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      }
      break;
    case SW_SHOWMAXIMIZED:
      if (!(w->style & WS_MAXIMIZE)) {
        if (!(w->style & WS_MINIMIZE)) w->restoreRect = w->rect;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        // A maximised child fills its parent's client area, its border and caption outside it.
        if (const WindowRecord* parent = find(w->parent)) {
          // For example, a parent client area of 400x300 and a child with a thick frame and
          // caption give {-4,-22,404,304}, so the child moves to (-4,-22) at 408x326. A top-level
          // window only gains the style.
          const Rect r = AdjustWindowRect(clientSize(*parent), w->style);
          MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
          // MoveWindow sends WM_MOVE and WM_SIZE, and their handlers may destroy the window.
          w = find(hwnd);
          if (!w) return false;
        }
      }
      break;
    case SW_RESTORE:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        const Rect r = w->restoreRect;
        // Restoring moves the window back to the rectangle saved before it was minimised or
        // maximised.
        MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
        w = find(hwnd);
        if (!w) return false;
      }
      break;
    default:
      break;
  }
  // Every command other than SW_HIDE, minimising included, leaves the window visible.
  w->style |= WS_VISIBLE;
  if (!wasVisible) {
    // Only a change from hidden to visible invalidates the whole client area and shows the
    // top-level frame.
    InvalidateRect(hwnd, nullptr, true);
    if (w->parent == 0) {
      detail::backend().showFrame(true, w->text);
      // The first window the program shows makes it the foreground application when it has the
      // focus.
      if (detail::backend().hasFocus()) PostMessage(hwnd, WM_ACTIVATEAPP, 1, 0);
    }
  }
  return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
  // A window is visible only when it and each ancestor up to a top-level window carry WS_VISIBLE.
  // A chain broken by a missing parent counts as hidden.
  for (const WindowRecord* w = find(hwnd); w; w = find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (w->parent == 0) return true;
  }
  return false;
}

bool IsIconic(HWND hwnd) {
  return (GetWindowStyle(hwnd) & WS_MINIMIZE) != 0;
}
bool IsZoomed(HWND hwnd) {
  return (GetWindowStyle(hwnd) & WS_MAXIMIZE) != 0;
}

Rect GetWindowRect(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  if (!w) return {};
  Rect r = w->rect;
  // A child's rect is in its parent's client coordinates, so adding the parent's client origin
  // gives screen coordinates.
  if (const WindowRecord* parent = find(w->parent)) {
    const Point base = detail::clientOrigin(*parent);
    r = {r.left + base.x, r.top + base.y, r.right + base.x, r.bottom + base.y};
  }
  return r;
}

Rect GetClientRect(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  return w ? clientSize(*w) : Rect{};
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  WindowRecord* w = find(hwnd);
  if (!w) return false;
  const Rect old = w->rect;
  const Rect next{x, y, x + std::max(0, width), y + std::max(0, height)};
  // An unchanged rectangle sends no messages and repaints nothing.
  if (old.left == next.left && old.top == next.top && old.right == next.right &&
      old.bottom == next.bottom)
    return true;
  const bool visible = IsWindowVisible(hwnd);
  // The parent area is invalidated at the old rectangle before it changes; the window then
  // repaints itself at the new one.
  if (visible && repaint) invalidateParentArea(*w);
  w->rect = next;
  if (visible && repaint) InvalidateRect(hwnd, nullptr, true);
  const Rect client = clientSize(*w);
  // WM_MOVE carries the new position in parent coordinates. WM_SIZE follows it and carries the new
  // client size.
  if (old.left != next.left || old.top != next.top) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  if (old.right - old.left != width || old.bottom - old.top != height)
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  return true;
}

Point ClientToScreen(HWND hwnd, Point p) {
  const WindowRecord* w = find(hwnd);
  // For an unknown window the point is returned unchanged.
  if (!w) return p;
  const Point origin = detail::clientOrigin(*w);
  return {p.x + origin.x, p.y + origin.y};
}

Point ScreenToClient(HWND hwnd, Point p) {
  const WindowRecord* w = find(hwnd);
  if (!w) return p;
  const Point origin = detail::clientOrigin(*w);
  return {p.x - origin.x, p.y - origin.y};
}

// This inverts clientSize's insets: client {0,0,192,74} with a thick frame and caption gives
// {-4,-22,196,78}.
Rect AdjustWindowRect(Rect client, std::uint32_t style) {
  const Rect in = detail::nonClientInsets(style);
  return {client.left - in.left, client.top - in.top, client.right + in.right,
          client.bottom + in.bottom};
}

HWND GetTopWindow(HWND parent) {
  // The front of each list is the topmost window.
  if (parent == 0) return state().topLevels.empty() ? 0 : state().topLevels.front();
  const WindowRecord* w = find(parent);
  return (w && !w->children.empty()) ? w->children.front() : 0;
}

HWND GetNextWindow(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  if (!w) return 0;
  const auto& siblings = siblingsOf(*w);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  // Returns 0 for the bottom window and for a window absent from its sibling list.
  return (it == siblings.end() || ++it == siblings.end()) ? 0 : *it;
}

bool SetWindowZOrderBelow(HWND hwnd, HWND above) {
  WindowRecord* w = find(hwnd);
  if (!w || hwnd == above) return false;
  auto& siblings = siblingsOf(*w);
  // The window is taken out first, so oldIndex and the insert position both count the same
  // remaining siblings.
  const auto oldIt = std::find(siblings.begin(), siblings.end(), hwnd);
  const auto oldIndex = oldIt - siblings.begin();
  siblings.erase(oldIt);
  auto at = siblings.begin();
  if (above) {
    at = std::find(siblings.begin(), siblings.end(), above);
    if (at == siblings.end()) {
      // If above is not a sibling, the window goes back where it was and the call fails.
      siblings.insert(siblings.begin() + oldIndex, hwnd);
      return false;
    }
    ++at;
  }
  // The window goes just after above. For [A, B, C], moving A below B gives [B, A, C]; the index
  // changes from 0 to 1, so the window repaints.
  const auto newIndex = at - siblings.begin();
  siblings.insert(at, hwnd);
  if (newIndex != oldIndex && IsWindowVisible(hwnd)) {
    // What changed its place in the stack may now cover or uncover its siblings.
    invalidateParentArea(*find(hwnd));
    InvalidateRect(hwnd, nullptr, true);
  }
  return true;
}

bool BringWindowToTop(HWND hwnd) {
  return SetWindowZOrderBelow(hwnd, 0);
}

// Walks down the tree: at each level the topmost visible window containing the point is the
// candidate. The search goes into that window's children only when the point lies in its client
// area, and the deepest hit is returned (0 when no top-level window is hit).
HWND WindowFromPoint(Point screen) {
  HWND found = 0;
  const std::vector<HWND>* level = &state().topLevels;
  for (;;) {
    HWND hit = 0;
    for (HWND h : *level) {
      const WindowRecord* w = find(h);
      // A hidden window is skipped along with its children. Ancestors are known to be visible
      // because the search passed through them.
      if (!(w->style & WS_VISIBLE)) continue;
      const Rect r = GetWindowRect(h);
      if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
        hit = h;
        break;
      }
    }
    if (!hit) return found;
    found = hit;
    const WindowRecord* w = find(hit);
    // Only the client area holds children.
    const Point local = ScreenToClient(hit, screen);
    const Rect client = clientSize(*w);
    if (local.x < 0 || local.y < 0 || local.x >= client.right || local.y >= client.bottom)
      return found;
    level = &w->children;
  }
}

HWND SetFocus(HWND hwnd) {
  auto& s = state();
  const HWND previous = s.focus;
  // An unknown window leaves focus unchanged and returns 0. SetFocus(0) clears the focus.
  if (hwnd && !find(hwnd)) return 0;
  // Setting the focus to the window that already has it sends no messages.
  if (previous == hwnd) return previous;
  s.focus = hwnd;
  if (previous) SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
  // WM_SETFOCUS is sent only if the WM_KILLFOCUS handler did not move the focus elsewhere.
  if (hwnd && s.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, previous, 0);
  return previous;
}

HWND GetFocus() {
  return state().focus;
}

HWND SetCapture(HWND hwnd) {
  const HWND previous = state().capture;
  // An unknown window leaves the capture as it was, but the previous capture is still returned.
  if (find(hwnd)) state().capture = hwnd;
  return previous;
}

bool ReleaseCapture() {
  state().capture = 0;
  return true;
}

HWND GetCapture() {
  return state().capture;
}

bool InvalidateRect(HWND hwnd, const Rect* rect, bool erase) {
  WindowRecord* w = find(hwnd);
  if (!w) return false;
  const Rect client = clientSize(*w);
  // The rect is clipped to the client area, and a null rect means the whole client area. An empty
  // result changes nothing.
  const Rect area = rect ? intersect(*rect, client) : client;
  if (isEmpty(area)) return true;
  // The update area stays a single rectangle, and the erase flag stays set until the window is
  // validated.
  w->update = w->hasUpdate ? unite(w->update, area) : area;
  w->hasUpdate = true;
  w->updateErase = w->updateErase || erase;
  // Children show through their parent's client area, so they repaint what lies under it.
  for (HWND child : std::vector<HWND>(w->children)) {
    const WindowRecord* c = find(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    const Rect overlap = intersect(area, c->rect);
    if (isEmpty(overlap)) continue;
    // The overlap is in this window's client coordinates, and going through screen coordinates
    // converts it to the child's. Example: a child at {10,10,110,60} with a 1-pixel border and
    // area {0,0,50,50} gives overlap {10,10,50,50}, which becomes {-1,-1,39,39}; the child then
    // clips that to {0,0,39,39}.
    const Point origin = ScreenToClient(child, ClientToScreen(hwnd, {overlap.left, overlap.top}));
    const Rect local{origin.x, origin.y, origin.x + overlap.right - overlap.left,
                     origin.y + overlap.bottom - overlap.top};
    InvalidateRect(child, &local, erase);
  }
  return true;
}

bool ValidateRect(HWND hwnd, const Rect* rect) {
  WindowRecord* w = find(hwnd);
  if (!w) return false;
  // Only a null rect, or a rectangle covering the whole update area, clears it. A partial
  // rectangle leaves the update area unchanged.
  if (!rect || (rect->left <= w->update.left && rect->top <= w->update.top &&
                rect->right >= w->update.right && rect->bottom >= w->update.bottom)) {
    w->hasUpdate = false;
    w->updateErase = false;
    w->update = {};
  }
  // Any validation clears a pending internal paint.
  w->internalPaint = false;
  return true;
}

bool GetUpdateRect(HWND hwnd, Rect* out) {
  const WindowRecord* w = find(hwnd);
  if (!w || !w->hasUpdate) {
    // With no pending update, out receives the empty rectangle.
    if (out) *out = {};
    return false;
  }
  if (out) *out = w->update;
  return true;
}

bool UpdateWindow(HWND hwnd) {
  const WindowRecord* w = find(hwnd);
  if (!w) return false;
  // WM_PAINT is sent directly, and only for a visible window with a pending update or internal
  // paint. The update area is left for the procedure to validate.
  if ((w->hasUpdate || w->internalPaint) && IsWindowVisible(hwnd))
    SendMessage(hwnd, WM_PAINT, 0, 0);
  return true;
}

bool RedrawWindow(HWND hwnd, const Rect* rect, unsigned flags) {
  WindowRecord* w = find(hwnd);
  if (!w) return false;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  // Each child is processed with the same flags over its whole client area.
  if (flags & RDW_ALLCHILDREN)
    for (HWND child : std::vector<HWND>(w->children)) RedrawWindow(child, nullptr, flags);
  if (flags & RDW_UPDATENOW) {
    UpdateWindow(hwnd);
    // After this window paints, its direct children that still have pending work paint too.
    if (const WindowRecord* again = find(hwnd))
      for (HWND child : std::vector<HWND>(again->children)) UpdateWindow(child);
  }
  return true;
}

}  // namespace plat
