// Draws the game's icon from Quillby's rig: his face in a round badge, as an SVG and as PNGs.
//   quillby-icon RIG OUT_DIR SIZE...   writes OUT_DIR/quillby.svg and OUT_DIR/<SIZE>/quillby.png
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "picture/rig.h"

namespace {

constexpr double kUnits = 100;  // the badge is drawn in a square of this many units
constexpr double kRadius = 46;
// The parts that make his face; the badge frames them with a little of his quills and body.
constexpr const char* kFaceParts[] = {"face", "ear", "eye_open"};
constexpr double kFrame = 1.7;       // the badge's width over the face's
constexpr double kShiftLeft = 0.35;  // of the face's width: room for the quills behind his head
// What would only clutter a small picture of his head.
constexpr const char* kHiddenParts[] = {"satchel", "paw", "paw_far", "foot_back", "foot_front"};

bool faceBox(const picture::Rig& rig, picture::Box* box, std::string* error) {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const char* part : kFaceParts) {
    picture::Box b;
    if (!rig.picture->partBox(part, &b, error)) return false;
    left = std::min(left, b.x);
    top = std::min(top, b.y);
    right = std::max(right, b.x + b.width);
    bottom = std::max(bottom, b.y + b.height);
  }
  *box = {left, top, right - left, bottom - top};
  return true;
}

bool drawBadge(cairo_t* cr, const picture::Rig& rig, double size, std::string* error) {
  picture::Box face;
  if (!faceBox(rig, &face, error)) return false;
  cairo_scale(cr, size / kUnits, size / kUnits);
  cairo_arc(cr, kUnits / 2, kUnits / 2, kRadius, 0, 2 * 3.14159265358979);
  cairo_set_source_rgb(cr, 0xb8 / 255.0, 0xe2 / 255.0, 0xf2 / 255.0);  // a clear morning sky
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  const double scale = 2 * kRadius / (std::max(face.width, face.height) * kFrame);
  cairo_translate(cr, kUnits / 2, kUnits / 2);
  cairo_scale(cr, scale, scale);
  // The rig is drawn with its origin at (0, 0): move the face's centre there instead.
  cairo_translate(cr, rig.origin_x - (face.x + face.width * (0.5 - kShiftLeft)),
                  rig.origin_y - (face.y + face.height / 2));
  picture::Pose head;
  for (const char* part : kHiddenParts) head.shown[part] = false;
  const bool drawn = picture::DrawRig(cr, rig, head, error);
  cairo_restore(cr);
  cairo_arc(cr, kUnits / 2, kUnits / 2, kRadius, 0, 2 * 3.14159265358979);
  // The outline goes over the picture's cut edge, in the art's dark outline colour.
  cairo_set_source_rgb(cr, 0x2b / 255.0, 0x1f / 255.0, 0x17 / 255.0);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return drawn;
}

bool writePng(const picture::Rig& rig, int size, const std::string& path, std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  bool ok = drawBadge(cr, rig, size, error);
  cairo_destroy(cr);
  if (ok && cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + path;
    ok = false;
  }
  cairo_surface_destroy(surface);
  return ok;
}

bool writeSvg(const picture::Rig& rig, const std::string& path, std::string* error) {
  constexpr double kSize = 256;
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSize, kSize);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);  // icon themes count pixels
  cairo_t* cr = cairo_create(surface);
  bool ok = drawBadge(cr, rig, kSize, error);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + path;
    ok = false;
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quillby-icon RIG OUT_DIR SIZE...\n");
    return 2;
  }
  std::string error;
  picture::Rig rig;
  const std::filesystem::path out = argv[2];
  bool ok = picture::LoadRig(argv[1], &rig, &error) && writeSvg(rig, out / "quillby.svg", &error);
  for (int i = 3; ok && i < argc; ++i) {
    std::error_code made;
    std::filesystem::create_directories(out / argv[i], made);
    ok = writePng(rig, std::stoi(argv[i]), out / argv[i] / "quillby.png", &error);
  }
  if (!ok) {
    std::fprintf(stderr, "quillby-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
