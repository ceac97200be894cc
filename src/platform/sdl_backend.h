#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_presenter.h"
#include "platform/instance_channel.h"
#include "platform/platform.h"

namespace plat {

// The real desktop: one resizable window showing the 8-bit screen scaled with its aspect kept. The
// loop's waits block in SDL until input or their end; a watcher thread wakes them when another copy
// of the program knocks or a termination signal arrives.
class SdlBackend final : public Backend {
 public:
  static std::unique_ptr<SdlBackend> create(const Options& options, std::string* error);
  ~SdlBackend() override;

  std::uint32_t now() override;
  void pump(std::uint32_t waitMs) override;
  void present(const Screen& screen) override;
  int messageBox(const std::string& text, const std::string& caption, UINT flags) override;
  std::uint64_t availableMemory() override;
  int waveDeviceCount() override;
  bool hasFocus() override;
  void showFrame(bool visible, const std::string& title) override;
  void setCursor(SystemCursor cursor) override;
  void beep() override;
  void bringForward() override;
  std::uint64_t bytesUploaded() override { return presenter_.bytesWritten(); }
  bool claimInstance(const std::string& name) override;
  bool forwardRunningInstance(const std::string& name) override {
    return InstanceChannel::forward(name);
  }
  bool audioOpen(int rate) override;
  void audioClose() override;
  void audioQueue(const std::uint8_t* data, std::size_t size) override;
  std::uint64_t audioPlayed() override;
  void audioPause(bool paused) override;
  void audioClear() override;
  void audioRewrite(const std::uint8_t* tail, std::size_t size) override;
  void audioWait(std::uint32_t ms) override { SDL_Delay(ms); }
  bool systemSoundPlay(const std::vector<std::uint8_t>& image, bool wait) override;
  void systemSoundStop() override;

 private:
  SdlBackend() = default;
  void handle(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& event);
  void toggleFullscreen();
  void showScreen();
  bool createRenderer(Renderer kind, std::string* error);
  void startWatcher();
  void stopWatcher();
  void watch();
  void takeWakeReasons();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null when drawing into the window's surface
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> mirror_;  // the renderer's texture as last sent, screen-sized
  FramePresenter presenter_;
  const Screen* lastScreen_ = nullptr;
  std::uint32_t wakeEvent_ = 0;
  std::thread watcher_;
  int stopPipe_[2] = {-1, -1};
  std::atomic<bool> forwardRequested_{false};
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool shown_ = false;
  std::uint32_t startTicks_ = 0;
  std::array<SDL_Cursor*, 6> cursors_{};
  InstanceChannel instance_;
  // Both devices play from SDL's own queue: nothing of ours runs in SDL's audio thread.
  SDL_AudioDeviceID audio_ = 0;
  std::uint64_t audioQueued_ = 0;
  SDL_AudioDeviceID systemSound_ = 0;
};

}  // namespace plat
