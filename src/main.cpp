#include "app/launch.h"
#include "engine/om_main.h"
#include "engine/transitions.h"

int main(int argc, char** argv) {
  RegisterTransitionScreens();
  return QuillbyMain(argc, argv, OMMain);
}
