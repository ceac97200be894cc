#include "picture/scene.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "picture/drawings.h"
#include "picture/json_file.h"

namespace picture {
namespace {

bool readEase(const Fields& f, Ease* ease, std::string* error) {
  std::string name = "linear";
  if (!f.text("ease", &name, false, error)) return false;
  if (EaseNamed(name, ease)) return true;
  *error = f.where() + ": ease should be linear, smooth, in, out or hold";
  return false;
}

// The list under `key`, each item checked to be an object.
bool objects(const Fields& f, const char* key, std::vector<const Json*>* out, std::string* error) {
  const Json* list = f.find(key);
  if (!list) return true;
  if (!list->is_array()) {
    *error = f.where() + ": \"" + key + "\" should be a list";
    return false;
  }
  for (const Json& item : *list) {
    if (!item.is_object()) {
      *error = f.where() + ": \"" + key + "\" should hold objects";
      return false;
    }
    out->push_back(&item);
  }
  return true;
}

bool readNode(const std::string& path, const Json& j, Scene* scene, SceneNode* node,
              std::string* error) {
  const Fields f(j, path + ": node");
  if (!f.text("name", &node->name, false, error)) return false;
  const Fields named(j, path + ": node " + node->name);
  std::string parent;
  if (!named.text("parent", &parent, false, error)) return false;
  for (std::size_t i = 0; !parent.empty() && i + 1 < scene->nodes.size(); ++i)
    if (scene->nodes[i].name == parent) node->parent = static_cast<int>(i);
  if (!parent.empty() && node->parent < 0) {
    *error = named.where() + ": no node '" + parent + "' before it";
    return false;
  }
  std::string picture, rig;
  if (!named.text("picture", &picture, false, error) ||
      !named.text("part", &node->part, false, error) || !named.text("rig", &rig, false, error) ||
      !named.text("draw", &node->drawing, false, error) ||
      !named.number("scale", &node->scale, false, error) ||
      !named.number("turn", &node->turn, false, error))
    return false;
  if (!picture.empty() + !rig.empty() + !node->drawing.empty() > 1) {
    *error = named.where() + ": wants only one of \"picture\", \"rig\" or \"draw\"";
    return false;
  }
  if (!picture.empty()) {
    scene->files.push_back(BesideFile(path, picture));
    node->picture = SvgDocument::Open(BesideFile(path, picture), error);
    if (!node->picture) return false;
    if (!node->part.empty() && !node->picture->hasPart(node->part)) {
      *error = named.where() + ": " + picture + " has no part '" + node->part + "'";
      return false;
    }
  }
  if (!rig.empty()) {
    node->rig = std::make_shared<Rig>();
    if (!LoadRig(BesideFile(path, rig), node->rig.get(), error)) return false;
    scene->files.insert(scene->files.end(), node->rig->files.begin(), node->rig->files.end());
  }
  if (!node->drawing.empty()) {
    double box[2] = {0, 0};
    if (!HasDrawing(node->drawing)) {
      *error = named.where() + ": no drawing '" + node->drawing + "'";
      return false;
    }
    if (!named.numbers("box", 2, box, true, error)) return false;
    if (box[0] < 1 || box[1] < 1 || box[0] > 4096 || box[1] > 4096) {
      *error = named.where() + ": \"box\" should be 1 to 4096 pixels each way";
      return false;
    }
    node->box_width = static_cast<int>(box[0]);
    node->box_height = static_cast<int>(box[1]);
    if (const Json* args = named.find("args")) {
      if (!args->is_array()) {
        *error = named.where() + ": \"args\" should be a list of numbers";
        return false;
      }
      for (const Json& a : *args) {
        if (!a.is_number()) {
          *error = named.where() + ": \"args\" should be a list of numbers";
          return false;
        }
        node->args.push_back(a.get<double>());
      }
    }
  }
  if (named.find("text") && !ReadLabel(named, path, scene, node, error)) return false;
  if (named.find("clip")) {
    if (!named.numbers("clip", 4, node->clip, true, error)) return false;
    node->clipped = true;
  }
  double show[2] = {node->show_from, node->show_to};
  if (!named.numbers("show", 2, show, false, error)) return false;
  node->show_from = show[0];
  node->show_to = show[1];

  std::vector<const Json*> keys;
  if (!objects(named, "path", &keys, error)) return false;
  for (const Json* k : keys) {
    PathKey key;
    const Fields kf(*k, named.where() + " path");
    if (!kf.number("frame", &key.frame, true, error) ||
        !kf.point("at", &key.x, &key.y, true, error) || !readEase(kf, &key.ease, error))
      return false;
    if (!node->path.empty() && key.frame <= node->path.back().frame) {
      *error = kf.where() + ": frames should rise";
      return false;
    }
    node->path.push_back(key);
  }
  keys.clear();
  if (!objects(named, "play", &keys, error)) return false;
  if (!keys.empty() && !node->rig) {
    *error = named.where() + ": only a rig plays";
    return false;
  }
  for (const Json* k : keys) {
    PlayKey key;
    const Fields kf(*k, named.where() + " play");
    if (!kf.number("frame", &key.frame, true, error) ||
        !kf.text("animation", &key.animation, false, error) ||
        !kf.text("pose", &key.pose, false, error))
      return false;
    const bool known = (!key.animation.empty() || !key.pose.empty()) &&
                       (key.animation.empty() || node->rig->animations.count(key.animation)) &&
                       (key.pose.empty() || node->rig->poses.count(key.pose));
    if (!known) {
      *error = kf.where() + ": wants an animation or a pose of the rig";
      return false;
    }
    if (!node->play.empty() && key.frame <= node->play.back().frame) {
      *error = kf.where() + ": frames should rise";
      return false;
    }
    node->play.push_back(key);
  }
  if (const Json* say = named.find("say")) {
    const Fields sf(*say, named.where() + " say");
    if (!node->rig || node->rig->talk.empty()) {
      *error = sf.where() + ": only a rig with talking poses says things";
      return false;
    }
    if (!sf.text("sound", &node->say_sound, true, error) ||
        !sf.number("frame", &node->say_frame, true, error) ||
        !sf.number("until", &node->say_until, false, error))
      return false;
    node->say_sound = BesideFile(path, node->say_sound);
    scene->files.push_back(node->say_sound);
  }
  return true;
}

bool readAnchor(const Scene& scene, const std::string& where, const Json& j, double* x, double* y,
                std::string* error) {
  if (j.is_array()) return Fields(Json{{"at", j}}, where).point("at", x, y, true, error);
  const Fields f(j, where);
  std::string part, at = "centre";
  if (!f.text("part", &part, true, error) || !f.text("at", &at, false, error)) return false;
  for (const SceneNode& node : scene.nodes) {
    if (!node.picture || !node.picture->hasPart(part)) continue;
    Box b;
    if (!node.picture->partBox(part, &b, error)) return false;
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    if (at == "centre")
      *x = cx, *y = cy;
    else if (at == "top")
      *x = cx, *y = b.y;
    else if (at == "bottom")
      *x = cx, *y = b.y + b.height;
    else if (at == "left")
      *x = b.x, *y = cy;
    else if (at == "right")
      *x = b.x + b.width, *y = cy;
    else {
      *error = where + ": \"at\" should be centre, top, bottom, left or right";
      return false;
    }
    const PathKey first = node.path.empty() ? PathKey{} : node.path.front();
    *x = *x * node.scale + first.x;
    *y = *y * node.scale + first.y;
    return true;
  }
  *error = where + ": no picture of the scene has a part '" + part + "'";
  return false;
}

// Where a node stands at a frame, from its own path and its parent's.
void placeAt(const Scene& scene, const SceneNode& node, double frame, double* x, double* y) {
  *x = *y = 0;
  if (node.parent >= 0)
    placeAt(scene, scene.nodes[static_cast<std::size_t>(node.parent)], frame, x, y);
  const double px = *x, py = *y;
  if (node.path.empty()) return;
  std::size_t i = 0;
  while (i + 1 < node.path.size() && node.path[i + 1].frame <= frame) ++i;
  const PathKey& a = node.path[i];
  if (i + 1 == node.path.size() || frame <= a.frame) {
    *x = px + a.x;
    *y = py + a.y;
    return;
  }
  const PathKey& b = node.path[i + 1];
  const double t = Eased(a.ease, (frame - a.frame) / (b.frame - a.frame));
  *x = px + a.x + (b.x - a.x) * t;
  *y = py + a.y + (b.y - a.y) * t;
}

bool poseAt(const SceneNode& node, double frame, const std::vector<double>& talk, Pose* pose,
            std::string* error) {
  *pose = Pose{};
  const PlayKey* key = nullptr;
  for (const PlayKey& k : node.play)
    if (k.frame <= frame) key = &k;
  if (key && !key->animation.empty() &&
      !PoseAt(*node.rig, key->animation, frame - key->frame, pose, error))
    return false;
  if (key && !key->pose.empty()) *pose = Layer(node.rig->poses.at(key->pose), *pose);
  const long at = std::lround(frame - node.say_frame);
  if (!talk.empty() && at >= 0 && at < static_cast<long>(talk.size()) && frame < node.say_until) {
    // Quiet frames keep the mouth shut; louder ones open it wider.
    const std::size_t n = node.rig->talk.size();
    const std::size_t k = std::min(n - 1, static_cast<std::size_t>(talk[at] * n));
    *pose = Layer(*pose, node.rig->poses.at(node.rig->talk[k]));
  }
  return true;
}

bool drawNode(cairo_t* cr, const Scene& scene, const SceneNode& node, int frame,
              const std::vector<double>& talk, std::string* error) {
  if (frame < node.show_from || frame >= node.show_to) return true;
  double x, y;
  placeAt(scene, node, frame, &x, &y);
  cairo_save(cr);
  if (node.clipped) {
    cairo_rectangle(cr, node.clip[0], node.clip[1], node.clip[2] - node.clip[0],
                    node.clip[3] - node.clip[1]);
    cairo_clip(cr);
  }
  cairo_translate(cr, x, y);
  cairo_scale(cr, node.scale, node.scale);
  bool ok = true;
  if (node.picture) {
    ok = node.part.empty() ? node.picture->draw(cr, error)
                           : node.picture->drawPart(cr, node.part, error);
  } else if (node.rig) {
    Pose pose;
    ok = poseAt(node, frame, talk, &pose, error) && DrawRig(cr, *node.rig, pose, error);
  } else if (!node.drawing.empty()) {
    std::vector<double> args = node.args;
    if (node.turn > 0) args.insert(args.begin(), std::fmod(frame, node.turn) / node.turn);
    cairo_rectangle(cr, 0, 0, node.box_width, node.box_height);
    cairo_clip(cr);
    ok = DrawNamed(cr, node.drawing, node.box_width, node.box_height, args, error);
  } else if (node.label) {
    DrawLabel(cr, *node.label);
  }
  cairo_restore(cr);
  if (!ok) *error = "node " + node.name + ": " + *error;
  return ok;
}

// The smallest picture holding every opaque pixel, and where it was cut from.
Image crop(const Image& full, int* left, int* top) {
  int x0 = full.width, y0 = full.height, x1 = -1, y1 = -1;
  for (int y = 0; y < full.height; ++y)
    for (int x = 0; x < full.width; ++x)
      if (full.rgba[(static_cast<std::size_t>(y) * full.width + x) * 4 + 3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing drawn: one clear pixel
  Image out;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y) {
    const auto row = full.rgba.begin() + (static_cast<long>(y) * full.width + x0) * 4;
    out.rgba.insert(out.rgba.end(), row, row + out.width * 4);
  }
  *left = x0;
  *top = y0;
  return out;
}

}  // namespace

bool LoadScene(const std::string& path, Scene* scene, std::string* error) {
  *scene = Scene{};
  Json json;
  if (!ReadJson(path, &json, error)) return false;
  scene->files.push_back(path);
  const Fields f(json, path);
  double size[2] = {640, 480}, corner[2] = {0, 0};
  std::string end = "repeat";
  if (!f.numbers("size", 2, size, false, error) || !f.integer("rate", &scene->rate, false, error) ||
      !f.integer("frames", &scene->frames, false, error) ||
      !f.point("origin", &scene->origin_x, &scene->origin_y, false, error) ||
      !f.numbers("corner", 2, corner, false, error) || !f.text("end", &end, false, error))
    return false;
  if (size[0] < 1 || size[1] < 1 || size[0] > 4096 || size[1] > 4096 || scene->rate < 0 ||
      scene->rate > 127 || scene->frames < 1 || scene->frames > 10000) {
    *error = path +
             ": wants a size of 1 to 4096 pixels each way, a rate of 0 to 127 and 1 to "
             "10000 frames";
    return false;
  }
  scene->corner_x = static_cast<int>(std::lround(corner[0]));
  scene->corner_y = static_cast<int>(std::lround(corner[1]));
  scene->width = static_cast<int>(size[0]);
  scene->height = static_cast<int>(size[1]);
  if (end == "repeat")
    scene->end = kRepeatStep;
  else if (end == "end")
    scene->end = kEndStep;
  else if (end == "hold")
    scene->end = kHoldStep;
  else {
    *error = path + ": \"end\" should be repeat, end or hold";
    return false;
  }
  if (const Json* pauses = f.find("pause_after")) {
    for (const Json& p : pauses->is_array() ? *pauses : Json::array({-1})) {
      if (!p.is_number_integer() || p.get<int>() < 0 || p.get<int>() >= scene->frames) {
        *error = path + ": \"pause_after\" should list frames of the scene";
        return false;
      }
      scene->pauses.push_back(p.get<int>());
    }
  }
  std::vector<const Json*> nodes;
  if (!objects(f, "nodes", &nodes, error)) return false;
  for (const Json* j : nodes)
    if (!readNode(path, *j, scene, &scene->nodes.emplace_back(), error)) return false;
  if (const Json* anchors = f.find("anchors")) {
    if (!anchors->is_object()) {
      *error = path + ": \"anchors\" should be an object";
      return false;
    }
    for (const auto& [name, j] : anchors->items()) {
      auto& [x, y] = scene->anchors[name];
      if (!readAnchor(*scene, path + ": anchor " + name, j, &x, &y, error)) return false;
    }
  }
  return true;
}

bool RenderSceneFrames(const Scene& scene, const Loudness& loudness, const FrameSink& sink,
                       std::string* error) {
  std::vector<std::vector<double>> talk(scene.nodes.size());
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    if (scene.nodes[i].say_sound.empty()) continue;
    if (!loudness ||
        !loudness(scene.nodes[i].say_sound, scene.rate ? scene.rate : 15, &talk[i], error))
      return false;
  }
  // Each node is drawn alone and cut to hard edges before it goes over the frame, as the game
  // lays sprites over a background: a figure looks the same alone and in front of something.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
  cairo_surface_t* layer =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
  bool ok = true;
  for (int frame = 0; ok && frame < scene.frames; ++frame) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (std::size_t i = 0; ok && i < scene.nodes.size(); ++i) {
      cairo_t* lr = cairo_create(layer);
      cairo_set_operator(lr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(lr);
      cairo_set_operator(lr, CAIRO_OPERATOR_OVER);
      cairo_translate(lr, -scene.corner_x, -scene.corner_y);
      ok = drawNode(lr, scene, scene.nodes[i], frame, talk[i], error);
      cairo_destroy(lr);
      CutTransparency(layer);
      cairo_set_source_surface(cr, layer, 0, 0);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
    if (ok) ok = sink(frame, ImageFromSurface(surface), error);
  }
  cairo_surface_destroy(layer);
  cairo_surface_destroy(surface);
  return ok;
}

void KeepFrame(const Image& full, int corner_x, int corner_y, SceneFrames* out) {
  Step step;
  Image picture = crop(full, &step.x, &step.y);
  step.x += corner_x;
  step.y += corner_y;
  auto same = std::find_if(out->pictures.begin(), out->pictures.end(), [&](const Image& p) {
    return p.width == picture.width && p.height == picture.height && p.rgba == picture.rgba;
  });
  step.cel = static_cast<int>(same - out->pictures.begin());
  if (same == out->pictures.end()) out->pictures.push_back(std::move(picture));
  out->steps.push_back(step);
}

bool RenderScene(const Scene& scene, const Loudness& loudness, SceneFrames* out,
                 std::string* error) {
  *out = SceneFrames{};
  const auto keep = [&](int frame, Image full, std::string*) {
    KeepFrame(full, scene.corner_x, scene.corner_y, out);
    if (std::count(scene.pauses.begin(), scene.pauses.end(), frame))
      out->steps.push_back({0, 0, kPauseStep});
    return true;
  };
  if (!RenderSceneFrames(scene, loudness, keep, error)) return false;
  out->steps.push_back({0, 0, scene.end});
  // The player reads on after a repeat or a hold: an end step closes every sequence.
  if (scene.end != kEndStep) out->steps.push_back({0, 0, kEndStep});
  return true;
}

}  // namespace picture
