#include "app/launch.h"

#include <cstdio>
#include <utility>

#include "app/app.h"
#include "app/command_line.h"
#include "app/entry.h"
#include "platform/input_feed.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/system.h"

std::string gStartScreen;
int gExitStatus = 0;
int (*gReportProgress)() = nullptr;

void PrintLoopStats(std::FILE* out) {
  const plat::LoopStats s = plat::GetLoopStats();
  const double seconds = s.elapsedMs / 1000.0;
  std::fprintf(out,
               "stats: seconds %.3f\nstats: wakeups_per_second %.2f\nstats: frames_presented %llu\n"
               "stats: bytes_uploaded %llu\nstats: asleep_percent %.1f\n",
               seconds, seconds > 0 ? s.wakeUps / seconds : 0.0,
               static_cast<unsigned long long>(s.framesPresented),
               static_cast<unsigned long long>(s.bytesUploaded),
               s.elapsedMs ? 100.0 * s.restedMs / s.elapsedMs : 0.0);
}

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
  if (options.report) return gReportProgress ? gReportProgress() : 0;
  std::vector<plat::script::InputEvent> script;
  std::string error;
  // A script that cannot be read is refused before anything starts.
  if (!options.inputFile.empty() &&
      !plat::script::ReadInputScript(options.inputFile, &script, &error)) {
    std::fprintf(stderr, "quillby: %s\n", error.c_str());
    return 2;
  }
  if (!plat::Start(options.platform, &error)) {
    std::fprintf(stderr, "quillby: %s\n", error.c_str());
    return 1;
  }
  if (!options.recordFile.empty() && !plat::feed::StartRecording(options.recordFile)) {
    std::fprintf(stderr, "quillby: cannot write %s\n", options.recordFile.c_str());
    plat::Stop();
    return 2;
  }
  plat::feed::Load(std::move(script));
  OMApp::defaultRunLimitMs = options.quitAfterMs;
  gStartScreen = options.startScreen;
  OMEntry(gameMain);
  plat::feed::StopRecording();
  plat::feed::Clear();
  if (options.stats) PrintLoopStats(stderr);
  plat::Stop();
  return gExitStatus;
}
