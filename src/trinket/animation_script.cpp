// Scripts create animations by name: "OMAnimation x y id" shows the "ASEQ" resource id of the
// sign-in library at (x, y) in the window the game registered, playing at once.

#include <cstdlib>

#include "res/get_source.h"
#include "trinket/animation.h"

OMTrinketWindow* OMAnimation::scriptWindow = nullptr;

namespace {

OMScriptableObject* makeAnimation() {
  const int x = std::atoi(OMScriptableObject::nextParameter());
  const int y = std::atoi(OMScriptableObject::nextParameter());
  const int id = std::atoi(OMScriptableObject::nextParameter());
  if (!OMAnimation::scriptWindow) return nullptr;
  OMIStream* stream = gGetSource(static_cast<short>(id), "ASEQ");
  if (!stream) return nullptr;
  auto* animation = new OMAnimation(stream, x, y, OMAnimation::scriptWindow);
  animation->activate();
  return animation;
}

}  // namespace

OMSR OMAnimation::scriptRecord("OMAnimation", &makeAnimation);
