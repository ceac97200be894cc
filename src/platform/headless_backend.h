#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace plat {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const Options& options);

  std::uint32_t now() override { return clock_; }
  void pump(std::uint32_t waitMs) override;
  void present(const Screen&) override { ++presents_; }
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

  std::uint32_t clock_ = 0;
  bool autoAdvance_ = true;
  bool focused_ = true;
  std::uint64_t memory_;
  int waveDevices_;
  bool echo_;
  std::vector<headless::MessageBoxRecord> boxes_;
  std::deque<int> answers_;
  std::set<std::string> otherInstances_;
  int forwardRequests_ = 0;
  int broughtForward_ = 0;
  bool frameVisible_ = false;
  std::string frameTitle_;
  int presents_ = 0;
  SystemCursor cursor_ = SystemCursor::Arrow;
};

}  // namespace plat
