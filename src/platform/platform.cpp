#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

#include "platform/headless_backend.h"
#include "platform/sdl_backend.h"
#include "platform/session.h"
#include "platform/state.h"

namespace plat {

namespace detail {

State& state() {
  static State s;
  return s;
}

Backend& backend() {
  State& s = state();
  if (!s.backend) {
    std::fprintf(stderr, "the platform layer was used before it was started\n");
    std::abort();
  }
  return *s.backend;
}

}  // namespace detail

bool Start(const Options& options, std::string* error) {
  auto& s = detail::state();
  if (s.backend) {
    if (error) *error = "the platform layer is already started";
    return false;
  }
  if (options.width <= 0 || options.height <= 0 || options.width > 16384 ||
      options.height > 16384) {
    if (error) *error = "the screen size is out of range";
    return false;
  }
  // Before the backend, whose waits watch for these signals.
  InstallEndSignalHandlers();
  if (options.headless) {
    s.backend = std::make_unique<HeadlessBackend>(options);
  } else {
    auto sdl = SdlBackend::create(options, error);
    if (!sdl) {
      RestoreEndSignalHandlers();
      return false;
    }
    s.backend = std::move(sdl);
  }
  s.screen.reset(options.width, options.height, options.depth);
  if (!options.soundOut.empty()) {
    s.soundOut = SoundOut::open(options.soundOut, error);
    if (!s.soundOut) {
      Stop();
      return false;
    }
  }
  return true;
}

void Stop() {
  auto& s = detail::state();
  if (s.soundOut) {
    // The file ends where the run ended, the device's last bytes and the silence after them in.
    detail::FollowSpeaker();
    s.soundOut->silenceUntil(s.backend->now());
    s.soundOut.reset();
  }
  RestoreEndSignalHandlers();
  // Windows, classes and queue go before the backend that shows them.
  s.windows.clear();
  s.topLevels.clear();
  s.classes.clear();
  s.queue.clear();
  s.backend.reset();
  s = detail::State{};
}

bool IsStarted() {
  return detail::state().backend != nullptr;
}

}  // namespace plat
