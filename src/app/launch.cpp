/*
 * Runs the program from the command line. It parses the options and answers --help, --version and
 * --report without starting the platform. Otherwise it starts the platform, the input feed and any
 * recording, hands over to OMEntry, and then tears these down. It returns 2 for bad arguments,
 * scripts or record files and 1 when the platform or the progress store cannot be used; otherwise
 * it returns what the report hook or the game leaves in gExitStatus.
 */
#include "app/launch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "app/app.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/entry.h"
#include "platform/input_feed.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "res/install_folder.h"

std::string gStartScreen;
int gExitStatus = 0;
int (*gReportProgress)() = nullptr;

void PrintLoopStats(std::FILE* out) {
  const plat::LoopStats s = plat::GetLoopStats();
  // Both rates are guarded against zero elapsed time and give 0 instead of dividing by zero.
  const double seconds = s.elapsedMs / 1000.0;
  std::fprintf(out,
               "stats: seconds %.3f\nstats: wakeups_per_second %.2f\nstats: frames_presented %llu\n"
               "stats: bytes_uploaded %llu\nstats: asleep_percent %.1f\n",
               seconds, seconds > 0 ? s.wakeUps / seconds : 0.0,
               static_cast<unsigned long long>(s.framesPresented),
               static_cast<unsigned long long>(s.bytesUploaded),
               s.elapsedMs ? 100.0 * s.restedMs / s.elapsedMs : 0.0);
}

namespace {

// An installed game keeps each user's progress and settings in the user's data folder, as the play
// script does for a build; files named on the command line stay where they were meant.
void enterUserDataFolder(CommandLine* options) {
  // Relative file names are made absolute before the working folder changes, so "rec.txt" still
  // means the folder the program was started from.
  for (std::string* file : {&options->inputFile, &options->recordFile}) {
    std::error_code error;
    if (!file->empty()) *file = std::filesystem::absolute(*file, error).string();
  }
  EnterDataFolder(UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

}  // namespace

int QuillbyMain(int argc, char** argv, void (*gameMain)()) {
  CommandLine options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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
  // Only an installed game moves to the user data folder; otherwise the working folder stays as it
  // was.
  if (!InstalledLibraryFolder().empty()) enterUserDataFolder(&options);
  if (options.report) {
    // Only kMemory stops the report, because a read-only folder can still be read.
    if (gProgressStore.kind == ProgressStore::kMemory) {
      std::fprintf(stderr, "quillby: %s\n", gProgressStore.problem.c_str());
      return 1;
    }
    // Without a report hook, the report prints nothing and returns 0.
    return gReportProgress ? gReportProgress() : 0;
  }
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
  // A record file that cannot be opened stops the platform, which is already running, before the
  // function returns.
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
