/*
 * Checks memory, a wave output device, screen size and colour depth in that order. The first
 * failure picks the message, shown task-modal, and the check returns 0; otherwise it returns 1.
 */
#include "app/startup_check.h"

#include "app/sys.h"
#include "platform/constants.h"
#include "platform/system.h"

int OMStartupCheck() {
  const char* problem = nullptr;
  const OMRect screen = OMSysScrnRect();
  if (plat::GetAvailableVirtualMemory() < 4000000)
    problem = "Not enough memory to run Quillby.";
  else if (plat::waveOutGetNumDevs() == 0)
    problem = "Quillby requires a .WAV driver to run.";
  else if (screen.width() < 640 || screen.height() < 480)
    problem = "Quillby requires screen resolution of at least 640 x 480.";
  else if (OMSysNumColors() < 8)
    problem = "Quillby requires at least 256 color mode to run";
  if (!problem) return 1;
  OMSysUserMessage(problem, plat::MB_TASKMODAL, nullptr);
  return 0;
}
