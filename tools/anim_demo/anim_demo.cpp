// Plays the demonstration library over its sunny scene in the game's window: the bouncing ball,
// Quillby walking, and the round window, which the mouse can drag inside its limits. A click on
// the ball lets it bounce once more.
// Usage: anim-demo LIBRARY [MILLISECONDS]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "platform/platform.h"
#include "res/istream_dll16.h"
#include "trinket/ao_background.h"
#include "trinket/my_animation.h"
#include "trinket/trinket_window.h"

namespace {

constexpr short kScene = 1000, kPalette = 1000, kBall = 1001, kWalk = 1002, kRoundWindow = 1003;

OMIStream* resource(const std::string& library, short id, const char* type) {
  return new OMIStreamDLL16(id, type, library.c_str(), -1, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: anim-demo LIBRARY [MILLISECONDS]\n");
    return 2;
  }
  const std::string library = argv[1];
  const long runMs = argc > 2 ? std::atol(argv[2]) : 10000;
  std::string error;
  if (!plat::Start(plat::Options{}, &error)) {
    std::fprintf(stderr, "anim-demo: %s\n", error.c_str());
    return 1;
  }
  auto* app = new OMApp(2, OMRect(0, 0, 640, 480), OMColor());
  OMColor colors[256];
  OMAnimation::loadPalette(resource(library, kPalette, "QBGB"), colors);
  auto* scene = new AOBackground(640, 480);
  scene->bkSetRes(resource(library, kScene, "ASEQ"));
  auto* window = new OMTrinketWindow(OMRect(0, 0, 640, 480), scene, 0);
  window->twSetPalette(colors);
  window->show();
  window->bringToTop();

  auto* ball = new myOMAnimation(resource(library, kBall, "ASEQ"), 120, 150, window);
  ball->trSetZ(2);
  ball->activate();
  // The ball waits at the top of its bounce until it is clicked.
  const OMLinkToObj<OMAnimation> bounce(ball, &OMAnimation::unPause);
  ball->mouseDownSetLink(&bounce);
  auto* walker = new myOMAnimation(resource(library, kWalk, "ASEQ"), 40, 330, window);
  walker->trSetZ(3);
  walker->activate();
  auto* ring = new myOMAnimation(resource(library, kRoundWindow, "ASEQ"), 380, 120, window);
  ring->trSetZ(4);
  ring->trThaw();  // movable: the mouse drags it
  ring->trSetLimits(OMRect(300, 40, 640, 420));
  ring->activate();

  app->setRunLimit(runMs);
  app->run();
  delete window;  // and its trinkets and scene
  delete app;
  plat::Stop();
  return 0;
}
