/*
 * Runs the platform layer with no real devices: time is a virtual millisecond clock that pumps and
 * waits move on, and screens, message boxes, instance requests, cursors and sounds are recorded
 * for tests. The simulated audio device plays queued bytes at its rate per second of virtual time,
 * and each audio operation first calls playAudio so elapsed time is spent on the queue as it stood
 * before the change. The plat::headless functions reach the installed backend through the global
 * state and abort when it is not a HeadlessBackend.
 */
#include "platform/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/png_writer.h"
#include "platform/session.h"
#include "platform/state.h"

namespace plat {

HeadlessBackend::HeadlessBackend(const Options& options)
    : memory_(options.availableMemory),
      waveDevices_(options.waveDevices),
      echo_(options.echoMessageBoxes) {}

// The virtual clock jumps to the end of the rest: nothing else can happen meanwhile. A rest until
// input moves it on by one tick instead, as input comes only between pumps.
void HeadlessBackend::pump(std::uint32_t waitMs) {
  // A pending end-of-session request becomes input before the clock moves.
  if (TakeEndRequest()) input::endSessionRequested();
  if (waitMs == kRestUntilInput) {
    // The +59 rounds the next 1/60 s tick up to a whole millisecond: at clock 100, tick 7 falls at
    // 116.67 ms, so the rest ends at 117 and waitMs is 17; at clock 116 it is 1.
    const std::uint64_t nextTick = (clock_ * 60ull / 1000 + 1) * 1000 + 59;
    waitMs = static_cast<std::uint32_t>(nextTick / 60 - clock_);
  }
  // With auto-advance off no pump moves the clock, rests included.
  if (autoAdvance_) clock_ += waitMs;
}

void HeadlessBackend::present(const Screen& screen) {
  ++presents_;
  // The simulated window is drawn only once ShowDisplay gave it a positive size.
  if (displayWidth_ > 0 && displayHeight_ > 0) {
    const Frame32 target{displayPixels_.data(), displayWidth_, displayHeight_, displayWidth_};
    presenter_.update(screen, target);
  }
  if (presentHook_) presentHook_();
}

int HeadlessBackend::messageBox(const std::string& text, const std::string& caption, UINT flags) {
  boxes_.push_back({text, caption, flags});
  if (echo_) std::fprintf(stderr, "message box: %s: %s\n", caption.c_str(), text.c_str());
  // Scripted answers are used front first and are not checked against the box's buttons.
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
  // Claiming fails only for names given to SetRunningInstance.
  return otherInstances_.count(name) == 0;
}

bool HeadlessBackend::forwardRunningInstance(const std::string& name) {
  if (!otherInstances_.count(name)) return false;
  ++forwardRequests_;
  return true;
}

bool HeadlessBackend::audioOpen(int rate) {
  // Only successful opens count; the device clock starts now, so no earlier time plays.
  if (waveDevices_ <= 0 || refusedRates_.count(rate)) return false;
  audioRate_ = rate;
  ++audioOpens_;
  audioPaused_ = false;
  audioQueued_.clear();
  audioPlayed_ = 0;
  audioCredit_ = 0;
  audioClock_ = clock_;
  return true;
}

void HeadlessBackend::audioClose() {
  // Time up to the close plays first, so the records hold what was heard; what is still queued is
  // dropped uncounted.
  playAudio();
  audioRate_ = 0;
  audioQueued_.clear();
}

void HeadlessBackend::playAudio() {
  if (!audioRate_) return;
  // After the clock is set back nothing has elapsed, rather than a wrapped-around span.
  const std::uint32_t elapsed = clock_ >= audioClock_ ? clock_ - audioClock_ : 0;
  // The device clock moves even while paused or empty, so that time never plays later.
  audioClock_ = clock_;
  if (audioPaused_ || audioQueued_.empty()) return;
  // Credit is rate times milliseconds, and each 1000 buys a byte: at 11025 for 10 ms it is 110250,
  // giving 110 bytes and 250 kept for the next call.
  audioCredit_ += std::uint64_t{elapsed} * static_cast<std::uint64_t>(audioRate_);
  std::uint64_t bytes = audioCredit_ / 1000;
  audioCredit_ %= 1000;
  if (bytes >= audioQueued_.size()) {
    bytes = audioQueued_.size();
    audioCredit_ = 0;  // the device ran dry: the rest of the time was silence
  }
  if (keepAudio_)
    audioOutput_.insert(audioOutput_.end(), audioQueued_.begin(),
                        audioQueued_.begin() + static_cast<std::ptrdiff_t>(bytes));
  audioQueued_.erase(audioQueued_.begin(),
                     audioQueued_.begin() + static_cast<std::ptrdiff_t>(bytes));
  audioPlayed_ += bytes;
}

void HeadlessBackend::audioQueue(const std::uint8_t* data, std::size_t size) {
  // Playing first keeps the new bytes from using time that passed before they arrived.
  playAudio();
  audioQueued_.insert(audioQueued_.end(), data, data + size);
  if (keepAudio_)
    audioWrites_.push_back({audioRate_, clock_, std::vector<std::uint8_t>(data, data + size)});
}

std::uint64_t HeadlessBackend::audioPlayed() {
  playAudio();
  return audioPlayed_;
}

void HeadlessBackend::audioPause(bool paused) {
  // Time before the pause still plays.
  playAudio();
  audioPaused_ = paused;
}

void HeadlessBackend::audioClear() {
  playAudio();
  // Dropped bytes count as played but never enter the played records.
  audioPlayed_ += audioQueued_.size();
  audioQueued_.clear();
  audioCredit_ = 0;
}

void HeadlessBackend::audioRewrite(const std::uint8_t* tail, std::size_t size) {
  playAudio();
  // Overwrites only the last n bytes still queued, with the last n of tail: queue 100 and size 300
  // copies tail[200..300).
  const std::size_t n = std::min(audioQueued_.size(), size);
  std::copy(tail + (size - n), tail + size, audioQueued_.end() - static_cast<std::ptrdiff_t>(n));
}

// Waiting for the device must not hang a test that stopped the clock, so it always lets time run.
void HeadlessBackend::audioWait(std::uint32_t ms) {
  clock_ += ms;
}

bool HeadlessBackend::systemSoundPlay(const std::vector<std::uint8_t>& image, bool wait) {
  // Only images starting with RIFF and holding WAVE at bytes 8 to 11 are accepted; nothing plays,
  // only the size and wait flag are kept.
  const bool riff = image.size() >= 12 && std::equal(image.begin(), image.begin() + 4, "RIFF") &&
                    std::equal(image.begin() + 8, image.begin() + 12, "WAVE");
  if (!riff) return false;
  systemSounds_.push_back({image.size(), wait});
  return true;
}

namespace headless {
namespace {

HeadlessBackend* backend() {
  auto& s = detail::state();
  // Null when no backend or a different one is installed.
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
  // Checked first, so a wrong backend aborts before any input is sent.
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
  // The clock may go back; playAudio then counts no elapsed time.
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
void SetPresentHook(std::function<void()> hook) {
  require().presentHook_ = std::move(hook);
}
void ShowDisplay(int width, int height) {
  HeadlessBackend& b = require();
  b.displayWidth_ = width;
  b.displayHeight_ = height;
  // Negative sizes leave an empty buffer; invalidate makes the next present draw everything.
  b.displayPixels_.assign(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0);
  b.presenter_.invalidate();
}
const std::vector<std::uint32_t>& DisplayPixels() {
  return require().displayPixels_;
}
std::uint64_t DisplayBytesUploaded() {
  return require().presenter_.bytesWritten();
}

SystemCursor CurrentCursor() {
  return require().cursor_;
}

bool SavePng(const std::string& path) {
  require();
  return WriteScreenPng(detail::state().screen, path);
}

void KeepAudioRecords(bool on) {
  HeadlessBackend& b = require();
  // Time so far plays under the old setting before it changes.
  b.playAudio();
  b.keepAudio_ = on;
  if (on) return;
  b.audioWrites_ = {};
  b.audioOutput_ = {};
}
const std::vector<AudioWrite>& AudioWrites() {
  return require().audioWrites_;
}
std::size_t AudioBytesHeld() {
  HeadlessBackend& b = require();
  // Capacity, not size, so memory still reserved counts too.
  std::size_t held = b.audioQueued_.size() + b.audioOutput_.capacity();
  for (const AudioWrite& w : b.audioWrites_) held += w.bytes.capacity();
  return held;
}
const std::vector<std::uint8_t>& AudioPlayed() {
  HeadlessBackend& b = require();
  b.playAudio();
  return b.audioOutput_;
}
void ClearAudioRecords() {
  HeadlessBackend& b = require();
  // Playing first keeps bytes due before the clear out of the records afterwards; the queue and
  // counters stay.
  b.playAudio();
  b.audioWrites_.clear();
  b.audioOutput_.clear();
  b.systemSounds_.clear();
}
int AudioOpenRate() {
  return require().audioRate_;
}
int AudioOpenCount() {
  return require().audioOpens_;
}
bool AudioPaused() {
  return require().audioPaused_;
}
void RefuseAudioRate(int rate) {
  require().refusedRates_.insert(rate);
}
const std::vector<SystemSoundRecord>& SystemSounds() {
  return require().systemSounds_;
}
int SystemSoundStops() {
  return require().systemSoundStops_;
}

}  // namespace headless
}  // namespace plat
