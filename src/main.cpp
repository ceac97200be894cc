#include "app/launch.h"

int main(int argc, char** argv) {
  return QuillbyMain(argc, argv);
}
