#pragma once

// Starting and stopping the platform layer with one of its two backends.

#include <cstdint>
#include <string>

namespace plat {

// How the SDL backend draws: into the window's own surface, with no graphics driver to load (light
// and quick to start), or through SDL's accelerated renderer (OpenGL and the like).
enum class Renderer { Software, Accelerated };

struct Options {
  bool headless = false;
  Renderer renderer = Renderer::Software;
  int width = 640;
  int height = 480;
  int depth = 8;
  bool fullscreen = false;
  // Headless only: what the machine reports.
  std::uint64_t availableMemory = 512ull * 1024 * 1024;
  int waveDevices = 1;
  bool echoMessageBoxes = true;  // write each message box to standard error
  // A WAV file to write what the wave-output device plays into, in program time; none when empty.
  std::string soundOut;
};

// Fails (with a reason) when the desktop cannot be reached.
bool Start(const Options& options, std::string* error);
void Stop();
bool IsStarted();

}  // namespace plat
