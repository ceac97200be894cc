/*
 * Shows printf-style messages in task-modal boxes. Warn returns after the box, while Fail shows it
 * and then exits with -1. Each of the two has its own static buffer, and the BugBuddy calls keep a
 * single flag.
 */
#include "app/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/sys.h"
#include "platform/constants.h"

namespace {

constexpr int kBufferSize = 256;
char failBuffer[kBufferSize];
char warnBuffer[kBufferSize];
int bugBuddyOn = 0;

// Formats into the buffer; a text that does not fit is announced first and then shown cut short.
void report(char* buffer, const char* format, va_list args) {
  // vsnprintf returns the full length the text wants, so a length of 256 or more means the box
  // shows only the first 255 characters.
  const int length = std::vsnprintf(buffer, kBufferSize, format, args);
  if (length >= kBufferSize)
    OMSysUserMessage("The following error message is too long!", plat::MB_TASKMODAL, nullptr);
  OMSysUserMessage(buffer, plat::MB_TASKMODAL, nullptr);
}

}  // namespace

void Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  report(failBuffer, format, args);
  va_end(args);
  std::exit(-1);
}

void Warn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  report(warnBuffer, format, args);
  va_end(args);
}

void BugBuddy(int on) {
  bugBuddyOn = on;
}
void BugBuddyToggle(int) {
  bugBuddyOn = !bugBuddyOn;
}
int BugBuddyIsOn() {
  return bugBuddyOn;
}
