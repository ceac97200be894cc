// contact-sheet: the art on one labelled page per kind, for people to look over.
//   contact-sheet cast OUT.png DEPFILE RIG...    every pose facing right and left, and frames of
//                                                each animation
//   contact-sheet props OUT.png DEPFILE SVG...   every prop whole, then each named part alone
//   contact-sheet places OUT.png DEPFILE SVG...  the same for the places
//   contact-sheet items OUT.png DEPFILE SVG...   every word picture, labelled with its file name
//   contact-sheet shots OUT.png DEPFILE PNG...   screenshots at half size, labelled with their
//                                                file names (scripts/screen-sheets)
// No files makes a page that says so. DEPFILE lists every file read, for the build (with the
// files that a picture uses).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "picture/contact_sheet.h"
#include "picture/rig.h"
#include "picture/svg_picture.h"

namespace {

constexpr int kPageWidth = 1400;

std::string fileName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// A scale that fits a picture into `largest` pixels each way, never enlarging it.
double fit(double width, double height, double largest) {
  return std::min({1.0, largest / width, largest / height});
}

bool castSheet(const std::vector<std::string>& rigs, picture::ContactSheet* sheet,
               std::vector<std::string>* read, std::string* error) {
  for (const std::string& path : rigs) {
    auto rig = std::make_shared<picture::Rig>();
    if (!picture::LoadRig(path, rig.get(), error)) return false;
    read->insert(read->end(), rig->files.begin(), rig->files.end());
    // Room for a raised paw or a step past the drawing's edge, either way round.
    const double half = std::max(rig->origin_x, rig->picture->width() - rig->origin_x) + 16,
                 top = 16;
    const double width = 2 * half, height = rig->picture->height() + 2 * top;
    const auto cell = [&](const std::string& label, const picture::Pose& pose, bool mirrored) {
      sheet->add(label, width, height, [=](cairo_t* cr, std::string* why) {
        cairo_translate(cr, half, rig->origin_y + top);
        picture::RigView view;
        view.mirrored = mirrored;
        return picture::DrawRig(cr, *rig, pose, view, why);
      });
    };
    const std::string name = fileName(path);
    for (const bool left : {false, true}) {
      sheet->heading(name + ": every pose, facing " + (left ? "left" : "right"));
      for (const auto& [pose, values] : rig->poses) cell(pose, values, left != rig->faces_left);
    }
    if (rig->animations.empty()) continue;
    sheet->heading(name + ": frames of each animation");
    for (const auto& [animation, a] : rig->animations) {
      const int count = std::min(6, static_cast<int>(std::ceil(a.length)));
      for (int k = 0; k < count; ++k) {
        const double frame = std::floor(k * a.length / count);
        picture::Pose pose;
        if (!picture::PoseAt(*rig, animation, frame, &pose, error)) return false;
        cell(animation + " " + std::to_string(static_cast<int>(frame)), pose, rig->faces_left);
      }
    }
  }
  return true;
}

// The ids of a document's named groups, in order.
std::vector<std::string> groupIds(const std::string& path) {
  std::ifstream in(path);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  static const std::regex group(R"(<g\b[^>]*?\bid\s*=\s*["']([^"']+)["'])");
  std::vector<std::string> ids;
  for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it)
    ids.push_back((*it)[1].str());
  return ids;
}

bool pictureSheet(const std::vector<std::string>& svgs, bool parts, picture::ContactSheet* sheet,
                  std::vector<std::string>* read, std::string* error) {
  const double largest = parts ? 240 : 128;
  for (const std::string& path : svgs) {
    std::shared_ptr<picture::SvgDocument> svg = picture::SvgDocument::Open(path, error);
    if (!svg) return false;
    read->push_back(path);
    read->insert(read->end(), svg->files().begin(), svg->files().end());
    if (parts) sheet->heading(fileName(path));
    const double s = fit(svg->width(), svg->height(), largest);
    sheet->add(fileName(path), svg->width() * s, svg->height() * s,
               [=](cairo_t* cr, std::string* why) {
                 cairo_scale(cr, s, s);
                 return svg->draw(cr, why);
               });
    if (!parts) continue;
    for (const std::string& id : groupIds(path)) {
      picture::Box box;
      if (!svg->partBox(id, &box, error)) return false;
      // Strokes reach past the box: a margin keeps the outline in the cell.
      const double margin = 4, ps = fit(box.width + 2 * margin, box.height + 2 * margin, 160);
      sheet->add(id, (box.width + 2 * margin) * ps, (box.height + 2 * margin) * ps,
                 [=](cairo_t* cr, std::string* why) {
                   cairo_scale(cr, ps, ps);
                   cairo_translate(cr, margin - box.x, margin - box.y);
                   return svg->drawPart(cr, id, why);
                 });
    }
  }
  return true;
}

// Screenshots in the order given, at half size: four of a 640 x 480 screen to a row.
bool shotSheet(const std::string& title, const std::vector<std::string>& pngs,
               picture::ContactSheet* sheet, std::vector<std::string>* read, std::string* error) {
  sheet->heading(title);
  for (const std::string& path : pngs) {
    std::shared_ptr<cairo_surface_t> shot(cairo_image_surface_create_from_png(path.c_str()),
                                          cairo_surface_destroy);
    if (cairo_surface_status(shot.get()) != CAIRO_STATUS_SUCCESS) {
      *error = path + ": " + cairo_status_to_string(cairo_surface_status(shot.get()));
      return false;
    }
    read->push_back(path);
    const double width = cairo_image_surface_get_width(shot.get()),
                 height = cairo_image_surface_get_height(shot.get());
    const double s = fit(width, height, 320);
    std::string label = fileName(path);
    label = label.substr(0, label.rfind('.'));
    sheet->add(label, width * s, height * s, [=](cairo_t* cr, std::string*) {
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, shot.get(), 0, 0);
      cairo_paint(cr);
      return true;
    });
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || (args[0] != "cast" && args[0] != "props" && args[0] != "places" &&
                          args[0] != "items" && args[0] != "shots")) {
    std::cerr << "usage: contact-sheet cast|props|places|items|shots OUT.png DEPFILE [FILE...]\n";
    return 2;
  }
  const std::string& kind = args[0];
  const std::vector<std::string> files(args.begin() + 3, args.end());
  picture::ContactSheet sheet(kPageWidth);
  // The tool itself first: a depfile with nothing in it would leave the sheet always out of date.
  std::vector<std::string> read = {argv[0]};
  std::string error;
  bool ok = true;
  if (kind == "shots")
    ok = shotSheet(fileName(args[1]), files, &sheet, &read, &error);
  else if (files.empty())
    sheet.heading("content/" + kind + "/ has no " + (kind == "cast" ? "rigs" : "pictures") +
                  " yet");
  else if (kind == "cast")
    ok = castSheet(files, &sheet, &read, &error);
  else
    ok = pictureSheet(files, kind != "items", &sheet, &read, &error);
  if (!ok || !sheet.write(args[1], &error)) {
    std::cerr << "contact-sheet: " << error << "\n";
    return 1;
  }
  std::ofstream deps(args[2]);
  deps << args[1] << ":";
  for (const std::string& file : read) deps << " \\\n  " << file;
  deps << "\n";
  return 0;
}
