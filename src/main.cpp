#include "app/launch.h"
#include "engine/level_scene.h"
#include "engine/om_main.h"
#include "engine/progress_report.h"
#include "engine/transitions.h"

int main(int argc, char** argv) {
  RegisterTransitionScreens();
  RegisterLevelScenes();
  gReportProgress = PrintProgressReport;
  return QuillbyMain(argc, argv, OMMain);
}
