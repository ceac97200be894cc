#include "app/launch.h"

#include <cstdio>

#include "app/app.h"
#include "app/command_line.h"
#include "app/entry.h"
#include "platform/platform.h"
#include "platform/system.h"

std::string gStartScreen;
int gExitStatus = 0;

int QuillbyMain(int argc, char** argv, void (*gameMain)()) {
  const CommandLine options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "quillby: %s\n\n%s", options.error.c_str(), CommandLineHelp().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", plat::GetVersionValue("ProductName").c_str(),
                plat::GetVersionValue("ProductVersion").c_str());
    return 0;
  }
  std::string error;
  if (!plat::Start(options.platform, &error)) {
    std::fprintf(stderr, "quillby: %s\n", error.c_str());
    return 1;
  }
  OMApp::defaultRunLimitMs = options.quitAfterMs;
  gStartScreen = options.startScreen;
  OMEntry(gameMain);
  plat::Stop();
  return gExitStatus;
}
