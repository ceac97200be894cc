/*
 * Turns SIGTERM, SIGINT and SIGHUP into a noted request to end. The handler sets a flag and writes
 * a byte down a pipe, so loops can poll TakeEndRequest or wait on EndRequestDescriptor. Taking the
 * request, or restoring the previous handlers, empties the pipe so it stops reading as ready.
 * RunEmergencySave empties its slot before it calls the save.
 */
#include "platform/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace plat {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t gEndRequested = 0;
int gPipe[2] = {-1, -1};
struct sigaction gPrevious[3];
bool gInstalled = false;

std::function<void()>& emergencySave() {
  static std::function<void()> save;
  return save;
}

// Only async-signal-safe work here: a flag and one byte down a non-blocking pipe.
void onEndSignal(int) {
  // errno is kept and put back because write may change it under the code the signal interrupted.
  const int saved = errno;
  gEndRequested = 1;
  if (gPipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
  }
  errno = saved;
}

void drainPipe() {
  char buffer[64];
  while (gPipe[0] >= 0 && read(gPipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

void InstallEndSignalHandlers() {
  if (gInstalled) return;
  // If pipe2 fails, both ends stay -1, so the handler only sets the flag and EndRequestDescriptor
  // returns -1.
  if (gPipe[0] < 0 && pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) gPipe[0] = gPipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls the signal interrupts resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kEndSignals[i], &action, &gPrevious[i]);
  gInstalled = true;
}

void RestoreEndSignalHandlers() {
  if (!gInstalled) return;
  for (int i = 0; i < 3; ++i) sigaction(kEndSignals[i], &gPrevious[i], nullptr);
  gInstalled = false;
  gEndRequested = 0;
  drainPipe();
}

bool TakeEndRequest() {
  if (!gEndRequested) return false;
  gEndRequested = 0;
  drainPipe();
  return true;
}

int EndRequestDescriptor() {
  return gPipe[0];
}

void SetEmergencySave(std::function<void()> save) {
  emergencySave() = std::move(save);
}

void RunEmergencySave() {
  // Taken out first, so that a save that fails into this path again does not run twice.
  std::function<void()> save = std::move(emergencySave());
  emergencySave() = nullptr;
  if (save) save();
}

}  // namespace plat
