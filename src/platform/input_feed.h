#pragma once

// Plays a scripted input (platform/input_script.h) into the input layer at its times, on either
// backend, and records a live session in the same form.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/input_script.h"

namespace plat::feed {

// What the layers above know and the platform does not: where the current screen's button of a
// value is (false when it has none), the current screen's name, and how to end the run.
struct Hooks {
  std::function<bool(int value, Point* screen)> findButton;
  std::function<std::string()> currentScreen;
  std::function<void(int status)> endRun;
};
void SetHooks(Hooks hooks);

void Load(std::vector<script::InputEvent> events);
void Clear();
// The time of the next event not yet given, if any.
std::optional<std::uint32_t> NextTime();
// Gives every event whose time has come.
void DeliverDue();

// Writes every outside input from now on to path as script lines; false when it cannot be opened.
bool StartRecording(const std::string& path);
void StopRecording();
// Called by the input layer for what it receives.
void RecordMouse(const char* verb, Point screen);
void RecordKey(int virtualKey, bool shift, bool control, bool alt);
void RecordQuit();

}  // namespace plat::feed
