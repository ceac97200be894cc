/*
 * Checks, frame by frame, that no node drawn after a character hides that character's pixels.
 * owner_ holds, for each pixel, the index of the last cast node that was opaque there. startFrame
 * must run before each frame's nodes, and add must run after each node in drawing order, so only a
 * node drawn later is checked against cast pixels drawn earlier.
 */
#include "picture/cast_cover.h"

#include <cstring>

#include "picture/scene.h"

namespace picture {

CastCover::CastCover(int width, int height)
    : width_(width), height_(height), owner_(static_cast<std::size_t>(width) * height, -1) {}

void CastCover::startFrame() {
  // Clearing is skipped when no cast node was recorded, since the map is then still all -1.
  if (anyCast_) std::fill(owner_.begin(), owner_.end(), -1);
  anyCast_ = false;
}

bool CastCover::add(const Scene& scene, std::size_t index, int frame, cairo_surface_t* layer,
                    std::string* error) {
  const SceneNode& node = scene.nodes[index];
  const bool cast = node.rig && node.rig->cast;
  // Until some cast pixel exists there is nothing to cover, and permitted or carried nodes are
  // never checked.
  if (!cast && (!anyCast_ || node.over_cast || node.held_by)) return true;
  cairo_surface_flush(layer);
  const int stride = cairo_image_surface_get_stride(layer);
  const unsigned char* data = cairo_image_surface_get_data(layer);
  long covered = 0;
  int coveredRig = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      std::uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      if ((p >> 24) == 0) continue;
      int& owner = owner_[static_cast<std::size_t>(y) * width_ + x];
      if (cast) {
        owner = static_cast<int>(index);
        anyCast_ = true;
      } else if (owner >= 0) {
        ++covered;
        coveredRig = owner;
      }
    }
  if (covered == 0) return true;
  *error = (scene.files.empty() ? std::string("scene") : scene.files.front()) + ": node " +
           node.name + " paints over " + std::to_string(covered) + " pixels of the cast's node " +
           scene.nodes[static_cast<std::size_t>(coveredRig)].name + " in frame " +
           std::to_string(frame) +
           ": move it, draw it before the rig, or say \"over_cast\": true on it if it may";
  return false;
}

}  // namespace picture
