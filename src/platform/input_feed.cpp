#include "platform/input_feed.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/menu_tracker.h"
#include "platform/png_writer.h"
#include "platform/state.h"

namespace plat::feed {
namespace {

using script::InputEvent;
using Step = std::function<void()>;

struct Feed {
  Hooks hooks;
  std::deque<InputEvent> pending;
  std::deque<Step> steps;  // of events that are due, run one at a time
  bool delivering = false;
  std::FILE* record = nullptr;
  std::string recordPath;
};

Feed& feed() {
  static Feed f;
  return f;
}

void sendKey(int virtualKey, bool down) {
  bool extended = false;
  const int scan = ScanCodeForKey(virtualKey, &extended);
  input::key(virtualKey, scan, extended, down);
}

// A key press is two steps, so that the modifiers are still held when the key's message is
// translated into a character.
void addKeySteps(std::deque<Step>& steps, int virtualKey, bool shift, bool control, bool alt) {
  steps.push_back([=] {
    if (control) sendKey(VK_CONTROL, true);
    if (alt) sendKey(VK_MENU, true);
    if (shift) sendKey(VK_SHIFT, true);
    sendKey(virtualKey, true);
  });
  steps.push_back([=] {
    sendKey(virtualKey, false);
    if (shift) sendKey(VK_SHIFT, false);
    if (alt) sendKey(VK_MENU, false);
    if (control) sendKey(VK_CONTROL, false);
  });
}

void click(Point p) {
  input::mouseMove(p);
  input::mouseButton(input::Button::Left, true, p);
  input::mouseButton(input::Button::Left, false, p);
}

void checkScreen(const InputEvent& e);

// The steps that carry out one event.
void addSteps(std::deque<Step>& steps, const InputEvent& e) {
  using K = InputEvent::Kind;
  const Point at{e.x, e.y};
  switch (e.kind) {
    case K::Click:
      steps.push_back([at] { click(at); });
      break;
    case K::DoubleClick:
      steps.push_back([at] { click(at); });
      steps.push_back([at] { click(at); });
      break;
    case K::Down:
    case K::Up:
      steps.push_back([at, down = e.kind == K::Down] {
        input::mouseMove(at);
        input::mouseButton(input::Button::Left, down, at);
      });
      break;
    case K::Move:
      steps.push_back([at] { input::mouseMove(at); });
      break;
    case K::Key:
      addKeySteps(steps, e.virtualKey, e.shift, e.control, e.alt);
      break;
    case K::Type:
      for (const char c : e.text) {
        int vk = 0;
        bool shift = false;
        if (script::KeyForCharacter(c, &vk, &shift)) addKeySteps(steps, vk, shift, false, false);
      }
      break;
    case K::Button:
      steps.push_back([value = e.value] {
        const Hooks& hooks = feed().hooks;
        Point centre;
        if (hooks.findButton && hooks.findButton(value, &centre))
          click(centre);
        else
          std::fprintf(stderr, "input: no button %d\n", value);
      });
      break;
    case K::Shot:
      steps.push_back([file = e.text] {
        if (!WriteShownScreenPng(detail::state().screen, file))
          std::fprintf(stderr, "input: cannot write %s\n", file.c_str());
      });
      break;
    case K::Screen:
      steps.push_back([e] { checkScreen(e); });
      break;
    case K::Quit:
      steps.push_back([] { input::closeRequested(); });
      break;
    case K::Menu:
      steps.push_back([path = e.text, line = e.line] {
        if (const std::string why = menu::ChoosePath(path); !why.empty())
          std::fprintf(stderr, "input: line %d: %s\n", line, why.c_str());
      });
      break;
  }
}

void checkScreen(const InputEvent& e) {
  const Hooks& hooks = feed().hooks;
  const std::string current = hooks.currentScreen ? hooks.currentScreen() : std::string();
  if (current == e.text) return;
  std::fprintf(stderr, "input: line %d: the screen is %s, not %s\n", e.line,
               current.empty() ? "none" : current.c_str(), e.text.c_str());
  // Nothing more of the script runs.
  feed().pending.clear();
  feed().steps.clear();
  if (hooks.endRun) hooks.endRun(3);
}

}  // namespace

void SetHooks(Hooks hooks) {
  feed().hooks = std::move(hooks);
}

void Load(std::vector<InputEvent> events) {
  feed().pending.assign(events.begin(), events.end());
}

void Clear() {
  feed().pending.clear();
  feed().steps.clear();
}

std::optional<std::uint32_t> NextTime() {
  const auto& pending = feed().pending;
  if (!feed().steps.empty()) return detail::backend().now();
  if (pending.empty()) return std::nullopt;
  return pending.front().ms;
}

void DeliverDue() {
  Feed& f = feed();
  // A hook may pump messages; events are given in order, once.
  if (f.delivering) return;
  f.delivering = true;
  const std::uint32_t now = detail::backend().now();
  while (!f.pending.empty() && f.pending.front().ms <= now) {
    addSteps(f.steps, f.pending.front());
    f.pending.pop_front();
  }
  // A step waits until the program has taken what the one before it gave, as a person's input
  // would; a step that gives nothing lets the next one run at once.
  while (!f.steps.empty() && detail::state().queue.empty()) {
    const Step step = std::move(f.steps.front());
    f.steps.pop_front();
    step();
  }
  f.delivering = false;
}

bool StartRecording(const std::string& path) {
  StopRecording();
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  // The first line is written at once: a file that takes nothing (a full disk, /dev/full) is
  // refused now, not found empty after the session.
  if (std::fputs("# recorded input: <ms> EVENT, replay with --input\n", out) < 0 ||
      std::fflush(out) != 0) {
    std::fclose(out);
    return false;
  }
  feed().record = out;
  feed().recordPath = path;
  return true;
}

void StopRecording() {
  if (feed().record) std::fclose(feed().record);
  feed().record = nullptr;
}

namespace {

// Each line goes out at once, so a session that ends badly keeps what came before.
void writeLine(const std::string& text) {
  std::FILE* out = feed().record;
  if (!out || !detail::state().backend) return;
  if (std::fprintf(out, "%u %s\n", detail::backend().now(), text.c_str()) >= 0 &&
      std::fflush(out) == 0)
    return;
  // Said once; the session plays on without its recording.
  std::fprintf(stderr, "quillby: the recording in %s stopped: %s\n", feed().recordPath.c_str(),
               std::strerror(errno));
  StopRecording();
}

}  // namespace

void RecordMouse(const char* verb, Point screen) {
  writeLine(std::string(verb) + " " + std::to_string(screen.x) + " " + std::to_string(screen.y));
}

void RecordKey(int virtualKey, bool shift, bool control, bool alt) {
  if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU) return;
  const std::string name = script::KeyName(virtualKey, shift);
  if (name.empty()) return;
  writeLine(std::string("key ") + (control ? "Ctrl-" : "") + (alt ? "Alt-" : "") + name);
}

void RecordQuit() {
  writeLine("quit");
}

}  // namespace plat::feed
