#include "activities/framing/film_screens.h"
#include "app/launch.h"
#include "engine/om_main.h"
#include "engine/progress_report.h"
#include "engine/transitions.h"

int main(int argc, char** argv) {
  RegisterTransitionScreens();
  RegisterFilmScreens();
  gReportProgress = PrintProgressReport;
  return QuillbyMain(argc, argv, OMMain);
}
