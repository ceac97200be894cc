#pragma once

// Control of the headless backend, for tests and automated runs: a virtual clock, injected input,
// message boxes answered from a script, and the screen as PNG.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"

namespace plat::headless {

bool Active();  // the layer runs on the headless backend

std::uint32_t Now();
void SetTime(std::uint32_t ms);
void Advance(std::uint32_t ms);
// When on (the default), a poll that finds nothing lets the clock run on to the next 1/60 s tick,
// as a real program's waiting would.
void SetAutoAdvance(bool on);

void MouseMove(int x, int y);
void MouseDown(int x, int y, input::Button button = input::Button::Left);
void MouseUp(int x, int y, input::Button button = input::Button::Left);
void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
void KeyPress(int virtualKey);  // down and up
void SetFocus(bool focused);
void Close();  // the close button of the program's window
void SetLockKey(int virtualKey, bool on);

struct MessageBoxRecord {
  std::string text;
  std::string caption;
  UINT flags = 0;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();
// Answers for the next message boxes, in order; without a scripted answer a box gets its first
// button (OK or Yes).
void ScriptMessageBoxAnswers(const std::vector<int>& answers);

void SetAvailableMemory(std::uint64_t bytes);
void SetWaveDevices(int count);

// Names that "another process" already holds, for single-instance tests.
void SetRunningInstance(const std::string& name);
int ForwardRequests();      // how many times this process asked a running instance to come forward
int BroughtForwardCount();  // how many times this process was asked to come forward

bool FrameVisible();
std::string FrameTitle();
int PresentCount();
// Called after each present, so that a test can look at every frame an effect shows.
void SetPresentHook(std::function<void()> hook);
SystemCursor CurrentCursor();

// A simulated window of that size showing the screen as the desktop backend does: scaled with its
// shape kept, centred, black around it, brought up to date at each present with only what changed.
// Pixels are 0xAARRGGBB, row after row. A new size shows everything again, as after a resize.
void ShowDisplay(int width, int height);
const std::vector<std::uint32_t>& DisplayPixels();
std::uint64_t DisplayBytesUploaded();

bool SavePng(const std::string& path);

// The wave-output device plays in virtual time: a buffer is done once the clock has run for its
// length at the device's rate. What is written and played is kept for inspection only while asked
// for (tests ask; a long run keeps nothing and stays the same size).
void KeepAudioRecords(bool on);
struct AudioWrite {
  int rate = 0;
  std::uint32_t time = 0;  // virtual clock when written
  std::vector<std::uint8_t> bytes;
};
const std::vector<AudioWrite>& AudioWrites();
// Bytes of sound the backend holds: queued on the device, plus the records while kept.
std::size_t AudioBytesHeld();
const std::vector<std::uint8_t>& AudioPlayed();  // bytes played so far, in order
void ClearAudioRecords();
int AudioOpenRate();   // 0 while the device is closed
int AudioOpenCount();  // how many times it was opened
bool AudioPaused();
// Rates the device refuses to open at (none by default).
void RefuseAudioRate(int rate);

struct SystemSoundRecord {
  std::size_t size = 0;  // of the RIFF image
  bool wait = false;
};
const std::vector<SystemSoundRecord>& SystemSounds();
int SystemSoundStops();

}  // namespace plat::headless
