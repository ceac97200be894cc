#include "platform/headless_backend.h"

#include <cstdio>

#include "platform/keys.h"
#include "platform/png_writer.h"
#include "platform/state.h"

namespace plat {

HeadlessBackend::HeadlessBackend(const Options& options)
    : memory_(options.availableMemory),
      waveDevices_(options.waveDevices),
      echo_(options.echoMessageBoxes) {}

void HeadlessBackend::pump(std::uint32_t waitMs) {
  if (autoAdvance_) clock_ += waitMs;
}

int HeadlessBackend::messageBox(const std::string& text, const std::string& caption, UINT flags) {
  boxes_.push_back({text, caption, flags});
  if (echo_) std::fprintf(stderr, "message box: %s: %s\n", caption.c_str(), text.c_str());
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  const UINT type = flags & MB_TYPEMASK;
  return (type == MB_YESNO || type == MB_YESNOCANCEL) ? IDYES : IDOK;
}

void HeadlessBackend::showFrame(bool visible, const std::string& title) {
  frameVisible_ = visible;
  if (visible) frameTitle_ = title;
}

bool HeadlessBackend::claimInstance(const std::string& name) {
  return otherInstances_.count(name) == 0;
}

bool HeadlessBackend::forwardRunningInstance(const std::string& name) {
  if (!otherInstances_.count(name)) return false;
  ++forwardRequests_;
  return true;
}

namespace headless {
namespace {

HeadlessBackend* backend() {
  auto& s = detail::state();
  return s.backend ? dynamic_cast<HeadlessBackend*>(s.backend.get()) : nullptr;
}

HeadlessBackend& require() {
  HeadlessBackend* b = backend();
  if (!b) {
    std::fprintf(stderr, "headless control used without the headless backend\n");
    std::abort();
  }
  return *b;
}

void sendKey(int virtualKey, bool down) {
  require();
  bool extended = false;
  const int scan = ScanCodeForKey(virtualKey, &extended);
  input::key(virtualKey, scan, extended, down);
}

}  // namespace

bool Active() {
  return backend() != nullptr;
}
std::uint32_t Now() {
  return require().clock_;
}
void SetTime(std::uint32_t ms) {
  require().clock_ = ms;
}
void Advance(std::uint32_t ms) {
  require().clock_ += ms;
}
void SetAutoAdvance(bool on) {
  require().autoAdvance_ = on;
}

void MouseMove(int x, int y) {
  require();
  input::mouseMove({x, y});
}
void MouseDown(int x, int y, input::Button button) {
  require();
  input::mouseButton(button, true, {x, y});
}
void MouseUp(int x, int y, input::Button button) {
  require();
  input::mouseButton(button, false, {x, y});
}
void KeyDown(int virtualKey) {
  sendKey(virtualKey, true);
}
void KeyUp(int virtualKey) {
  sendKey(virtualKey, false);
}
void KeyPress(int virtualKey) {
  sendKey(virtualKey, true);
  sendKey(virtualKey, false);
}
void SetFocus(bool focused) {
  HeadlessBackend& b = require();
  if (b.focused_ == focused) return;
  b.focused_ = focused;
  input::focusChanged(focused);
}
void Close() {
  require();
  input::closeRequested();
}
void SetLockKey(int virtualKey, bool on) {
  require();
  input::setLockKey(virtualKey, on);
}

const std::vector<MessageBoxRecord>& MessageBoxes() {
  return require().boxes_;
}
void ClearMessageBoxes() {
  require().boxes_.clear();
}
void ScriptMessageBoxAnswers(const std::vector<int>& answers) {
  require().answers_.assign(answers.begin(), answers.end());
}

void SetAvailableMemory(std::uint64_t bytes) {
  require().memory_ = bytes;
}
void SetWaveDevices(int count) {
  require().waveDevices_ = count;
}
void SetRunningInstance(const std::string& name) {
  require().otherInstances_.insert(name);
}
int ForwardRequests() {
  return require().forwardRequests_;
}
int BroughtForwardCount() {
  return require().broughtForward_;
}

bool FrameVisible() {
  return require().frameVisible_;
}
std::string FrameTitle() {
  return require().frameTitle_;
}
int PresentCount() {
  return require().presents_;
}
SystemCursor CurrentCursor() {
  return require().cursor_;
}

bool SavePng(const std::string& path) {
  require();
  return WriteScreenPng(detail::state().screen, path);
}

}  // namespace headless
}  // namespace plat
