/*
 * Declares the headless Backend: each override reads or changes plain member state, and the fields
 * are public so that the plat::headless control functions can set and inspect them directly. The
 * audio fields together model a device whose queue playAudio drains according to the virtual
 * clock.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_presenter.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace plat {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const Options& options);

  std::uint32_t now() override { return clock_; }
  void pump(std::uint32_t waitMs) override;
  void present(const Screen& screen) override;
  std::uint64_t bytesUploaded() override { return presenter_.bytesWritten(); }
  int messageBox(const std::string& text, const std::string& caption, UINT flags) override;
  std::uint64_t availableMemory() override { return memory_; }
  int waveDeviceCount() override { return waveDevices_; }
  bool hasFocus() override { return focused_; }
  void showFrame(bool visible, const std::string& title) override;
  void setCursor(SystemCursor cursor) override { cursor_ = cursor; }
  void beep() override {}
  void bringForward() override { ++broughtForward_; }
  bool claimInstance(const std::string& name) override;
  bool forwardRunningInstance(const std::string& name) override;
  bool audioOpen(int rate) override;
  void audioClose() override;
  void audioQueue(const std::uint8_t* data, std::size_t size) override;
  std::uint64_t audioPlayed() override;
  void audioPause(bool paused) override;
  void audioClear() override;
  void audioRewrite(const std::uint8_t* tail, std::size_t size) override;
  void audioWait(std::uint32_t ms) override;
  bool systemSoundPlay(const std::vector<std::uint8_t>& image, bool wait) override;
  void systemSoundStop() override { ++systemSoundStops_; }

  // Lets the device play for the virtual time since it was last looked at.
  void playAudio();

  // Virtual milliseconds, returned by now() and moved by pumps, waits and tests.
  std::uint32_t clock_ = 0;
  bool autoAdvance_ = true;
  // Starts focused; SetFocus changes it.
  bool focused_ = true;
  std::uint64_t memory_;
  int waveDevices_;
  bool echo_;
  std::vector<headless::MessageBoxRecord> boxes_;
  // Scripted message-box answers, used front first.
  std::deque<int> answers_;
  // Names treated as held by another process.
  std::set<std::string> otherInstances_;
  int forwardRequests_ = 0;
  int broughtForward_ = 0;
  bool frameVisible_ = false;
  std::string frameTitle_;
  int presents_ = 0;
  std::function<void()> presentHook_;
  int displayWidth_ = 0, displayHeight_ = 0;  // the simulated window; none until a test asks
  std::vector<std::uint32_t> displayPixels_;
  FramePresenter presenter_;
  SystemCursor cursor_ = SystemCursor::Arrow;

  // Zero while the device is closed; otherwise bytes played per second of virtual time.
  int audioRate_ = 0;
  int audioOpens_ = 0;
  bool audioPaused_ = false;
  std::set<int> refusedRates_;
  // Bytes written but not yet played.
  std::deque<std::uint8_t> audioQueued_;
  // Bytes played since the last open, plus those dropped by audioClear.
  std::uint64_t audioPlayed_ = 0;
  std::uint64_t audioCredit_ = 0;  // rate x milliseconds not yet worth a whole byte
  // The clock reading up to which the device has already played.
  std::uint32_t audioClock_ = 0;
  bool keepAudio_ = false;
  std::vector<headless::AudioWrite> audioWrites_;
  // Played bytes, appended only while keepAudio_ is on.
  std::vector<std::uint8_t> audioOutput_;
  std::vector<headless::SystemSoundRecord> systemSounds_;
  int systemSoundStops_ = 0;
};

}  // namespace plat
