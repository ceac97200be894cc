#include "activities/framing/film_screens.h"
#include "activities/framing/main_menu.h"
#include "activities/matchup/matchup.h"
#include "app/launch.h"
#include "engine/level_scene.h"
#include "engine/om_main.h"
#include "engine/progress_report.h"
#include "engine/transitions.h"
#include "signin/sign_in_screen.h"

int main(int argc, char** argv) {
  RegisterTransitionScreens();
  RegisterLevelScenes();
  RegisterSignIn();
  RegisterMainMenu();
  RegisterMatchUp();
  RegisterFilmScreens();
  gReportProgress = PrintProgressReport;
  return QuillbyMain(argc, argv, OMMain);
}
