#pragma once

// Overlays must not hide the cast: a node drawn after a character's rig ("cast": true,
// picture/rig.h) that is no character itself (a picture, a drawing, a word, a prop's rig) and
// paints over the character's visible pixels covers part of him, a fault the eye catches at once (a
// sign over Quillby's quills, flowers on Earnest's face). A scene is refused for it unless the node
// says it may ("over_cast": true); a node held by a rig ("held_by") is carried, not laid over.

#include <cairo.h>

#include <string>
#include <vector>

namespace picture {

struct Scene;

class CastCover {
 public:
  CastCover(int width, int height);
  void startFrame();
  // After node index is drawn alone on layer (hard edges): a character's pixels join the cast's;
  // any other node that may not cover the cast is checked against them. False, with the error, when
  // it covers some of them.
  bool add(const Scene& scene, std::size_t index, int frame, cairo_surface_t* layer,
           std::string* error);

 private:
  int width_, height_;
  std::vector<int> owner_;  // for each pixel, the character's node seen there, or -1
  bool anyCast_ = false;
};

}  // namespace picture
