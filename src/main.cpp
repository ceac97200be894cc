/*
 * Registers every screen and activity kind, installs the progress-report printer, and then hands
 * the arguments and OMMain to QuillbyMain, whose result becomes the exit code.
 */
#include "activities/framing/film_screens.h"
#include "activities/framing/main_menu.h"
#include "activities/labeler/labeler.h"
#include "activities/matchup/matchup.h"
#include "activities/sorter/sorter.h"
#include "activities/train/word_train.h"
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
  RegisterSorter();
  RegisterWordTrain();
  RegisterLabeler();
  // This is set before QuillbyMain runs, so any report during the run reaches PrintProgressReport.
  gReportProgress = PrintProgressReport;
  return QuillbyMain(argc, argv, OMMain);
}
