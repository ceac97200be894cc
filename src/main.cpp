#include "activities/framing/main_menu.h"
#include "app/launch.h"
#include "engine/om_main.h"
#include "engine/progress_report.h"
#include "engine/transitions.h"
#include "signin/sign_in_screen.h"

int main(int argc, char** argv) {
  RegisterTransitionScreens();
  RegisterSignIn();
  RegisterMainMenu();
  gReportProgress = PrintProgressReport;
  return QuillbyMain(argc, argv, OMMain);
}
