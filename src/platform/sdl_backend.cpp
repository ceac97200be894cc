/*
 * Runs display, input and sound on SDL. create opens a hidden window and picks either direct
 * drawing into the window's surface or a renderer with a streaming texture. A watcher thread polls
 * outside descriptors and wakes the main loop through a registered SDL event, and pump drains
 * SDL's queue into the input module, turning scancodes into virtual keys and scan codes. present
 * and showScreen send only the rectangles the presenter reports as written. Game sound goes to one
 * queue-only device, while system sounds and beeps use a second device that each new sound closes
 * first.
 */
#include "platform/sdl_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/lost_display.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/session.h"

namespace plat {
namespace {

struct KeyMapping {
  int virtualKey;
  bool extended;
};

// The platform's virtual key for an SDL scancode. Keypad keys follow Num Lock like a PC keyboard.
KeyMapping mapScancode(SDL_Scancode code, bool numLock) {
  // SDL numbers the letter scancodes consecutively, so an offset from A gives the letter; for
  // example, SDL_SCANCODE_C maps to 'C'.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return {'A' + (code - SDL_SCANCODE_A), false};
  // SDL places 0 after 9, so only 1-9 are consecutive here and 0 is handled in the switch below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return {'1' + (code - SDL_SCANCODE_1), false};
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return {VK_F1 + (code - SDL_SCANCODE_F1), false};
  // F13 follows F12 in the virtual keys as well, hence VK_F1 + 12.
  if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24)
    return {VK_F1 + 12 + (code - SDL_SCANCODE_F13), false};
  // Only with Num Lock on do keypad digits and the period give numbers; otherwise they reach the
  // switch below, where the same scancodes give navigation keys.
  if (numLock) {
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
      return {VK_NUMPAD0 + 1 + (code - SDL_SCANCODE_KP_1), false};
    if (code == SDL_SCANCODE_KP_0) return {VK_NUMPAD0, false};
    if (code == SDL_SCANCODE_KP_PERIOD) return {VK_DECIMAL, false};
  }
  switch (code) {
    case SDL_SCANCODE_0:
      return {'0', false};
    case SDL_SCANCODE_RETURN:
      return {VK_RETURN, false};
    case SDL_SCANCODE_ESCAPE:
      return {VK_ESCAPE, false};
    case SDL_SCANCODE_BACKSPACE:
      return {VK_BACK, false};
    case SDL_SCANCODE_TAB:
      return {VK_TAB, false};
    case SDL_SCANCODE_SPACE:
      return {VK_SPACE, false};
    case SDL_SCANCODE_MINUS:
      return {VK_OEM_MINUS, false};
    case SDL_SCANCODE_EQUALS:
      return {VK_OEM_PLUS, false};
    case SDL_SCANCODE_LEFTBRACKET:
      return {VK_OEM_4, false};
    case SDL_SCANCODE_RIGHTBRACKET:
      return {VK_OEM_6, false};
    case SDL_SCANCODE_BACKSLASH:
      return {VK_OEM_5, false};
    case SDL_SCANCODE_NONUSHASH:
      return {VK_OEM_5, false};
    case SDL_SCANCODE_SEMICOLON:
      return {VK_OEM_1, false};
    case SDL_SCANCODE_APOSTROPHE:
      return {VK_OEM_7, false};
    case SDL_SCANCODE_GRAVE:
      return {VK_OEM_3, false};
    case SDL_SCANCODE_COMMA:
      return {VK_OEM_COMMA, false};
    case SDL_SCANCODE_PERIOD:
      return {VK_OEM_PERIOD, false};
    case SDL_SCANCODE_SLASH:
      return {VK_OEM_2, false};
    case SDL_SCANCODE_CAPSLOCK:
      return {VK_CAPITAL, false};
    case SDL_SCANCODE_PRINTSCREEN:
      return {VK_SNAPSHOT, true};
    case SDL_SCANCODE_SCROLLLOCK:
      return {VK_SCROLL, false};
    case SDL_SCANCODE_PAUSE:
      return {VK_PAUSE, false};
    case SDL_SCANCODE_INSERT:
      return {VK_INSERT, true};
    case SDL_SCANCODE_HOME:
      return {VK_HOME, true};
    case SDL_SCANCODE_PAGEUP:
      return {VK_PRIOR, true};
    case SDL_SCANCODE_DELETE:
      return {VK_DELETE, true};
    case SDL_SCANCODE_END:
      return {VK_END, true};
    case SDL_SCANCODE_PAGEDOWN:
      return {VK_NEXT, true};
    case SDL_SCANCODE_RIGHT:
      return {VK_RIGHT, true};
    case SDL_SCANCODE_LEFT:
      return {VK_LEFT, true};
    case SDL_SCANCODE_DOWN:
      return {VK_DOWN, true};
    case SDL_SCANCODE_UP:
      return {VK_UP, true};
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return {VK_NUMLOCK, false};
    case SDL_SCANCODE_KP_DIVIDE:
      return {VK_DIVIDE, true};
    case SDL_SCANCODE_KP_MULTIPLY:
      return {VK_MULTIPLY, false};
    case SDL_SCANCODE_KP_MINUS:
      return {VK_SUBTRACT, false};
    case SDL_SCANCODE_KP_PLUS:
      return {VK_ADD, false};
    case SDL_SCANCODE_KP_ENTER:
      return {VK_RETURN, true};
    // Keypad keys without Num Lock are the navigation keys on their non-extended scan codes.
    case SDL_SCANCODE_KP_1:
      return {VK_END, false};
    case SDL_SCANCODE_KP_2:
      return {VK_DOWN, false};
    case SDL_SCANCODE_KP_3:
      return {VK_NEXT, false};
    case SDL_SCANCODE_KP_4:
      return {VK_LEFT, false};
    case SDL_SCANCODE_KP_5:
      return {VK_CLEAR, false};
    case SDL_SCANCODE_KP_6:
      return {VK_RIGHT, false};
    case SDL_SCANCODE_KP_7:
      return {VK_HOME, false};
    case SDL_SCANCODE_KP_8:
      return {VK_UP, false};
    case SDL_SCANCODE_KP_9:
      return {VK_PRIOR, false};
    case SDL_SCANCODE_KP_0:
      return {VK_INSERT, false};
    case SDL_SCANCODE_KP_PERIOD:
      return {VK_DELETE, false};
    case SDL_SCANCODE_LCTRL:
      return {VK_CONTROL, false};
    case SDL_SCANCODE_RCTRL:
      // Right Control and right Alt differ from the left ones only by the extended flag, while
      // both Shift keys map alike.
      return {VK_CONTROL, true};
    case SDL_SCANCODE_LSHIFT:
      return {VK_SHIFT, false};
    case SDL_SCANCODE_RSHIFT:
      return {VK_SHIFT, false};
    case SDL_SCANCODE_LALT:
      return {VK_MENU, false};
    case SDL_SCANCODE_RALT:
      return {VK_MENU, true};
    default:
      return {0, false};
  }
}

int scanCodeFor(const KeyMapping& key) {
  // Keys that share a virtual key with a keypad key (the navigation block) keep their own scan
  // code.
  static constexpr struct {
    int vk;
    int scan;
  } kKeypadScans[] = {{VK_END, 79},     {VK_DOWN, 80},   {VK_NEXT, 81},   {VK_LEFT, 75},
                      {VK_CLEAR, 76},   {VK_RIGHT, 77},  {VK_HOME, 71},   {VK_UP, 72},
                      {VK_PRIOR, 73},   {VK_INSERT, 82}, {VK_DELETE, 83}, {VK_RETURN, 28},
                      {VK_CONTROL, 29}, {VK_MENU, 56},   {VK_SHIFT, 42}};
  // The table is searched first, so these virtual keys always get the listed scan code. The
  // extended and keypad forms of a key therefore share one scan code and differ only in the
  // extended flag.
  for (const auto& k : kKeypadScans)
    if (k.vk == key.virtualKey) return k.scan;
  return ScanCodeForKey(key.virtualKey, nullptr);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options, std::string* error) {
  // Termination signals are the platform's own business (session.h), not a plain quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; only a driver asked for by name may.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  // When SDL_VIDEODRIVER is set, an offscreen or dummy driver was chosen on purpose and is kept.
  if ((driverName == "offscreen" || driverName == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_Quit();
    if (error) *error = "no display to show the game on (DISPLAY is not set, or unreachable)";
    return nullptr;
  }
  EndOnLostDisplay();
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->width_ = options.width;
  b->height_ = options.height;
  b->startTicks_ = SDL_GetTicks();
  // The fresh event type lets the watcher thread wake SDL_WaitEventTimeout; handle ignores it, and
  // only takeWakeReasons reads what it stands for.
  b->wakeEvent_ = SDL_RegisterEvents(1);
  // A window at the largest whole scale that fits the desktop, so pixels stay square and sharp.
  int scale = 1;
  SDL_Rect usable;
  // Example: a 640×480 game on a 1920×1080 usable area, whose 90% is 1728×972. Scale 2 gives
  // 1280×960, which fits; scale 3 needs 1920 > 1728, so the scale stays 2.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    while (options.width * (scale + 1) <= usable.w * 9 / 10 &&
           options.height * (scale + 1) <= usable.h * 9 / 10)
      ++scale;
  b->window_ =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width * scale,
                       options.height * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
    // Returning drops b, whose destructor frees whatever was created and calls SDL_Quit.
    return nullptr;
  }
  SDL_SetWindowMinimumSize(b->window_, options.width / 2, options.height / 2);
  // On failure the error was already written by createRenderer.
  if (!b->createRenderer(options.renderer, error)) return nullptr;
  b->fullscreen_ = options.fullscreen;
  if (b->fullscreen_) SDL_SetWindowFullscreen(b->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The watcher starts last, once every field it reads is set.
  b->startWatcher();
  return b;
}

bool SdlBackend::createRenderer(Renderer kind, std::string* error) {
  if (kind == Renderer::Software) {
    // The window's own surface, shared with the X server where it can be: no graphics driver is
    // loaded and only the changed rectangles travel.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Only 4-byte pixels fit the 32-bit frame showScreen writes into; any other surface falls back
    // to the renderer.
    if (surface && surface->format->BytesPerPixel == 4) {
      const SDL_PixelFormat* format = surface->format;
      presenter_.setColorMapper(
          [format](const PaletteEntry& c) { return SDL_MapRGB(format, c.red, c.green, c.blue); });
      return true;
    }
    std::fprintf(stderr, "quillby: the window's surface cannot be drawn on; using the renderer\n");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // When no accelerated renderer can be made, SDL's software renderer is tried.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The logical size lets the renderer scale the width_ × height_ texture to whatever size the
  // window has.
  SDL_RenderSetLogicalSize(renderer_, width_, height_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width_, height_);
  if (!texture_) {
    if (error) *error = std::string("cannot create the screen texture: ") + SDL_GetError();
    return false;
  }
  // mirror_ holds the 32-bit picture for the texture path; showScreen uploads the changed
  // rectangles from it.
  mirror_.assign(static_cast<std::size_t>(width_) * height_, 0);
  return true;
}

SdlBackend::~SdlBackend() {
  // The watcher uses instance_ and pushes SDL events, so it is stopped first; SDL_Quit comes last,
  // after every SDL object is freed.
  stopWatcher();
  systemSoundStop();
  audioClose();
  for (SDL_Cursor* c : cursors_)
    if (c) SDL_FreeCursor(c);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlBackend::claimInstance(const std::string& name) {
  stopWatcher();  // the channel's descriptors change under it
  const bool claimed = instance_.claim(name);
  startWatcher();
  return claimed;
}

// Blocks in poll on the instance channel, the signal pipe and its own stop pipe; whatever arrives
// wakes the loop through one SDL event, so a still screen costs no wake-up at all.
void SdlBackend::startWatcher() {
  // If the stop pipe cannot be made, no thread starts, and outside requests then wake nothing.
  if (watcher_.joinable() || pipe2(stopPipe_, O_CLOEXEC) != 0) return;
  watcher_ = std::thread([this] { watch(); });
}

void SdlBackend::stopWatcher() {
  if (!watcher_.joinable()) return;
  const char byte = 1;
  // One byte on the stop pipe makes poll return and watch exit; join then waits for that.
  [[maybe_unused]] const ssize_t n = write(stopPipe_[1], &byte, 1);
  watcher_.join();
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  // -1 marks the pipe as closed for the next start.
  stopPipe_[0] = stopPipe_[1] = -1;
}

void SdlBackend::watch() {
  for (;;) {
    // The descriptor list is rebuilt each round from instance_ and the end-request descriptor.
    std::vector<pollfd> fds = instance_.descriptors();
    fds.push_back({stopPipe_[0], POLLIN, 0});
    const int endFd = EndRequestDescriptor();
    if (endFd >= 0) fds.push_back({endFd, POLLIN, 0});
    // The timeout comes from instance_, so its timed work in service runs even when no descriptor
    // is ready.
    const int limit = instance_.waitLimitMs(SDL_GetTicks64());
    // EINTR just runs the round again; any other poll error ends the thread.
    if (poll(fds.data(), fds.size(), limit) < 0 && errno != EINTR) return;
    bool wake = false;
    for (const pollfd& p : fds) {
      if (!p.revents) continue;
      // A stop byte ends the thread at once, without servicing the instance or waking the loop.
      if (p.fd == stopPipe_[0]) return;
      if (p.fd == endFd) {
        // The flag stays set for the main thread; the pipe is emptied here so poll blocks again.
        char buffer[64];
        while (read(endFd, buffer, sizeof buffer) > 0) {
        }
        wake = true;
      }
    }
    // service runs after every wake or timeout. A true result is left in the atomic flag for the
    // main thread to act on.
    if (instance_.service(SDL_GetTicks64())) {
      forwardRequested_ = true;
      wake = true;
    }
    if (wake) {
      SDL_Event event{};
      event.type = wakeEvent_;
      // The pushed event only ends the main thread's wait; what it stands for is read from the
      // flags.
      SDL_PushEvent(&event);
    }
  }
}

void SdlBackend::takeWakeReasons() {
  // exchange clears the flag as it reads it, so each request from the watcher leads to one call.
  if (forwardRequested_.exchange(false)) input::bringForwardRequested();
  if (TakeEndRequest()) input::endSessionRequested();
}

std::uint32_t SdlBackend::now() {
  // Unsigned subtraction keeps the elapsed time right across the 32-bit wrap of SDL_GetTicks.
  return SDL_GetTicks() - startTicks_;
}

// Reads the display's connection once per wake: the wait reads it on entry (and returns at once
// when something is there) and again only when woken; what came with it is taken from SDL's queue
// without asking the display again.
void SdlBackend::pump(std::uint32_t waitMs) {
  // Runs before the wait and again after it, so whatever the watcher's event signalled is acted on
  // in the same call.
  takeWakeReasons();
  SDL_Event event;
  if (waitMs > 0) {
    // kRestUntilInput waits with no timeout (-1); other waits are capped at INT32_MAX ms to fit
    // SDL's int.
    const int timeout = waitMs == kRestUntilInput
                            ? -1
                            : static_cast<int>(std::min<std::uint32_t>(waitMs, INT32_MAX));
    if (SDL_WaitEventTimeout(&event, timeout)) handle(event);
  } else {
    SDL_PumpEvents();
  }
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
  takeWakeReasons();
}

void SdlBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      input::closeRequested();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input::focusChanged(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input::focusChanged(false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // invalidate makes the next update send the whole picture, since an exposed or resized
          // window has lost what was drawn.
          presenter_.invalidate();
          showScreen();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      input::mouseMove({event.motion.x, event.motion.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      input::Button button;
      if (event.button.button == SDL_BUTTON_LEFT)
        button = input::Button::Left;
      else if (event.button.button == SDL_BUTTON_RIGHT)
        button = input::Button::Right;
      else if (event.button.button == SDL_BUTTON_MIDDLE)
        button = input::Button::Middle;
      else
        break;
      input::mouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                         {event.button.x, event.button.y});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event.key);
      break;
    default:
      break;
  }
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& event) {
  const bool down = event.type == SDL_KEYDOWN;
  const SDL_Keymod mods = SDL_GetModState();
  // Lock states are taken from SDL's modifier state on every key event, so they stay right even
  // when toggled while the window lacked focus.
  input::setLockKey(VK_CAPITAL, (mods & KMOD_CAPS) != 0);
  input::setLockKey(VK_NUMLOCK, (mods & KMOD_NUM) != 0);
  // Alt+Enter toggles fullscreen and its key down is not passed on; auto-repeat does not toggle
  // again, and the key up of Enter still reaches input.
  if (down && event.keysym.scancode == SDL_SCANCODE_RETURN && (mods & KMOD_ALT)) {
    if (!event.repeat) toggleFullscreen();
    return;
  }
  const KeyMapping key = mapScancode(event.keysym.scancode, (mods & KMOD_NUM) != 0);
  // Scancodes without a mapping give 0 and are dropped.
  if (!key.virtualKey) return;
  input::key(key.virtualKey, scanCodeFor(key), key.extended, down);
}

void SdlBackend::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  presenter_.invalidate();
  showScreen();
}

void SdlBackend::present(const Screen& screen) {
  // A screen of any other size than the backend was made for is ignored; lastScreen_ keeps the
  // last matching one for showScreen to redraw after exposes.
  if (screen.width != width_ || screen.height != height_) return;
  lastScreen_ = &screen;
  showScreen();
}

// Sends what changed: into the window's surface, scaled there, or into the renderer's texture,
// rectangle by rectangle, for the renderer to scale.
void SdlBackend::showScreen() {
  if (!lastScreen_) return;
  if (!renderer_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || SDL_LockSurface(surface) != 0) return;
    const Frame32 target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                         surface->pitch / 4};
    const std::vector<Rect>& written = presenter_.update(*lastScreen_, target);
    SDL_UnlockSurface(surface);
    // When the presenter wrote nothing, there is nothing to send.
    if (written.empty()) return;
    std::vector<SDL_Rect> rects;
    for (const Rect& r : written) rects.push_back({r.left, r.top, r.width(), r.height()});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  // The mirror has the logical size; scaling is left to the renderer.
  const Frame32 target{mirror_.data(), width_, height_, width_};
  for (const Rect& r : presenter_.update(*lastScreen_, target)) {
    const SDL_Rect area{r.left, r.top, r.width(), r.height()};
    // Each rectangle is uploaded from its top-left pixel in the mirror, with a row pitch of width_
    // × 4 bytes.
    SDL_UpdateTexture(texture_, &area,
                      mirror_.data() + static_cast<std::size_t>(r.top) * width_ + r.left,
                      width_ * 4);
  }
  // The whole frame is cleared and drawn again on every call; only the texture upload is limited
  // to the changed rectangles.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

int SdlBackend::messageBox(const std::string& text, const std::string& caption, UINT flags) {
  // Every message is also written to stderr.
  std::fprintf(stderr, "message box: %s: %s\n", caption.c_str(), text.c_str());
  const UINT type = flags & MB_TYPEMASK;
  SDL_MessageBoxButtonData buttons[3];
  int count = 0;
  // Each case adds at most three buttons, the size of buttons.
  auto add = [&](int id, const char* label, Uint32 buttonFlags) {
    buttons[count++] = SDL_MessageBoxButtonData{buttonFlags, id, label};
  };
  switch (type) {
    case MB_OKCANCEL:
      add(IDOK, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
      add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
    case MB_YESNO:
      add(IDYES, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
      add(IDNO, "No", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
    case MB_YESNOCANCEL:
      add(IDYES, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
      add(IDNO, "No", 0);
      add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
    default:
      add(IDOK, "OK",
          SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
  }
  Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
  if ((flags & MB_ICONMASK) == MB_ICONHAND) kind = SDL_MESSAGEBOX_ERROR;
  if ((flags & MB_ICONMASK) == MB_ICONEXCLAMATION) kind = SDL_MESSAGEBOX_WARNING;
  const SDL_MessageBoxData data{
      kind, shown_ ? window_ : nullptr, caption.c_str(), text.c_str(), count, buttons, nullptr};
  int answer = buttons[0].buttonid;
  // If the box cannot be shown or is closed without a button (a negative id), the last button
  // counts: Cancel, No or OK.
  if (SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0) answer = buttons[count - 1].buttonid;
  return answer;
}

std::uint64_t SdlBackend::availableMemory() {
  // What the system can still give without swapping out others: MemAvailable, else free RAM.
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t value = 0;
  std::string unit;
  // Each line of /proc/meminfo reads "Key: value kB", with the value in KiB; "MemAvailable: 2048
  // kB" gives 2097152 bytes.
  while (meminfo >> key >> value >> unit)
    if (key == "MemAvailable:") return value * 1024;
  struct sysinfo info;
  // freeram is counted in units of mem_unit bytes.
  if (sysinfo(&info) == 0) return static_cast<std::uint64_t>(info.freeram) * info.mem_unit;
  return 0;
}

int SdlBackend::waveDeviceCount() {
  // The audio subsystem is started on first need; when it cannot start, the count is 0.
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  const int count = SDL_GetNumAudioDevices(0);
  // Some drivers cannot list their devices but still play on the default one.
  return count < 0 ? 1 : count;
}

namespace {

bool initAudio() {
  return SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// A device that plays only what is queued on it (no callback), already started.
SDL_AudioDeviceID openQueueDevice(SDL_AudioSpec want) {
  if (!initAudio()) return 0;
  want.callback = nullptr;
  want.userdata = nullptr;
  // A spec without a buffer size gets 1024 frames.
  if (want.samples == 0) want.samples = 1024;
  // With no allowed changes, SDL converts to the wanted spec itself, so callers queue bytes in
  // exactly that format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  // The device is unpaused at once, so queued bytes start playing as soon as they arrive.
  if (device) SDL_PauseAudioDevice(device, 0);
  return device;
}

}  // namespace

bool SdlBackend::audioOpen(int rate) {
  audioClose();
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_U8;
  want.channels = 1;
  want.samples = 512;
  audio_ = openQueueDevice(want);
  // The byte count restarts with the new device.
  audioQueued_ = 0;
  if (!audio_) std::fprintf(stderr, "audio: cannot open the device: %s\n", SDL_GetError());
  return audio_ != 0;
}

void SdlBackend::audioClose() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
}

void SdlBackend::audioQueue(const std::uint8_t* data, std::size_t size) {
  if (!audio_ || SDL_QueueAudio(audio_, data, static_cast<Uint32>(size)) != 0) return;
  // Only bytes the queue accepted are counted.
  audioQueued_ += size;
}

std::uint64_t SdlBackend::audioPlayed() {
  if (!audio_) return audioQueued_;
  // Played bytes are those queued minus those still waiting; 8000 queued with 3000 waiting gives
  // 5000. With no device, every queued byte counts as played.
  return audioQueued_ - SDL_GetQueuedAudioSize(audio_);
}

void SdlBackend::audioPause(bool paused) {
  if (audio_) SDL_PauseAudioDevice(audio_, paused ? 1 : 0);
}

void SdlBackend::audioClear() {
  // audioQueued_ is left as it was, so audioPlayed counts the cleared bytes as played.
  if (audio_) SDL_ClearQueuedAudio(audio_);
}

// With the device locked, its thread cannot take bytes between the count and the new queue.
void SdlBackend::audioRewrite(const std::uint8_t* tail, std::size_t size) {
  if (!audio_) return;
  SDL_LockAudioDevice(audio_);
  // The new tail replaces only what still waits: its last n bytes are queued, n being the count
  // still queued. With 1000 bytes waiting and a 4000-byte tail, the tail's last 1000 bytes are
  // queued; a shorter tail is queued whole.
  const std::size_t n = std::min<std::size_t>(SDL_GetQueuedAudioSize(audio_), size);
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tail + (size - n), static_cast<Uint32>(n));
  SDL_UnlockAudioDevice(audio_);
}

bool SdlBackend::systemSoundPlay(const std::vector<std::uint8_t>& image, bool wait) {
  // A new system sound first closes any sound still playing.
  systemSoundStop();
  if (!initAudio()) return false;
  SDL_AudioSpec wanted;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
  // The 1 makes SDL_LoadWAV_RW free source whether or not the load succeeds.
  if (!source || !SDL_LoadWAV_RW(source, 1, &wanted, &samples, &length)) return false;
  // The device is opened in the WAV's own format, so the samples are queued as loaded.
  systemSound_ = openQueueDevice(wanted);
  if (systemSound_) SDL_QueueAudio(systemSound_, samples, length);
  // SDL_QueueAudio copies the samples, so they can be freed right away, even when no device
  // opened.
  SDL_FreeWAV(samples);
  if (!systemSound_) return false;
  if (wait) {
    while (SDL_GetQueuedAudioSize(systemSound_) > 0) SDL_Delay(10);
    systemSoundStop();
  }
  return true;
}

// The system's warning sound: a short soft tone, played like any system sound.
void SdlBackend::beep() {
  systemSoundStop();
  SDL_AudioSpec wanted{};
  wanted.freq = 22050;
  wanted.format = AUDIO_U8;
  wanted.channels = 1;
  systemSound_ = openQueueDevice(wanted);
  if (!systemSound_) return;
  // 22050 / 8 gives 2756 samples, about 0.125 s, which is why the fade uses 0.125 - t.
  std::vector<Uint8> tone(wanted.freq / 8);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    const double t = static_cast<double>(i) / wanted.freq;
    // fade rises linearly over the first 10 ms and falls over the last 10 ms, holding at 1 in
    // between; at t = 0.005 it is 0.5.
    const double fade = std::min(1.0, std::min(t, 0.125 - t) / 0.01);
    // An 880 Hz sine of amplitude 60 around the unsigned 8-bit midpoint 128 keeps every sample
    // within 68 to 188.
    tone[i] = static_cast<Uint8>(128 + 60 * fade * std::sin(2 * 3.14159265358979 * 880 * t));
  }
  SDL_QueueAudio(systemSound_, tone.data(), static_cast<Uint32>(tone.size()));
}

void SdlBackend::systemSoundStop() {
  if (systemSound_) SDL_CloseAudioDevice(systemSound_);
  systemSound_ = 0;
}

bool SdlBackend::hasFocus() {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlBackend::showFrame(bool visible, const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
  // The window is shown and raised only on the change to visible; repeated calls just set the
  // title.
  if (visible && !shown_) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  } else if (!visible && shown_) {
    SDL_HideWindow(window_);
  }
  // shown_ also decides whether message boxes take the window as their parent.
  shown_ = visible;
}

namespace {

// A closed hand, drawn here because the desktop has no such shape: '#' outline, '.' fill.
SDL_Cursor* createGrabCursor() {
  static const char* const kRows[] = {
      "                ", "                ", "                ", "    ## ## ##    ",
      "   #..#..#..##  ", "   #..#..#..#.# ", "  ##..#..#..#.# ", " #.#........#.# ",
      " #.#..........# ", " #............# ", " #...........#  ", "  #..........#  ",
      "   #........#   ", "    #.......#   ", "    #.......#   ", "    #########   ",
  };
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!image) return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  for (int y = 0; y < 16; ++y) {
    // Rows are addressed through pitch, which may be wider than 16 pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
    for (int x = 0; x < 16; ++x)
      row[x] = kRows[y][x] == '#' ? 0xFF000000u : kRows[y][x] == '.' ? 0xFFFFFFFFu : 0;
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, 8, 9);
  SDL_FreeSurface(image);
  // If SDL cannot make a colour cursor, the system hand is used instead.
  return cursor ? cursor : SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

}  // namespace

void SdlBackend::setCursor(SystemCursor cursor) {
  const auto index = static_cast<std::size_t>(cursor);
  // Each cursor is created on first use and kept in cursors_ until the destructor frees it; a
  // failed creation stays null and is tried again on the next call.
  if (!cursors_[index]) {
    // kShapes is indexed by the SystemCursor value, so its order must follow that enum; Grab is
    // never looked up in it.
    static constexpr SDL_SystemCursor kShapes[] = {
        SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_IBEAM,
        SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_HAND};
    cursors_[index] =
        cursor == SystemCursor::Grab ? createGrabCursor() : SDL_CreateSystemCursor(kShapes[index]);
  }
  if (cursors_[index]) SDL_SetCursor(cursors_[index]);
}

void SdlBackend::bringForward() {
  // A minimized window is restored before it is raised.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

}  // namespace plat
